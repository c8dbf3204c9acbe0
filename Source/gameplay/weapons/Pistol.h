// The pistol, a hitscan gun every profile owns.
#pragma once

#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CPistol : public CWeapon
{
  public:
    CPistol() { weaponKind = WeaponKind::Pistol; }

    static inline WeaponClassData classData{};
    static void LoadClassData() {} // least form until the guns' reader lands

    bool pierce = false; // the third upgrade: a shot goes on through several enemies
    int32_t clipSize = 0;
};
