/*
 * Checks the hit tests, distances and nearest points for rays, segments, spheres, triangles,
 * planes and boxes. Tables of named cases go through one function at a time, and the name is
 * printed when a case fails. The weight is on boundaries: spheres that merely touch do not count,
 * while touching boxes and points on a triangle's edge do. Functions that return a hit point must
 * leave the output alone on a miss, which a preset of (7, 7, 7) reveals. Zero directions, zero
 * normals and zero-length segments have fixed answers as well.
 */
#include "engine/math/Geometry.h"
#include "unit/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The hit tests work from the stored normal, so a triangle built from its points alone would never
// be hit until ComputeNormal has run.
CTriangle MakeTriangle(Vec3 v0, Vec3 v1, Vec3 v2)
{
    CTriangle t{v0, v1, v2, {}};
    t.ComputeNormal();
    return t;
}

// The triangle of the floor cases, lying in y = 0.
const Vec3 kA{-1, 0, -1}, kB{1, 0, -1}, kC{0, 0, 1};

struct RaySphereCase
{
    const char* name;
    Ray ray;
    BoundingSphere sphere;
    bool hits;
};

// A sphere whose centre lies behind the origin along the ray is a miss even when the origin is
// inside it, as with radius 2 and centre z = -0.5. A centre exactly abeam is not behind, so its
// distance from the line decides: 0.5 < 1 hits, 2 does not. A zero direction makes every centre
// count as abeam, which turns the test into whether the origin is inside.
TEST(Geometry, RayHitsSphereIsStrictAndIgnoresSpheresBehind)
{
    const RaySphereCase cases[] = {
        {"straight on", {{0, 0, 0}, {0, 0, 1}}, {1, {0, 0, 5}}, true},
        {"grazing at exactly the radius", {{0, 0, 0}, {0, 0, 1}}, {1, {1, 0, 5}}, false},
        {"just inside the radius", {{0, 0, 0}, {0, 0, 1}}, {1, {0.999f, 0, 5}}, true},
        {"behind the origin", {{0, 0, 0}, {0, 0, 1}}, {1, {0, 0, -5}}, false},
        {"abeam, origin inside", {{0, 0, 0}, {0, 0, 1}}, {1, {0.5f, 0, 0}}, true},
        {"abeam, origin outside", {{0, 0, 0}, {0, 0, 1}}, {1, {2, 0, 0}}, false},
        {"inside, pointing away from the centre", {{0, 0, 0}, {0, 0, 1}}, {2, {0, 0, -0.5f}}, false},
        {"zero direction inside", {{0, 0, 0}, {0, 0, 0}}, {1, {0.5f, 0, 0}}, true},
        {"zero direction outside", {{0, 0, 0}, {0, 0, 0}}, {1, {3, 0, 0}}, false},
    };
    for (const RaySphereCase& c : cases)
        EXPECT_EQ(RayHitsSphere(c.ray, c.sphere), c.hits) << c.name;
}

// The centre distance must be less than the sum of the radii: 2 < 2 fails and 1.999 < 2 holds. By
// the same rule two zero-radius spheres at one point do not meet, since 0 < 0 is false.
TEST(Geometry, SpheresThatTouchDoNotIntersect)
{
    EXPECT_FALSE(SpheresIntersect({1, {0, 0, 0}}, {1, {2, 0, 0}}));
    EXPECT_TRUE(SpheresIntersect({1, {0, 0, 0}}, {1, {1.999f, 0, 0}}));
    EXPECT_TRUE(SpheresIntersect({1, {0, 0, 0}}, {0, {0, 0.5f, 0}}));
    EXPECT_FALSE(SpheresIntersect({0, {0, 0, 0}}, {0, {0, 0, 0}}));
}

struct SegmentCase
{
    const char* name;
    Segment segment;
    bool hits;
    // Read only when hits is true; a miss is compared with the preset output instead.
    Vec3 point;
};

