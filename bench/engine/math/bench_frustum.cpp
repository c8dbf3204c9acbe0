// Culling cost: SphereInFrustum over the render nodes of a busy level, against the camera's volume.
#include "engine/math/Camera.h"
#include "engine/math/Frustum.h"
#include "engine/app/Random.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
struct Node
{
    // The sphere is in the node's own space, so the test needs both fields: the centre {0, 1, 0}
    // has to go through the world matrix first.
    BoundingSphere sphere;
    Matrix4 world;
};

void BM_SphereInFrustum(benchmark::State& state)
{
    CCamera camera;
    camera.transform = RotationYMatrix(0.6f);
    camera.transform[12] = 3;
    camera.transform[13] = 2;
    camera.transform[14] = -4;
    camera.frustum.Update();

    // Spheres scattered around the camera, about half of them in view.
    GameSrand(4242);
    std::vector<Node> nodes(10000);
    for (Node& n : nodes)
    {
        // A draw of 0 gives radius 0.5 and a draw of 32767 gives 2.5.
        n.sphere = {0.5f + GameRand() / 32767.0f * 2.0f, {0, 1, 0}};
        n.world = RotationYMatrix(GameRand() / 5000.0f);
        // Draws from 0 to 32767 span -50 to 50 in x and z, but only -5 to 5 in y.
        n.world[12] = GameRand() / 327.67f - 50.0f;
        n.world[13] = GameRand() / 3276.7f - 5.0f;
        n.world[14] = GameRand() / 327.67f - 50.0f;
    }
    int visible = 0;
    for (auto _ : state)
    {
        // Restarted on every pass, so the counter reports the nodes seen in one pass and not a
        // total over the iterations.
        visible = 0;
        float depthSum = 0;
        for (const Node& n : nodes)
        {
            float depth;
            if (SphereInFrustum(camera.frustum, n.sphere, n.world, depth))
            {
                ++visible;
                depthSum += depth;
            }
        }
        // Using the sum keeps the compiler from dropping the loop as dead work.
        benchmark::DoNotOptimize(depthSum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes.size()));
    state.counters["visible"] = visible;
}
} // namespace

BENCHMARK(BM_SphereInFrustum)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
