// The trap layer that drops explosive mines: three, refilled all at once 15 s after the last.
#pragma once

#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CExMineLayer : public CWeapon
{
  public:
    CExMineLayer();

    int Init() override;
    int Update() override;
    void Use() override;

    static inline float baseRefillTime = 15.0f; // seconds

    int32_t baseDamage = 0; // the explosive mine's file damage, copied by Init
    int32_t maxOut = 3;
};
