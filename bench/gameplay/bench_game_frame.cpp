// One game frame through the real game state: the update alone (waves, AI, objects, collision,
// camera; no drawing) with 25, 50, 100 and 200 live enemies, in microseconds; and the whole frame
// with its drawing in the largest room (the Testing Chamber) at 1024 x 768 with bloom on and off,
// in milliseconds, each drawn frame ending with glFinish. The scripted player stands at its start
// and is healed every frame, so the enemies stay around it and the frame keeps its load.
#include "../../tests/gl/gameplay/LevelRunner.h"

#include "engine/scene/Scene.h"
#include "gameplay/level/Level.h"
#include "gameplay/world/ObjectManager.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr const char* kProfile = "BenchRunner";
constexpr int kLargestRoom = 4;
// A full wave on screen: about what the later campaign waves keep alive at once.
constexpr size_t kWaveEnemies = 25;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Spawns enemies of every kind in turn at the room's spawn points until `count` are alive (an
// abomination that blows up or an enemy that falls out of the world is replaced); false when the
// room has no spawn point to put them at.
bool TopUp(levelrun::CLevelRun& run, size_t count)
{
    CLevel* lvl = run.game.level;
    CObjectManager* objects = run.game.objects;
    if (lvl->spawnPoints.empty())
        return false;
    for (size_t i = objects->liveEnemies.size(); objects->liveEnemies.size() < count; ++i)
    {
        const Matrix4& m = lvl->spawnPoints[i % lvl->spawnPoints.size()].matrix;
        SpawnRequest where{GetMatrixColumn(m, 3), GetMatrixColumn(m, 2), WorldUp};
        // Spread them a little so they do not all start inside one another.
        where.position.x += float(i % 5) * 0.8f;
        where.position.z += float((i / 5) % 5) * 0.8f;
        objects->SpawnEnemy(int(i % 5), objects->liveEnemies, where);
    }
    return true;
}

// Starts the room with `count` enemies; the waves are stopped so the count stays what was asked.
bool StartWithEnemies(levelrun::CLevelRun& run, int level, size_t count)
{
    run.script = levelrun::Script::Fight;
    run.killEvery = 1 << 30; // heal only: nobody is killed
    run.Start(GameMode::Campaign, level, 42);
    run.game.level->done = true;
    if (!TopUp(run, count))
        return false;
    // Let them settle into walking before measuring.
    for (int i = 0; i < 30; ++i)
        run.Step(false);
    return true;
}

void BM_UpdateFrame(benchmark::State& state)
{
    levelrun::CLevelRun run;
    const size_t count = size_t(state.range(0));
    if (!StartWithEnemies(run, 1, count))
    {
        state.SkipWithError("the room gave no spawn points or the enemies did not spawn (content missing?)");
        run.Finish();
        return;
    }
    std::vector<double> frames;
    for (auto _ : state)
    {
        TopUp(run, count);
        auto start = std::chrono::steady_clock::now();
        run.Step(false);
        double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    state.counters["median_us"] = Median(frames);
    state.counters["alive"] = double(run.game.objects->liveEnemies.size());
    run.Finish();
}
BENCHMARK(BM_UpdateFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Starts the largest room with a full wave and bloom as the benchmark's argument says; false (and
// the benchmark skipped) when the enemies could not be spawned.
bool StartDrawnRoom(levelrun::CLevelRun& run, benchmark::State& state)
{
    if (!StartWithEnemies(run, kLargestRoom, kWaveEnemies))
    {
        state.SkipWithError("the room gave no spawn points or the enemies did not spawn (content missing?)");
        run.Finish();
        return false;
    }
    GetRenderer()->bloomEnabled = state.range(0) != 0;
    return true;
}

void BM_DrawnFrame(benchmark::State& state)
{
    levelrun::CLevelRun run;
    CRenderer* renderer = GetRenderer();
    if (!StartDrawnRoom(run, state))
        return;
    std::vector<double> frames;
    for (auto _ : state)
    {
        TopUp(run, kWaveEnemies);
        auto start = std::chrono::steady_clock::now();
        run.Step(true);
        glFinish();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    double median = Median(frames);
    state.counters["median_ms"] = median;
    state.counters["fps"] = median > 0 ? 1000.0 / median : 0.0;
    state.counters["nodes"] = double(renderer->scene->nodes.size());
    state.counters["drawn"] = double(renderer->shapeList.size() + renderer->effectList.size());
    state.SetLabel(renderer->bloomEnabled ? "bloom on, 25 enemies" : "bloom off, 25 enemies");
    renderer->bloomEnabled = true;
    run.Finish();
}
BENCHMARK(BM_DrawnFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Where the drawn frame's time goes: each stage of the frame ends with a glFinish and is timed
// from the end of the one before. The first also holds the frame's update, the last the 2D pass
// (the HUD) and what follows it.
struct StageClock
{
    // The renderer's stages, then the rest of the frame.
    static constexpr int kStages = FRAME_STAGE_BLOOM_PASS2 + 2;
    std::chrono::steady_clock::time_point last;
    std::array<double, kStages> ms{};
    void Mark(int stage)
    {
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        ms[size_t(stage)] += std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
    }
};
StageClock g_stages;
std::string g_stageTables[2];

void BM_DrawnFrameStages(benchmark::State& state)
{
    static const char* const kNames[StageClock::kStages] = {"update, clears", "3D pass", "mist", "blur clear",
                                                             "glow copies", "bloom pass 1", "bloom pass 2",
                                                             "2D pass, rest"};
    levelrun::CLevelRun run;
    CRenderer* renderer = GetRenderer();
    if (!StartDrawnRoom(run, state))
        return;
    renderer->stageEnd = [](FrameStage stage) { g_stages.Mark(int(stage)); };
    std::array<std::vector<double>, StageClock::kStages> stages;
    for (auto _ : state)
    {
        TopUp(run, kWaveEnemies);
        g_stages.ms.fill(0.0);
        g_stages.last = std::chrono::steady_clock::now();
        const auto start = g_stages.last;
        run.Step(true);
        g_stages.Mark(StageClock::kStages - 1);
        for (size_t k = 0; k < stages.size(); ++k)
            stages[k].push_back(g_stages.ms[k]);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    renderer->stageEnd = nullptr;
    // The benchmark runs this more than once while it settles its count; the last run is kept.
    std::string& table = g_stageTables[renderer->bloomEnabled ? 1 : 0];
    table = std::string("\nDrawn frame by stage, bloom ") + (renderer->bloomEnabled ? "on" : "off") + ", median ms:\n";
    for (size_t k = 0; k < stages.size(); ++k)
    {
        char row[64];
        std::snprintf(row, sizeof row, "  %-16s %6.2f\n", kNames[k], Median(stages[k]));
        table += row;
    }
    renderer->bloomEnabled = true;
    run.Finish();
}
BENCHMARK(BM_DrawnFrameStages)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (chdir(HK_RUN_DIR) != 0 || !plat::CreateWindowAndContext({"bench", 1024, 768, true}))
    {
        std::fprintf(stderr, "bench_game_frame: needs the run directory and an X display\n");
        return 1;
    }
    CRenderer* renderer = GetRenderer();
    renderer->Init();
    levelrun::StartServices(kProfile);
    std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RunSpecifiedBenchmarks();
    for (const std::string& table : {g_stageTables[1], g_stageTables[0]})
        std::fputs(table.c_str(), stdout);
    levelrun::StopServices(kProfile);
    renderer->Shutdown();
    DestroyRenderer();
    plat::DestroyWindowAndContext();
    benchmark::Shutdown();
    return 0;
}
