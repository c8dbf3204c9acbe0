// The arithmetic of trap hits: blast damage by distance with its floor and bound, the knock-back
// and throw directions (also where two positions coincide), the rocket's falloff and the keys.
#include "gameplay/traps/TrapRules.h"

#include "unit/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

TEST(TrapRulesTest, BlastDamageFallsWithTheSquareOfTheDistanceAndIsBounded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int32_t big = std::numeric_limits<int32_t>::max();
    struct Case
    {
        int32_t damage;
        float d2;
        int32_t expected;
    } cases[] = {
        {100, 4.0f, 25},    // distance 2: a quarter
        {100, 1.0f, 100},   // distance 1: the file damage
        {100, 0.25f, 400},  // distance 0.5: four times
        {100, 0.01f, 400},  // closer counts as 0.5
        {100, 0.0f, 400},   // the same position: no division by zero
        {100, -1.0f, 400},  // never negative
        {100, nan, 400},    // NaN counts as the floor
        {7, 2.0f, 3},       // truncated toward zero
        {-100, 4.0f, -25},  // toward zero for negatives too
        {100, 1e9f, 0},     // far away
        {big, 0.0f, big},   // four times the largest damage stays in range
        {-big, 0.0f, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(traps::BlastDamage(c.damage, c.d2), c.expected) << c.damage << " at d2 " << c.d2;
}

TEST(TrapRulesTest, BlastKnockBackLiftsAtLeastByTheMinimumAndIsDefinedAtTheCentre)
{
    struct Case
    {
        Vec3 victim;
        Vec3 expected;
    } cases[] = {
        {{0, 3, 0}, {0, 1, 0}},        // straight above: straight up
        {{2, 0, 0}, {1, 0.5f, 0}},     // beside: the up part raised to 0.5, not normalised again
        {{0, -2, 0}, {0, 0.5f, 0}},    // below
        {{0, 0, 0}, {0, 1, 0}},        // at the blast's own position: straight up
        {{3, 4, 0}, {0.6f, 0.8f, 0}},  // already rising more than the minimum
    };
    for (const Case& c : cases)
    {
        Vec3 v = traps::BlastKnockBack({0, 0, 0}, c.victim, 0.5f);
        EXPECT_TRUE(Vec3Near(v, c.expected, 1e-5f)) << c.victim.x << ", " << c.victim.y;
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    // Moved off the origin, the direction is the same.
    EXPECT_TRUE(Vec3Near(traps::BlastKnockBack({5, 1, 5}, {5, 1, 7}, 0.5f), {0, 0.5f, 1}, 1e-5f));
}

TEST(TrapRulesTest, SpikeThrowIsStraightUpAboveTheTrapAndFortyFiveDegreesBesideIt)
{
    const float h = std::sqrt(0.5f);
    struct Case
    {
        Vec3 victim;
        Vec3 expected;
    } cases[] = {
        {{0, 2, 0}, {0, 1, 0}},
        {{2, 0, 0}, {h, h, 0}},
        {{0, 0, -0.3f}, {0, h, -h}},
        {{0, 0, 0}, {0, 1, 0}}, // on the centre: straight up, no NaN
    };
    for (const Case& c : cases)
    {
        Vec3 v = traps::SpikeThrow({0, 0, 0}, c.victim);
        EXPECT_TRUE(Vec3Near(v, c.expected, 1e-5f)) << c.victim.x << ", " << c.victim.y << ", " << c.victim.z;
        EXPECT_NEAR(Vec3Length(v), 1.0f, 1e-5f);
    }
}

TEST(TrapRulesTest, RocketFalloffRunsFromOneAtTheCentreToZeroAtTheRadiusAndAZeroRadiusReachesNothing)
{
    struct Case
    {
        float distance, radius, expected;
    } cases[] = {
        {0, 10, 1}, {5, 10, 0.5f}, {10, 10, 0}, {20, 10, 0},
        {0, 0, 0},  {1, 0, 0},     {1, -1, 0},  {0, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(traps::RocketFalloff(c.distance, c.radius), c.expected) << c.distance << " in " << c.radius;
}

TEST(TrapRulesTest, KeysByKindCoverTheFiveKindsAndNothingElse)
{
    EXPECT_STREQ(traps::KeyOfKind(traps::kExplosiveMineKeys.hitBy, 0), "nEnemy.Zombie.Hit by Explosive Mine");
    EXPECT_STREQ(traps::KeyOfKind(traps::kSpikeKeys.killed, 4), "nWeapon.Spike.Surgeons Killed");
    EXPECT_STREQ(traps::KeyOfKind(traps::kRocketKeys.hitBy, 3), "nEnemy.Skeleton.Hit by Rocket Launcher");
    EXPECT_EQ(traps::KeyOfKind(traps::kRocketKeys.killed, -1), nullptr);
    EXPECT_EQ(traps::KeyOfKind(traps::kRocketKeys.killed, 5), nullptr);
    // Each table names the kinds in kind order: zombie, ghoul, abomination, skeleton, surgeon.
    const char* kinds[] = {"Zombie", "Ghoul", "Abomination", "Skeleton", "Surgeon"};
    for (const traps::KindKeys* table : {&traps::kExplosiveMineKeys, &traps::kSpikeKeys, &traps::kRocketKeys})
        for (int k = 0; k < 5; ++k)
        {
            EXPECT_NE(std::strstr(table->hitBy[k], kinds[k]), nullptr) << table->hitBy[k];
            EXPECT_NE(std::strstr(table->killed[k], kinds[k]), nullptr) << table->killed[k];
        }
}

} // namespace
