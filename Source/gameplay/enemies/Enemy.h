// The base of the five enemy kinds (zombie, ghoul, abomination, skeleton and the Surgeon): health,
// damage and score, the attack timer, the stasis stun, burning, the zone an enemy walks in from, its
// AI function, and death, revival and the corpse. The object manager owns every enemy (alive in
// liveEnemies, dead in deadEnemies) from SpawnEnemy to ClearAll; corpses are never deleted sooner.
#pragma once

#include "gameplay/GameSession.h"
#include "gameplay/world/BaseObject.h"

#include <cstdint>
#include <map>
#include <string>

class CAnimation;
class CEnemy;
class CEyeEffect;
class CModel;
class CPlayer;
struct CZone;
struct EnemyKeys;
struct SpawnRequest;

enum class EnemyKind : int32_t
{
    Zombie = 0,
    Ghoul = 1,
    Abomination = 2,
    Skeleton = 3,
    Surgeon = 4, // CNecromancer
};

// Steers and moves one enemy for one frame.
using EnemyThinkFn = void (*)(CEnemy*);

// The clips every kind may ask for, resolved once from the alias table when the file is read so
// the per-frame code never looks a name up. A null entry is a clip the file does not name or the
// animation library does not hold; the enemy then keeps its pose.
struct EnemyClips
{
    CAnimation* defaultClip = nullptr;
    CAnimation* idle = nullptr;
    CAnimation* walk = nullptr; // the walking clip: "walk", the ghoul's "crawl"
    CAnimation* attack = nullptr;
    CAnimation* attack1 = nullptr;
    CAnimation* attack2 = nullptr;
    CAnimation* leap = nullptr;
    CAnimation* rez = nullptr;
    CAnimation* die = nullptr;
};

// Class-wide values of one kind, read from its tuning file at every level start. Every kind uses the
// common part; the kind values and sound ids are each kind's own (their readers say which).
struct EnemyClassData
{
    std::string modelName;          // zombie (without its variant number), ghoul, abomination
    int32_t variantCount = 1;       // zombie; the ghoul's and the abomination's unused number
    CModel* model = nullptr;        // skeleton and Surgeon: looked up when the file is read
    CModel* enragedModel = nullptr; // Surgeon
    std::map<std::string, CAnimation*> aliases;
    EnemyClips clips;

    int32_t health = 0;
    int32_t damage = 0;
    float attackInterval = 0.0f;
    float maxSpeed = 0.0f;
    float attackRange = 0.0f;
    int32_t score = 0;

    // Kind values.
    float leapCooldown = 0.0f; // ghoul
    float slowRadius = 0.0f;   // ghoul
    float leapRange = 0.0f;    // ghoul
    float fleeRadius = 0.0f;   // skeleton
    float throwRange = 0.0f;   // skeleton
    float chargeSpeed = 0.0f;  // abomination
    float chargeCooldown = 0.0f;
    float blastRadius = 0.0f;
    float resurrectCooldown = 0.0f; // Surgeon
    float unusedReal = 0.0f;        // Surgeon: a number nothing reads
    float resurrectRange = 0.0f;    // Surgeon

    // Sound ids in file order (-1 plays nothing); each kind's header names its slots.
    static constexpr int kMaxSounds = 11;
    int32_t sounds[kMaxSounds] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // Drops what points into the model and clip libraries, as they are emptied.
    void ForgetLibraries()
    {
        model = enragedModel = nullptr;
        aliases.clear();
        clips = EnemyClips{};
    }
};

// Fills the clip pointers from the alias table; the walking clip comes from walkAlias.
void ResolveEnemyClips(EnemyClassData& data, const char* walkAlias);

class CEnemy : public CBaseObject
{
  public:
    CEnemy();
    ~CEnemy() override = default;

    int Init() override;
    int Update() override;

    // Slots 8 to 11.
    virtual void Die(bool byPlayer);
    virtual void Reset();
    virtual void Attack(CPlayer* player);
    virtual void TakeDamage(int amount, bool noBlood);

    void SetSpawnPoint(const SpawnRequest& where);
    // The first of the level's zones whose box overlaps the enemy's bounds, else null.
    void FindZone();
    // The stasis stun: no draw while stunned; a roll above percent or a duration of 0 or less
    // changes nothing.
    void TryStun(float duration, int percent);
    void UpdateBurning();

    // Turns f's forward about its up, and f's up about its forward, by the angle in radians.
    static void YawFrame(Frame& f, float angle);
    static void RollFrame(Frame& f, float angle);

    // The class data of this enemy's kind; empty values for an enemy of no kind (tests' stand-ins).
    virtual const EnemyClassData& ClassData() const;

