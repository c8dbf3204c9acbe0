/*
 * Casts a line from the aim point back to the wanted camera position and shortens it at the
 * closest triangle crossing. One search runs per collision tree, and both share a best point and
 * squared distance, so the second can only improve on the first. A separate test tells whether the
 * resulting position falls inside the player's figure.
 */
#include "gameplay/GameCamera.h"

#include "engine/math/Geometry.h"
#include "gameplay/level/CollisionTree.h"

#include <algorithm>
#include <vector>

namespace
{

float DistanceSquared(const Vec3& a, const Vec3& b)
{
    Vec3 d = Vec3Subtract(a, b);
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The crossing nearest to the segment's start among the tree's triangles near the segment.
void NearestCrossing(const CCollisionTree* tree, const Segment& segment, const AABB& box, Vec3& best, float& bestD2)
{
    if (!tree || !tree->root)
        return;
    // Kept between frames: the camera runs every frame and must not allocate there.
    static std::vector<CTreeNodeData*> leaves;
    leaves.clear();
    tree->Query(box, tree->root, leaves);
    for (const CTreeNodeData* leaf : leaves)
        for (const CTriangle& t : leaf->triangles)
        {
            Vec3 hit;
            if (!SegmentTriangle(t, segment, hit))
                continue;
            float d2 = DistanceSquared(hit, segment.start);
            if (d2 < bestD2)
            {
                bestD2 = d2;
                best = hit;
            }
        }
}

} // namespace

Matrix4 FollowCamera(const Matrix4& aim, float offset, const CCollisionTree* walls, const CCollisionTree* ground)
{
    Matrix4 camera = aim;
    TranslateMatrix(Vec3{0.0f, 0.0f, -offset}, camera);
    Segment segment{GetMatrixColumn(aim, 3), GetMatrixColumn(camera, 3)};
    // Sorted per axis, since the camera may look any way and either end can hold the larger
    // coordinate.
    AABB box;
    box.max = {std::max(segment.start.x, segment.end.x), std::max(segment.start.y, segment.end.y),
               std::max(segment.start.z, segment.end.z)};
    box.min = {std::min(segment.start.x, segment.end.x), std::min(segment.start.y, segment.end.y),
               std::min(segment.start.z, segment.end.z)};
    Vec3 taken = segment.end;
    // Starting at the full length makes the unobstructed end the answer when nothing is hit; with
    // an offset of 6 a crossing must beat 36.
    float bestD2 = DistanceSquared(segment.end, segment.start);
    NearestCrossing(ground, segment, box, taken, bestD2);
    NearestCrossing(walls, segment, box, taken, bestD2);
    // The step applies without a hit too: an offset of 6 leaves the camera 5 behind the aim point.
    SetMatrixColumn(camera, 3, Vec3Add(taken, GetMatrixColumn(camera, 2)));
    return camera;
}

bool CameraInsideBody(const Matrix4& camera, const Vec3& feet)
{
    const Vec3 middle = Vec3Add(feet, {0.0f, kBodyViewCentreHeight, 0.0f});
    return DistanceSquared(GetMatrixColumn(camera, 3), middle) < kBodyViewRadius * kBodyViewRadius;
}
