// The rocket launcher, a gun that fires rockets.
#pragma once

#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CRocketLauncher : public CWeapon
{
  public:
    CRocketLauncher() { weaponKind = WeaponKind::RocketLauncher; }

    static inline WeaponClassData classData{};
    // The rocket's file damage as the launcher's set-up copied it; the upgrades start from it.
    static inline int32_t baseRocketDamage = 0;
};
