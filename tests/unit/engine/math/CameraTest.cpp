/*
 * Checks the camera's defaults, its view matrix, and the mouse, pad and step functions that turn a
 * look matrix in place. Input comes from two shared places: the DirectInput singleton's mouse
 * state and the scripted pad, both set before a look function is called. Each look test starts
 * from a known matrix, applies the turn, and reads yaw and pitch back from the forward column. The
 * expected angles are counts times a fixed scale, so they hold only while the configuration
 * singleton has the values the test assumes; the base teardown destroys it for that reason.
 */
#include "engine/math/Camera.h"
#include "engine/app/GameConfig.h"
#include "engine/input/KVR_DirectInput.h"
#include "unit/engine/math/MathTestUtil.h"
#include "unit/engine/input/PadScript.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class CameraTest : public PadScriptTest
{
protected:
    void SetUp() override
    {
        PadScriptTest::SetUp();
        // The mouse state sits in a singleton that no teardown here destroys, so counts left by
        // another test would turn the first look matrix.
        Mouse(0, 0);
    }

    void TearDown() override
    {
        Mouse(0, 0);
        PadScriptTest::TearDown();
    }

    static void Mouse(int dx, int dy)
    {
        CKVR_DirectInput::GetInstance()->mouseState.lX = dx;
        CKVR_DirectInput::GetInstance()->mouseState.lY = dy;
    }

    // Yaw to the right of the view and pitch upwards of a look matrix that started at the identity.
    static float YawRight(const Matrix4& m) { return std::atan2(-m[8], m[10]); }
    // Elements 8 to 10 are the forward column. Its y is the sine of the pitch only while the
    // column has unit length. The yaw above negates x because +x is the left of the view.
    static float PitchUp(const Matrix4& m) { return std::asin(m[9]); }

    // Unit length and zero dot products of the three axes make the rotation rigid. The ASSERT
    // leaves only this helper when it fails; the calling test runs on.
    static void ExpectRigidWithoutRoll(const Matrix4& m)
    {
        ASSERT_TRUE(MatrixFinite(m));
        Vec3 s = GetMatrixColumn(m, 0), u = GetMatrixColumn(m, 1), f = GetMatrixColumn(m, 2);
        EXPECT_NEAR(Vec3Length(s), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3Length(u), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3Length(f), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3Dot(s, u), 0.0f, 1e-5f);
        EXPECT_NEAR(Vec3Dot(s, f), 0.0f, 1e-5f);
        EXPECT_NEAR(Vec3Dot(u, f), 0.0f, 1e-5f);
        EXPECT_NEAR(s.y, 0.0f, 1e-5f); // level side: no roll
    }

    // gtest builds a new fixture object for each test, so the pointer is fetched again after the
    // previous teardown destroyed the singleton.
    CGameConfig* config = CGameConfig::GetInstance();
};

TEST_F(CameraTest, NewCameraSeesAlongPlusZ)
{
    CCamera camera;
    EXPECT_TRUE(MatrixNear(camera.transform, IdentityMatrix(), 0.0f));
    // The frustum holds the address of the camera's own matrix, which is how the Update below
    // picks up the half turn.
    EXPECT_EQ(camera.frustum.transform, &camera.transform);
    EXPECT_EQ(camera.frustum.aspect, 1.3333334f);
    EXPECT_EQ(camera.frustum.nearDistance, 0.1f);
    EXPECT_EQ(camera.frustum.farDistance, 1000.0f);
    EXPECT_EQ(camera.frustum.fov, 0.6108652f);
    float depth = 0;
    EXPECT_TRUE(SphereInFrustum(camera.frustum, {1, {0, 0, 5}}, IdentityMatrix(), depth));
    // Depth counts from the near plane: 5 - 0.1 = 4.9.
    EXPECT_NEAR(depth, 4.9f, 1e-6f);
    EXPECT_FALSE(SphereInFrustum(camera.frustum, {1, {0, 0, -5}}, IdentityMatrix(), depth));

    // The frustum follows the camera's own matrix after an update.
    camera.transform = RotationYMatrix(3.14159265f);
    camera.frustum.Update();
    EXPECT_TRUE(SphereInFrustum(camera.frustum, {1, {0, 0, -5}}, IdentityMatrix(), depth));
}

TEST_F(CameraTest, ViewMatrixInvertsTheRigidCameraMatrix)
{
    Matrix4 m = MatrixFromAxisAngle(0.8f, 1, 2, -0.5f);
    m[12] = 3;
    m[13] = -4;
    m[14] = 12;
    Matrix4 v;
    CCamera::GetViewMatrix(m, v);
    // The view matrix undoes the camera matrix, so the camera's position (3, -4, 12) has to land
    // on the origin.
    EXPECT_TRUE(MatrixNear(MultiplyMatrix(v, m), IdentityMatrix(), 1e-5f));
    EXPECT_TRUE(Vec3Near(TransformPoint(v, {3, -4, 12}), {0, 0, 0}, 1e-5f));
    EXPECT_EQ(v[3], 0.0f);
    EXPECT_EQ(v[15], 1.0f);
    Matrix4 aliased = m;
    // Input and output are one object here. An exact match with v means no element is overwritten
    // while it is still needed.
    CCamera::GetViewMatrix(aliased, aliased);
    EXPECT_TRUE(MatrixNear(aliased, v, 0.0f));
}

