// What the three guns share: the reload that a full clip or the reload key starts and the
// gun's update carries on, and the placements on the player's body.
#pragma once

#include "engine/math/Math3D.h"

#include <cstdint>

class CMuzzleFlashEffect;
class CPlayer;
class CWeapon;

// The per-class constants of a gun.
struct GunTraits
{
    const char* durationKey; // the frame time while drawn
    const char* reloadedKey; // each completed reload
    float carryScale;        // 0: carried on the left hip; else on the back at this scale
};

// The first half of a frame of the reload: a full clip starts it and the timer runs down. True
// while the gun reloads.
bool RunReload(CWeapon& gun, int32_t clipSize);
// The second half: at 0 the clip is full again and the reload is counted. True on that frame.
bool FinishReload(CWeapon& gun, const char* reloadedKey);
// The gun's placement when it is not drawn: the left hip, the back while the player's active
// weapon is of the gun's kind, or the hidden placement.
Matrix4 CarriedPlacement(const CPlayer& player, const CWeapon& gun, float carryScale);
// The drawn placement shared by the pistol and the shotgun: the right hand, scaled, turned half
// round and tipped forward.
Matrix4 HandgunPlacement(const CPlayer& player, float scale);
// The muzzle flash's world matrix from the gun's placement and the muzzle's distance along -z.
Matrix4 MuzzlePlacement(const Matrix4& placement, float muzzleDistance);

// The pistol's and the shotgun's placement: drawn in the right hand at drawnScale, else carried
// (carryScale as for CarriedPlacement); the model follows, and the flash sits at the muzzle.
void PlaceFlashGun(const CWeapon& gun, Matrix4& placement, CMuzzleFlashEffect* flash, float drawnScale,
                   float carryScale, float muzzleDistance);
// The time drawn counted under durationKey, then the flash's own update.
void CountDrawnAndFlash(const CWeapon& gun, CMuzzleFlashEffect* flash, const char* durationKey);
