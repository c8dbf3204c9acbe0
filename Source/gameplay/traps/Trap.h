// The base of placed traps and projectiles; they live in the object manager's traps list, which
// removes a trap whose Update returns -1 (Shutdown, then delete).
#pragma once

#include "gameplay/world/BaseObject.h"

#include <cstdint>
#include <string>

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
    int32_t damage = 0;           // spike: current damage per hit; explosive mine, rocket, bone: the file's
    int32_t baseDamage = 0;       // spike: the file's damage
    int32_t charges = 0;          // spike: charges of a new trap
    int32_t baseCharges = 0;      // spike: the file's charges
    float blastRadius = 0.0f;     // explosive mine, rocket: current radius
    float baseBlastRadius = 0.0f; // explosive mine, rocket: the file's radius
    float slowFactor = 0.0f;      // stasis mine: current factor put into a touching enemy's speed
    float baseSlowFactor = 0.0f;  // stasis mine: the file's factor
    int32_t stunPercent = 0;      // stasis mine: chance of the stun pulse, 0 to 100
    std::string modelName;        // looked up in the model library by each Init
    float lifetime = 0.0f;        // placed traps: seconds before the trap goes
    float rearmTime = 0.0f;       // spike: seconds between two hits of one trap
    float armDelay = 0.0f;        // explosive mine: seconds from the drop until it is armed
    float radius = 0.0f;          // stasis mine: radius of the field
    int32_t dropSound = -1;       // spike: as it is dropped
    int32_t armSound = -1;        // stasis and explosive mines: as they are dropped
    int32_t explosionSound = -1;  // explosive mine, rocket
};

class CTrap : public CBaseObject
{
  public:
    // Projectiles: the base placement.
    CTrap();
    // Placed traps: position, up and forward of the dropping player's frame.
    explicit CTrap(const Frame& from);

    // When the trap rests on the ground, the floor under it acts on it. Every concrete trap
    // overrides this and does the same itself.
    int Update() override;
    // An enemy touches the trap; called only by the trap contact check.
    virtual void OnContact(CBaseObject* victim) { (void)victim; }

    TrapKind trapKind = TrapKind::Spike;
    // Unique for the run, never reused: what an enemy remembers of the trap it last touched, so
    // removing other traps from the list never confuses it.
    int32_t trapId = -1;

  protected:
    // The floor effects when not airborne; the first step of every trap's Update.
    void ApplyFloor();
    // Plays a class sound at a point.
    static void PlaySound(int soundId, const Vec3& at);
    // Registers `modelInstance` (world := the frame's matrix) as a toon shape; the id or -1.
    int RegisterShape();
    // Removes the shape node and deletes the model instance; safe to repeat.
    void ReleaseShape();
    // position.xz + 7.5 forward.xz at the trap's height: where the drop and arm sounds play.
    Vec3 AheadPoint() const;

  private:
    static int32_t NextTrapId();
};
