// One frame of enemy work without drawing: thinking, steering (separation walks the whole crowd),
// movement with wall sliding and the ground test, for 25 to 200 zombies closing in on the player
// across a 100 by 100 floor walled on four sides. The figure is microseconds per frame.
#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/models/Animation.h"
#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/enemies/AIManager.h"
#include "gameplay/enemies/Zombie.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/HealthOrb.h"
#include "gameplay/world/ObjectManager.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
void AddQuad(std::vector<CTriangle>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d)
{
    CTriangle t1{a, b, c, {}}, t2{a, c, d, {}};
    t1.ComputeNormal();
    t2.ComputeNormal();
    out.push_back(t1);
    out.push_back(t2);
}

void BuildRoom()
{
    CLevel* level = CLevel::GetInstance();
    level->groundTriangles.clear();
    level->wallTriangles.clear();
    // The floor in 10 by 10 tiles, as a level's ground mesh comes.
    for (int x = -50; x < 50; x += 10)
        for (int z = -50; z < 50; z += 10)
            AddQuad(level->groundTriangles, {float(x), 0, float(z)}, {float(x), 0, float(z + 10)},
                    {float(x + 10), 0, float(z + 10)}, {float(x + 10), 0, float(z)});
    const float h = 4.0f;
    AddQuad(level->wallTriangles, {-50, 0, -50}, {50, 0, -50}, {50, h, -50}, {-50, h, -50});
    AddQuad(level->wallTriangles, {50, 0, 50}, {-50, 0, 50}, {-50, h, 50}, {50, h, 50});
    AddQuad(level->wallTriangles, {-50, 0, 50}, {-50, 0, -50}, {-50, h, -50}, {-50, h, 50});
    AddQuad(level->wallTriangles, {50, 0, -50}, {50, 0, 50}, {50, h, 50}, {50, h, -50});
    CCollisionManager::GetInstance()->Build();
}

void BM_EnemyUpdate(benchmark::State& state)
{
    const int count = int(state.range(0));
    GameSrand(11);
    CTimer::GetInstance()->deltaSeconds = 1.0f / 60.0f;
    if (!GetRenderer()->scene)
        GetRenderer()->scene = new CScene();
    BuildRoom();
    CHealthOrb::classData.baseDropChance = CHealthOrb::classData.dropChance = 0.0f;
    CModel* body = new CModel();
    CModelManager::GetInstance()->models["bench_zombie1"] = body;
    CAnimation walk, idle, attack;
    walk.duration = idle.duration = attack.duration = 1.0f;
    EnemyClassData& d = CZombie::classData;
    d = EnemyClassData{};
    d.modelName = "bench_zombie";
    d.variantCount = 1;
    d.aliases = {{"default", &idle}, {"idle", &idle}, {"walk", &walk}, {"attack1", &attack}, {"attack2", &attack}};
    ResolveEnemyClips(d, "walk");
    d.health = 100;
    d.damage = 0;
    d.attackInterval = 1.5f;
    d.maxSpeed = 2.0f;

    CObjectManager* objects = CObjectManager::GetInstance();
    CPlayer* player = new CPlayer();
    CModel* playerBody = new CModel();
    playerBody->sphere = {1.0f, {0.0f, 1.0f, 0.0f}};
    CModelManager::GetInstance()->models["bench_player"] = playerBody;
    player->model = playerBody;
    player->health = 1000000;
    objects->player = player;
    g_aiPlayer = player;
    CAIManager::GetInstance()->enemies = &objects->liveEnemies;
    // A ring of enemies 40 units out, walking in.
    for (int i = 0; i < count; ++i)
    {
        const float a = 6.2831853f * float(i) / float(count);
        const Vec3 at{40.0f * std::cos(a), 0.0f, 40.0f * std::sin(a)};
        objects->SpawnEnemy(0, objects->liveEnemies, SpawnRequest{at, {0, 0, -1}, {0, 1, 0}});
    }
    for (auto _ : state)
    {
        CAIManager::GetInstance()->UpdateCentroid();
        for (CEnemy* e : objects->liveEnemies)
            e->Update();
        benchmark::ClobberMemory();
    }
    state.counters["enemies"] = count;

    CObjectManager::DestroyInstance();
    CModelManager::GetInstance()->Clear();
    CAIManager::DeleteInstance();
    g_aiPlayer = nullptr;
    CCollisionManager::GetInstance()->Destroy();
    CLevel::DestroyInstance();
    GetRenderer()->scene->Clear();
    delete GetRenderer()->scene;
    GetRenderer()->scene = nullptr;
    d = EnemyClassData{};
}
} // namespace

BENCHMARK(BM_EnemyUpdate)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
