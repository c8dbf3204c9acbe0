/*
 * Implements an enemy that attacks by blowing itself up. AbominationThink steers it, starts
 * charges through SetCharging and calls LightFuse on touching the player; LateKindTimers then
 * counts the fuse down to Explode(false), while TakeDamage goes to Explode(true) once health runs
 * out. Explode deals the damage, records the statistics, adds the effects and finishes with Die.
 * Tuning comes from classData, which all abominations share and LoadClassData fills.
 */
#include "gameplay/enemies/Abomination.h"

#include "engine/app/Random.h"
#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "gameplay/effects/ExplosionEffect.h"
#include "gameplay/effects/FleshHitEffect.h"
#include "gameplay/enemies/EnemyData.h"
#include "gameplay/enemies/EnemyKeys.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/UnreadContent.h"
#include "records/StatsManager.h"

#include <vector>

namespace
{
constexpr float kMoanPeriod = 15.0f;
// Other enemies in the blast take this part of the full damage, however near.
constexpr float kEnemyBlastShare = 0.1f;
constexpr float kWaddleRate = 0.3f;
// The blast's fireballs start at this part of the blast radius across and grow to this part.
constexpr float kFireballStart = 0.6f;
constexpr float kFireballEnd = 1.0f;
// Indexed by the integer value of EnemyKind, so the order must follow that enum.
const char* const kKilledByAbomKeys[5] = {
    "nEnemy.Zombie.Killed by Abomination", "nEnemy.Ghoul.Killed by Abomination",
    "nEnemy.Abomination.Killed by Abomination", "nEnemy.Skeleton.Killed by Abomination",
    "nEnemy.Surgeon.Killed by Abomination"};

void AddStat(const char* key, float amount)
{
    CStatsManager::GetInstance()->AddStat(key, amount);
}
} // namespace

void CAbomination::LoadClassData(GameMode mode)
{
    const std::string path = EnemyDataPath("abomination.hko", mode);
    CTuningFile file(path);
    ReadAbominationData(file, classData);
    if (!file.Good())
        unread::Note(path, int(EnemyKind::Abomination));
}

int CAbomination::Init()
{
    BaseInitClears();
    InitCommon(CModelManager::GetInstance()->GetModel(classData.modelName));
    // Walking speed; SetCharging swaps in the class's charge speed and puts 1 back.
    maxSpeed = 1.0f;
    chargeSoundPlayed = false;
    fuseLit = false;
    charging = false;
    fuseTimer = 0.0f;
    // At 0 the first clear sight of the player may start a charge at once.
    chargeCooldown = 0.0f;
    return 0;
}

float CAbomination::PlaybackFactor(const CAnimation* clip) const
{
    // Ties the walk clip to the ground speed: at speed 1 it plays at 0.3 of its rate, at speed 5
    // at 1.5. Other clips, and no clip, play at the normal rate.
    return clip && clip == classData.clips.walk ? kWaddleRate * currentSpeed : 1.0f;
}

void CAbomination::KindTimers()
{
    // Serves here as the clock between moans, not as an attack timer.
    attackAnimTimer += FrameTime();
    if (attackAnimTimer > kMoanPeriod)
    {
        const int* s = classData.sounds;
        // One chance in four per period, and only while at most three moans are sounding. The
        // timer restarts either way, so a missed chance waits for another full period. The four
        // moan slots must be consecutive for the random index.
        if (GameRand() % 4 == 0 &&
            CountPlaying(s[Moan1]) + CountPlaying(s[Moan2]) + CountPlaying(s[Moan3]) + CountPlaying(s[Moan4]) <= 3)
            PlayAt(s[Moan1 + GameRand() % 4]);
        attackAnimTimer = 0.0f;
    }
}

void CAbomination::LateKindTimers()
{
    if (fuseLit)
    {
        fuseTimer += FrameTime();
        // attackInterval is the length of the fuse here.
        if (fuseTimer > attackInterval)
            Explode(false);
    }
    // May end slightly below 0, which is why the think tests for <= 0.
    if (chargeCooldown > 0.0f)
        chargeCooldown -= FrameTime();
}

int CAbomination::Update()
{
    return KindUpdate();
}

int CAbomination::Shutdown()
{
    return ShutdownCommon();
}

void CAbomination::SetCharging(bool on)
{
    if (on)
    {
        charging = true;
        // The flag limits the sound to one per charge even if charging is switched on repeatedly;
        // ending the charge clears it.
        if (!chargeSoundPlayed)
        {
            PlayAt(classData.sounds[ChargeSound]);
            chargeSoundPlayed = true;
        }
        maxSpeed = classData.chargeSpeed;
    }
    else
    {
        charging = false;
        chargeSoundPlayed = false;
        chargeCooldown = classData.chargeCooldown;
        maxSpeed = 1.0f;
    }
}

void CAbomination::LightFuse()
{
    // A repeated call neither replays the sound nor disturbs the running fuse.
    if (fuseLit)
        return;
    fuseLit = true;
    PlayAt(classData.sounds[FuseSound]);
}