TEST(Geometry, SegmentCrossesTriangleForEitherWinding)
{
    // Having one end on the plane counts as crossing it. A segment lying wholly in the plane, or
    // one of zero length, has no single crossing point and is a miss even over the middle of the
    // triangle.
    const SegmentCase cases[] = {
        {"through the middle", {{0, 1, 0}, {0, -1, 0}}, true, {0, 0, 0}},
        {"upwards", {{0.2f, -1, 0.1f}, {0.2f, 3, 0.1f}}, true, {0.2f, 0, 0.1f}},
        {"slanted", {{-0.5f, 1, 0}, {0.5f, -1, 0}}, true, {0, 0, 0}},
        {"ending on the plane inside", {{0.1f, 2, 0}, {0.1f, 0, 0}}, true, {0.1f, 0, 0}},
        {"starting on the plane inside", {{0.1f, 0, 0}, {0.1f, -2, 0}}, true, {0.1f, 0, 0}},
        {"through a vertex", {{0, 1, 1}, {0, -1, 1}}, true, {0, 0, 1}},
        {"entirely above", {{0, 2, 0}, {0, 1, 0}}, false, {}},
        {"entirely below", {{0, -1, 0}, {0, -2, 0}}, false, {}},
        {"crossing outside", {{3, 1, 0}, {3, -1, 0}}, false, {}},
        {"lying in the plane", {{-0.5f, 0, 0}, {0.5f, 0, 0}}, false, {}},
        {"zero length on the plane", {{0, 0, 0}, {0, 0, 0}}, false, {}},
    };
    // The two orders give opposite normals, (0, -1, 0) and (0, 1, 0), so every segment is tried
    // from the front and from the back.
    const CTriangle windings[] = {MakeTriangle(kA, kB, kC), MakeTriangle(kA, kC, kB)};
    for (const CTriangle& triangle : windings)
        for (const SegmentCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            const Vec3 untouched{7, 7, 7};
            Vec3 out = untouched;
            ASSERT_EQ(SegmentTriangle(triangle, c.segment, out), c.hits);
            EXPECT_TRUE(Vec3Near(out, c.hits ? c.point : untouched, 1e-6f));
        }
}

TEST(Geometry, DegenerateTrianglesAreNeverHit)
{
    // The three points form a proper triangle and only the stored normal is zero, so the misses
    // come from the normal alone. The same segment hits in the table above.
    CTriangle noNormal{kA, kB, kC, {0, 0, 0}};
    Vec3 out{7, 7, 7};
    EXPECT_FALSE(SegmentTriangle(noNormal, {{0, 1, 0}, {0, -1, 0}}, out));
    EXPECT_FALSE(PointInTriangle(noNormal, {0, 0, 0}));
    EXPECT_TRUE(Vec3Near(out, {7, 7, 7}, 0.0f));
}

TEST(Geometry, PointInTriangleCountsVerticesAndEdges)
{
    for (const CTriangle& t : {MakeTriangle(kA, kB, kC), MakeTriangle(kC, kB, kA)})
    {
        // The last point is 5 above the plane and still counts: the test ignores height, so a
        // caller has to bring a point that is already on the plane. The points with x = 0.5 and
        // -0.5 are the middles of the two slanted edges.
        const Vec3 inside[] = {kA, kB, kC, {0, 0, -1}, {0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 0}, {0, 5, 0}};
        for (const Vec3& p : inside)
            EXPECT_TRUE(PointInTriangle(t, p)) << p.x << " " << p.y << " " << p.z;
        // At z = 0.1 the slanted edge is at x = (1 - 0.1) / 2 = 0.45, so 0.6 is just outside. The
        // point (-2, 0, -1) lies on the line of edge kA-kB but past its end.
        const Vec3 outside[] = {{0, 0, -1.01f}, {0.6f, 0, 0.1f}, {0, 0, 1.01f}, {-2, 0, -1}};
        for (const Vec3& p : outside)
            EXPECT_FALSE(PointInTriangle(t, p)) << p.x << " " << p.y << " " << p.z;
    }
}

TEST(Geometry, SegmentOverTrianglesKeepsTheLastHitInListOrder)
{
    // Two parallel floors crossed by one vertical segment: the lower one is later in the list.
    std::vector<CTriangle> list = {
        MakeTriangle({-1, 1, -1}, {1, 1, -1}, {0, 1, 1}),
        MakeTriangle({5, 0, 5}, {6, 0, 5}, {5, 0, 6}), // not crossed
        MakeTriangle({-1, -1, -1}, {1, -1, -1}, {0, -1, 1}),
        MakeTriangle({5, 0, 5}, {6, 0, 5}, {5, 0, 6}), // not crossed, after the last hit
    };
    Segment down{{0, 2, 0}, {0, -2, 0}};
    Vec3 out{7, 7, 7};
    EXPECT_TRUE(SegmentHitsTriangles(list, down, out));
    // The floor at y = 1 is hit as well, but the later entry at y = -1 overwrites it. The miss
    // that ends the list must clear neither the point nor the result.
    EXPECT_TRUE(Vec3Near(out, {0, -1, 0}));
    // The order decides, not the distance from the start.
    Segment up{{0, -2, 0}, {0, 2, 0}};
    EXPECT_TRUE(SegmentHitsTriangles(list, up, out));
    EXPECT_TRUE(Vec3Near(out, {0, -1, 0}));

    Vec3 untouched{7, 7, 7};
    // An empty list and a list that is not crossed behave alike: false, with the output untouched.
    EXPECT_FALSE(SegmentHitsTriangles({}, down, untouched));
    EXPECT_FALSE(SegmentHitsTriangles(list, {{3, 2, 3}, {3, -2, 3}}, untouched));
    EXPECT_TRUE(Vec3Near(untouched, {7, 7, 7}, 0.0f));
}

