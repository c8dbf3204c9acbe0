// The base of every world object: the player, enemies, the player's weapons and trap layers,
// placed traps, projectiles, effects and health orbs. The object manager owns the world's
// objects; the player owns its weapons.
#pragma once

#include <cstdint>

enum class ObjectKind : int32_t
{
    Unset = -1, // health orbs, rockets, bones
    Player = 0,
    Enemy = 1,
    Weapon = 2, // the player's weapons and trap layers, placed traps
    Effect = 3,
};

class CBaseObject
{
  public:
    CBaseObject() = default;
    virtual ~CBaseObject() = default;

    ObjectKind kind = ObjectKind::Unset;
    float maxSpeed = 5.0f; // horizontal speed limit, units per second
};
