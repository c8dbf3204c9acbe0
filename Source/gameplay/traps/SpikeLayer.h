// The trap layer that drops spike traps: five, refilled all at once 15 s after the last.
#pragma once

#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CSpikeLayer : public CWeapon
{
  public:
    CSpikeLayer();

    int Init() override;
    int Update() override;
    void Use() override;

    static inline float baseRefillTime = 15.0f; // seconds

    int32_t maxOut = 5;
};
