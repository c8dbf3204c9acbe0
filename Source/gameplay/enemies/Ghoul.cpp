/*
 * Gives the ghoul its bite, its ballistic leap and its sounds, on top of the shared update that
 * calls back into the hooks here. Attack and TryLeap each start a clip and load attackAnimTimer
 * with its length; PlaybackFactor and CountdownRate then return matching rates so that clip and
 * timer end together. A bite only marks a hit as pending, and ResolveHit deals it later. Tuning
 * values and the moan timer are static, shared by all ghouls.
 */
#include "gameplay/enemies/Ghoul.h"

#include "engine/app/Random.h"
#include "engine/models/AnimController.h"
#include "engine/models/ModelManager.h"
#include "gameplay/enemies/EnemyData.h"
#include "gameplay/enemies/EnemyKeys.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/UnreadContent.h"
#include "records/StatsManager.h"

#include <cmath>

namespace
{
constexpr float kMoanPeriod = 15.0f;
constexpr float kLeapAngle = 3.14159265f / 4.0f;
// The leap and bite clips play at these rates, and their countdowns run at the same.
constexpr float kLeapRate = 0.2f;
constexpr float kBiteRate = 2.0f;
constexpr float kCrawlRate = 0.5f;

void AddStat(const char* key, float amount)
{
    CStatsManager::GetInstance()->AddStat(key, amount);
}
} // namespace

void CGhoul::LoadClassData(GameMode mode)
{
    const std::string path = EnemyDataPath("ghoul.hko", mode);
    CTuningFile file(path);
    ReadGhoulData(file, classData);
    // Checked after reading, when classData already holds the fields that came before the failure.
    if (!file.Good())
        unread::Note(path, int(EnemyKind::Ghoul));
}

int CGhoul::Init()
{
    BaseInitClears();
    InitCommon(CModelManager::GetInstance()->GetModel(classData.modelName));
    leapCooldown = 0.0f;
    return 0;
}

float CGhoul::PlaybackFactor(const CAnimation* clip) const
{
    const EnemyClips& c = classData.clips;
    if (!clip)
        return 1.0f;
    // The crawl follows the ground speed: at a speed of 2 the clip plays at its normal rate, and
    // at 0 it stands still.
    if (clip == c.walk)
        return kCrawlRate * currentSpeed;
    if (clip == c.leap)
        return kLeapRate;
    if (clip == c.attack)
        return kBiteRate;
    return 1.0f;
}

float CGhoul::CountdownRate() const
{
    const EnemyClips& c = classData.clips;
    const CAnimation* now = animController ? animController->current : nullptr;
    const CAnimation* next = animController ? animController->next : nullptr;
    // The next clip counts too, because during a blend the new clip is not yet the current one.
    // The null test keeps a missing leap clip from matching an empty next slot. At 0.2 a
    // one-second clip takes five seconds.
    if (c.leap && (now == c.leap || next == c.leap))
        return kLeapRate;
    if (c.attack && (now == c.attack || next == c.attack))
        return kBiteRate;
    // Outside a leap or bite the timer is held where it is.
    return 0.0f;
}

void CGhoul::KindTimers()
{
    // Each ghoul's call adds its frame to the shared timer, so three ghouls fill the 15 seconds in
    // about five.
    ghoulMoanTimer += FrameTime();
    if (ghoulMoanTimer > kMoanPeriod)
    {
        const int* s = classData.sounds;
        // About half of the periods pass in silence, and the timer restarts either way. With three
        // moans already sounding a fourth may still start.
        if (GameRand() % 2 == 0 && CountPlaying(s[Moan1]) + CountPlaying(s[Moan2]) <= 3)
            PlayAt(s[GameRand() % 2 ? Moan2 : Moan1]);
        ghoulMoanTimer = 0.0f;
    }
}

int CGhoul::Update()
{
    return KindUpdate();
}

int CGhoul::Shutdown()
{
    return ShutdownCommon();
}

void CGhoul::ResolveHit()
{
    BlowSteps steps;
    steps.damageCountedFirst = true;
    StrikePlayer(EnemyKeysOf(EnemyKind::Ghoul), steps);
}

