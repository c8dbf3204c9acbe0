/*
 * Runs the steps the guns have in common: reloading, placing the gun with its muzzle flash, and
 * counting the time drawn. A reload spans many frames: RunReload starts it and runs the timer
 * down, and FinishReload ends it. FinishReload must be called only after RunReload has returned
 * true, since on an idle gun with its timer at 0 it would count another reload. The state lives in
 * the gun's own count, timer and reloading, so nothing is kept here.
 */
#include "gameplay/weapons/Gun.h"

#include "gameplay/effects/MuzzleFlashEffect.h"
#include "gameplay/player/Player.h"
#include "engine/models/Model.h"
#include "gameplay/weapons/Weapon.h"
#include "records/StatsManager.h"

namespace
{
constexpr float kPi = 3.14159265f;
// -75 degrees in radians, about -1.309.
constexpr float kTipForward = -75.0f * kPi / 180.0f;
// The flash stands up out of the muzzle: turned by this (not exactly a quarter turn).
constexpr float kFlashTurn = -1.57f;
constexpr float kFlashHeight = 0.09f;
} // namespace

bool RunReload(CWeapon& gun, int32_t clipSize)
{
    // count is the number of shots spent, so it reaches clipSize when the last round is gone.
    // Testing reloading as well keeps the timer from being set back on every later frame.
    if (gun.count >= clipSize && !gun.reloading)
    {
        gun.reloading = true;
        gun.timer = gun.interval;
    }
    if (!gun.reloading)
        return false;
    gun.timer -= WeaponFrameTime();
    return true;
}

bool FinishReload(CWeapon& gun, const char* reloadedKey)
{
    if (gun.timer > 0.0f)
        return false;
    gun.timer = 0.0f;
    gun.count = 0;
    gun.reloading = false;
    CStatsManager::GetInstance()->AddStat(reloadedKey, 1.0f);
    return true;
}

Matrix4 CarriedPlacement(const CPlayer& player, const CWeapon& gun, float carryScale)
{
    Matrix4 attachMatrix;
    if (carryScale <= 0.0f)
    {
        player.GetAttachMatrix(ATTACH_LEFT_HIP, attachMatrix);
        return attachMatrix;
    }
    if (player.active && player.active->weaponKind == gun.weaponKind)
    {
        player.GetAttachMatrix(ATTACH_BACK, attachMatrix);
        return PlaceOn(attachMatrix, carryScale, 0.0f, 0.0f);
    }
    return HiddenPlacement();
}

Matrix4 HandgunPlacement(const CPlayer& player, float scale)
{
    Matrix4 attachMatrix;
    player.GetAttachMatrix(ATTACH_RIGHT_HAND, attachMatrix);
    return PlaceOn(attachMatrix, scale, kPi, kTipForward);
}

Matrix4 MuzzlePlacement(const Matrix4& placement, float muzzleDistance)
{
    Matrix4 m = placement;
    TranslateMatrix({0.0f, kFlashHeight, -muzzleDistance}, m);
    return MultiplyMatrix(m, RotationXMatrix(kFlashTurn));
}

void PlaceFlashGun(const CWeapon& gun, Matrix4& placement, CMuzzleFlashEffect* flash, float drawnScale,
                   float carryScale, float muzzleDistance)
{
    // Without an owner the placement passed in is left alone, and the model and flash still follow
    // it.
    if (gun.owner)
        placement = gun.inHand ? HandgunPlacement(*gun.owner, drawnScale) : CarriedPlacement(*gun.owner, gun, carryScale);
    if (gun.modelInstance)
        gun.modelInstance->world = placement;
    if (flash)
        flash->world = MuzzlePlacement(placement, muzzleDistance);
}

void CountDrawnAndFlash(const CWeapon& gun, CMuzzleFlashEffect* flash, const char* durationKey)
{
    if (gun.inHand)
        CStatsManager::GetInstance()->AddStat(durationKey, WeaponFrameTime());
    if (flash)
        flash->Update();
}
