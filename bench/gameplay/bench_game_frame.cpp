// One game frame through the real game state: the update alone (waves, AI, objects, collision,
// camera; no drawing) with 25, 50, 100 and 200 live enemies, in microseconds; and the whole frame
// with its drawing in the largest room (the Testing Chamber) at 1024 x 768 with 0, 25, 100 and 200
// live enemies, bloom on (and 25 with bloom off), in milliseconds, each drawn frame ending with
// glFinish. The stage run times each stage of the same frames, the 3D pass split by what it draws,
// beside a reference quad (one full-screen textured quad) drawn in the same frames. The scripted
// player stands at its start and is healed every frame, so the enemies stay around it and the
// frame keeps its load.
#include "../../tests/gl/gameplay/LevelRunner.h"
#include "../ReferenceQuad.h"

#include "engine/scene/Scene.h"
#include "gameplay/enemies/Necromancer.h"
#include "gameplay/level/Level.h"
#include "gameplay/world/ObjectManager.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// The calling thread's CPU time in microseconds.
double ThreadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Spawns enemies of every kind in turn at the room's spawn points until `count` are alive (an
// abomination that blows up or an enemy that falls out of the world is replaced); false when the
// room has no spawn point to put them at. The Surgeons are kept from raising the replaced ones'
// corpses, so no more than `count` are ever alive.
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
    for (CEnemy* e : objects->liveEnemies)
        if (auto* surgeon = dynamic_cast<CNecromancer*>(e))
            surgeon->resurrectCooldown = 1e9f;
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
    {
        TopUp(run, count);
        run.Step(false);
    }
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
    std::vector<double> frames, cpuFrames;
    for (auto _ : state)
    {
        TopUp(run, count);
        const double cpuStart = ThreadCpuUs();
        auto start = std::chrono::steady_clock::now();
        run.Step(false);
        double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        cpuFrames.push_back(ThreadCpuUs() - cpuStart);
        frames.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    state.counters["median_us"] = Median(frames);
    // The work of the update on its one thread: on a machine shared with builds the wall time
    // also holds the waits for a core.
    state.counters["median_cpu_us"] = Median(cpuFrames);
    state.counters["alive"] = double(run.game.objects->liveEnemies.size());
    run.Finish();
}
BENCHMARK(BM_UpdateFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Starts the largest room with the benchmark's arguments: bloom on or off, then the live enemies;
// false (and the benchmark skipped) when the enemies could not be spawned.
bool StartDrawnRoom(levelrun::CLevelRun& run, benchmark::State& state)
{
    if (!StartWithEnemies(run, kLargestRoom, size_t(state.range(1))))
    {
        state.SkipWithError("the room gave no spawn points or the enemies did not spawn (content missing?)");
        run.Finish();
        return false;
    }
    GetRenderer()->bloomEnabled = state.range(0) != 0;
    // The first drawn frames build the rasteriser's code for each new state; none of that is timed.
    for (int i = 0; i < 5; ++i)
    {
        TopUp(run, size_t(state.range(1)));
        run.Step(true);
    }
    glFinish();
    return true;
}

std::string DrawnLabel(benchmark::State& state)
{
    return std::string(state.range(0) ? "bloom on, " : "bloom off, ") + std::to_string(state.range(1)) + " enemies";
}

// Who is alive in a drawn frame: the count asked for is topped up, never exceeded by the benchmark
// (a Surgeon may raise a corpse past it), so the figures say what was really drawn.
struct AliveCount
{
    size_t least = SIZE_MAX, most = 0;
    void Add(size_t n)
    {
        least = std::min(least, n);
        most = std::max(most, n);
    }
    void Report(benchmark::State& state) const
    {
        state.counters["alive_min"] = double(least == SIZE_MAX ? 0 : least);
        state.counters["alive_max"] = double(most);
    }
};

// The drawn configurations. HOLLOWKEEP_BENCH_FRAMES=N draws N frames of each instead of as many as
// three seconds take: the game steps by a fixed time from a fixed seed, so two builds compared that
// way draw the same frames (how many enemies are in view grows as they close in on the player).
void DrawnArgs(benchmark::internal::Benchmark* b)
{
    for (int enemies : {0, 25, 100, 200})
        b->Args({1, enemies});
    b->Args({0, int(kWaveEnemies)});
    const char* frames = std::getenv("HOLLOWKEEP_BENCH_FRAMES");
    if (frames && std::atoi(frames) > 0)
        b->Iterations(std::atoi(frames));
    else
        b->MinTime(3.0);
}

void BM_DrawnFrame(benchmark::State& state)
{
    levelrun::CLevelRun run;
    CRenderer* renderer = GetRenderer();
    if (!StartDrawnRoom(run, state))
        return;
    const size_t count = size_t(state.range(1));
    std::vector<double> frames;
    AliveCount alive;
    for (auto _ : state)
    {
        TopUp(run, count);
        alive.Add(run.game.objects->liveEnemies.size());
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
    alive.Report(state);
    state.SetLabel(DrawnLabel(state));
    renderer->bloomEnabled = true;
    run.Finish();
}
BENCHMARK(BM_DrawnFrame)->Apply(DrawnArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

// Where the drawn frame's time goes: each stage of the frame, and each part of its 3D pass, ends
// with a glFinish and is timed from the end of the one before. The first stage also holds the
// frame's update, the last the 2D pass (the HUD) and what follows it; the 3D pass's own row is what
// its parts leave (culling, the debug lists). Every frame starts with the reference quad.
struct StageClock
{
    static constexpr int kStages = FRAME_STAGE_BLOOM_PASS2 + 2; // the renderer's, then the rest
    static constexpr int kReference = kStages + SCENE_PART_COUNT;
    static constexpr int kSlots = kReference + 1;
    std::chrono::steady_clock::time_point last;
    double lastCpu = 0;
    std::array<double, kSlots> ms{};
    // The CPU time of every thread of the process, the rasteriser's included: on a machine shared
    // with builds the wall times swing with the load, the CPU times much less.
    std::array<double, kSlots> cpuMs{};
    static double CpuNow()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    void Start()
    {
        ms.fill(0.0);
        cpuMs.fill(0.0);
        glFinish();
        last = std::chrono::steady_clock::now();
        lastCpu = CpuNow();
    }
    void Mark(int slot)
    {
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        const double cpu = CpuNow();
        ms[size_t(slot)] += std::chrono::duration<double, std::milli>(now - last).count();
        cpuMs[size_t(slot)] += cpu - lastCpu;
        last = now;
        lastCpu = cpu;
    }
};
StageClock g_stages;

// The medians of one configuration's last run, by slot.
struct StageRun
{
    std::string label;
    int enemies = 0;
    bool bloom = false;
    std::array<double, StageClock::kSlots> ms{};
    std::array<double, StageClock::kSlots> cpuMs{};
};
std::vector<StageRun> g_stageRuns;

void PrintStageRuns()
{
    static const char* const kStageNames[StageClock::kStages] = {
        "update, clears", "3D pass", "mist", "blur clear", "glow copies", "bloom pass 1", "bloom pass 2",
        "2D pass (HUD)"};
    static const char* const kPartNames[SCENE_PART_COUNT] = {
        "room fills", "floor tiles", "glow outlines", "outlines", "character fills", "eyes", "effects, other"};
    for (const StageRun& r : g_stageRuns)
    {
        const double ref = r.ms[StageClock::kReference], refCpu = r.cpuMs[StageClock::kReference];
        auto row = [&](const std::string& name, const std::vector<size_t>& slotsOf) {
            double ms = 0, cpu = 0;
            for (size_t k : slotsOf)
            {
                ms += r.ms[k];
                cpu += r.cpuMs[k];
            }
            std::printf("  %-20s %6.2f  %5.2f  %7.2f  %5.2f\n", name.c_str(), ms, ref > 0 ? ms / ref : 0.0, cpu,
                        refCpu > 0 ? cpu / refCpu : 0.0);
        };
        std::printf("\nDrawn frame by stage, %s: median ms and reference quads, then CPU ms of all threads and "
                    "reference quads of CPU\n",
                    r.label.c_str());
        std::vector<size_t> scene{size_t(FRAME_STAGE_SCENE)};
        for (size_t p = 0; p < size_t(SCENE_PART_COUNT); ++p)
            scene.push_back(size_t(StageClock::kStages) + p);
        for (size_t k = 0; k < size_t(StageClock::kStages); ++k)
        {
            if (k != size_t(FRAME_STAGE_SCENE))
            {
                row(kStageNames[k], {k});
                continue;
            }
            row("3D pass", scene);
            for (size_t p = 0; p < size_t(SCENE_PART_COUNT); ++p)
                row(std::string("  ") + kPartNames[p], {size_t(StageClock::kStages) + p});
            row("  rest", {k});
        }
        row("reference quad", {size_t(StageClock::kReference)});
    }
    // What each live enemy adds, from the runs with bloom on: the whole frame and the 3D pass.
    const StageRun* none = nullptr;
    for (const StageRun& r : g_stageRuns)
        if (r.bloom && r.enemies == 0)
            none = &r;
    if (!none)
        return;
    using Slots = std::array<double, StageClock::kSlots>;
    auto frameOf = [](const Slots& ms) {
        double sum = 0;
        for (double v : ms)
            sum += v;
        return sum - ms[StageClock::kReference];
    };
    auto sceneOf = [](const Slots& ms) {
        double sum = ms[FRAME_STAGE_SCENE];
        for (int p = 0; p < SCENE_PART_COUNT; ++p)
            sum += ms[size_t(StageClock::kStages + p)];
        return sum;
    };
    for (const StageRun& r : g_stageRuns)
        if (r.bloom && r.enemies > 0)
            std::printf("Each live enemy of %d over none, us: frame %.1f (CPU %.1f), 3D pass %.1f (CPU %.1f)\n",
                        r.enemies, 1000.0 * (frameOf(r.ms) - frameOf(none->ms)) / r.enemies,
                        1000.0 * (frameOf(r.cpuMs) - frameOf(none->cpuMs)) / r.enemies,
                        1000.0 * (sceneOf(r.ms) - sceneOf(none->ms)) / r.enemies,
                        1000.0 * (sceneOf(r.cpuMs) - sceneOf(none->cpuMs)) / r.enemies);
}

void BM_DrawnFrameStages(benchmark::State& state)
{
    levelrun::CLevelRun run;
    CRenderer* renderer = GetRenderer();
    if (!StartDrawnRoom(run, state))
        return;
    static uint32_t reference = benchref::LoadReferencePicture(renderer);
    renderer->stageEnd = [](FrameStage stage) { g_stages.Mark(int(stage)); };
    renderer->partEnd = [](ScenePart part) { g_stages.Mark(StageClock::kStages + int(part)); };
    const size_t count = size_t(state.range(1));
    std::array<std::vector<double>, StageClock::kSlots> slots, cpuSlots;
    AliveCount alive;
    for (auto _ : state)
    {
        TopUp(run, count);
        alive.Add(run.game.objects->liveEnemies.size());
        g_stages.Start();
        const auto start = g_stages.last;
        benchref::DrawReferenceQuad(renderer, reference);
        g_stages.Mark(StageClock::kReference);
        run.Step(true);
        g_stages.Mark(StageClock::kStages - 1);
        for (size_t k = 0; k < slots.size(); ++k)
        {
            slots[k].push_back(g_stages.ms[k]);
            cpuSlots[k].push_back(g_stages.cpuMs[k]);
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    renderer->stageEnd = nullptr;
    renderer->partEnd = nullptr;
    alive.Report(state);
    state.SetLabel(DrawnLabel(state));
    // The benchmark runs this more than once while it settles its count; the last run is kept.
    StageRun result{DrawnLabel(state), int(count), renderer->bloomEnabled, {}, {}};
    for (size_t k = 0; k < slots.size(); ++k)
    {
        result.ms[k] = Median(slots[k]);
        result.cpuMs[k] = Median(cpuSlots[k]);
    }
    auto same = std::find_if(g_stageRuns.begin(), g_stageRuns.end(),
                             [&](const StageRun& r) { return r.label == result.label; });
    if (same != g_stageRuns.end())
        *same = result;
    else
        g_stageRuns.push_back(result);
    renderer->bloomEnabled = true;
    run.Finish();
}
BENCHMARK(BM_DrawnFrameStages)->Apply(DrawnArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    PrintStageRuns();
    levelrun::StopServices(kProfile);
    renderer->Shutdown();
    DestroyRenderer();
    plat::DestroyWindowAndContext();
    benchmark::Shutdown();
    return 0;
}
