// The base of every world object: the player, enemies, the player's weapons and trap layers,
// placed traps, projectiles, effects and health orbs. The object manager owns the world's
// objects; the player owns its weapons.
#pragma once

#include "engine/math/Math3D.h"

#include <cstdint>

enum class ObjectKind : int32_t
{
    Unset = -1, // health orbs, rockets, bones
    Player = 0,
    Enemy = 1,
    Weapon = 2, // the player's weapons and trap layers, placed traps
    Effect = 3,
};

// The world's one gravity, also used by the objects that integrate their own motion.
constexpr Vec3 Gravity{0.0f, -9.8f, 0.0f};

class CBaseObject
{
  public:
    CBaseObject() = default;
    virtual ~CBaseObject() = default;

    // The operations every owner drives, in this order: set-up, one step per frame (-1 asks the
    // owner to remove and delete the object), and the shutdown before deletion.
    virtual int Init() { return 0; }
    virtual int Update() { return 0; }
    virtual int Shutdown() { return 0; }

    ObjectKind kind = ObjectKind::Unset;
    int32_t renderId = -1; // the object's render node in the scene; -1 while it has none
    float maxSpeed = 5.0f; // horizontal speed limit, units per second
};
