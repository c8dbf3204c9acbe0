// The smallest enclosing ball of random point sets of growing size: the time per point should stay
// flat, as the model loader runs it over every mesh's vertices.
#include "Miniball/Miniball.h"
#include "engine/app/Random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<MiniballPoint> RandomPoints(int count, bool onSphere)
{
    GameSrand(12345);
    std::vector<MiniballPoint> points;
    points.reserve(count);
    while (static_cast<int>(points.size()) < count)
    {
        double x = GameRand() / 16383.5 - 1, y = GameRand() / 16383.5 - 1, z = GameRand() / 16383.5 - 1;
        if (onSphere)
        {
            double r2 = x * x + y * y + z * z;
            if (r2 < 1e-6 || r2 > 1)
                continue;
            double s = 1 / std::sqrt(r2);
            x *= s, y *= s, z *= s;
        }
        points.emplace_back(x * 10, y * 5, z * 20);
    }
    return points;
}

// What the model loader does: room for the mesh's vertices, add every one, then build.
void AddAndBuild(benchmark::State& state, bool onSphere)
{
    const std::vector<MiniballPoint> points = RandomPoints(static_cast<int>(state.range(0)), onSphere);
    for (auto _ : state)
    {
        Miniball ball(3);
        ball.Reserve(static_cast<int>(points.size()));
        for (const MiniballPoint& p : points)
            ball.AddPoint(p);
        ball.Build();
        benchmark::DoNotOptimize(ball.SquaredRadius());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MiniballInBox(benchmark::State& state)
{
    AddAndBuild(state, false);
}

// Every point on the surface of an ellipsoid: many candidates for the support.
void BM_MiniballOnEllipsoid(benchmark::State& state)
{
    AddAndBuild(state, true);
}
} // namespace

BENCHMARK(BM_MiniballInBox)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MiniballOnEllipsoid)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
