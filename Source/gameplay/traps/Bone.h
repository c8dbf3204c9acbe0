// The bone a skeleton throws. This is the least form the enemies build against; the traps' own
// header replaces it with the full projectile (its flight, spin, landing and hit on the player).
#pragma once

#include "gameplay/traps/Trap.h"

class CBone : public CTrap
{
  public:
    CBone() { trapKind = TrapKind::Bone; }
    static void LoadClassData() {}

    bool hitPlayer = false;
    float spin = 0.0f;
};
