/*
 * Adds the zombie's own behaviour to the steps CEnemy shares: a random model variant, occasional
 * moans, two attack clips and capped hurt and death sounds. The class data is static and shared by
 * all zombies, so LoadClassData has to fill it before Init picks a model name from it. Attack
 * starts a swing and raises hitPending, while ResolveHit hands StrikePlayer the sound and
 * statistic keys for the blow.
 */
#include "gameplay/enemies/Zombie.h"

#include "engine/app/Random.h"
#include "engine/models/ModelManager.h"
#include "gameplay/enemies/EnemyData.h"
#include "gameplay/enemies/EnemyKeys.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/UnreadContent.h"
#include "records/StatsManager.h"

#include <string>

namespace
{
constexpr float kMoanPeriod = 15.0f;
} // namespace

void CZombie::LoadClassData(GameMode mode)
{
    const std::string path = EnemyDataPath("zombie.hko", mode);
    CTuningFile file(path);
    ReadZombieData(file, classData);
    if (!file.Good())
        unread::Note(path, int(EnemyKind::Zombie));
}

std::string CZombie::VariantName(const std::string& base, int variantCount, int draw)
{
    // A count below 1 (a file that did not open) still names the first variant.
    const int count = variantCount < 1 ? 1 : variantCount;
    // A negative draw is mirrored first. With 3 variants a draw of 7 gives 7 % 3 + 1 = 2, so
    // "zombie" becomes "zombie2".
    const int variant = (draw < 0 ? -draw : draw) % count + 1;
    return base + std::to_string(variant);
}

int CZombie::Init()
{
    BaseInitClears();
    const std::string name = VariantName(classData.modelName, classData.variantCount, GameRand());
    InitCommon(CModelManager::GetInstance()->GetModel(name));
    moanTimer = 0.0f;
    return 0;
}

float CZombie::PlaybackFactor(const CAnimation* clip) const
{
    // Only the walk clip follows the current speed; a null clip also gets 1.
    return clip && clip == classData.clips.walk ? currentSpeed : 1.0f;
}

void CZombie::KindTimers()
{
    moanTimer += FrameTime();
    if (moanTimer > kMoanPeriod)
    {
        const int* s = classData.sounds;
        // One check in four may moan, and only while at most three moans and hurt cries are
        // playing together.
        if (GameRand() % 4 == 0 &&
            CountPlaying(s[Moan1]) + CountPlaying(s[Moan2]) + CountPlaying(s[Hurt1]) + CountPlaying(s[Hurt2]) <= 3)
            PlayAt(s[GameRand() % 2 ? Moan2 : Moan1]);
        // Restarts even when the roll or the limit refused, so the next chance is a full period
        // away.
        moanTimer = 0.0f;
    }
}

int CZombie::Update()
{
    return KindUpdate();
}

int CZombie::Shutdown()
{
    return ShutdownCommon();
}

void CZombie::ResolveHit()
{
    BlowSteps steps;
    steps.hitSound = classData.sounds[HitSound];
    steps.hitSoundLimit = 3;
    StrikePlayer(EnemyKeysOf(EnemyKind::Zombie), steps);
}

void CZombie::Attack(CPlayer* /*player*/)
{
    if (attackTimer < attackInterval)
        return;
    attackTimer = 0.0f;
    hitPending = true;
    CAnimation* clip = GameRand() % 2 + 1 == 1 ? classData.clips.attack1 : classData.clips.attack2;
    BlendToClip(clip);
    attackAnimTimer = attackAnimLen = ClipDuration(clip);
    PlayIfFewerThanAt(classData.sounds[AttackSound], 3);
    CStatsManager::GetInstance()->AddStat(EnemyKeysOf(EnemyKind::Zombie).timesAttacked, 1.0f);
}

void CZombie::TakeDamage(int amount, bool noBlood)
{
    health -= amount;
    if (!noBlood)
        SpawnBloodBurst();
    // A killing hit makes no hurt sound and does not call Die from here.
    if (health > 0)
    {
        const int r = GameRand() % 2;
        if (CountPlaying(classData.sounds[Hurt1]) + CountPlaying(classData.sounds[Hurt2]) <= 5)
            PlayAt(classData.sounds[r ? Hurt2 : Hurt1]);
    }
}

void CZombie::Die(bool byPlayer)
{
    // Repeated calls on a dead zombie stop before the sound and the common death steps.
    if (dead)
        return;
    if (CountPlaying(classData.sounds[DeathSound]) < 2)
        PlayAt(classData.sounds[DeathSound]);
    DieCommon(byPlayer, EnemyKeysOf(EnemyKind::Zombie), true);
}

void CZombie::Reset()
{
    ResetCommon();
}