void CGhoul::Attack(CPlayer* /*player*/)
{
    // The player is not needed yet, since reach and damage are settled when the hit lands.
    if (attackTimer < attackInterval)
        return;
    AddStat(EnemyKeysOf(EnemyKind::Ghoul).timesAttacked, 1.0f);
    attackTimer = 0.0f;
    hitPending = true;
    BlendToClip(classData.clips.attack);
    // attackAnimLen keeps the full length while attackAnimTimer runs down, which lets the hit be
    // placed at a fraction of the clip.
    attackAnimTimer = attackAnimLen = ClipDuration(classData.clips.attack);
    if (GameRand() % 5 == 0)
        PlayIfFewerThanAt(classData.sounds[AttackA], 5);
    else
        PlayIfFewerThanAt(classData.sounds[AttackB], 5);
}

void CGhoul::TryLeap(CPlayer* player)
{
    // The cooldown runs down within this call, and the call that brings it to zero still returns,
    // so a leap starts on a later one.
    if (leapCooldown > 0.0f)
    {
        leapCooldown -= FrameTime();
        return;
    }
    if (!player)
        return;
    // Aims ahead of a moving player by adding its last velocity whole.
    const Vec3 target = Vec3Add(player->frame.position, player->GetLastVelocity());
    const float d = Vec3Length(Vec3Subtract(target, frame.position)) - 1.0f;
    // The plain distance stands where a squared one is asked for, as the leap was tuned.
    if (!CCollisionManager::GetInstance()->HasLineOfSight(Segment{frame.position, target}, d))
        return;
    // Launch speed for a throw of length d over level ground. At 45 degrees the divisor is 1, so a
    // gravity of 10 and a d of 10 give 10. The absolute value keeps the root real, as Gravity.y
    // may be negative and d is below zero within one unit.
    const float speed = std::sqrt(std::fabs(Gravity.y * d / (2.0f * std::cos(kLeapAngle) * std::sin(kLeapAngle))));
    Vec3 dir = Vec3Subtract(target, frame.position);
    // The height is dropped before normalizing so that a rise of tan 45 = 1 over a run of 1 gives
    // the exact angle; a target straight above or below falls back on the facing. The second
    // normalizing takes out the length of about 1.41, which would otherwise raise the speed.
    dir.y = 0.0f;
    dir = Vec3NormalizedOr(dir, frame.forward);
    dir.y = std::tan(kLeapAngle);
    dir = Vec3Normalized(dir);
    // Old movement is cleared first, or it would add to the jump and spoil its length.
    velocity = {0.0f, 0.0f, 0.0f};
    AddVelocity(Vec3Scale(dir, speed));
    leapCooldown = classData.leapCooldown;
    BlendToClip(classData.clips.leap);
    attackAnimTimer = ClipDuration(classData.clips.leap);
    airborne = true;
    PlayAt(classData.sounds[LeapSound]);
}

void CGhoul::TakeDamage(int amount, bool noBlood)
{
    // Health may drop to zero or below here without Die being called.
    health -= amount;
    if (!noBlood)
        SpawnBloodBurst();
    PlayAt(classData.sounds[GameRand() % 2 ? Hurt2 : Hurt1]);
}

void CGhoul::Die(bool byPlayer)
{
    // A second call must not count the kill or play the sound again.
    if (dead)
        return;
    if (airborne)
        AddStat("nEnemy.Ghoul.Killed While Leaping", 1.0f);
    const int r = GameRand() % 2;
    // Two limits apply: at most three death sounds already running in total, and fewer than two of
    // the one rolled.
    if (CountPlaying(classData.sounds[Death1]) + CountPlaying(classData.sounds[Death2]) <= 3)
        PlayIfFewerThanAt(classData.sounds[r ? Death2 : Death1], 2);
    DieCommon(byPlayer, EnemyKeysOf(EnemyKind::Ghoul), true);
}

void CGhoul::Reset()
{
    ResetCommon();
}
