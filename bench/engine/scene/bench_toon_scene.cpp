// The 3D pass of a wave on this machine's Mesa: the Courtyard's world models and N zombies drawn
// through the real scene and the toon context at 1024 x 768, then the bloom composite, each frame
// ended by glFinish, in milliseconds. Two crowds: six zombies close in front of the camera (the
// case that fills the most pixels) and twenty-five spread over the yard (a full wave), each with
// bloom on and off and with the zombies' outline glowing or plain black. The frame's stages are
// timed too (a glFinish at the end of each), so a figure can be put down to the 3D pass, the mist
// or the bloom chain.
#include "engine/app/Timer.h"
#include "engine/math/Camera.h"
#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr const char* kModelList = "Resource\\Data\\Lists\\GameModels.txt";
constexpr const char* kWorldList = "Resource\\Data\\Lists\\Level1World.txt";
constexpr const char* kWorldModels[] = {"courtyard_cobbles", "courtyard_sand", "courtyard_walls"};
constexpr const char* kZombies[] = {"zombie1", "zombie2", "zombie3"};
constexpr int kStages = 7;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Per stage, the time since the previous stage ended, summed over a frame (the 3D pass ends twice).
std::array<double, kStages> g_frameStages{};
Clock::time_point g_lastStageEnd;

void StageEnd(FrameStage stage)
{
    glFinish();
    const Clock::time_point now = Clock::now();
    if (stage >= 0 && stage < kStages)
        g_frameStages[size_t(stage)] += std::chrono::duration<double, std::milli>(now - g_lastStageEnd).count();
    g_lastStageEnd = now;
}

// A camera over the yard looking down at it as the game's does.
void InstallCamera(CRenderer* renderer)
{
    CCamera* camera = new CCamera();
    const float m[16] = {-1, 0, 0, 0, 0, 0.8944f, -0.4472f, 0, 0, -0.4472f, -0.8944f, 0, 0, 4, 8, 1};
    std::copy(m, m + 16, camera->transform.m);
    delete renderer->scene->gameCamera;
    renderer->scene->gameCamera = camera;
}

// The level's sun from above and the player's light near the camera: the toon program sums two.
void AddLights(CRenderer* renderer)
{
    CLight* sun = new CLight();
    sun->position[0] = 0.3f;
    sun->position[1] = 1.0f;
    sun->position[2] = 0.4f;
    sun->position[3] = 0.0f;
    renderer->scene->AddLight(sun);
    CLight* lamp = new CLight();
    lamp->position[0] = 0.0f;
    lamp->position[1] = 2.0f;
    lamp->position[2] = 6.0f;
    lamp->position[3] = 1.0f;
    lamp->linearAttenuation = 0.1f;
    renderer->scene->AddLight(lamp);
}

struct Crowd
{
    std::vector<std::unique_ptr<CModelInstance>> instances;
    std::vector<int> shapes;
};

// Puts the world models and `count` zombies into the scene: a close crowd stands in a row 3 to 5
// units in front of the camera, a wave over a 12 x 12 area further off, all facing the camera.
bool Populate(CRenderer* renderer, Crowd& crowd, int count, bool close, bool glow)
{
    CModelManager* models = CModelManager::GetInstance();
    for (const char* name : kWorldModels)
    {
        CModel* model = models->GetModel(name);
        if (!model)
            return false;
        crowd.instances.push_back(std::make_unique<CModelInstance>());
        crowd.shapes.push_back(renderer->scene->AddShape(model, crowd.instances.back().get(), CONTEXT_TOON));
    }
    for (int i = 0; i < count; ++i)
    {
        CModel* model = models->GetModel(kZombies[i % 3]);
        if (!model)
            return false;
        auto instance = std::make_unique<CModelInstance>();
        instance->ResizePose(model->bones.size());
        const float x = close ? -3.0f + 1.2f * float(i) : -6.0f + 3.0f * float(i % 5);
        const float z = close ? 3.5f - 0.4f * float(i % 2) : -1.0f - 3.0f * float(i / 5);
        instance->world = IdentityMatrix();
        instance->world.m[12] = x;
        instance->world.m[14] = z;
        if (glow)
        {
            instance->outline[0] = 0.8f;
            instance->outline[1] = 0.1f;
        }
        crowd.shapes.push_back(renderer->scene->AddShape(model, instance.get(), CONTEXT_TOON));
        crowd.instances.push_back(std::move(instance));
    }
    return true;
}

