/*
 * Checks the view volume: the sizes, corners and inward planes that Build derives, and the sphere
 * test that reads those planes. The fixture owns the camera matrix and gives the frustum its
 * address, so a test moves the camera by writing the matrix and then calling Update; until then
 * the sphere test works with the old planes. Besides its verdict the sphere test writes a depth
 * measured from the near plane, even for a rejected sphere. Corners and planes are compared by
 * index, so their order is fixed here too.
 */
#include "engine/math/Frustum.h"
#include "unit/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The camera's volume: identity matrix, 35 degrees, 4:3, near 0.1, far 1000.
class FrustumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        transform = IdentityMatrix();
        // The frustum keeps this address rather than a copy, so the matrix has to live as long as
        // the frustum does.
        frustum.Build(&transform, 1.3333334f, 0.1f, 1000.0f, 0.6108652f);
    }

    bool Inside(const BoundingSphere& sphere, const Matrix4& m, float& depth) const
    {
        return SphereInFrustum(frustum, sphere, m, depth);
    }

    Matrix4 transform;
    CFrustum frustum;
};

TEST_F(FrustumTest, BuildDerivesTheRectangleSizes)
{
    // The height of the view at distance 1, about 0.6306. The near height is then 0.063 and the
    // far height 630.6; the aspect makes the far width about 840.8.
    float t = 2.0f * std::tan(0.6108652f / 2.0f);
    EXPECT_FLOAT_EQ(frustum.nearHeight, 0.1f * t);
    EXPECT_FLOAT_EQ(frustum.nearWidth, 0.1f * t * 1.3333334f);
    EXPECT_FLOAT_EQ(frustum.farHeight, 1000.0f * t);
    EXPECT_FLOAT_EQ(frustum.farWidth, 1000.0f * t * 1.3333334f);
    EXPECT_EQ(frustum.transform, &transform);
    EXPECT_EQ(frustum.nearDistance, 0.1f);
    EXPECT_EQ(frustum.farDistance, 1000.0f);
}

TEST_F(FrustumTest, CornersAndPlanesComeInTheirOrders)
{
    // Column 0 (+x here) is the left of the view.
    float wn = frustum.nearWidth / 2, hn = frustum.nearHeight / 2;
    float wf = frustum.farWidth / 2, hf = frustum.farHeight / 2;
    // The near four come first, then the far four. Each group runs bottom left, top left, top
    // right, bottom right, with left at +x.
    const Vec3 expected[8] = {{wn, -hn, 0.1f}, {wn, hn, 0.1f},  {-wn, hn, 0.1f},  {-wn, -hn, 0.1f},
                              {wf, -hf, 1000}, {wf, hf, 1000}, {-wf, hf, 1000}, {-wf, -hf, 1000}};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Vec3Near(frustum.corners[i], expected[i], 1e-4f)) << "corner " << i;

    // Near, far, left (+x side), right, top, bottom, each pointing inwards.
    EXPECT_TRUE(Vec3Near(frustum.planeNormals[0], {0, 0, 1}));
    EXPECT_TRUE(Vec3Near(frustum.planeNormals[1], {0, 0, -1}));
    EXPECT_LT(frustum.planeNormals[2].x, 0.0f);
    EXPECT_GT(frustum.planeNormals[3].x, 0.0f);
    EXPECT_LT(frustum.planeNormals[4].y, 0.0f);
    EXPECT_GT(frustum.planeNormals[5].y, 0.0f);
    EXPECT_NEAR(frustum.planeDistances[0], 0.1f, 1e-7f);
    // A plane's distance is its normal dotted with a point on it, so the far plane has -1 * 1000 =
    // -1000. The axis point (0, 0, 50) then lies -50 + 1000 = 950 inside it.
    EXPECT_NEAR(frustum.planeDistances[1], -1000.0f, 1e-3f);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(Vec3Length(frustum.planeNormals[i]), 1.0f, 1e-6f) << "plane " << i;
        // A point on the axis inside the volume is on the inner side of every plane.
        EXPECT_GT(Vec3Dot(frustum.planeNormals[i], {0, 0, 50}) - frustum.planeDistances[i], 0.0f) << i;
    }
}

TEST_F(FrustumTest, IdentityCameraSeesAlongPlusZ)
{
    const Matrix4 identity = IdentityMatrix();
    float depth = 0;
    EXPECT_TRUE(Inside({1, {0, 0, 5}}, identity, depth));
    EXPECT_NEAR(depth, 4.9f, 1e-6f);
    EXPECT_FALSE(Inside({1, {0, 0, -5}}, identity, depth));
    EXPECT_NEAR(depth, -5.1f, 1e-6f);
    // The signed distance to the far plane is 1000 - 1001.5 = -1.5, further out than the radius of
    // 1. At 1000.5 it is -0.5, so part of the sphere is still inside.
    EXPECT_FALSE(Inside({1, {0, 0, 1001.5f}}, identity, depth)); // beyond the far plane
    EXPECT_TRUE(Inside({1, {0, 0, 1000.5f}}, identity, depth));  // crossing it
}

