/*
 * Checks the vector, matrix, frame and triangle helpers together with the conventions they share:
 * sixteen floats stored column by column, the translation in elements 12 to 14, the right operand
 * of a product acting first, and right-handed rotations. Results are compared with values worked
 * out by hand or with products of simple matrices; a tolerance of 0 marks those that must be
 * exact. Products are also written into their own operands to show that aliasing is allowed. Zero
 * axes, zero vectors and targets straight overhead must still give finite, defined results.
 */
#include "engine/math/Math3D.h"
#include "unit/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const float kHalfPi = 1.5707964f;

struct RotationCase
{
    const char* name;
    Matrix4 rotation;
    Vec3 input;
    Vec3 expected;
};

TEST(Math3D, RotationsMapAxesByTheRightHandRule)
{
    // For a quarter turn about an axis, a perpendicular input goes to axis x input: y x z = x and
    // x x y = z. Negating the axis reverses the result, as the last case shows.
    const RotationCase cases[] = {
        {"RotY z->x", RotationYMatrix(kHalfPi), {0, 0, 1}, {1, 0, 0}},
        {"RotY x->-z", RotationYMatrix(kHalfPi), {1, 0, 0}, {0, 0, -1}},
        {"RotX y->z", RotationXMatrix(kHalfPi), {0, 1, 0}, {0, 0, 1}},
        {"RotX z->-y", RotationXMatrix(kHalfPi), {0, 0, 1}, {0, -1, 0}},
        {"AxisAngle z: x->y", MatrixFromAxisAngle(kHalfPi, 0, 0, 1), {1, 0, 0}, {0, 1, 0}},
        {"AxisAngle -z: x->-y", MatrixFromAxisAngle(kHalfPi, 0, 0, -1), {1, 0, 0}, {0, -1, 0}},
    };
    for (const RotationCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Vec3Near(TransformPoint(c.rotation, c.input), c.expected));
        // With the bottom row at (0, 0, 0, 1) a rotated point keeps its weight of 1.
        EXPECT_EQ(c.rotation[3], 0.0f);
        EXPECT_EQ(c.rotation[15], 1.0f);
    }
}

TEST(Math3D, AxisAngleAgreesWithTheAxisRotations)
{
    // The angles cover each sign combination of sine and cosine, so a swapped or negated term
    // cannot pass in all of them; 0 adds the case without a turn.
    for (float angle : {-2.5f, -0.3f, 0.0f, 0.7f, kHalfPi, 3.0f})
    {
        SCOPED_TRACE(angle);
        EXPECT_TRUE(MatrixNear(MatrixFromAxisAngle(angle, 0, 1, 0), RotationYMatrix(angle)));
        EXPECT_TRUE(MatrixNear(MatrixFromAxisAngle(angle, 1, 0, 0), RotationXMatrix(angle)));
        // Any length but zero is normalised.
        EXPECT_TRUE(MatrixNear(MatrixFromAxisAngle(angle, 0, 2, 0), MatrixFromAxisAngle(angle, 0, 1, 0)));
        EXPECT_TRUE(MatrixNear(MatrixFromAxisAngle(angle, 0.3f, -4, 2), MatrixFromAxisAngle(angle, 0.15f, -2, 1)));
        // A zero axis gives the identity whatever the angle.
        EXPECT_TRUE(MatrixNear(MatrixFromAxisAngle(angle, 0, 0, 0), IdentityMatrix(), 0.0f));
    }
}

TEST(Math3D, FrameMatrixHasTheLeftSideInColumnZero)
{
    // A frame lists position, forward, up. Its left is up x forward: (0, 1, 0) x (0, 0, -1) = (-1,
    // 0, 0). The matrix columns are then left, up, forward and position.
    Frame frame{{1, 2, 3}, {0, 0, -1}, {0, 1, 0}};
    Matrix4 m = FrameToMatrix(frame);
    const float expected[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], expected[i]) << "element " << i;
    EXPECT_TRUE(Vec3Near(GetFrameLeft(frame), {-1, 0, 0}, 0.0f));
    EXPECT_TRUE(Vec3Near(GetFrameForward(frame), {0, 0, -1}, 0.0f));
    EXPECT_TRUE(Vec3Near(GetFrameUp(frame), {0, 1, 0}, 0.0f));

    // Left is not normalised: a frame with non-unit vectors shows it.
    Frame loose{{0, 0, 0}, {0, 0, 2}, {0, 3, 0}};
    // (0, 3, 0) x (0, 0, 2) = (6, 0, 0), so a frame that is not of unit length puts a scaled
    // column into its matrix.
    EXPECT_TRUE(Vec3Near(GetFrameLeft(loose), {6, 0, 0}, 0.0f));
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(FrameToMatrix(loose), 0), {6, 0, 0}, 0.0f));
}