TEST_F(CameraTest, MouseTurnsRightAndTiltsDown)
{
    // With the defaults one mouse count turns by 0.0025 rad.
    Matrix4 m = IdentityMatrix();
    Mouse(10, 0);
    CCamera::MouseLook(m);
    EXPECT_NEAR(YawRight(m), 0.025f, 1e-6f);
    EXPECT_NEAR(PitchUp(m), 0.0f, 1e-6f);
    ExpectRigidWithoutRoll(m);

    m = IdentityMatrix();
    Mouse(0, 10); // towards the user
    CCamera::MouseLook(m);
    EXPECT_NEAR(PitchUp(m), -0.025f, 1e-6f);
    EXPECT_NEAR(YawRight(m), 0.0f, 1e-6f);
    ExpectRigidWithoutRoll(m);

    // Inverting flips the sign on each axis: 10 counts to the right and 10 towards the user now
    // give a yaw of -0.025 and a pitch of +0.025.
    config->invertX = config->invertY = true;
    m = IdentityMatrix();
    Mouse(10, 10);
    CCamera::MouseLook(m);
    EXPECT_NEAR(YawRight(m), -0.025f, 1e-5f);
    EXPECT_NEAR(PitchUp(m), 0.025f, 1e-5f);

    config->mouseLookX = config->mouseLookY = 0; // look speed 0
    m = IdentityMatrix();
    CCamera::MouseLook(m);
    EXPECT_TRUE(MatrixNear(m, IdentityMatrix(), 1e-7f));
}

TEST_F(CameraTest, LookingWithoutMovementRemovesRoll)
{
    // The right operand acts first, so the roll of 0.4 is about the view axis. It tilts side and
    // up but leaves forward where the yaw of 0.7 puts it.
    Matrix4 rolled = MultiplyMatrix(RotationYMatrix(0.7f), MatrixFromAxisAngle(0.4f, 0, 0, 1));
    rolled[12] = 5;
    rolled[14] = -2;
    Vec3 forward = GetMatrixColumn(rolled, 2);
    // The fixture left the mouse at (0, 0), so there is no turn and only the rebuilding of side
    // and up shows.
    CCamera::MouseLook(rolled);
    ExpectRigidWithoutRoll(rolled);
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(rolled, 2), forward, 1e-6f)); // the view direction stays
    EXPECT_GT(rolled[5], 0.0f);                                      // up is up
    EXPECT_EQ(rolled[12], 5.0f);
    EXPECT_EQ(rolled[14], -2.0f);

    // No controller: the pad look turns nothing and only re-orthonormalises.
    connected = false;
    // Well past the dead zone, but the scripted source returns false while disconnected and never
    // hands this value out.
    pad.sThumbRX = 30000;
    Matrix4 again = MultiplyMatrix(RotationYMatrix(0.7f), MatrixFromAxisAngle(0.4f, 0, 0, 1));
    CCamera::GamepadLook(again, 1.0f);
    ExpectRigidWithoutRoll(again);
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(again, 2), forward, 1e-6f));
}

TEST_F(CameraTest, PadLookHasAStrictDeadZone)
{
    struct Case
    {
        int16_t rx, ry;
        float factor;
        bool invert;
        float yawRight, pitchUp; // before the 0.0175 * 0.5 * 0.005 scale
    } cases[] = {
        {8269, -8269, 1, false, 0, 0},
        {8270, 0, 1, false, 8270, 0},
        {-8270, 0, 1, false, -8270, 0},
        {0, 8270, 1, false, 0, 8270},
        {0, -20000, 0.5f, false, 0, -10000},
        {12000, 9000, 2, false, 24000, 18000},
        {12000, 9000, 2, true, -24000, -18000},
        {30000, 30000, 0, false, 0, 0},
    };
    const float scale = 0.0175f * 0.5f * 0.005f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rx << ", " << c.ry << " factor " << c.factor);
        // Set in every round because the singleton keeps the flags from the case before.
        config->invertX = config->invertY = c.invert;
        pad.sThumbRX = c.rx;
        pad.sThumbRY = c.ry;
        Matrix4 m = IdentityMatrix();
        CCamera::GamepadLook(m, c.factor);
        EXPECT_NEAR(YawRight(m), c.yawRight * scale, 1e-5f);
        // The pitch runs after the yaw about the turned x axis; from the identity it stays pure.
        EXPECT_NEAR(PitchUp(m), c.pitchUp * scale, 1e-5f);
        ExpectRigidWithoutRoll(m);
    }
}

TEST_F(CameraTest, AVerticalViewStaysFinite)
{
    // Looking straight up: WorldUp x forward is zero, the side from before the step is kept.
    Matrix4 up = IdentityMatrix();
    up[4] = 0, up[5] = 0, up[6] = -1; // column 1
    up[8] = 0, up[9] = 1, up[10] = 0; // column 2
    Matrix4 before = up;
    CCamera::LookStep(up, 0, 0);
    ASSERT_TRUE(MatrixFinite(up));
    EXPECT_TRUE(MatrixNear(up, before, 1e-6f));

    // Turning from there keeps a usable rigid matrix, and looking down again works.
    for (int i = 0; i < 5; ++i)
    {
        CCamera::LookStep(up, 40, 0);
        ASSERT_TRUE(MatrixFinite(up));
        EXPECT_NEAR(Vec3Length(GetMatrixColumn(up, 0)), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3Length(GetMatrixColumn(up, 1)), 1.0f, 1e-5f);
    }
    // Once the tilt takes forward off the vertical, WorldUp gives a level side again, so the full
    // check applies. Element 9 is forward's y, which is 1 when looking straight up.
    CCamera::LookStep(up, 0, 100);
    ExpectRigidWithoutRoll(up);
    EXPECT_LT(up[9], 1.0f);
}
} // namespace
