// The player's world object. The level-file loader creates it and hands it to the object
// manager, which updates and deletes it.
#pragma once

#include "gameplay/world/BaseObject.h"

#include <cstdint>

enum class GameMode : int32_t;

// Class-wide values read from the player's data file.
struct PlayerClassData
{
    int32_t baseMaxHealth = 0;
    float baseMoveSpeed = 0.0f;
};

class CPlayer : public CBaseObject
{
  public:
    CPlayer() { kind = ObjectKind::Player; }

    static inline PlayerClassData classData{};

    int32_t maxHealth = 0;  // set by the upgrades
    float moveSpeed = 0.0f; // set by the upgrades
    float jumpSpeed = 0.0f; // vertical speed given by a jump; set by the upgrades
    float baseJumpSpeed = 5.0f;

    // --- The least the world code uses until the player's own header lands. ---
    static void LoadClassData(GameMode /*mode*/) {}
    void SetHealth(int newHealth, bool /*noHitEffect*/) { health = newHealth; }
    int32_t health = 0;
    int8_t burnTicks = 0;
    bool dead = false;
    // --- end of the least block ---
};