TEST(Math3D, TranslateAndScalePostMultiply)
{
    Matrix4 m = IdentityMatrix();
    TranslateMatrix({1, 2, 3}, m);
    Matrix4 expected = IdentityMatrix();
    expected[12] = 1;
    expected[13] = 2;
    expected[14] = 3;
    EXPECT_TRUE(MatrixNear(m, expected, 0.0f));

    // The offset goes along the rotated axes.
    Matrix4 turned = RotationYMatrix(kHalfPi);
    TranslateMatrix({0, 0, 1}, turned);
    // After the quarter turn the matrix's own z axis points along world x, so an offset of 1 along
    // z ends at (1, 0, 0).
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(turned, 3), {1, 0, 0}));

    // On a general matrix both equal m * T and m * S, as glTranslatef and glScalef.
    Matrix4 a = DistinctMatrix(0.5f);
    Matrix4 t = IdentityMatrix();
    t[12] = 2;
    t[13] = -1;
    t[14] = 0.5f;
    Matrix4 translated = a;
    TranslateMatrix({2, -1, 0.5f}, translated);
    // Post-multiplying means the offset or scale acts before everything already in the matrix. The
    // product with a plain translation matrix serves as the reference.
    EXPECT_TRUE(MatrixNear(translated, MultiplyMatrix(a, t), 1e-5f));

    Matrix4 s = IdentityMatrix();
    s[0] = 2;
    s[5] = -3;
    s[10] = 0.5f;
    Matrix4 scaled = a;
    ScaleMatrix({2, -3, 0.5f}, scaled);
    EXPECT_TRUE(MatrixNear(scaled, MultiplyMatrix(a, s), 1e-5f));
}

TEST(Math3D, MultiplyAppliesTheRightOperandFirstAndToleratesAliasing)
{
    // a * b on a point: b first. Rotate then translate differs from translate then rotate.
    Matrix4 rotate = RotationYMatrix(kHalfPi);
    Matrix4 move = IdentityMatrix();
    move[12] = 5;
    // Rotated first, (0, 0, 1) becomes (1, 0, 0) and the move takes it to (6, 0, 0). Moved first
    // it is (5, 0, 1), which the turn takes to (1, 0, -5).
    EXPECT_TRUE(Vec3Near(TransformPoint(MultiplyMatrix(move, rotate), {0, 0, 1}), {6, 0, 0}));
    EXPECT_TRUE(Vec3Near(TransformPoint(MultiplyMatrix(rotate, move), {0, 0, 1}), {1, 0, -5}));

    Matrix4 a = DistinctMatrix(1.0f), b = DistinctMatrix(-2.0f);
    Matrix4 separate;
    MultiplyMatrix(a, b, separate);
    // Element formula out[4c + r] = sum a[4k + r] * b[4c + k], checked on one element by hand.
    float e9 = a[1] * b[8] + a[5] * b[9] + a[9] * b[10] + a[13] * b[11];
    EXPECT_FLOAT_EQ(separate[9], e9);

    // The output is the left operand here, then the right one, then both. Writing elements
    // straight into it would destroy values that later sums still need, so an exact match with the
    // separate result is required.
    Matrix4 intoA = a;
    MultiplyMatrix(intoA, b, intoA);
    EXPECT_TRUE(MatrixNear(intoA, separate, 0.0f));
    Matrix4 intoB = b;
    MultiplyMatrix(a, intoB, intoB);
    EXPECT_TRUE(MatrixNear(intoB, separate, 0.0f));
    Matrix4 square = a, squareSeparate;
    MultiplyMatrix(a, a, squareSeparate);
    MultiplyMatrix(square, square, square);
    EXPECT_TRUE(MatrixNear(square, squareSeparate, 0.0f));

    // MultiplyMatrixInto(a, b): b becomes b * a, a untouched.
    Matrix4 target = b;
    // The second argument is both the left operand and the output, so the operands read in the
    // opposite order to MultiplyMatrix(a, b).
    MultiplyMatrixInto(a, target);
    EXPECT_TRUE(MatrixNear(target, MultiplyMatrix(b, a), 0.0f));
    EXPECT_TRUE(MatrixNear(a, DistinctMatrix(1.0f), 0.0f));
}

