// The trap layer that drops stasis mines: three, refilled all at once 20 s after the last.
#pragma once

#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CSTMineLayer : public CWeapon
{
  public:
    CSTMineLayer();

    int Init() override;
    int Update() override;
    void Use() override;

    static inline float baseRefillTime = 20.0f; // seconds

    int hitSound = -1; // played at the player as a mine is dropped
    int32_t maxOut = 3;
};
