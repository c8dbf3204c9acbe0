// Level set-up and frame costs of the model side: loading a model list of 50 models (file reading,
// checks, enclosing balls, display lists, textures), and culling plus sorting 2,000 render nodes.
// Loading needs a GL context: run under an X server (scripts/bench.sh uses xvfb-run).
#include "engine/math/Camera.h"
#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "engine/app/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/app/Timer.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kListModels = 50;
const char* const kShipped[] = {"player_top", "player_bottom", "zombie1"};

bool g_haveContext = false;

// A list of 50 entries over the shipped model files, each under its own key.
std::string WriteFiftyModelList(size_t& bytes)
{
    std::string text;
    bytes = 0;
    for (int i = 0; i < kListModels; ++i)
    {
        std::string file = std::string("Resource/Models/Object/") + kShipped[i % 3] + ".hkm";
        struct stat st;
        if (stat(file.c_str(), &st) == 0)
            bytes += size_t(st.st_size);
        text += "model" + std::to_string(i) + " : Resource\\Models\\Object\\" + kShipped[i % 3] + ".hkm\n";
    }
    std::string path = "/tmp/hk_bench_models.txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f)
    {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

void BM_LoadModelList50(benchmark::State& state)
{
    if (!g_haveContext)
    {
        state.SkipWithError("no GL context");
        return;
    }
    size_t bytes = 0;
    const std::string list = WriteFiftyModelList(bytes);
    CModelManager* library = CModelManager::GetInstance();
    for (auto _ : state)
    {
        library->LoadModelList(list);
        state.PauseTiming();
        if (library->models.size() != size_t(kListModels))
            state.SkipWithError("the list did not load");
        library->Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.SetItemsProcessed(int64_t(state.iterations()) * kListModels);
    state.counters["per_model_us"] = benchmark::Counter(
        double(state.iterations()) * kListModels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    state.counters["list_bytes"] = double(bytes);
}
BENCHMARK(BM_LoadModelList50)->Unit(benchmark::kMillisecond);

// 2,000 nodes of a busy level around a camera: characters with spheres (some with glowing
// outlines), static models without spheres under the tile contexts, about half of them in view.
void BM_CullAndSort2000(benchmark::State& state)
{
    CScene scene;
    scene.gameCamera = new CCamera();
    scene.gameCamera->transform = RotationYMatrix(0.6f);
    scene.gameCamera->transform[13] = 2.0f;
    CModel character, world;
    character.sphere = {1.0f, {0, 1, 0}};
    GameSrand(77);
    std::vector<std::unique_ptr<CModelInstance>> instances;
    for (int i = 0; i < 2000; ++i)
    {
        auto instance = std::make_unique<CModelInstance>();
        instance->world[12] = GameRand() / 327.67f - 50.0f;
        instance->world[14] = GameRand() / 327.67f - 50.0f;
        if (i % 10 == 0)
            instance->outline[0] = 1.0f;
        bool isWorld = i % 4 == 0;
        scene.AddShape(isWorld ? &world : &character, instance.get(), isWorld ? 2 + i % 4 : 0);
        instances.push_back(std::move(instance));
    }
    RenderList shapes, spare, effects;
    for (auto _ : state)
    {
        scene.Cull(shapes, spare, effects);
        benchmark::DoNotOptimize(shapes.size());
    }
    state.counters["queued"] = double(shapes.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * 2000);
    scene.Clear();
}
BENCHMARK(BM_CullAndSort2000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (chdir(HK_RUN_DIR) == 0 && plat::InitVideo() &&
        plat::CreateWindowAndContext({"bench models", 1024, 768, true}))
    {
        GetRenderer()->Init();
        CTimer::GetInstance()->deltaSeconds = 0.0f;
        g_haveContext = true;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_haveContext)
    {
        GetRenderer()->Shutdown();
        DestroyRenderer();
        plat::DestroyWindowAndContext();
    }
    return 0;
}
