// The trap contact check of one frame in a full wave: up to 30 live enemies (of 30 to 120) against
// every trap the three layers can have out (5 spike traps, 3 stasis mines, 3 explosive mines) and
// a few bones in flight. It runs once per frame and allocates nothing.
#include "engine/models/Model.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Bone.h"
#include "gameplay/traps/ExMine.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/StMine.h"
#include "gameplay/world/ObjectManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
class BenchEnemy : public CEnemy
{
  public:
    static inline EnemyClassData data{};
    const EnemyClassData& ClassData() const override { return data; }

  protected:
    const char* SlowedKey() const override { return "fWeapon.StasisMine.Zombies Duration Slowed"; }
};

Frame At(float x, float z)
{
    return Frame{{x, 0.0f, z}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}};
}

void CheckTrapsInAWave(benchmark::State& state)
{
    CObjectManager* objects = CObjectManager::GetInstance();
    CModel enemyModel, spikeModel, stasisModel, mineModel, boneModel, playerModel;
    enemyModel.sphere = {0.6f, {0.0f, 1.0f, 0.0f}};
    spikeModel.sphere = {0.5f, {0.0f, 0.0f, 0.0f}};
    stasisModel.sphere = {5.0f, {0.0f, 1.0f, 0.0f}};
    mineModel.sphere = {1.0f, {0.0f, 0.0f, 0.0f}};
    boneModel.sphere = {0.3f, {0.0f, 0.0f, 0.0f}};
    playerModel.sphere = {0.6f, {0.0f, 1.0f, 0.0f}};
    CSpikeTrap::classData.rearmTime = 1.0f; // the traps stay unarmed: the cost is the tests
    CStMine::classData.slowFactor = 0.5f;

    CPlayer player;
    player.model = &playerModel;
    player.health = 100;
    objects->player = &player;
    // Enemies spread over a 40 by 40 floor, the traps among them.
    std::vector<std::unique_ptr<BenchEnemy>> enemies;
    for (int i = 0; i < state.range(0); ++i)
    {
        auto e = std::make_unique<BenchEnemy>();
        e->frame = At(float(i % 12) * 3.5f - 20.0f, float(i / 12) * 3.5f - 20.0f);
        e->model = &enemyModel;
        e->health = 100;
        objects->liveEnemies.push_back(e.get());
        enemies.push_back(std::move(e));
    }
    std::vector<std::unique_ptr<CTrap>> traps;
    auto add = [&](CTrap* t, CModel* m, float x, float z) {
        t->model = m;
        t->frame.position = {x, 0.0f, z};
        objects->traps.push_back(t);
        traps.emplace_back(t);
    };
    for (int i = 0; i < 5; ++i)
        add(new CSpikeTrap(At(0, 0)), &spikeModel, float(i) * 6.0f - 12.0f, 2.0f);
    for (int i = 0; i < 3; ++i)
        add(new CStMine(At(0, 0)), &stasisModel, float(i) * 12.0f - 12.0f, -8.0f);
    for (int i = 0; i < 3; ++i)
        add(new CExMine(At(0, 0)), &mineModel, float(i) * 9.0f - 9.0f, 10.0f);
    for (int i = 0; i < 3; ++i)
        add(new CBone(), &boneModel, float(i) * 2.0f, 15.0f);

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    for (auto _ : state)
        collisions->CheckTraps();
    state.SetItemsProcessed(state.iterations());

    objects->traps.clear();
    objects->liveEnemies.clear();
    objects->player = nullptr;
    for (auto& t : traps)
        t->model = nullptr;
}
BENCHMARK(CheckTrapsInAWave)->Arg(30)->Arg(60)->Arg(120);

} // namespace

BENCHMARK_MAIN();
