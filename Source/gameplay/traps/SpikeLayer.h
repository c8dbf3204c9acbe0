// The trap layer that drops spike traps.
#pragma once

#include "gameplay/weapons/Weapon.h"

class CSpikeLayer : public CWeapon
{
  public:
    CSpikeLayer() { weaponKind = WeaponKind::SpikeLayer; }

    static inline float baseRefillTime = 15.0f; // seconds
};
