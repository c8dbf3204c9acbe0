// Level load time per room, as the level start does it: the two collision meshes, the level file
// with its world-model list (world models with their display lists and textures) and scenery
// nodes, the player, the terrain map, then the trees. Goal: under 0.5 s a room. Needs a GL context:
// run under an X server (scripts/bench.sh uses xvfb-run).
#include "engine/app/Timer.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/world/ObjectManager.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

namespace
{
bool g_haveContext = false;

void BM_LoadRoom(benchmark::State& state)
{
    if (!g_haveContext)
    {
        state.SkipWithError("no GL context");
        return;
    }
    const int n = int(state.range(0));
    char ground[96], walls[96], file[64];
    std::snprintf(ground, sizeof ground, "Resource\\Model\\World\\Level%d\\Level%dGroundCollision.hkm", n, n);
    std::snprintf(walls, sizeof walls, "Resource\\Model\\World\\Level%d\\Level%dCollision_Geometry.hkm", n, n);
    std::snprintf(file, sizeof file, "Resource\\Data\\Levels\\Level%d.hklvl", n);
    CRenderer* renderer = GetRenderer();
    for (auto _ : state)
    {
        CLevel::DestroyInstance();
        CLevel* level = CLevel::GetInstance();
        level->level = n;
        level->renderer = renderer;
        level->LoadCollision(ground, walls);
        level->LoadLevelFile(file, "");
        CCollisionManager::GetInstance()->Build();
        state.PauseTiming();
        for (int32_t id : level->staticNodeIds)
            renderer->scene->RemoveShape(id);
        CObjectManager::GetInstance()->ClearAll();
        CCollisionManager::GetInstance()->Destroy();
        CModelManager::GetInstance()->Clear();
        state.ResumeTiming();
    }
    CLevel::DestroyInstance();
}
BENCHMARK(BM_LoadRoom)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (chdir(HK_RUN_DIR) == 0 && plat::InitVideo() && plat::CreateWindowAndContext({"bench level load", 1024, 768, true}))
    {
        GetRenderer()->Init();
        GetRenderer()->CreateContexts();
        CTimer::GetInstance()->deltaSeconds = 0.0f;
        g_haveContext = true;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_haveContext)
    {
        GetRenderer()->ResetLevel();
        GetRenderer()->Shutdown();
        DestroyRenderer();
        plat::DestroyWindowAndContext();
    }
    return 0;
}
