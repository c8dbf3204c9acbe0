// The health pickup a killed enemy may leave: a small glowing sphere that falls to the floor,
// homes in on the player once the player comes near, and heals on contact (the collision
// manager's pickup). Owned by the object manager's healthOrbs list.
#pragma once

#include "gameplay/world/BaseObject.h"

#include <cstdint>
#include <string>

class CHealthOrbEffect;

// Class-wide values of the orbs, read from "Resource\Data\Objects\weapons\healthorb.hko".
struct HealthOrbClassData
{
    int32_t pickupSound = -1;
    float baseDropChance = 0.1f; // the drop chance after each drop and at load
    float maxDropChance = 0.3f;  // the chance stops growing here
    float healFactor = 0.25f;    // an orb heals this part of the player's maximum health
    float dropChance = 0.1f;     // the current chance, carried across levels
    float homingSpeed = 3.0f;    // one speed shared by all orbs; never reset
};

class CHealthOrb : public CBaseObject
{
  public:
    static constexpr const char* kDataPath = "Resource\\Data\\Objects\\weapons\\healthorb.hko";
    static constexpr float kSphereRadius = 0.2f;
    static constexpr float kSphereHeight = 0.5f;
    // An orb homes in within this many player-sphere radii of the point above the player.
    static constexpr float kHomingRadii = 5.0f;
    static constexpr float kHomingGain = 2.0f; // units per second, per second
    static constexpr float kMaxHomingSpeed = 8.5f;

    static inline HealthOrbClassData classData{};
    // Reads the data file; dropChance := baseDropChance after reading.
    static void LoadClassData();
    static void LoadClassDataFrom(const std::string& path);

    CHealthOrb() = default;
    ~CHealthOrb() override;

    int Init() override;
    int Update() override;
    // Frees the orb's own model and its glow; harmless a second time.
    int Shutdown() override;
    // Falls as any object while the player is far; flies straight to the point 1 above the player
    // once near.
    void HomeToPlayer();

    int32_t healAmount = 0;
    CHealthOrbEffect* effect = nullptr; // owned
};