void Depopulate(CRenderer* renderer, Crowd& crowd)
{
    for (int id : crowd.shapes)
        renderer->scene->RemoveShape(id);
    crowd.shapes.clear();
    crowd.instances.clear();
}

// The window's picture as a binary PPM, top row first.
void SavePicture(const std::string& path)
{
    std::vector<unsigned char> rgb(1024 * 768 * 3);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fprintf(f, "P6 1024 768 255\n");
        for (int y = 767; y >= 0; --y)
            std::fwrite(rgb.data() + size_t(y) * 1024 * 3, 1, 1024 * 3, f);
        std::fclose(f);
    }
}

double DrawFrame(CRenderer* renderer)
{
    g_frameStages.fill(0.0);
    const Clock::time_point start = Clock::now();
    g_lastStageEnd = start;
    renderer->BeginFrame();
    renderer->RenderScene();
    renderer->BloomComposite();
    // The composite leaves the 2D projection set; the HUD's end puts the 3D one back.
    renderer->Begin2D();
    renderer->End2D();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Arguments: zombies, close (1) or spread (0), bloom, glowing outline.
void BM_ToonScene(benchmark::State& state)
{
    CRenderer* renderer = GetRenderer();
    const int count = int(state.range(0));
    const bool close = state.range(1) != 0;
    renderer->bloomEnabled = state.range(2) != 0;
    const bool glow = state.range(3) != 0;
    Crowd crowd;
    if (!Populate(renderer, crowd, count, close, glow))
    {
        state.SkipWithError("the Courtyard's or the zombies' models are missing (content not built?)");
        Depopulate(renderer, crowd);
        return;
    }
    CTimer::GetInstance()->deltaSeconds = 1.0f / 60.0f;
    renderer->stageEnd = StageEnd;
    for (int i = 0; i < 5; ++i)
        DrawFrame(renderer);
    std::vector<double> frames;
    std::array<std::vector<double>, kStages> stages;
    for (auto _ : state)
    {
        const double ms = DrawFrame(renderer);
        frames.push_back(ms);
        for (int s = 0; s < kStages; ++s)
            stages[size_t(s)].push_back(g_frameStages[size_t(s)]);
        state.SetIterationTime(ms / 1000.0);
    }
    renderer->stageEnd = nullptr;
    if (const char* dir = std::getenv("HK_BENCH_PICTURES"))
        SavePicture(std::string(dir) + "/" + std::to_string(state.range(0)) + "_" + std::to_string(state.range(1)) +
                    std::to_string(state.range(2)) + std::to_string(state.range(3)) + ".ppm");
    static const char* const kNames[kStages] = {"clears", "scene", "mist", "blur_clear", "glow_copies", "pass1", "pass2"};
    state.counters["median_ms"] = Median(frames);
    for (int s = 0; s < kStages; ++s)
        if (renderer->bloomEnabled || s < 2)
            state.counters[kNames[s]] = Median(stages[size_t(s)]);
    state.counters["drawn"] = double(renderer->shapeList.size());
    state.SetLabel(std::string(close ? "close" : "spread") + (renderer->bloomEnabled ? ", bloom on" : ", bloom off") +
                   (glow ? ", glowing outline" : ", black outline"));
    Depopulate(renderer, crowd);
    renderer->bloomEnabled = true;
}
BENCHMARK(BM_ToonScene)
    ->Args({0, 0, 1, 0})
    ->Args({6, 1, 1, 1})
    ->Args({6, 1, 1, 0})
    ->Args({6, 1, 0, 0})
    ->Args({25, 0, 1, 1})
    ->Args({25, 0, 1, 0})
    ->Args({25, 0, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (chdir(HK_RUN_DIR) != 0 || !plat::CreateWindowAndContext({"bench", 1024, 768, true}))
    {
        std::fprintf(stderr, "bench_toon_scene: needs the run directory and an X display\n");
        return 1;
    }
    CRenderer* renderer = GetRenderer();
    renderer->Init();
    renderer->SetPerspective(1024, 768);
    renderer->CreateContexts();
    InstallCamera(renderer);
    AddLights(renderer);
    CModelManager::GetInstance()->LoadModelList(kModelList);
    CModelManager::GetInstance()->LoadWorldModelList(kWorldList);
    std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RunSpecifiedBenchmarks();
    CModelManager::GetInstance()->Clear();
    renderer->Shutdown();
    DestroyRenderer();
    plat::DestroyWindowAndContext();
    benchmark::Shutdown();
    return 0;
}