TEST(Geometry, SphereAgainstSegmentMeasuresFromTheNearestPoint)
{
    // The distance is taken to the nearest point of the segment and must be less than the radius.
    // A centre at z = 4.5 is nearest to the end at z = 4, and 0.5 < 1 hits; at z = 5 the distance
    // equals the radius and misses.
    const Segment s{{0, 0, 0}, {0, 0, 4}};
    struct Case
    {
        const char* name;
        BoundingSphere sphere;
        bool hits;
    } cases[] = {
        {"0.5 past the end", {1, {0, 0, 4.5f}}, true},
        {"1 past the end", {1, {0, 0, 5}}, false},
        {"0.5 before the start", {1, {0, 0, -0.5f}}, true},
        {"1 before the start", {1, {0, 0, -1}}, false},
        {"beside the middle, inside", {1, {0.99f, 0, 2}}, true},
        {"beside the middle, touching", {1, {1, 0, 2}}, false},
        {"level with the end", {1, {0.5f, 0, 4}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SphereHitsSegment(s, c.sphere), c.hits) << c.name;
    // The sphere is centred on the segment's only point, yet the answer is a miss.
    // ClosestPointOnSegment treats such a segment differently and returns that point.
    EXPECT_FALSE(SphereHitsSegment({{1, 1, 1}, {1, 1, 1}}, {5, {1, 1, 1}})); // zero length: no hit
}

// The result is the signed way to the first surface along the ray: 5 - 1 = 4 ahead, -5 - 1 = -6
// behind, 0 - 2 = -2 from the centre. A negative value is therefore not a miss in itself; -1 is
// what a miss returns.
TEST(Geometry, RaySphereDistanceSignsAndMisses)
{
    const Vec3 o{0, 0, 0}, dir{0, 0, 1};
    EXPECT_FLOAT_EQ(RaySphereDistance(o, dir, {0, 0, 5}, 1), 4.0f);
    EXPECT_EQ(RaySphereDistance(o, dir, {3, 0, 5}, 1), -1.0f);
    EXPECT_FLOAT_EQ(RaySphereDistance(o, dir, {0, 0, -5}, 1), -6.0f);
    EXPECT_FLOAT_EQ(RaySphereDistance(o, dir, {0, 0, 0}, 2), -2.0f); // inside: back to the surface
    EXPECT_FLOAT_EQ(RaySphereDistance(o, dir, {1, 0, 5}, 1), 5.0f);  // tangent: D = 0
    EXPECT_EQ(RaySphereDistance(o, {0, 0, 0}, {0, 0, 0}, 2), -1.0f); // no direction
}

TEST(Geometry, ClosestPointOnSegmentClampsToTheEnds)
{
    const Vec3 a{0, 0, 0}, b{0, 0, 4};
    // The position along the segment is 9 / 4 = 2.25, cut to 1; for z = -2 it is -0.5, cut to 0.
    // The zero tolerance asks for the end point itself, without rounding.
    EXPECT_TRUE(Vec3Near(ClosestPointOnSegment(a, b, {1, 0, 9}), b, 0.0f));
    EXPECT_TRUE(Vec3Near(ClosestPointOnSegment(a, b, {3, 0, 0}), a, 0.0f));
    EXPECT_TRUE(Vec3Near(ClosestPointOnSegment(a, b, {3, 0, -2}), a, 0.0f));
    EXPECT_TRUE(Vec3Near(ClosestPointOnSegment(a, b, {3, -1, 2.5f}), {0, 0, 2.5f}));
    Vec3 p = ClosestPointOnSegment({1, 2, 3}, {1, 2, 3}, {5, 5, 5});
    EXPECT_TRUE(Vec3Near(p, {1, 2, 3}, 0.0f)); // a zero-length segment answers its one point
}

// The point (1, 0, 1) is 1 from both legs and about 1.41 from the hypotenuse, so only the order of
// the edges breaks the tie and listing the vertices differently changes the answer. For (3, 0, 3)
// the hypotenuse wins clearly, 1.41 against 3.
TEST(Geometry, ClosestPointOnTriangleEdgesPrefersTheEarlierEdgeOnTies)
{
    // Right triangle: edges v0-v1 along x, v1-v2 the hypotenuse, v2-v0 along z.
    const Vec3 v0{0, 0, 0}, v1{4, 0, 0}, v2{0, 0, 4};
    // Equally far (1) from edge v0-v1 and edge v2-v0.
    EXPECT_TRUE(Vec3Near(ClosestPointOnTriangleEdges(v0, v1, v2, {1, 0, 1}), {1, 0, 0}));
    // The same triangle listed from another vertex: now v2-v0 along z comes first among the tied.
    EXPECT_TRUE(Vec3Near(ClosestPointOnTriangleEdges(v2, v0, v1, {1, 0, 1}), {0, 0, 1}));
    // A clear winner on the hypotenuse.
    EXPECT_TRUE(Vec3Near(ClosestPointOnTriangleEdges(v0, v1, v2, {3, 0, 3}), {2, 0, 2}, 1e-6f));
}

TEST(Geometry, RayPlaneDistanceIsSignedAndNormalisesItsInputs)
{
    const Vec3 planePoint{0, 2, 0};
    EXPECT_FLOAT_EQ(RayPlaneDistance(planePoint, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}), 2.0f);
    // The result is a length, not a multiple of the direction: with (0, 3, 0) it is still 2 rather
    // than 2/3.
    EXPECT_FLOAT_EQ(RayPlaneDistance(planePoint, {0, 5, 0}, {0, 0, 0}, {0, 3, 0}), 2.0f);
    EXPECT_FLOAT_EQ(RayPlaneDistance(planePoint, {0, 1, 0}, {0, 0, 0}, {0, -1, 0}), -2.0f); // behind
    EXPECT_FLOAT_EQ(RayPlaneDistance(planePoint, {0, -1, 0}, {0, 0, 0}, {0, 1, 0}), 2.0f);
    // A diagonal ray climbs 1 / sqrt(2) per unit of length, so climbing 2 takes 2 * sqrt(2), about
    // 2.83.
    EXPECT_NEAR(RayPlaneDistance(planePoint, {0, 1, 0}, {0, 0, 0}, {1, 1, 0}), 2.0f * std::sqrt(2.0f), 1e-5f);
    // Degenerate: parallel ray, no normal, no direction.
    EXPECT_EQ(RayPlaneDistance(planePoint, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}), -1.0f);
    EXPECT_EQ(RayPlaneDistance(planePoint, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}), -1.0f);
    EXPECT_EQ(RayPlaneDistance(planePoint, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}), -1.0f);
}