TEST_F(FrustumTest, TouchingAPlaneFromOutsideCountsAsInside)
{
    // A volume whose near plane is exactly z = 1, so the touching distance is exact.
    Matrix4 m = IdentityMatrix();
    CFrustum exact;
    // A quarter-turn field of view with near 1 and far 10.
    exact.Build(&m, 1.0f, 1.0f, 10.0f, 1.5707964f);
    float depth = 0;
    EXPECT_TRUE(SphereInFrustum(exact, {0.5f, {0, 0, 0.5f}}, m, depth)); // d = -0.5 = -radius
    EXPECT_EQ(depth, -0.5f);
    // Now d = 0.4999 - 1 = -0.5001, just below -radius, so the sphere is out.
    EXPECT_FALSE(SphereInFrustum(exact, {0.5f, {0, 0, 0.4999f}}, m, depth));
    EXPECT_TRUE(SphereInFrustum(exact, {0.5f, {0, 0, 10.5f}}, m, depth)); // far plane, touching
    EXPECT_FALSE(SphereInFrustum(exact, {0.5f, {0, 0, 10.5001f}}, m, depth));
}

TEST_F(FrustumTest, DepthIsWrittenWhicheverPlaneRejects)
{
    const Matrix4 identity = IdentityMatrix();
    // A value no case can produce, so a depth that was not written would show.
    float depth = 12345;
    EXPECT_FALSE(Inside({1, {0, 0, -20}}, identity, depth)); // rejected by the near plane
    EXPECT_NEAR(depth, -20.1f, 1e-5f);
    depth = 12345;
    // At z = 30 the volume is only about 12.6 wide to each side, so x = 500 is far out. The depth
    // is still the near plane distance, 30 - 0.1 = 29.9.
    EXPECT_FALSE(Inside({1, {500, 0, 30}}, identity, depth)); // rejected by the left plane
    EXPECT_NEAR(depth, 29.9f, 1e-5f);
    depth = 12345;
    EXPECT_FALSE(Inside({1, {0, -500, 30}}, identity, depth)); // rejected by the bottom plane
    EXPECT_NEAR(depth, 29.9f, 1e-5f);
}

TEST_F(FrustumTest, OnlyTheMatrixTranslationMovesTheSphere)
{
    const BoundingSphere sphere{1, {3, 0, 20}};
    float plainDepth = 0, rotatedDepth = 0, movedDepth = 0;
    bool plain = Inside(sphere, IdentityMatrix(), plainDepth);
    // Applied to the centre, this turn alone would take (3, 0, 20) to z of about -11, behind the
    // camera. An unchanged verdict and depth show that rotation and scale are ignored.
    Matrix4 rotated = RotationYMatrix(2.0f);
    ScaleMatrix({3, 3, 3}, rotated);
    bool turned = Inside(sphere, rotated, rotatedDepth);
    EXPECT_TRUE(plain);
    EXPECT_EQ(turned, plain);
    EXPECT_EQ(rotatedDepth, plainDepth);

    Matrix4 moved = RotationYMatrix(2.0f);
    // Only the offset is added: (3, 0, 20) + (-3, 0, 10) = (0, 0, 30), hence a depth of 29.9. With
    // -30 the centre drops to z = -10, behind the near plane.
    moved[12] = -3;
    moved[14] = 10;
    EXPECT_TRUE(Inside(sphere, moved, movedDepth));
    EXPECT_NEAR(movedDepth, 29.9f, 1e-5f);
    moved[14] = -30;
    EXPECT_FALSE(Inside(sphere, moved, movedDepth));
}

TEST_F(FrustumTest, PlanesAreStaleUntilUpdate)
{
    const Matrix4 identity = IdentityMatrix();
    const BoundingSphere sphere{1, {0, 0, 5}};
    transform[14] = -10; // the camera steps back
    float depth = 0;
    Inside(sphere, identity, depth);
    EXPECT_NEAR(depth, 4.9f, 1e-5f);
    // The near plane moves to z = -10 + 0.1 = -9.9, so the depth grows to 5 + 9.9 = 14.9.
    frustum.Update();
    Inside(sphere, identity, depth);
    EXPECT_NEAR(depth, 14.9f, 1e-5f);

    // Turned round to look along -z, the sphere is behind.
    transform = RotationYMatrix(3.14159265f);
    // Assigning the rotation also replaced the step back, so the camera is at the origin again.
    frustum.Update();
    EXPECT_FALSE(Inside(sphere, identity, depth));
    EXPECT_TRUE(Inside({1, {0, 0, -5}}, identity, depth));
    EXPECT_NEAR(depth, 4.9f, 1e-5f);
}

TEST(Frustum, PlaneFromPointsUsesTheGivenWinding)
{
    Vec3 normal;
    float distance;
    PlaneFromPoints({0, 2, 0}, {1, 2, 0}, {0, 2, 1}, normal, distance);
    // (p0 - p1) x (p0 - p2) = (-1, 0, 0) x (0, 0, -1) = (0, -1, 0)
    EXPECT_TRUE(Vec3Near(normal, {0, -1, 0}));
    // The distance is the normal dotted with p0: (0, -1, 0) . (0, 2, 0) = -2. Swapping the last
    // two points negates normal and distance together: the same plane with its inner side
    // reversed.
    EXPECT_FLOAT_EQ(distance, -2.0f);
    PlaneFromPoints({0, 2, 0}, {0, 2, 1}, {1, 2, 0}, normal, distance);
    EXPECT_TRUE(Vec3Near(normal, {0, 1, 0}));
    EXPECT_FLOAT_EQ(distance, 2.0f);
}
} // namespace
