// Hit resolution in a full wave: one pistol shot (with and without pierce), one melee blow and one
// shotgun blast against 60 live enemies in a room of 400 wall triangles, statistics and trails
// included. Each is once per press, not per frame, but a burst of them must not cost a frame.
#include "engine/app/Random.h"
#include "engine/math/Frustum.h"
#include "engine/models/Model.h"
#include "gameplay/effects/Effect.h"
#include "gameplay/enemies/Zombie.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int kEnemies = 60;

// The constructor fills the shared object manager, level and collision manager, and the destructor
// empties them again, so each benchmark holds one Wave on its stack for its whole run. The model
// is a member and so outlives the destructor body, which matters because every enemy points at it.
struct Wave
{
    std::unique_ptr<CModel> model = std::make_unique<CModel>();
    Matrix4 aim = IdentityMatrix();

    Wave()
    {
        model->sphere = {0.6f, {0.0f, 1.0f, 0.0f}};
        const char* names[] = {"pelvis", "torso", "head", "right_arm", "left_arm", "right_leg", "left_leg"};
        for (int i = 0; i < 7; ++i)
        {
            CMesh mesh;
            mesh.name = names[i];
            // Spheres are stacked from the feet up: the first sits at height 0.3 and the last at
            // 0.3 + 0.22 * 6 = 1.62.
            mesh.sphere = {0.25f, {0.0f, 0.3f + 0.22f * i, 0.0f}};
            model->meshes.push_back(mesh);
            CModelBone bone;
            bone.id = i;
            model->bones.push_back(bone);
        }
        // A fixed seed puts the enemies in the same places for every benchmark, so their figures
        // can be compared.
        GameSrand(99);
        CObjectManager* objects = CObjectManager::GetInstance();
        for (int i = 0; i < kEnemies; ++i)
        {
            auto* e = new CZombie();
            e->model = model.get();
            // Draws from 0 to 32767 give x from -3 to 3 and z from 2 to 22, a crowd ahead of the
            // pistol ray, which runs along +z from x = 0.
            e->frame.position = {GameRand() / 32767.0f * 6.0f - 3.0f, 0.0f, 2.0f + GameRand() / 32767.0f * 20.0f};
            e->modelInstance = new CModelInstance();
            e->modelInstance->world = FrameToMatrix(e->frame);
            // About 1.07 billion health, so at 10 damage a hit the crowd stays at full size
            // through the run.
            e->health = 1 << 30;
            objects->liveEnemies.push_back(e);
        }
        CLevel* level = CLevel::GetInstance();
        for (int i = 0; i < 400; ++i)
        {
            // A 20 by 20 grid with 4 units between neighbours: i = 45 is column 5, row 2, so x =
            // -20 and z = -32.
            const float x = float(i % 20) * 4.0f - 40.0f, z = float(i / 20) * 4.0f - 40.0f;
            CTriangle t{{x, 0, z}, {x + 4, 0, z}, {x, 4, z + 0.5f}, {0, 0, 0}};
            t.ComputeNormal();
            level->wallTriangles.push_back(t);
            level->groundTriangles.push_back(t);
        }
        CCollisionManager::GetInstance()->Build();
        aim[13] = 1.0f;
    }
    ~Wave()
    {
        // Without this teardown the next Wave would add its enemies and triangles to those already
        // in the lists.
        CCollisionManager::GetInstance()->Destroy();
        CLevel::DestroyInstance();
        CObjectManager::DestroyInstance();
    }
    // Trails pile up in the effects list; the game's update removes them as they fade.
    static void DropTrails()
    {
        for (CEffect* e : CObjectManager::GetInstance()->effects)
            delete e;
        CObjectManager::GetInstance()->effects.clear();
    }
};

void BM_FirePistol(benchmark::State& state)
{
    Wave wave;
    const Ray shot{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    for (auto _ : state)
    {
        // The benchmark argument selects pierce: 0 fires without it, 1 with it.
        CCollisionManager::GetInstance()->FirePistol(shot, 10, state.range(0) != 0);
        // Deleting the trails is kept off the clock, so only the shot is measured.
        state.PauseTiming();
        Wave::DropTrails();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirePistol)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MeleeHit(benchmark::State& state)
{
    Wave wave;
    CFrustum volume;
    // Built once ahead of the loop, so the timing covers the blow alone.
    volume.Build(&wave.aim, 2.0f, 0.1f, 3.0f, 1.1f);
    for (auto _ : state)
        benchmark::DoNotOptimize(CCollisionManager::GetInstance()->MeleeHit(volume, 10, nullptr, nullptr));
}
BENCHMARK(BM_MeleeHit)->Unit(benchmark::kMicrosecond);

void BM_FireShotgun(benchmark::State& state)
{
    Wave wave;
    CFrustum cone;
    cone.Build(&wave.aim, 1.4f, 0.1f, 9.0f, 0.7f);
    for (auto _ : state)
        CCollisionManager::GetInstance()->FireShotgun(cone, 60);
}
BENCHMARK(BM_FireShotgun)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
