// The movement step every walking or falling object takes: speed limit, friction, gravity,
// landing, and the floor's own motion.
#include "unit/gameplay/WorldFixture.h"

#include "gameplay/world/BaseObject.h"

#include <cmath>

using worldtest::WorldTest;

class Movement : public WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        worldtest::AddFloor(level->groundTriangles, 100.0f);
        Build();
    }
    // An object standing on the floor, facing -z.
    static void Stand(CBaseObject& o)
    {
        o.frame.position = {0, 0, 0};
        o.airborne = false;
    }
};

TEST_F(Movement, HorizontalSpeedIsLimitedOnTheGroundAndLessWhenMovingBackwards)
{
    struct Case
    {
        Vec3 velocity;
        float speedFactor, speedFactor2;
        float expected; // horizontal speed of the move, before friction
    } cases[] = {
        {{0, 0, -10}, 1.0f, 1.0f, 5.0f},   // forwards: the full limit
        {{0, 0, 10}, 1.0f, 1.0f, 3.75f},   // backwards: three quarters
        {{10, 0, 0}, 1.0f, 1.0f, 5.0f},    // sideways counts as forwards
        {{0, 0, -10}, 0.5f, 1.0f, 2.5f},   // sand
        {{0, 0, -10}, 0.5f, 0.5f, 1.25f},  // sand and a stasis mine
        {{0, 0, -3}, 1.0f, 1.0f, 3.0f},    // below the limit: unchanged
    };
    for (const Case& c : cases)
    {
        CBaseObject o;
        Stand(o);
        o.velocity = c.velocity;
        o.speedFactor = c.speedFactor;
        o.speedFactor2 = c.speedFactor2;
        o.Move(false);
        const Vec3 v = o.GetLastVelocity();
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), c.expected, 1e-4f) << c.velocity.x << "," << c.velocity.z;
        EXPECT_NEAR(o.currentSpeed, c.expected, 1e-4f);
    }
}

TEST_F(Movement, AnAirborneObjectIsNeverLimitedFallsAndLosesItsVerticalSpeedOnLanding)
{
    CBaseObject o;
    o.frame.position = {0, 0.5f, 0};
    o.airborne = true;
    o.velocity = {0, 0, -20};
    o.Move(false);
    EXPECT_FLOAT_EQ(o.GetLastVelocity().z, -20.0f);
    EXPECT_NEAR(o.velocity.y, -9.8f * 0.01f, 1e-5f); // gravity for one step
    EXPECT_TRUE(o.airborne);

    // A jump: up, then down until the floor takes it.
    CBaseObject j;
    Stand(j);
    j.airborne = true;
    j.velocity = {0, 5, 0};
    j.frame.position = {0, 0.001f, 0};
    int steps = 0;
    while (j.airborne && steps < 500)
    {
        j.Move(false);
        ++steps;
    }
    EXPECT_LT(steps, 500);
    EXPECT_GT(steps, 50); // about a second in the air
    EXPECT_FLOAT_EQ(j.frame.position.y, 0.0f);
    EXPECT_FLOAT_EQ(j.velocity.y, 0.0f);
}

TEST_F(Movement, FrictionStopsAStandingObjectAndIceLetsItSlide)
{
    struct Case
    {
        float dt;
        bool ice;
        float keptPart; // of the speed after one step
    } cases[] = {
        {0.01f, false, 1.0f - 0.27f},
        {0.01f, true, 1.0f - 0.003f},
        {1.0f / 15.0f, false, 0.0f}, // the factor is capped at 1: the object stops at once
        {1.0f / 15.0f, true, 1.0f - 0.02f},
    };
    for (const Case& c : cases)
    {
        SetDt(c.dt);
        CBaseObject o;
        Stand(o);
        o.onIce = c.ice;
        o.velocity = {2, 0, 0};
        o.Move(false);
        EXPECT_NEAR(o.velocity.x, 2.0f * c.keptPart, 1e-4f) << c.dt << (c.ice ? " ice" : "");
    }

    SetDt(0.01f);
    CBaseObject still;
    Stand(still);
    still.velocity = {0.005f, 0, 0}; // below the rest speed
    for (int i = 0; i < 10; ++i)
    {
        still.Move(false);
        EXPECT_EQ(still.velocity.x, 0.0f);
        EXPECT_EQ(still.velocity.y, 0.0f);
        EXPECT_EQ(still.velocity.z, 0.0f);
    }
}

TEST_F(Movement, AConveyorCarriesAnObjectThatHasNoVelocityOfItsOwn)
{
    SetDt(0.1f);
    CBaseObject o;
    Stand(o);
    o.SetFloorVelocity(6, 0, 0);
    o.Move(false);
    EXPECT_NEAR(o.frame.position.x, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(o.frame.position.y, 0.0f);
    CBaseObject direct;
    Stand(direct);
    direct.SetFloorVelocity(0, 0, -1);
    direct.Move(true);
    EXPECT_NEAR(direct.frame.position.z, -0.1f, 1e-5f);
}

TEST_F(Movement, EnemiesTakeOffWhenTheGroundIsGoneOthersOnlyByJumping)
{
    SetDt(0.01f);
    for (ObjectKind k : {ObjectKind::Enemy, ObjectKind::Player})
    {
        CBaseObject o;
        o.kind = k;
        o.frame.position = {500, 0, 0}; // beyond the floor
        o.airborne = false;
        o.Move(false);
        EXPECT_EQ(o.airborne, k == ObjectKind::Enemy);
        EXPECT_NEAR(o.velocity.y, -0.098f, 1e-5f);
    }
}

TEST_F(Movement, BoundsFollowThePositionAndTheModelSphereAndStayWithoutAModel)
{
    CBaseObject o;
    o.frame.position = {1, 2, 3};
    o.collisionData.bounds = {{9, 9, 9}, {8, 8, 8}};
    o.UpdateBounds();
    EXPECT_FLOAT_EQ(o.collisionData.bounds.max.x, 9.0f);
    EXPECT_FLOAT_EQ(o.collisionData.bounds.min.z, 8.0f);
    CModel model;
    model.sphere = {0.5f, {0, 1, 0}};
    o.model = &model;
    o.frame.forward = {1, 0, 0}; // the centre is not turned with the frame
    o.UpdateBounds();
    EXPECT_FLOAT_EQ(o.collisionData.bounds.max.x, 1.5f);
    EXPECT_FLOAT_EQ(o.collisionData.bounds.max.y, 3.5f);
    EXPECT_FLOAT_EQ(o.collisionData.bounds.min.y, 2.5f);
    EXPECT_FLOAT_EQ(o.collisionData.bounds.min.z, 2.5f);
    o.model = nullptr;
}
