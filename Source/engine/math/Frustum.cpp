/*
 * Turns a matrix and a handful of lens parameters into eight corners and six inward-facing planes,
 * then tests spheres against those planes. Build keeps the matrix pointer, derives the rectangle
 * sizes once and hands over to Update, which reads the matrix afresh, lays out the near and far
 * rectangles and takes three corners per plane to PlaneFromPoints. SphereInFrustum reads only the
 * stored planes, so Update has to run between a move of the matrix and the next test.
 */
#include "engine/math/Frustum.h"

#include <cmath>

CFrustum::CFrustum()
    : transform(nullptr), corners(), planeNormals(), planeDistances(), fov(0.0f), aspect(0.0f),
      nearDistance(0.0f), farDistance(0.0f), nearHeight(0.0f), nearWidth(0.0f), farHeight(0.0f),
      farWidth(0.0f)
{
}

CFrustum::~CFrustum() = default;

void CFrustum::Build(Matrix4* transform_, float aspect_, float near_, float far_, float fov_)
{
    transform = transform_;
    aspect = aspect_;
    nearDistance = near_;
    farDistance = far_;
    fov = fov_;
    // Height of the view one unit ahead; the sizes grow linearly from it. With fov 0.6108652, t is
    // about 0.6306, so near 0.1 gives a height of 0.063 and, at aspect 1.3333334, a width of
    // 0.084.
    float t = 2.0f * std::tan(fov / 2.0f);
    nearHeight = nearDistance * t;
    nearWidth = nearHeight * aspect;
    farHeight = farDistance * t;
    farWidth = aspect * farHeight;
    Update();
}

void CFrustum::Update()
{
    if (!transform)
        return;
    const Matrix4& m = *transform;
    Vec3 X = GetMatrixColumn(m, 0), Y = GetMatrixColumn(m, 1), Z = GetMatrixColumn(m, 2), P = GetMatrixColumn(m, 3);

    // One rectangle at a distance along Z: bottom-left, top-left, top-right, bottom-right, with X
    // pointing to the left of the view.
    auto rectangle = [&](float distance, float height, float width, Vec3* out) {
        Vec3 centre = Vec3Add(P, Vec3Scale(Z, distance));
        Vec3 up = Vec3Scale(Y, height / 2.0f), left = Vec3Scale(X, width / 2.0f);
        out[0] = Vec3Add(Vec3Subtract(centre, up), left);
        out[1] = Vec3Add(Vec3Add(centre, up), left);
        out[2] = Vec3Subtract(Vec3Add(centre, up), left);
        out[3] = Vec3Subtract(Vec3Subtract(centre, up), left);
    };
    rectangle(nearDistance, nearHeight, nearWidth, corners);
    rectangle(farDistance, farHeight, farWidth, corners + 4);

    // With these corner orders every normal points into the volume.
    static const int planeCorners[6][3] = {
        {1, 2, 3}, // near
        {4, 7, 6}, // far
        {5, 1, 0}, // left (towards +X)
        {2, 6, 7}, // right (towards -X)
        {1, 5, 6}, // top
        {4, 0, 3}, // bottom
    };
    for (int i = 0; i < 6; ++i)
        PlaneFromPoints(corners[planeCorners[i][0]], corners[planeCorners[i][1]], corners[planeCorners[i][2]],
                        planeNormals[i], planeDistances[i]);
}

bool SphereInFrustum(const CFrustum& frustum, const BoundingSphere& sphere, const Matrix4& M, float& depth)
{
    Vec3 p{sphere.centre.x + M[12], sphere.centre.y + M[13], sphere.centre.z + M[14]};
    for (int i = 0; i < 6; ++i)
    {
        float d = Vec3Dot(frustum.planeNormals[i], p) - frustum.planeDistances[i];
        // Plane 0 is the near plane and depth is stored before the rejection below, so
        // planeCorners must keep the near plane first.
        if (i == 0)
            depth = d;
        if (d < -sphere.radius)
            return false;
    }
    return true;
}

void PlaneFromPoints(const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3& normal, float& distance)
{
    // The order of the points decides which way the normal faces; swapping p1 and p2 flips it and
    // would turn a plane of the volume outwards.
    normal = Vec3Normalized(Vec3Cross(Vec3Subtract(p0, p1), Vec3Subtract(p0, p2)));
    distance = Vec3Dot(normal, p0);
}
