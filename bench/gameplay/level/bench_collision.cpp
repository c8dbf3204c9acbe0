// Collision costs against the generated rooms: building the wall and ground trees of each room, and
// the queries a frame makes against the largest room (the Test Chamber): a tree ray (a 20-unit
// segment through the box query and the triangle tests, as a gun's miss trail does), the ground
// test of a standing object, a walker's collide-and-slide step, and a line of sight over the whole
// wall list. Reads the run directory's content; needs no display.
#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/math/Geometry.h"
#include "engine/models/Model.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/CollisionTree.h"
#include "gameplay/level/Level.h"
#include "gameplay/world/BaseObject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kLargestRoom = LEVEL_TESTING_CHAMBER;

void LoadRoom(int n)
{
    CLevel::DestroyInstance();
    CLevel* level = CLevel::GetInstance();
    char ground[96], walls[96];
    std::snprintf(ground, sizeof ground, "Resource\\Model\\World\\Level%d\\Level%dGroundCollision.hkm", n, n);
    std::snprintf(walls, sizeof walls, "Resource\\Model\\World\\Level%d\\Level%dCollision_Geometry.hkm", n, n);
    level->LoadCollision(ground, walls);
}

void BM_BuildTrees(benchmark::State& state)
{
    LoadRoom(int(state.range(0)));
    const CLevel* level = CLevel::GetInstance();
    for (auto _ : state)
    {
        CCollisionTree walls(level->wallTriangles);
        CCollisionTree ground(level->groundTriangles);
        benchmark::DoNotOptimize(walls.root);
        benchmark::DoNotOptimize(ground.root);
    }
    state.counters["triangles"] = double(level->wallTriangles.size() + level->groundTriangles.size());
}
BENCHMARK(BM_BuildTrees)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Random rays inside the room, low enough to meet walls, props and the floor.
std::vector<Segment> RandomRays(int count)
{
    GameSrand(99);
    std::vector<Segment> rays;
    for (int i = 0; i < count; ++i)
    {
        auto r = [](float range) { return (float(GameRand()) / GAME_RAND_MAX - 0.5f) * range; };
        const Vec3 start{r(50), 0.3f + float(GameRand() % 300) / 100.0f, r(50)};
        const Vec3 dir = Vec3Normalized({r(2), r(0.5f), r(2)});
        rays.push_back({start, Vec3Add(start, Vec3Scale(dir, 20.0f))});
    }
    return rays;
}

void BM_TreeRay(benchmark::State& state)
{
    LoadRoom(kLargestRoom);
    CCollisionManager* collision = CCollisionManager::GetInstance();
    collision->Build();
    const std::vector<Segment> rays = RandomRays(1024);
    std::vector<CTreeNodeData*> leaves;
    leaves.reserve(256);
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        const Segment& s = rays[i++ & 1023];
        const AABB box{{std::max(s.start.x, s.end.x), std::max(s.start.y, s.end.y), std::max(s.start.z, s.end.z)},
                       {std::min(s.start.x, s.end.x), std::min(s.start.y, s.end.y), std::min(s.start.z, s.end.z)}};
        leaves.clear();
        collision->walls->Query(box, collision->walls->root, leaves);
        collision->ground->Query(box, collision->ground->root, leaves);
        Vec3 point;
        for (const CTreeNodeData* leaf : leaves)
            hits += SegmentHitsTriangles(leaf->triangles, s, point);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(int64_t(state.iterations()));
    collision->Destroy();
}
BENCHMARK(BM_TreeRay);

// The same rays through the segment query, which drops the leaves the segment's box overlaps but
// the segment itself misses.
void BM_TreeSegmentRay(benchmark::State& state)
{
    LoadRoom(kLargestRoom);
    CCollisionManager* collision = CCollisionManager::GetInstance();
    collision->Build();
    const std::vector<Segment> rays = RandomRays(1024);
    std::vector<CTreeNodeData*> leaves;
    leaves.reserve(256);
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        const Segment& s = rays[i++ & 1023];
        leaves.clear();
        collision->walls->QuerySegment(s, collision->walls->root, leaves);
        collision->ground->QuerySegment(s, collision->ground->root, leaves);
        Vec3 point;
        for (const CTreeNodeData* leaf : leaves)
            hits += SegmentHitsTriangles(leaf->triangles, s, point);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(int64_t(state.iterations()));
    collision->Destroy();
}
BENCHMARK(BM_TreeSegmentRay);

// A standing object's ground test (the vertical segment through the ground tree).
void BM_SnapToGround(benchmark::State& state)
{
    LoadRoom(kLargestRoom);
    CCollisionManager* collision = CCollisionManager::GetInstance();
    collision->Build();
    CBaseObject o;
    o.airborne = false;
    const std::vector<Segment> spots = RandomRays(1024);
    size_t i = 0, grounded = 0;
    for (auto _ : state)
    {
        o.frame.position = {spots[i & 1023].start.x, 0.2f, spots[i & 1023].start.z};
        ++i;
        grounded += collision->SnapToGround(&o);
    }
    benchmark::DoNotOptimize(grounded);
    state.SetItemsProcessed(int64_t(state.iterations()));
    collision->Destroy();
}
BENCHMARK(BM_SnapToGround);

// One walker's swept-sphere move of a quarter unit (a 20 fps step at 5 units per second).
void BM_CollideAndSlide(benchmark::State& state)
{
    LoadRoom(kLargestRoom);
    CCollisionManager* collision = CCollisionManager::GetInstance();
    collision->Build();
    CModel body;
    body.sphere = {0.5f, {0, 1, 0}};
    CBaseObject o;
    o.model = &body;
    o.airborne = false;
    const std::vector<Segment> rays = RandomRays(1024);
    size_t i = 0;
    for (auto _ : state)
    {
        const Segment& s = rays[i++ & 1023];
        o.frame.position = {s.start.x, 0.0f, s.start.z};
        o.UpdateBounds();
        const Vec3 d = Vec3Scale(Vec3Normalized(Vec3Subtract(s.end, s.start)), 0.25f);
        collision->CollideAndSlide(&o, {d.x, 0.0f, d.z}, CBaseObject::kSlideDepth);
        benchmark::DoNotOptimize(o.frame.position);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    o.model = nullptr;
    collision->Destroy();
}
BENCHMARK(BM_CollideAndSlide);

// Line of sight walks the whole wall list, not the tree.
void BM_LineOfSight(benchmark::State& state)
{
    LoadRoom(kLargestRoom);
    CCollisionManager* collision = CCollisionManager::GetInstance();
    const std::vector<Segment> rays = RandomRays(1024);
    size_t i = 0, clear = 0;
    for (auto _ : state)
    {
        const Segment& s = rays[i++ & 1023];
        clear += collision->HasLineOfSight(s, 400.0f);
    }
    benchmark::DoNotOptimize(clear);
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["walls"] = double(CLevel::GetInstance()->wallTriangles.size());
}
BENCHMARK(BM_LineOfSight);
} // namespace

int main(int argc, char** argv)
{
    if (chdir(HK_RUN_DIR) != 0)
        return 1;
    CTimer::GetInstance()->deltaSeconds = 0.05f;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CLevel::DestroyInstance();
    return 0;
}
