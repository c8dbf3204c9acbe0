// The bat, a melee weapon that knocks enemies away.
#pragma once

#include "gameplay/weapons/Weapon.h"

class CBat : public CWeapon
{
  public:
    CBat() { weaponKind = WeaponKind::Bat; }

    static inline WeaponClassData classData = []
    {
        WeaponClassData data;
        data.baseKnockBack = 10.0f;
        return data;
    }();

    float knockBack = 0.0f; // speed given to an enemy the bat hits
    bool upgraded = false;  // set by the bat's third upgrade
};