TEST(Geometry, BoxesThatTouchOverlap)
{
    // The larger corner comes first in the box, then the smaller one. Comparisons include
    // equality, unlike those for spheres: a shared face at x = 1 overlaps, and a gap of 0.001 does
    // not.
    const AABB unit{{1, 1, 1}, {0, 0, 0}};
    struct Case
    {
        const char* name;
        AABB other;
        bool overlaps;
    } cases[] = {
        {"sharing the +x face", {{2, 1, 1}, {1, 0, 0}}, true},
        {"sharing the -y face", {{1, 0, 1}, {0, -1, 0}}, true},
        {"sharing an edge", {{2, 2, 1}, {1, 1, 0}}, true},
        {"sharing a corner", {{2, 2, 2}, {1, 1, 1}}, true},
        {"inside", {{0.6f, 0.6f, 0.6f}, {0.4f, 0.4f, 0.4f}}, true},
        {"gap on x", {{2.5f, 1, 1}, {1.001f, 0, 0}}, false},
        {"gap on y", {{1, -0.001f, 1}, {0, -1, 0}}, false},
        {"gap on z", {{1, 1, 3}, {0, 0, 1.5f}}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AABBsOverlap(unit, c.other), c.overlaps) << c.name;
        // The answer must not depend on which box comes first.
        EXPECT_EQ(AABBsOverlap(c.other, unit), c.overlaps) << c.name << " (swapped)";
    }
}
} // namespace
