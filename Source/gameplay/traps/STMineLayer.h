// The trap layer that drops stasis mines.
#pragma once

#include "gameplay/weapons/Weapon.h"

class CSTMineLayer : public CWeapon
{
  public:
    CSTMineLayer() { weaponKind = WeaponKind::STMineLayer; }

    static inline float baseRefillTime = 20.0f; // seconds
};
