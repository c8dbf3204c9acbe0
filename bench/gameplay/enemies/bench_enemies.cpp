// One frame of enemy work without drawing: thinking, steering (separation walks the whole crowd),
// movement with wall sliding and the ground test, for 25 to 200 zombies spawned at the spawn points
// of the largest generated room (the testing chamber) and closing in on the player at its start.
// The figure is microseconds per frame. Runs in the run directory (scripts/bench.sh); without the
// room's files it falls back to a walled 100 by 100 floor and says so.
#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/models/ByteReader.h"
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

// The largest room's collision, spawn points and player start; false when its files are missing.
bool LoadLargestRoom(std::vector<SpawnRequest>& spawns, Vec3& start)
{
    CLevel* level = CLevel::GetInstance();
    level->groundTriangles.clear();
    level->wallTriangles.clear();
    level->level = 4;
    level->LoadCollision("Resource\\Model\\World\\Level4\\Level4GroundCollision.hkm",
                         "Resource\\Model\\World\\Level4\\Level4Collision_Geometry.hkm");
    std::vector<uint8_t> bytes;
    LevelFileData data;
    if (level->groundTriangles.empty() || !ReadWholeFile("Resource\\Data\\Levels\\Level4.hklvl", kMaxLevelFileBytes, bytes) ||
        !ParseLevelFile(bytes.data(), bytes.size(), data) || data.spawnPoints.empty())
        return false;
    level->zones = data.zones;
    for (const CSpawnPoint& p : data.spawnPoints)
        spawns.push_back({GetMatrixColumn(p.matrix, 3), GetMatrixColumn(p.matrix, 2), GetMatrixColumn(p.matrix, 1)});
    start = GetMatrixColumn(data.playerStart, 3);
    CCollisionManager::GetInstance()->Build();
    return true;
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
    std::vector<SpawnRequest> spawns;
    Vec3 start{0.0f, 0.0f, 0.0f};
    const bool room = LoadLargestRoom(spawns, start);
    if (!room)
    {
        state.SetLabel("no room files: walled floor");
        BuildRoom();
    }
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
    player->frame.position = start;
    objects->player = player;
    g_aiPlayer = player;
    CAIManager::GetInstance()->enemies = &objects->liveEnemies;
    // Round the spawn points, each enemy a little apart from the last one there; without the room
    // a ring of enemies 40 units out.
    for (int i = 0; i < count; ++i)
    {
        if (room)
        {
            SpawnRequest at = spawns[size_t(i) % spawns.size()];
            const float step = 0.3f * float(i / int(spawns.size()));
            at.position = Vec3Add(at.position, Vec3Scale(at.forward, step));
            objects->SpawnEnemy(0, objects->liveEnemies, at);
            continue;
        }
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
