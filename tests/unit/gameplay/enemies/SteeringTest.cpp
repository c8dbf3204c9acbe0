// The steering forces and the centroid on enemies placed by hand.
#include "unit/gameplay/enemies/EnemyWorld.h"

#include <cmath>
#include <vector>

namespace
{
using Steering = EnemyWorld;
} // namespace

TEST_F(Steering, SeparationPushesOverlappingEnemiesApartAndOnlyThose)
{
    // Half radii 0.5 + 0.5: enemies strictly closer than 1 push each other.
    struct Case
    {
        float gap;
        bool pushes;
    } cases[] = {{0.5f, true}, {0.999f, true}, {1.0f, false}, {1.5f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gap);
        objects->liveEnemies.clear();
        CZombie* self = Place({0.0f, 0.0f, 0.0f});
        Place({c.gap, 0.0f, 0.0f});
        const Vec3 push = Separation(*CAIManager::GetInstance(), self);
        if (c.pushes)
        {
            EXPECT_LT(push.x, 0.0f); // away from the other, along the line between them
            EXPECT_NEAR(push.x, -1.0f / std::pow(c.gap, 4.0f), 1e-2f * std::fabs(push.x));
        }
        else
            EXPECT_EQ(push.x, 0.0f);
        EXPECT_EQ(push.y, 0.0f);
        EXPECT_EQ(push.z, 0.0f);
        delete objects->liveEnemies[0];
        delete objects->liveEnemies[1];
        objects->liveEnemies.clear();
    }
}

TEST_F(Steering, CoincidentEnemiesPartHorizontallyWithAFinitePush)
{
    CZombie* a = Place({3.0f, 0.0f, 3.0f});
    CZombie* b = Place({3.0f, 0.0f, 3.0f});
    const Vec3 pa = Separation(*CAIManager::GetInstance(), a);
    const Vec3 pb = Separation(*CAIManager::GetInstance(), b);
    for (const Vec3& p : {pa, pb})
    {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
        EXPECT_GT(p.x * p.x + p.z * p.z, 0.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
    // Nearly coincident enemies get the push of the clamped distance, not an unbounded one.
    CZombie* c = Place({10.0f, 0.0f, 10.0f});
    Place({10.0f + 1e-6f, 0.0f, 10.0f});
    const Vec3 pc = Separation(*CAIManager::GetInstance(), c);
    EXPECT_TRUE(std::isfinite(pc.x));
    EXPECT_NEAR(std::fabs(pc.x), 1.0f / (0.0001f * 0.0001f), 1e4f);
}

TEST_F(Steering, SeparationSkipsTheDead)
{
    CZombie* self = Place({0.0f, 0.0f, 0.0f});
    CZombie* other = Place({0.5f, 0.0f, 0.0f});
    other->dead = true;
    const Vec3 push = Separation(*CAIManager::GetInstance(), self);
    EXPECT_EQ(push.x, 0.0f);
}

TEST_F(Steering, ArrivalSlowsToNothingAtThePlayersSurfaceAndBacksOffInside)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    // The player's sphere has radius 1: full speed (2) from 3 units on, 0 at 1, backing inside.
    struct Case
    {
        float distance, speed;
    } cases[] = {{10.0f, 2.0f}, {3.0f, 2.0f}, {2.0f, 1.0f}, {1.0f, 0.0f}, {0.5f, -0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        CZombie z;
        z.model = body;
        z.maxSpeed = 2.0f;
        z.frame.position = {0.0f, 0.0f, c.distance};
        z.currentSpeed = 0.0f;
        const Vec3 f = ArriveForce(&z, player);
        // Toward the player is -z; the desired speed is the force when standing still.
        EXPECT_NEAR(-f.z, c.speed, 1e-5f);
        EXPECT_NEAR(f.x, 0.0f, 1e-6f);
    }
}

TEST_F(Steering, TheCentroidIsTheMeanOfTheLivingAndZeroWithoutThem)
{
    CAIManager* ai = CAIManager::GetInstance();
    ai->UpdateCentroid();
    EXPECT_EQ(ai->centroid.x, 0.0f);
    EXPECT_EQ(ai->centroid.y, 0.0f);
    EXPECT_EQ(ai->centroid.z, 0.0f);
    Place({2.0f, 0.0f, 0.0f});
    Place({4.0f, 0.0f, 6.0f});
    Place({100.0f, 0.0f, 100.0f})->dead = true;
    ai->UpdateCentroid();
    EXPECT_FLOAT_EQ(ai->centroid.x, 3.0f);
    EXPECT_FLOAT_EQ(ai->centroid.z, 3.0f);
}

TEST_F(Steering, FleeingRunsStraightAwayFromThePlayerAtTheSpeedLimit)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CZombie z;
    z.maxSpeed = 3.0f;
    z.speedFactor = 0.5f;
    z.frame.position = {0.0f, 0.0f, 4.0f};
    const Vec3 f = FleeForce(&z);
    EXPECT_NEAR(f.z, 1.5f, 1e-6f);
    EXPECT_NEAR(f.x, 0.0f, 1e-6f);
    // Straight above the player the flight keeps a defined direction.
    z.frame.position = {0.0f, 5.0f, 0.0f};
    const Vec3 g = FleeForce(&z);
    EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.z));
}