// Returns a new, initialised effect that the caller has to hand on; Explode gives it to the object
// manager. A blast radius of 5 gives fireballs growing from 3 to 5.
CExplosionEffect* CAbomination::MakeBlastFireball(const Matrix4& world, float blastRadius)
{
    CExplosionEffect* fireball = new CExplosionEffect();
    fireball->world = world;
    fireball->fireballStartSize = kFireballStart * blastRadius;
    fireball->fireballEndSize = kFireballEnd * blastRadius;
    fireball->Init();
    return fireball;
}

void CAbomination::Explode(bool byPlayer)
{
    // A blast that reaches a second abomination may set it off, and its blast may reach this one:
    // the flag keeps an abomination from exploding inside its own explosion.
    if (exploding)
        return;
    exploding = true;
    AddStat(EnemyKeysOf(EnemyKind::Abomination).timesAttacked, 1.0f);
    PlayAt(classData.sounds[ExplosionSound]);

    std::vector<CBaseObject*> caught;
    CCollisionManager::GetInstance()->QueryRadius(BoundingSphere{classData.blastRadius, frame.position}, caught);
    CPlayer* thePlayer = CObjectManager::GetInstance()->player;
    for (CBaseObject* o : caught)
    {
        if (o == this)
            continue;
        if (o->kind == ObjectKind::Enemy)
        {
            CEnemy* e = static_cast<CEnemy*>(o);
            // A flat share without falloff, truncated: 55 damage gives 5, and anything below 10
            // gives 0.
            const int dmg = int(float(damage) * kEnemyBlastShare);
            AddStat("nEnemy.Abomination.Total Damage Done", float(dmg));
            e->TakeDamage(dmg, false);
            const int k = int(e->enemyKind);
            if (e->health <= 0 && k >= 0 && k < 5)
                AddStat(kKilledByAbomKeys[k], 1.0f);
        }
        else if (o->kind == ObjectKind::Player && o == thePlayer)
        {
            CPlayer* p = thePlayer;
            if (p->dead)
                continue;
            const float d2 = Vec3DistanceSquared(p->frame.position, frame.position);
            // The player's own radius extends the reach, so the falloff hits 0 where the player's
            // sphere just touches the blast sphere.
            const float r = (p->model ? p->model->sphere.radius : 0.0f) + classData.blastRadius;
            // Falls with the square of the distance: at half the reach f is 1 - 0.25 = 0.75, so 40
            // damage becomes 30. A reach of 0 gives no damage instead of a division by zero.
            float f = r > 0.0f ? 1.0f - d2 / (r * r) : 0.0f;
            f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
            const int dmg = int(f * float(damage));
            AddStat("nEnemy.Abomination.Total Damage Done", float(dmg));
            const int newHealth = p->health - dmg;
            p->SetHealth(newHealth, false);
            // Judged by the value computed above, whatever SetHealth does with it.
            if (newHealth < 1)
                AddStat("nEnemy.Abomination.Times Killed Player", 1.0f);
            else
                AddStat("nPlayer.Abomination Explosions Survived", 1.0f);
        }
    }

    CFleshHitEffect* burst = new CFleshHitEffect();
    burst->emitInterval = 0.002f;
    burst->emitDuration = 0.1f;
    burst->startSize = 1.0f;
    burst->endSize = 3.0f;
    burst->speedSpread = 3.0f;
    burst->baseSpeed = 1.0f;
    // Interval, duration and start size have to be set before this call, which sizes the pool (49
    // particles here) and copies the start size into each. It leaves the offset, direction and
    // frame below alone, so those can follow.
    burst->Init();
    burst->offset = {0.0f, 1.0f, 0.1f};
    burst->emitDirection = {0.0f, 1.0f, 0.0f};
    // A pointer to this abomination's own frame, so the blood follows the body, while the fireball
    // below gets a matrix fixed at the moment of the blast.
    burst->followFrame = &frame;
    CObjectManager::GetInstance()->AddEffect(burst);

    // The blood alone reads as a hit, not as a bomb going off: the blast also throws up the fireball
    // of a mine's explosion, drawn to the blast's own reach so the player sees how far it hurt.
    CObjectManager::GetInstance()->AddEffect(MakeBlastFireball(FrameToMatrix(frame), classData.blastRadius));

    Die(byPlayer);
    fuseTimer = 0.0f;
    fuseLit = false;
    // Cleared last, so the guard covers the damage pass and Die as well.
    exploding = false;
}

void CAbomination::TakeDamage(int amount, bool noBlood)
{
    // Once health is used up further hits are ignored, so the killing hit alone leads to Explode
    // from here.
    if (health <= 0)
        return;
    health -= amount;
    if (!noBlood)
        SpawnBloodBurst();
    PlayAt(classData.sounds[Hurt1 + GameRand() % 4]);
    // The death goes through the blast, which calls Die itself.
    if (health <= 0)
        Explode(true);
}

void CAbomination::Die(bool byPlayer)
{
    if (dead)
        return;
    DieCommon(byPlayer, EnemyKeysOf(EnemyKind::Abomination), false);
}

void CAbomination::Reset()
{
    ResetCommon();
    fuseTimer = 0.0f;
    charging = false;
    fuseLit = false;
}
