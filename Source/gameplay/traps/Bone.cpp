#include "gameplay/traps/Bone.h"

#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/models/ModelManager.h"
#include "gameplay/traps/TrapTuning.h"
#include "records/StatsManager.h"

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr int kSpinSteps = 50; // the throw's roll is one of 50 steps of a radian
} // namespace

void CBone::LoadClassData()
{
    traps::ReadBoneData(classData);
}

int CBone::Init()
{
    model = CModelManager::GetInstance()->GetModel(classData.modelName);
    spin = float(GameRand() % kSpinSteps) / float(kSpinSteps);
    // A quarter turn about up, so the bone flies crosswise, then the roll about the new forward.
    RotateFrameAxisAngle(frame, kPi / 2.0f, frame.up.x, frame.up.y, frame.up.z);
    RotateFrameAxisAngle(frame, spin, frame.forward.x, frame.forward.y, frame.forward.z);
    RegisterShape();
    return 0;
}

int CBone::Update()
{
    if (hitPlayer)
        return -1;
    if (!airborne)
    {
        hitPlayer = true; // landed: the next check must not find it again
        CStatsManager* stats = CStatsManager::GetInstance();
        stats->AddStat("nPlayer.Number of Skeleton Bones Dodged", 1.0f);
        stats->AddStat("nEnemy.Skeleton.Times Missed", 1.0f);
        return -1;
    }
    const float dt = CTimer::GetInstance()->deltaSeconds;
    RotateFrameAxisAngle(frame, 2.0f * kPi * dt, frame.forward.x, frame.forward.y, frame.forward.z);
    Move(false);
    if (modelInstance)
        modelInstance->world = FrameToMatrix(frame);
    return 0;
}

int CBone::Shutdown()
{
    ReleaseShape();
    return 0;
}
