// The knife, a melee weapon every profile owns.
#pragma once

#include "gameplay/weapons/Weapon.h"

class CKnife : public CWeapon
{
  public:
    CKnife() { weaponKind = WeaponKind::Knife; }

    static inline WeaponClassData classData{};
};
