/*
 * Answers whether and where rays, segments, spheres, triangles and planes meet, using only the
 * arguments passed in. The triangle tests build on one another: SegmentHitsTriangles calls
 * SegmentTriangle for each list entry, which finds the crossing with the plane and leaves the
 * inside check to PointInTriangle. The sphere tests find the nearest point on the line or segment
 * and compare squared distances, which avoids a square root in the comparison.
 */
#include "engine/math/Geometry.h"

#include <cmath>

namespace
{
bool IsZero(const Vec3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}
} // namespace

bool RayHitsSphere(const Ray& ray, const BoundingSphere& sphere)
{
    Vec3 v = Vec3Subtract(sphere.centre, ray.origin);
    // Distance along the ray to the point nearest the centre, which holds only for a unit
    // direction. From the origin along +z to centre (1, 0, 5), t is 5 and the squared gap is 1, so
    // radius 2 hits and radius 1 does not.
    float t = Vec3Dot(ray.direction, v);
    if (t < 0.0f)
        return false;
    Vec3 nearest = Vec3Add(ray.origin, Vec3Scale(ray.direction, t));
    return Vec3DistanceSquared(nearest, sphere.centre) < sphere.radius * sphere.radius;
}

bool SpheresIntersect(const BoundingSphere& a, const BoundingSphere& b)
{
    float reach = a.radius + b.radius;
    return Vec3DistanceSquared(a.centre, b.centre) < reach * reach;
}

bool SegmentTriangle(const CTriangle& triangle, const Segment& segment, Vec3& out)
{
    const Vec3& n = triangle.normal;
    float planeOffset = Vec3Dot(n, triangle.v0);
    float sA = Vec3Dot(n, segment.start) - planeOffset;
    float sB = Vec3Dot(n, segment.end) - planeOffset;
    // Rejects only when both ends are strictly on one side, so an end with offset 0 goes on to the
    // crossing calculation.
    if ((sA < 0.0f && sB < 0.0f) || (sA > 0.0f && sB > 0.0f))
        return false;
    Vec3 d = Vec3Subtract(segment.end, segment.start);
    float along = Vec3Dot(n, d);
    if (along == 0.0f)
        return false; // in the plane, of zero length, or a zero normal: no single crossing point
    // The divisor equals sB - sA. With sA = 3 and sB = -1 it is -4, so t = 0.75: the crossing lies
    // three quarters of the way to the end.
    float t = -sA / along;
    // Comparisons with NaN are false, so NaN coordinates get past the tests above and are stopped
    // here.
    if (!std::isfinite(t))
        return false;
    Vec3 crossing = Vec3Add(segment.start, Vec3Scale(d, t));
    if (!PointInTriangle(triangle, crossing))
        return false;
    // Written only after both tests pass; SegmentHitsTriangles relies on this to keep an earlier
    // crossing when a later triangle misses.
    out = crossing;
    return true;
}

bool PointInTriangle(const CTriangle& triangle, const Vec3& point)
{
    if (IsZero(triangle.normal))
        return false; // no plane to judge the sides in
    const Vec3* corners[3] = {&triangle.v0, &triangle.v1, &triangle.v2};
    for (int i = 0; i < 3; ++i)
    {
        const Vec3& vertex = *corners[i];
        Vec3 edge = Vec3Subtract(*corners[(i + 1) % 3], vertex);
        // Points away from the interior for counter-clockwise corners: edge (1, 0, 0) with normal
        // (0, 0, 1) gives (0, -1, 0). Reversing the winding without recomputing the normal would
        // reverse the test. An edge of zero length gives a zero vector and rejects nothing.
        Vec3 outward = Vec3Normalized(Vec3Cross(edge, triangle.normal));
        if (Vec3Dot(Vec3Subtract(point, vertex), outward) > 0.0f)
            return false;
    }
    return true;
}

bool SegmentHitsTriangles(const std::vector<CTriangle>& triangles, const Segment& segment, Vec3& out)
{
    bool hit = false;
    for (const CTriangle& triangle : triangles)
        if (SegmentTriangle(triangle, segment, out))
            hit = true;
    return hit;
}

bool SphereHitsSegment(const Segment& segment, const BoundingSphere& sphere)
{
    Vec3 d = Vec3Subtract(segment.end, segment.start);
    float length = Vec3Length(d);
    // Negated rather than written as length <= 0 so that a NaN length also leaves here.
    if (!(length > 0.0f))
        return false; // a segment of zero length has no direction to measure along
    Vec3 u = Vec3DivScalar(d, length);
    float t = Vec3Dot(u, Vec3Subtract(sphere.centre, segment.start));
    Vec3 closest;
    if (t < 0.0f)
        closest = segment.start;
    else if (t > length)
        closest = segment.end;
    else
        closest = Vec3Add(segment.start, Vec3Scale(u, t));
    return Vec3DistanceSquared(sphere.centre, closest) < sphere.radius * sphere.radius;
}

float RaySphereDistance(const Vec3& origin, const Vec3& direction, const Vec3& centre, float radius)
{
    if (IsZero(direction))
        return -1.0f;
    Vec3 v = Vec3Subtract(centre, origin);
    float a = Vec3Dot(direction, v);
    // Squared radius minus the squared distance from the centre to the ray's line. Along +z from
    // the origin to centre (0, 3, 10) with radius 5, a = 10 and D = 25 - (109 - 100) = 16, so the
    // result is 10 - 4 = 6.
    float D = radius * radius - (Vec3Dot(v, v) - a * a);
    if (!(D >= 0.0f))
        return -1.0f;
    return a - std::sqrt(D);
}

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& point)
{
    Vec3 ab = Vec3Subtract(b, a);
    Vec3 w = Vec3Normalized(ab); // zero for a zero-length segment, which then answers a
    // Since w is unit length, t is a distance, not a fraction, and is compared with the segment's
    // full length.
    float t = Vec3Dot(w, Vec3Subtract(point, a));
    if (t < 0.0f)
        return a;
    if (t > Vec3Length(ab))
        return b;
    return Vec3Add(a, Vec3Scale(w, t));
}

Vec3 ClosestPointOnTriangleEdges(const Vec3& v0, const Vec3& v1, const Vec3& v2, const Vec3& point)
{
    const Vec3 candidates[3] = {ClosestPointOnSegment(v0, v1, point), ClosestPointOnSegment(v1, v2, point),
                                ClosestPointOnSegment(v2, v0, point)};
    int best = 0;
    float bestDistance = Vec3DistanceSquared(candidates[0], point);
    for (int i = 1; i < 3; ++i)
    {
        float distance = Vec3DistanceSquared(candidates[i], point);
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return candidates[best];
}

float RayPlaneDistance(const Vec3& planePoint, const Vec3& planeNormal, const Vec3& rayOrigin,
                       const Vec3& rayDirection)
{
    Vec3 n = Vec3Normalized(planeNormal);
    Vec3 d = Vec3Normalized(rayDirection);
    float along = Vec3Dot(n, d);
    if (along == 0.0f)
        return -1.0f; // parallel (or no normal or direction): the ray never meets the plane
    // The gap along the normal divided by the cosine between ray and normal. For the plane y = 0,
    // an origin at height 4 and direction (0, -0.8, 0.6), this is -4 / -0.8 = 5.
    float distance = (Vec3Dot(planePoint, n) - Vec3Dot(rayOrigin, n)) / along;
    // A nearly parallel ray can make the quotient overflow; that is reported like a parallel one.
    return std::isfinite(distance) ? distance : -1.0f;
}

