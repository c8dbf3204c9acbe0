// The renderer on this machine's Mesa: one whole frame at 1024 x 768 (clear, an empty 3D pass, the
// bloom composite, a screen of 2D text) with bloom on and off, the copy of each finished frame kept
// for the help overlay, and the upload of a 1024 x 1024 picture with and without
// texture compression. Every measured step ends with glFinish, so the
// figures are the rasteriser's work and not just the queuing of commands.
#include "engine/math/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/render/TextureManager.h"
#include "engine/app/Timer.h"
#include "gltools/GLTools.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// The font sheet (1024 x 1024, 32 bits), under a spelling of its own: Init already holds it by its
// usual path, and the manager shares by exact path.
constexpr const char* kPicture = "Resource\\Texture\\UI\\.\\TEX_BitmapFont2.tga";

// A camera over the floor looking down at the room as the game's does, so the mist fills the
// lower part of the picture.
void InstallCamera(CRenderer* renderer)
{
    CCamera* camera = new CCamera();
    const float m[16] = {-1, 0, 0, 0, 0, 0.8944f, -0.4472f, 0, 0, -0.4472f, -0.8944f, 0, 0, 4, 8, 1};
    std::copy(m, m + 16, camera->transform.m);
    renderer->scene->gameCamera = camera;
}

void DrawFrame(CRenderer* renderer)
{
    static const char* const kLines[] = {
        "Wave 7: 23 zombies left",
        "Points: 125000   Multiplier: x10",
        "The quick brown fox jumps over the lazy dog 0123456789",
        "Profile: Survivor   Kills: 4521   Accuracy: 63.2%",
    };
    renderer->BeginFrame();
    renderer->RenderScene();
    renderer->BloomComposite();
    renderer->Begin2D();
    for (int line = 0; line < 36; ++line)
        renderer->DrawText(kLines[line % 4], 12.0f, 748.0f - line * 21.0f, renderer->defaultTextSize, 1, 1, 1, 1,
                           false, true);
    renderer->End2D();
    glFinish();
}

double FrameMilliseconds(CRenderer* renderer)
{
    auto start = std::chrono::steady_clock::now();
    DrawFrame(renderer);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

void BM_Frame(benchmark::State& state)
{
    CRenderer* renderer = GetRenderer();
    renderer->bloomEnabled = state.range(0) != 0;
    CTimer::GetInstance()->deltaSeconds = 1.0f / 60.0f;
    for (int i = 0; i < 5; ++i)
        DrawFrame(renderer);
    std::vector<double> frames;
    for (auto _ : state)
    {
        double ms = FrameMilliseconds(renderer);
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["median_ms"] = Median(frames);
    state.SetLabel(renderer->bloomEnabled ? "bloom on" : "bloom off");
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Bloom on and off in alternating frames, so both medians see the same machine load.
void BM_FrameBloomRatio(benchmark::State& state)
{
    CRenderer* renderer = GetRenderer();
    CTimer::GetInstance()->deltaSeconds = 1.0f / 60.0f;
    std::vector<double> on, off;
    for (auto _ : state)
    {
        renderer->bloomEnabled = true;
        on.push_back(FrameMilliseconds(renderer));
        renderer->bloomEnabled = false;
        off.push_back(FrameMilliseconds(renderer));
    }
    renderer->bloomEnabled = true;
    const double medianOn = Median(on), medianOff = Median(off);
    state.counters["on_ms"] = medianOn;
    state.counters["off_ms"] = medianOff;
    state.counters["ratio"] = medianOff > 0 ? medianOn / medianOff : 0.0;
}
BENCHMARK(BM_FrameBloomRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Reading, mipmapping and uploading the picture, then deleting it again.
void BM_Upload1024(benchmark::State& state)
{
    CTextureManager* textures = GetTextureManager();
    const bool compress = state.range(0) != 0;
    for (auto _ : state)
    {
        uint32_t id = textures->Load(kPicture, false, compress);
        glFinish();
        if (textures->Find(id)->width != 1024)
            state.SkipWithError("the picture did not load");
        state.PauseTiming();
        textures->Release(id);
        glFinish();
        state.ResumeTiming();
    }
    state.SetLabel(compress && HasTextureCompression() ? "compressed" : "uncompressed");
}
BENCHMARK(BM_Upload1024)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The copy of the finished frame the shell takes before every swap (the help overlay draws over
// it), next to the frame it follows: the copy's own time and its share of a whole frame with bloom
// on.
void BM_KeepFrame(benchmark::State& state)
{
    CRenderer* renderer = GetRenderer();
    renderer->bloomEnabled = true;
    CTimer::GetInstance()->deltaSeconds = 1.0f / 60.0f;
    std::vector<double> copies, frames;
    for (auto _ : state)
    {
        frames.push_back(FrameMilliseconds(renderer));
        auto start = std::chrono::steady_clock::now();
        renderer->KeepFrame();
        glFinish();
        copies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(copies.back() / 1000.0);
    }
    const double copy = Median(copies), frame = Median(frames);
    state.counters["copy_ms"] = copy;
    state.counters["frame_ms"] = frame;
    state.counters["share"] = frame > 0 ? copy / frame : 0.0;
}
// A fixed count: every copy follows a whole frame, which the iteration time leaves out.
BENCHMARK(BM_KeepFrame)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (chdir(HK_RUN_DIR) != 0 || !plat::CreateWindowAndContext({"bench", 1024, 768, true}))
    {
        std::fprintf(stderr, "bench_renderer: needs the run directory and an X display\n");
        return 1;
    }
    CRenderer* renderer = GetRenderer();
    renderer->Init();
    InstallCamera(renderer);
    std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RunSpecifiedBenchmarks();
    renderer->Shutdown();
    DestroyRenderer();
    plat::DestroyWindowAndContext();
    benchmark::Shutdown();
    return 0;
}
