// Every question about contact in the world: the level's wall and ground trees, the swept-sphere
// move that slides along walls, the ground test, line of sight, enemy contact with the player,
// what an explosion catches, and the per-frame work (explosion-chain statistic, trap contacts,
// health-orb pickups) with the orb drop roll. One instance for the run.
#pragma once

#include "engine/math/Math3D.h"

#include <cstdint>
#include <vector>

class CBaseObject;
class CBat;
class CCollisionTree;
class CEnemy;
class CFrustum;
class CKnife;
class CRocket;

class CCollisionManager
{
  public:
    // A move stops this far short of the wall it meets.
    static constexpr float kContactGap = 0.00001f;
    // The ground test looks this far above and below the position.
    static constexpr float kGroundReach = 1.0f;
    static constexpr float kOrbPickupRadius = 0.4f;
    static constexpr int kOrbsPerFrame = 30;
    static constexpr float kDropChanceStep = 0.01f;

    // The function-local instance; its destruction at exit does what Destroy does.
    static CCollisionManager* GetInstance();
    CCollisionManager() = default;
    ~CCollisionManager();
    CCollisionManager(const CCollisionManager&) = delete;
    CCollisionManager& operator=(const CCollisionManager&) = delete;

    // Rebuilds both trees over the level's triangle lists; explosionsThisFrame := 0.
    void Build();
    // Frees both trees; harmless when there are none.
    void Destroy();
    // Once per frame: the explosion-chain statistic, trap contacts, orb pickups.
    void UpdateFrame();

    // Moves the object by d, sliding along walls, for depth more passes at most. Without a wall
    // tree the object moves freely.
    void CollideAndSlide(CBaseObject* object, Vec3 d, int depth);
    // The ground test: snaps the object onto the highest ground within reach when it is not airborne
    // or has come down to the ground. False for effects and without a ground tree.
    bool SnapToGround(CBaseObject* object);
    // True when no wall triangle is crossed at a squared distance from the start below the maximum.
    bool HasLineOfSight(const Segment& segment, float maxDistanceSquared) const;
    // Whether a live enemy's world sphere overlaps the player's.
    bool TouchesPlayer(CEnemy* enemy) const;
    // Appends what a sphere catches: the player, live enemies, then traps and projectiles.
    void QueryRadius(const BoundingSphere& sphere, std::vector<CBaseObject*>& out) const;
    // Tests up to 30 orbs per frame against the player, going on where the last frame stopped.
    void PickUpOrbs();
    // Whether a killed enemy leaves an orb; the drop chance grows until one drops.
    void RollOrbDrop(CEnemy* enemy);
    // The sphere's centre carried by the frame matrix; the radius unchanged.
    static BoundingSphere TransformSphere(const BoundingSphere& local, const Matrix4& frame);
    // The world sphere of an object: its model's sphere placed by its frame; radius 0 at the
    // position without a model.
    static BoundingSphere WorldSphere(const CBaseObject* object);

    CCollisionTree* walls = nullptr;  // owned
    CCollisionTree* ground = nullptr; // owned
    int32_t explosionsThisFrame = 0;

    // The place in the healthOrbs list where the next pickup test starts; kept across levels.
    static inline int32_t pickupIndex = 0;

    // --- Trap and projectile contacts: defined in traps/TrapCollisions.cpp. ---
    // Up to 30 live enemies per frame against every trap, stasis slow-down and stun, bones
    // against the player.
    void CheckTraps();
    // Sets the rocket off at the first live enemy its sphere touches.
    void CheckRocketProximity(CRocket* rocket);
    // The index in liveEnemies of the next enemy CheckTraps tests; never reset.
    static inline uint32_t trapCheckCursor = 0;
    // --- end of the trap block ---

    // --- Hit resolution of the guns and melee weapons: defined in weapons/HitResolution.cpp. ---
    void FirePistol(const Ray& shot, int damage, bool pierce);
    bool HitTestMeshes(CEnemy* enemy, const Ray& shot, bool& headShot);
    bool MeleeHit(const CFrustum& volume, int damage, CBat* bat, CKnife* knife);
    void FireShotgun(const CFrustum& cone, int damage);
    // --- end of the hit-resolution block ---
};
