// Intersection and proximity tests on the math types, the pieces collision and hit resolution are
// built from. Pure functions: no state, no errors. Each comparison has a deliberate sense (touching
// counts or not), noted per test. Degenerate inputs (zero-length segments or directions, a segment
// lying in a triangle's plane, a ray parallel to a plane, a zero normal) answer "no hit" or -1,
// never NaN.
#pragma once

#include "engine/math/Math3D.h"

#include <vector>

// False when the centre lies behind the origin; true when the ray passes strictly closer than the
// radius (a grazing ray misses). The ray has no end; an origin inside the sphere is not special.
bool RayHitsSphere(const Ray& ray, const BoundingSphere& sphere);

// Strict: spheres that just touch do not intersect.
bool SpheresIntersect(const BoundingSphere& a, const BoundingSphere& b);

// True when the end points lie on opposite sides of the triangle's plane (a point in the plane
// counts as crossing) and the crossing lies inside the triangle; out is written only then.
bool SegmentTriangle(const CTriangle& triangle, const Segment& segment, Vec3& out);

// Against the infinite prism over the triangle, using the stored normal; edges and vertices are
// inside.
bool PointInTriangle(const CTriangle& triangle, const Vec3& point);

// SegmentTriangle over every triangle in list order; out keeps the crossing of the last triangle hit
// in list order (not the nearest). Untouched when none is hit.
bool SegmentHitsTriangles(const std::vector<CTriangle>& triangles, const Segment& segment, Vec3& out);

// Strict: the segment's closest point to the centre lies strictly inside the radius.
bool SphereHitsSegment(const Segment& segment, const BoundingSphere& sphere);

// Distance along the unit direction to the first crossing of the sphere's surface, -1 when the
// ray's line misses it. A sphere behind the origin, or an origin inside it, gives a negative value.
float RaySphereDistance(const Vec3& origin, const Vec3& direction, const Vec3& centre, float radius);

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& point);

// The nearest of the closest points on the edges v0-v1, v1-v2, v2-v0; the earlier edge wins ties.
Vec3 ClosestPointOnTriangleEdges(const Vec3& v0, const Vec3& v1, const Vec3& v2, const Vec3& point);

// Signed distance along the ray's (normalised) direction to the plane; negative when the plane lies
// behind the origin. A ray parallel to the plane, or a zero normal or direction, gives -1.
float RayPlaneDistance(const Vec3& planePoint, const Vec3& planeNormal, const Vec3& rayOrigin,
                       const Vec3& rayDirection);

// Boxes that touch on a face, edge or corner overlap. Inline: the collision tree's walks call it
// for every node they look at.
inline bool AABBsOverlap(const AABB& a, const AABB& b)
{
    if (a.max.x < b.min.x || a.min.x > b.max.x)
        return false;
    if (a.max.y < b.min.y || a.min.y > b.max.y)
        return false;
    if (a.max.z < b.min.z || a.min.z > b.max.z)
        return false;
    return true;
}
