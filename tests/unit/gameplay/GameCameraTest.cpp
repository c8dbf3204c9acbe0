// The follow camera: behind the aim point, stopped in front of the nearest wall or floor between.
#include "gameplay/GameCamera.h"
#include "gameplay/level/CollisionTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A square wall across the z axis at z, facing +z, 20 units wide.
std::vector<CTriangle> WallAtZ(float z)
{
    CTriangle a{{-10, -10, z}, {10, -10, z}, {10, 10, z}, {}};
    CTriangle b{{-10, -10, z}, {10, 10, z}, {-10, 10, z}, {}};
    a.ComputeNormal();
    b.ComputeNormal();
    return {a, b};
}

// The aim at (0, 2, 0) looking along +z: the camera hangs back toward -z.
Matrix4 Aim()
{
    Frame f{{0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}};
    return FrameToMatrix(f);
}

} // namespace

TEST(GameCamera, HangsBehindTheAimAndStopsInFrontOfTheNearestCrossing)
{
    struct Case
    {
        const char* what;
        float wallZ;   // 0 for none
        float groundZ; // a second tree's wall; 0 for none
        float offset;
        float cameraZ;
    } cases[] = {
        {"open room", 0, 0, 6.0f, -5.0f},
        {"after a death, pulled back", 0, 0, 13.5f, -12.5f},
        {"a wall between", -3.0f, 0, 6.0f, -2.0f},
        {"a wall beyond the camera", -8.0f, 0, 6.0f, -5.0f},
        {"the nearer of wall and ground", -4.0f, -2.5f, 6.0f, -1.5f},
        {"the nearer of ground and wall", -2.5f, -4.0f, 6.0f, -1.5f},
    };
    for (const Case& c : cases)
    {
        CCollisionTree walls(c.wallZ != 0 ? WallAtZ(c.wallZ) : std::vector<CTriangle>{});
        CCollisionTree ground(c.groundZ != 0 ? WallAtZ(c.groundZ) : std::vector<CTriangle>{});
        Matrix4 cam = FollowCamera(Aim(), c.offset, &walls, &ground);
        Vec3 p = GetMatrixColumn(cam, 3);
        EXPECT_NEAR(p.z, c.cameraZ, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, 2.0f, 1e-4f) << c.what;
        Vec3 forward = GetMatrixColumn(cam, 2);
        EXPECT_NEAR(forward.z, 1.0f, 1e-5f) << c.what << ": the camera looks where the aim looks";
    }
    Matrix4 noTrees = FollowCamera(Aim(), 6.0f, nullptr, nullptr);
    EXPECT_NEAR(GetMatrixColumn(noTrees, 3).z, -5.0f, 1e-4f);
}

TEST(GameCameraRule, TheCameraIsInsideTheFigureOnlyWithinItsBounds)
{
    const Vec3 feet{3.0f, 1.0f, -2.0f};
    struct Case
    {
        Vec3 eye;
        bool inside;
    } cases[] = {
        {{3.0f, 3.0f, -2.0f}, true},  // at the aim point
        {{3.0f, 3.0f, -0.8f}, true},  // just behind the head
        {{3.0f, 1.0f, -2.0f}, true},  // at the feet
        {{3.0f, 3.0f, -0.6f}, false}, // far enough behind the head
        {{3.0f, 3.8f, -2.0f}, false}, // above the head
        {{3.0f, -0.3f, -2.0f}, false}, // below the feet
        {{3.0f, 3.0f, 3.0f}, false},  // where the camera hangs in the open
    };
    for (const Case& c : cases)
    {
        Matrix4 camera = IdentityMatrix();
        SetMatrixColumn(camera, 3, c.eye);
        EXPECT_EQ(CameraInsideBody(camera, feet), c.inside) << c.eye.x << " " << c.eye.y << " " << c.eye.z;
    }
}
