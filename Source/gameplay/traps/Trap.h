// The base of placed traps and projectiles; they live in the object manager's traps list.
#pragma once

#include "gameplay/world/BaseObject.h"

#include <cstdint>

enum class TrapKind : int32_t
{
    Spike = 0,
    StasisMine = 1,
    ExplosiveMine = 2,
    Rocket = 3,
    Bone = 4,
};

// Class-wide values of a trap or projectile class. The file values are kept apart from the
// current values the upgrades derive from them, so applying the upgrades again gives the same.
struct TrapClassData
{
    int32_t damage = 0;           // spike: current damage per hit; explosive mine, rocket: the file's
    int32_t baseDamage = 0;       // spike: the file's damage
    int32_t charges = 0;          // spike: charges of a new trap
    int32_t baseCharges = 0;      // spike: the file's charges
    float blastRadius = 0.0f;     // explosive mine, rocket: current radius
    float baseBlastRadius = 0.0f; // explosive mine, rocket: the file's radius
    float slowFactor = 0.0f;      // stasis mine: current factor put into a touching enemy's speed
    float baseSlowFactor = 0.0f;  // stasis mine: the file's factor
    int32_t stunPercent = 0;      // stasis mine: chance of the stun pulse, 0 to 100
};

class CTrap : public CBaseObject
{
  public:
    TrapKind trapKind = TrapKind::Spike;
};
