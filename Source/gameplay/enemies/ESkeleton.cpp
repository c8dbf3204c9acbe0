/*
 * Gives the skeleton its own tuning data, sounds and bone throw, and leaves the rest of its life
 * to the shared enemy routines. LoadClassData has to run before Init, which copies the class
 * values into the instance. Damage only lowers health here; the base update notices zero health
 * and calls Die.
 */
#include "gameplay/enemies/ESkeleton.h"

#include "engine/models/Model.h"
#include "gameplay/enemies/EnemyData.h"
#include "gameplay/enemies/EnemyKeys.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Bone.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/UnreadContent.h"
#include "records/StatsManager.h"

#include <cmath>

namespace
{
constexpr float kThrowAngle = 7.0f * 3.14159265f / 36.0f; // 35 degrees

Vec3 SphereCentre(const CBaseObject* o)
{
    return o->model ? o->model->sphere.centre : Vec3{0.0f, 0.0f, 0.0f};
}
} // namespace

void CESkeleton::LoadClassData(GameMode mode)
{
    const std::string path = EnemyDataPath("skeleton.hko", mode);
    CTuningFile file(path);
    ReadSkeletonData(file, classData);
    if (!file.Good())
        unread::Note(path, int(EnemyKind::Skeleton));
    CBone::LoadClassData();
}

int CESkeleton::Init()
{
    BaseInitClears();
    InitCommon(classData.model);
    return 0;
}

float CESkeleton::PlaybackFactor(const CAnimation* clip) const
{
    return clip && clip == classData.clips.walk ? currentSpeed : 1.0f;
}

int CESkeleton::Update()
{
    return KindUpdate();
}

int CESkeleton::Shutdown()
{
    return ShutdownCommon();
}

void CESkeleton::Attack(CPlayer* player)
{
    if (!player || attackTimer < attackInterval)
        return;
    CStatsManager::GetInstance()->AddStat(EnemyKeysOf(EnemyKind::Skeleton).timesAttacked, 1.0f);
    // One second ahead of the player at his last speed, at the middle of his sphere.
    const Vec3 target =
        Vec3Add(Vec3Add(player->frame.position, SphereCentre(player)), player->GetLastVelocity());
    const Vec3 start = Vec3Add(frame.position, SphereCentre(this));
    const float d = Vec3Length(Vec3Subtract(target, start));
    // Launch speed for a range d on level ground: v squared is g * d / (2 cos sin). With gravity
    // -10 and d 9.4 the divisor is about 0.94, so the speed is about 10.
    const float speed = std::sqrt(std::fabs(Gravity.y * d / (2.0f * std::cos(kThrowAngle) * std::sin(kThrowAngle))));
    Vec3 flat = Vec3Subtract(target, start);
    flat.y = 0.0f;
    // A target straight above or below leaves no flat direction, so the skeleton's own facing is
    // used.
    flat = Vec3NormalizedOr(flat, frame.forward);
    Vec3 dir = flat;
    dir.y = std::tan(kThrowAngle);
    dir = Vec3Normalized(dir);

    CBone* bone = new CBone();
    bone->model = nullptr;
    bone->hitPlayer = false;
    bone->trapKind = TrapKind::Bone;
    bone->SetFrame(frame);
    bone->frame.position = start;
    bone->frame.forward = flat;
    bone->Init();
    // Cleared after Init so that the throw is the bone's whole starting velocity.
    bone->velocity = {0.0f, 0.0f, 0.0f};
    bone->AddVelocity(Vec3Scale(dir, speed));
    CObjectManager::GetInstance()->traps.push_back(bone);

    attackTimer = 0.0f;
    BlendToClip(classData.clips.attack);
    attackAnimTimer = ClipDuration(classData.clips.attack);
}

void CESkeleton::TakeDamage(int amount, bool noBlood)
{
    health -= amount;
    if (!noBlood)
        SpawnBloodBurst();
    PlayAt(classData.sounds[HurtSound]);
}

void CESkeleton::Die(bool byPlayer)
{
    // Guards the sound and the kill counters, since DieCommon counts again on a second call.
    if (dead)
        return;
    PlayAt(classData.sounds[DeathSound]);
    DieCommon(byPlayer, EnemyKeysOf(EnemyKind::Skeleton), true);
}

void CESkeleton::Reset()
{
    ResetCommon();
}
