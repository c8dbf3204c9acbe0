// The trap layer that drops explosive mines.
#pragma once

#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CExMineLayer : public CWeapon
{
  public:
    CExMineLayer() { weaponKind = WeaponKind::ExMineLayer; }

    static inline float baseRefillTime = 15.0f; // seconds

    int32_t baseDamage = 0; // the explosive mine's file damage, copied by the layer's set-up
};