TEST(Math3D, RotateFrameAboutTheVerticalKeepsAnUprightUp)
{
    Frame frame{{4, 5, 6}, {0, 0, 1}, {0, 1, 0}};
    // Only the two direction vectors turn: z goes to x, and up lies on the axis and stays. The
    // position is not rotated about the origin.
    RotateFrameAxisAngle(frame, kHalfPi, 0, 1, 0);
    EXPECT_TRUE(Vec3Near(frame.forward, {1, 0, 0}));
    EXPECT_TRUE(Vec3Near(frame.up, {0, 1, 0}));
    EXPECT_TRUE(Vec3Near(frame.position, {4, 5, 6}, 0.0f));

    // Tilting about the left axis turns both vectors; nothing is re-normalised.
    Frame loose{{0, 0, 0}, {0, 0, 2}, {0, 1, 0}};
    RotateFrameAxisAngle(loose, kHalfPi, 1, 0, 0);
    // About +x, z turns to -y and y to z. The forward length of 2 survives the turn.
    EXPECT_TRUE(Vec3Near(loose.forward, {0, -2, 0}, 1e-6f));
    EXPECT_TRUE(Vec3Near(loose.up, {0, 0, 1}));
}

TEST(Math3D, OrientTowardsFacesTheTargetWithALevelSide)
{
    Matrix4 m = RotationXMatrix(0.4f);
    m[12] = 1;
    m[13] = 2;
    m[14] = 3;
    m[3] = 0.25f; // elements outside the rotation are left as they were
    m[7] = 0.5f;
    m[11] = 0.75f;
    // The way to the target is (4, 6, 3) - (1, 2, 3) = (3, 4, 0), of length 5, so forward is (0.6,
    // 0.8, 0). WorldUp x forward gives the level side (0, 0, -1), and up becomes (-0.8, 0.6, 0).
    // The starting tilt of 0.4 leaves no trace.
    OrientTowards(m, {4, 6, 3});
    Vec3 s = GetMatrixColumn(m, 0), u = GetMatrixColumn(m, 1), f = GetMatrixColumn(m, 2);
    EXPECT_TRUE(Vec3Near(f, {0.6f, 0.8f, 0}));
    EXPECT_NEAR(s.y, 0.0f, 1e-6f);
    EXPECT_NEAR(Vec3Dot(s, f), 0.0f, 1e-6f);
    EXPECT_NEAR(Vec3Dot(u, f), 0.0f, 1e-6f);
    EXPECT_NEAR(Vec3Length(s), 1.0f, 1e-6f);
    EXPECT_NEAR(Vec3Length(u), 1.0f, 1e-6f);
    EXPECT_GT(u.y, 0.0f); // up tilted towards WorldUp
    EXPECT_TRUE(Vec3Near(Vec3Cross(u, f), s, 1e-6f)); // the frame layout: column 0 = up x forward
    EXPECT_EQ(m[3], 0.25f);
    EXPECT_EQ(m[7], 0.5f);
    EXPECT_EQ(m[11], 0.75f);
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(m, 3), {1, 2, 3}, 0.0f));
    EXPECT_EQ(m[15], 1.0f);
}

TEST(Math3D, OrientTowardsDegenerateTargetsStayFinite)
{
    // Target at the translation: nothing to face, the rotation stays.
    Matrix4 m = RotationYMatrix(0.3f);
    Matrix4 before = m;
    // The matrix has no translation, so the origin is its own position and the direction to the
    // target is zero.
    OrientTowards(m, {0, 0, 0});
    EXPECT_TRUE(MatrixNear(m, before, 0.0f));

    // Straight above: WorldUp gives no side; the result is still a rotation facing up.
    for (float targetY : {5.0f, -5.0f})
    {
        SCOPED_TRACE(targetY);
        // This start has a level side that is not a world axis. Being level, it is perpendicular
        // to a vertical forward and can serve as the side when WorldUp x forward is zero; its
        // direction shows that it was kept and not replaced by a default.
        Matrix4 up = RotationYMatrix(0.3f);
        OrientTowards(up, {0, targetY, 0});
        ASSERT_TRUE(MatrixFinite(up));
        Vec3 s = GetMatrixColumn(up, 0), u = GetMatrixColumn(up, 1), f = GetMatrixColumn(up, 2);
        EXPECT_TRUE(Vec3Near(f, {0, targetY > 0 ? 1.0f : -1.0f, 0}));
        EXPECT_NEAR(Vec3Length(s), 1.0f, 1e-6f);
        EXPECT_NEAR(Vec3Length(u), 1.0f, 1e-6f);
        EXPECT_NEAR(Vec3Dot(s, f), 0.0f, 1e-6f);
        EXPECT_TRUE(Vec3Near(s, GetMatrixColumn(RotationYMatrix(0.3f), 0), 1e-6f)); // the old side kept
    }
}