    EnemyKind enemyKind = EnemyKind::Zombie;
    bool dead = false;
    bool removed = false; // the corpse's render node is gone (60 s after death); no more updates
    int32_t health = 0;
    int32_t score = 0;
    int32_t damage = 0;
    float timeDead = 0.0f;
    float attackInterval = 0.0f;
    float attackTimer = 0.0f;
    float attackRange = 1.0f; // kept from the file; nothing depends on it
    Frame spawnFrame{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}};
    EnemyThinkFn think = nullptr;
    bool stunned = false;
    float stunTime = 0.0f;
    int8_t burnTicks = 0;
    float burnTimer = 0.0f;
    bool hitPending = false; // an attack clip runs whose hit is still to be resolved
    float attackAnimLen = 0.0f;
    int32_t trapIndex = -1; // kept by the trap contact check
    CZone* zone = nullptr;  // the zone the enemy is walking out of; null once it has left it
    bool claimed = false;   // a Surgeon has claimed this corpse
    float burnFlash = 0.0f; // 0 to 1, brightness of the burning tint
    bool flashDown = false;
    float attackAnimTimer = 0.0f; // seconds left of the current attack, leap, rez or death clip

    // Every kind carries glowing eyes on the mesh attachIndex (the first "Attach" mesh, else 0).
    CEyeEffect* eye = nullptr; // owned
    int32_t attachIndex = 0;

    // Seconds since the last frame, as every per-frame rule reads it.
    static float FrameTime();
    // Plays a positional sound of this enemy at its position; -1 plays nothing.
    void PlayAt(int32_t soundId) const;
    bool PlayIfFewerThanAt(int32_t soundId, int maxCount) const;
    static int CountPlaying(int32_t soundId);

  protected:
    // The pieces of the shared kind pattern the kinds call from their own operations.

    // Init steps 2 to 10: class values, model (with its collision sphere), eye mesh, instance,
    // controller, render node, AI function, eye.
    void InitCommon(CModel* kindModel);
    // The whole per-frame update of the kind pattern: base Update, then the corpse or the living
    // steps, with the kinds' hooks below at their places.
    int KindUpdate();
    void UpdateCorpse();
    void UpdateAttackClip();
    void AdvancePlayback();
    void PlaceEye();
    void WalkZoneOrThink();
    // The blood burst of a hit.
    void SpawnBloodBurst();
    // Die's shared steps: base Die, the eye's node, and the kind's kill keys (player, enemy, per
    // level, per mode) with the blend to "die"; the kinds add their sound and extra keys around it.
    void DieCommon(bool byPlayer, const EnemyKeys& keys, bool keepDeathClipTime);
    // What differs between the kinds whose attack clip strikes the player.
    struct BlowSteps
    {
        bool damageCountedFirst = false; // the ghoul counts the damage before it takes the health
        bool killedMeansDead = false;    // the Surgeon asks the player's dead flag, the others its health
        int32_t hitSound = -1;           // played after the damage count; -1 plays nothing
        int hitSoundLimit = 0;           // at most this many of it at once
    };
    // The blow of an attack clip: a miss when there is no player or it is out of reach, else the
    // damage (with OnBlowLanded right after the health is taken), the hit sound and the
    // killed-the-player count, each under the kind's keys.
    void StrikePlayer(const EnemyKeys& keys, const BlowSteps& steps);
    virtual void OnBlowLanded(CPlayer& /*player*/) {}
    void ResetCommon();
    int ShutdownCommon();
    // Blends to the clip, when it exists, and zeroes the blend time.
    void BlendToClip(CAnimation* clip);
    static float ClipDuration(const CAnimation* clip);
    // The stasis statistics of a slowed enemy.
    void CountSlowed(const char* kindKey);
    // Horizontal speed factor of a clip: the kinds' playback rule.
    virtual float PlaybackFactor(const CAnimation* clip) const;
    // Countdown rate of attackAnimTimer.
    virtual float CountdownRate() const { return 1.0f; }
    // Fraction of the attack clip after which the hit lands; negative for kinds that hit otherwise.
    virtual float HitFraction() const { return -1.0f; }
    virtual void ResolveHit() {}
    // The abomination never changes clips while alive.
    virtual bool UsesAttackClip() const { return true; }
    // The stasis key of this kind ("fWeapon.StasisMine.Zombies Duration Slowed", ...).
    virtual const char* SlowedKey() const { return nullptr; }
    // The kind's other timers, before and after the playback step.
    virtual void KindTimers() {}
    virtual void LateKindTimers() {}
    // After the world matrix is set from the frame (the Surgeon's scale), alive and as a corpse.
    virtual void AdjustWorld() {}

    // The base Init and Update steps.
    void BaseInitClears();
    // Returns false when the update must stop (removed, dead, died this frame).
    bool BaseUpdate();
    void BaseDie(bool byPlayer);
    void BaseReset();
};

// The enemies' kill keys per level (index CurrentLevel - 1).
extern const char* const kLevelKilledKeys[5];
