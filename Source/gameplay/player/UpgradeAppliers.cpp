// The upgrade appliers: the bought levels of the upgrade table turned into values of the player,
// its weapons and the class-wide tuning of the traps and projectiles. The table is a record and
// lives in records/; these act on gameplay objects, so they are compiled here with them.
#include "records/Upgrades.h"

#include "gameplay/GameSession.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/ExMine.h"
#include "gameplay/traps/ExMineLayer.h"
#include "gameplay/traps/Rocket.h"
#include "gameplay/traps/STMineLayer.h"
#include "gameplay/traps/SpikeLayer.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/StMine.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/weapons/Sword.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// The stasis mines' stun chance is a percentage.
constexpr int32_t kMaxStunPercent = 100;
// The bat's third upgrade sets its damage to the file damage plus this.
constexpr int32_t kHeavyBatBonus = 20;

// A real value stored into an integer is cut toward zero; values beyond the integer range
// saturate and a NaN gives 0, where a plain conversion would be undefined.
int32_t TruncToInt(float x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (x < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// base + count x step: the step added count times, rounding to float after each addition. Once
// an addition leaves the value unchanged (or makes it NaN) every later one does too, so the loop
// may stop there with the same result; that bounds the work for huge levels.
float AddSteps(float base, uint32_t count, float step)
{
    float value = base;
    for (uint32_t i = 0; i < count; ++i)
    {
        float next = value + step;
        bool settled = next == value || std::isnan(next);
        value = next;
        if (settled)
            break;
    }
    return value;
}

// base x factor^count, one rounded multiplication per level, stopping once it settles.
float ScaleSteps(float base, uint32_t count, float factor)
{
    float value = base;
    for (uint32_t i = 0; i < count; ++i)
    {
        float next = value * factor;
        bool settled = next == value || std::isnan(next);
        value = next;
        if (settled)
            break;
    }
    return value;
}

// An integer base raised by the steps, then cut toward zero.
int32_t RaisedInt(int32_t base, uint32_t count, float step)
{
    return TruncToInt(AddSteps(static_cast<float>(base), count, step));
}

// An interval that upgrade 2 lowers: enough levels would make a weapon fire without pause or
// refill at once, so it stops at 0.
float LoweredInterval(float base, uint32_t count, float step)
{
    return std::max(0.0f, AddSteps(base, count, -step));
}
} // namespace

void CUpgrades::Apply(CBaseObject* object) const
{
    if (object == nullptr)
        return;
    if (object->kind == ObjectKind::Player)
    {
        if (auto* player = dynamic_cast<CPlayer*>(object))
            ApplyPlayer(*player);
        return;
    }
    auto* weapon = object->kind == ObjectKind::Weapon ? dynamic_cast<CWeapon*>(object) : nullptr;
    if (weapon == nullptr)
        return;
    // The run-time type must agree with the weapon kind; anything else gets nothing.
    switch (weapon->weaponKind)
    {
    case WeaponKind::Knife:
        return ApplyAs(*weapon, &CUpgrades::ApplyKnife);
    case WeaponKind::Bat:
        return ApplyAs(*weapon, &CUpgrades::ApplyBat);
    case WeaponKind::Sword:
        return ApplyAs(*weapon, &CUpgrades::ApplySword);
    case WeaponKind::Pistol:
        return ApplyAs(*weapon, &CUpgrades::ApplyPistol);
    case WeaponKind::Shotgun:
        return ApplyAs(*weapon, &CUpgrades::ApplyShotgun);
    case WeaponKind::RocketLauncher:
        return ApplyAs(*weapon, &CUpgrades::ApplyRocketLauncher);
    case WeaponKind::SpikeLayer:
        return ApplyAs(*weapon, &CUpgrades::ApplySpikeLayer);
    case WeaponKind::STMineLayer:
        return ApplyAs(*weapon, &CUpgrades::ApplyStMineLayer);
    case WeaponKind::ExMineLayer:
        return ApplyAs(*weapon, &CUpgrades::ApplyExMineLayer);
    default:
        return;
    }
}

template <typename T> void CUpgrades::ApplyAs(CWeapon& weapon, void (CUpgrades::*applier)(T&) const) const
{
    if (auto* typed = dynamic_cast<T*>(&weapon))
        (this->*applier)(*typed);
}

void CUpgrades::ApplyPlayer(CPlayer& player) const
{
    const CUpgradeEntry& e = entries[0];
    const PlayerClassData& data = CPlayer::classData;
    player.moveSpeed = AddSteps(data.baseMoveSpeed, e.level[0], e.step[0]);
    player.maxSpeed = player.moveSpeed;
    player.jumpSpeed = AddSteps(player.baseJumpSpeed, e.level[1], e.step[1]);
    // For The Living plays with the file's health whatever was bought.
    if (CGameSession::GetInstance().mode == GameMode::ForTheLiving)
        player.maxHealth = data.baseMaxHealth;
    else
        player.maxHealth = RaisedInt(data.baseMaxHealth, e.level[2], e.step[2]);
}

void CUpgrades::ApplyKnife(CKnife& knife) const
{
    const CUpgradeEntry& e = entries[static_cast<int>(WeaponKind::Knife)];
    knife.SetDamage(RaisedInt(CKnife::classData.damage, e.level[0], e.step[0]));
    knife.interval = LoweredInterval(CKnife::classData.cooldown, e.level[1], e.step[1]);
    for (uint32_t i = 0; i < e.level[2]; ++i)
    {
        int32_t damage = knife.GetDamage();
        int32_t doubled = Saturate(static_cast<int64_t>(damage) * 2);
        if (doubled == damage)
            break;
        knife.SetDamage(doubled);
    }
}

void CUpgrades::ApplyBat(CBat& bat) const
{
    const CUpgradeEntry& e = entries[static_cast<int>(WeaponKind::Bat)];
    bat.knockBack = AddSteps(CBat::classData.baseKnockBack, e.level[0], e.step[0]);
    bat.interval = LoweredInterval(CBat::classData.cooldown, e.level[1], e.step[1]);
    if (e.level[2] >= 1)
    {
        bat.upgraded = true;
        bat.SetDamage(Saturate(static_cast<int64_t>(CBat::classData.damage) + kHeavyBatBonus));
    }
}

// A wider angle is stored and the hit volume rebuilt on the weapon's aim; an unchanged angle, or
// an angle of 0, rebuilds nothing.
static void RebuildVolume(CFrustum& volume, Matrix4* transform, float aspect, float nearDistance,
                          float farDistance, float& storedFov, float fov)
{
    if (fov == storedFov || fov == 0.0f)
        return;
    storedFov = fov;
    if (transform && std::isfinite(fov))
        volume.Build(transform, aspect, nearDistance, farDistance, fov);
}

void CUpgrades::ApplySword(CSword& sword) const
{
    const CUpgradeEntry& e = entries[static_cast<int>(WeaponKind::Sword)];
    sword.SetDamage(RaisedInt(CSword::classData.damage, e.level[0], e.step[0]));
    sword.interval = LoweredInterval(CSword::classData.cooldown, e.level[1], e.step[1]);
    RebuildVolume(sword.hitVolume, sword.hitTransform, sword.hitAspect, sword.hitNear, sword.hitFar, sword.hitFov,
                  ScaleSteps(CSword::classData.fov, e.level[2], 2.0f));
}

void CUpgrades::ApplyPistol(CPistol& pistol) const
{
    const CUpgradeEntry& e = entries[static_cast<int>(WeaponKind::Pistol)];
    pistol.SetDamage(RaisedInt(CPistol::classData.damage, e.level[0], e.step[0]));
    pistol.clipSize = RaisedInt(CPistol::classData.clipSize, e.level[1], e.step[1]);
    if (e.level[2] >= 1)
        pistol.pierce = true;
}

void CUpgrades::ApplyShotgun(CShotgun& shotgun) const
{
    const CUpgradeEntry& e = entries[static_cast<int>(WeaponKind::Shotgun)];
    shotgun.SetDamage(RaisedInt(CShotgun::classData.damage, e.level[0], e.step[0]));
    shotgun.clipSize = RaisedInt(CShotgun::classData.clipSize, e.level[1], e.step[1]);
    RebuildVolume(shotgun.cone, shotgun.coneTransform, shotgun.coneAspect, shotgun.coneNear, shotgun.coneFar,
                  shotgun.coneFov, ScaleSteps(CShotgun::classData.fov, e.level[2], 2.0f));
}

void CUpgrades::ApplyRocketLauncher(CRocketLauncher& launcher) const
{
    const CUpgradeEntry& e = entries[static_cast<int>(WeaponKind::RocketLauncher)];
    launcher.SetDamage(RaisedInt(CRocketLauncher::baseRocketDamage, e.level[0], e.step[0]));
    launcher.interval = LoweredInterval(CRocketLauncher::classData.reloadTime, e.level[1], e.step[1]);
    CRocket::classData.blastRadius = ScaleSteps(CRocket::classData.baseBlastRadius, e.level[2], 1.5f);
}

void CUpgrades::ApplySpikeLayer(CSpikeLayer& layer) const
{
    const CUpgradeEntry& e = entries[static_cast<int>(WeaponKind::SpikeLayer)];
    TrapClassData& spikes = CSpikeTrap::classData;
    spikes.damage = RaisedInt(spikes.baseDamage, e.level[0], e.step[0]);
    layer.interval = LoweredInterval(CSpikeLayer::baseRefillTime, e.level[1], e.step[1]);
    spikes.charges = Saturate(static_cast<int64_t>(spikes.baseCharges) +
                              static_cast<int64_t>(e.level[2]) * TruncToInt(e.step[2]));
}

void CUpgrades::ApplyStMineLayer(CSTMineLayer& layer) const
{
    const CUpgradeEntry& e = entries[static_cast<int>(WeaponKind::STMineLayer)];
    TrapClassData& stasis = CStMine::classData;
    stasis.slowFactor = AddSteps(stasis.baseSlowFactor, e.level[0], -e.step[0]);
    layer.interval = LoweredInterval(CSTMineLayer::baseRefillTime, e.level[1], e.step[1]);
    stasis.stunPercent = e.level[2] >= 1 ? std::clamp(TruncToInt(e.step[2]), 0, kMaxStunPercent) : 0;
}

void CUpgrades::ApplyExMineLayer(CExMineLayer& layer) const
{
    const CUpgradeEntry& e = entries[static_cast<int>(WeaponKind::ExMineLayer)];
    layer.SetDamage(RaisedInt(layer.baseDamage, e.level[0], e.step[0]));
    layer.interval = LoweredInterval(CExMineLayer::baseRefillTime, e.level[1], e.step[1]);
    CExMine::classData.blastRadius = ScaleSteps(CExMine::classData.baseBlastRadius, e.level[2], 1.5f);
}