TEST(Math3D, NormalisingAZeroVectorKeepsItZero)
{
    Vec3 zero{0, 0, 0};
    Vec3& result = Vec3Normalize(zero);
    // The function returns its own argument, so a call can be used inside an expression.
    EXPECT_EQ(&result, &zero);
    EXPECT_TRUE(Vec3Near(zero, {0, 0, 0}, 0.0f));
    // This variant returns the second vector when the first has no direction.
    EXPECT_TRUE(Vec3Near(Vec3NormalizedOr({0, 0, 0}, {0, 0, 1}), {0, 0, 1}, 0.0f));

    // In float, 1e-30 squared is 1e-60, which becomes 0, so a length computed naively would make
    // the vector look like a zero one and leave it unscaled.
    const Vec3 cases[][2] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{1e-30f, 0, 0}, {1, 0, 0}},      // squares underflow in float
        {{0, -1e-40f, 0}, {0, -1, 0}},    // a denormal
        {{1e19f, 1e19f, 0}, {0.70710677f, 0.70710677f, 0}}, // squares overflow in float
    };
    for (const auto& c : cases)
    {
        Vec3 v = c[0];
        Vec3Normalize(v);
        EXPECT_TRUE(Vec3Near(v, c[1])) << c[0].x << " " << c[0].y << " " << c[0].z;
    }

    // The three points lie on one line, so the edges are parallel and their cross product is zero.
    // The old normal (9, 9, 9) must be replaced by zero, the value for which the triangle hit
    // tests report a miss.
    CTriangle flat{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {9, 9, 9}};
    flat.ComputeNormal();
    EXPECT_TRUE(Vec3Near(flat.normal, {0, 0, 0}, 0.0f));
}

TEST(Math3D, TriangleNormalFollowsTheWinding)
{
    // The normal is (v0 - v1) x (v0 - v2) = (-2, 0, 0) x (-1, 0, -2) = (0, -4, 0), scaled to (0,
    // -1, 0). Swapping the last two points turns it round.
    CTriangle t{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {}};
    t.ComputeNormal();
    EXPECT_TRUE(Vec3Near(t.normal, {0, -1, 0}));
    CTriangle reversed{{-1, 0, -1}, {0, 0, 1}, {1, 0, -1}, {}};
    reversed.ComputeNormal();
    EXPECT_TRUE(Vec3Near(reversed.normal, {0, 1, 0}));
    EXPECT_TRUE(Vec3Near(Vec3Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}, 0.0f));
}

TEST(Math3D, ElementHelpers)
{
    Matrix4 m = DistinctMatrix(3.0f);
    // The translation is replaced by the sum of the two vectors, not added to: 1 + 0.5, 2 - 2 and
    // 3 + 10. The other elements stay.
    SetTranslationSum(m, {1, 2, 3}, {0.5f, -2, 10});
    Matrix4 expected = DistinctMatrix(3.0f);
    expected[12] = 1.5f;
    expected[13] = 0;
    expected[14] = 13;
    EXPECT_TRUE(MatrixNear(m, expected, 0.0f));

    std::array<float, 9> r = ExtractRotation(m);
    // Indices 3, 7 and 11 are skipped because they hold the bottom row; what remains is the three
    // axis columns in order.
    const int from[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(r[i], m[from[i]]) << i;

    Matrix4 t = m;
    TransposeMatrix(t);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(t[4 * col + row], m[4 * row + col]);

    Matrix4 self = m;
    // Copying a matrix onto itself has to leave it intact.
    CopyMatrix(self, self);
    EXPECT_TRUE(MatrixNear(self, m, 0.0f));

    BoundingSphere sphere{2.5f, {1, 2, 3}}, copy{};
    Vec4Copy(copy, sphere);
    EXPECT_EQ(copy.radius, 2.5f);
    EXPECT_TRUE(Vec3Near(copy.centre, {1, 2, 3}, 0.0f));

    // A box around a sphere, as the world objects derive it.
    AABB box{Vec3AddScalar(sphere.centre, sphere.radius), Vec3SubtractScalar(sphere.centre, sphere.radius)};
    EXPECT_TRUE(Vec3Near(box.max, {3.5f, 4.5f, 5.5f}, 0.0f));
    EXPECT_TRUE(Vec3Near(box.min, {-1.5f, -0.5f, 0.5f}, 0.0f));
    EXPECT_TRUE(Vec3Near(Vec3ScaleInt({1, -2, 0.5f}, -3), {-3, 6, -1.5f}, 0.0f));
    EXPECT_TRUE(Vec3Near(Vec3MulComponents({1, -2, 3}, {4, 5, -6}), {4, -10, -18}, 0.0f));
    // The squared distance, without a root: 1 + 4 + 9 = 14.
    EXPECT_EQ(Vec3DistanceSquared({1, 2, 3}, {2, 4, 6}), 14.0f);
}
} // namespace
