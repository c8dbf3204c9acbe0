// The statistics the enemies add every frame: for each enemy standing in a stasis field its kind's
// slowed time and the total slowed time, and the time on its kind of floor, with the keys as the
// enemies pass them (literals). The session holds the registered keys, as in a running level.
#include "records/StatsManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>

// This program counts every heap allocation of the process, beside the time: it stands in for
// the C library's malloc (which the C++ library's operator new calls, from inside its own shared
// object too) and hands each request on to the C library's own.
extern "C" void* __libc_malloc(size_t size);
namespace
{
std::atomic<size_t> g_allocations{0};
} // namespace

extern "C" void* malloc(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

namespace
{
const char* const kSlowedKeys[5] = {
    "fWeapon.StasisMine.Zombies Duration Slowed", "fWeapon.StasisMine.Ghouls Duration Slowed",
    "fWeapon.StasisMine.Abominations Duration Slowed", "fWeapon.StasisMine.Skeletons Duration Slowed",
    "fWeapon.StasisMine.Surgeons Duration Slowed"};
const char* const kIceKeys[5] = {"fEnemy.Zombie.Duration On Ice", "fEnemy.Ghoul.Duration On Ice",
                                 "fEnemy.Abomination.Duration On Ice", "fEnemy.Skeleton.Duration On Ice",
                                 "fEnemy.Surgeon.Duration On Ice"};

void BM_SlowedCrowdFrameStats(benchmark::State& state)
{
    CStatsManager* stats = CStatsManager::GetInstance();
    stats->ResetStats();
    const int enemies = int(state.range(0));
    const float dt = 1.0f / 60.0f;
    const size_t allocationsBefore = g_allocations.load();
    for (auto _ : state)
        for (int i = 0; i < enemies; ++i)
        {
            stats->AddStat(kSlowedKeys[i % 5], dt);
            stats->AddStat("fWeapon.StasisMine.Total Duration Slowed", dt);
            stats->AddStat(kIceKeys[i % 5], dt);
        }
    benchmark::DoNotOptimize(stats->GetSessionStat("fWeapon.StasisMine.Total Duration Slowed"));
    state.counters["allocs/frame"] =
        double(g_allocations.load() - allocationsBefore) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * enemies * 3);
    delete stats;
}
BENCHMARK(BM_SlowedCrowdFrameStats)->Arg(50)->Arg(200);
} // namespace

BENCHMARK_MAIN();
