// The spike trap: a hit on a grounded enemy and its throw, the rearm time, airborne enemies, the
// charges, and kills counted once.
#include "gameplay/traps/SpikeTrap.h"
#include "unit/engine/math/MathTestUtil.h"
#include "unit/gameplay/traps/TrapFixture.h"

#include <cmath>

namespace
{
using namespace traptest;

class SpikeTrapTest : public TrapWorld
{
  protected:
    void SetUp() override
    {
        TrapWorld::SetUp();
        CSpikeTrap::classData.damage = 35;
        CSpikeTrap::classData.rearmTime = 1.0f;
        CSpikeTrap::classData.lifetime = 60.0f;
    }

    CSpikeTrap* Spikes(int charges = 3)
    {
        CSpikeTrap* t = AddTrap<CSpikeTrap>(0.5f, {0, 0, 0}, At({0, 0, 0}));
        t->charges = charges;
        t->rearmTimer = CSpikeTrap::classData.rearmTime; // armed, as a new trap is
        return t;
    }

    // The trap's update for a number of seconds, kept in place (there is no ground here).
    static int Wait(CSpikeTrap* t, float seconds)
    {
        int result = 0;
        for (float s = 0; s < seconds && result == 0; s += kDt)
        {
            result = t->Update();
            t->frame.position = {0, 0, 0};
        }
        return result;
    }
};

TEST_F(SpikeTrapTest, AnEnemySteppingOnItIsHurtAndThrownAndTheNextMustWaitForTheRearm)
{
    CSpikeTrap* trap = Spikes();
    const float h = std::sqrt(0.5f) * 7.0f;
    struct Case
    {
        Vec3 at;
        bool airborne;
        bool hit;
        Vec3 velocity;
    } cases[] = {
        {{0, 0.8f, 0}, false, true, {0, 7, 0}}, // straight above the centre: straight up
        {{0.6f, 0, 0}, false, false, {0, 0, 0}}, // within the rearm time: not hit
    };
    for (const Case& c : cases)
    {
        TestEnemy* e = AddEnemy(c.at);
        e->airborne = c.airborne;
        e->velocity = {1, 0, 0};
        trap->OnContact(e);
        EXPECT_EQ(e->health, c.hit ? 1000 - 35 : 1000);
        if (c.hit)
        {
            EXPECT_TRUE(Vec3Near(e->velocity, c.velocity, 1e-5f));
        }
    }
    EXPECT_EQ(trap->charges, 2);

    ASSERT_EQ(Wait(trap, 1.05f), 0);
    TestEnemy* beside = AddEnemy({0.6f, 0, 0}, 1000, EnemyKind::Skeleton);
    trap->OnContact(beside);
    EXPECT_EQ(beside->health, 965);
    EXPECT_TRUE(Vec3Near(beside->velocity, {h, h, 0}, 1e-4f)); // 45 degrees
    EXPECT_TRUE(beside->airborne);

    // An airborne enemy (the thrown one, or one jumping) is not hit even when the trap is armed.
    ASSERT_EQ(Wait(trap, 1.05f), 0);
    trap->OnContact(beside);
    EXPECT_EQ(beside->health, 965);

    EXPECT_FLOAT_EQ(Stat("nWeapon.Spike.Total Damage Done"), 70.0f);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Zombie.Hit by Spikes"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Skeleton.Hit by Spikes"), 1.0f);
}

TEST_F(SpikeTrapTest, ATrapIsRemovedInTheUpdateAfterItsLastChargeEvenBeforeItsLifetime)
{
    CSpikeTrap* trap = Spikes(3);
    for (int hit = 0; hit < 3; ++hit)
    {
        TestEnemy* e = AddEnemy({0, 0, 0});
        trap->OnContact(e);
        EXPECT_EQ(e->health, 965) << hit;
        EXPECT_EQ(Wait(trap, hit < 2 ? 1.05f : kDt), hit < 2 ? 0 : -1) << hit;
    }
}

TEST_F(SpikeTrapTest, AKillIsCountedOnceWhenTheHitTakesTheHealthToZero)
{
    CSpikeTrap* trap = Spikes(5);
    TestEnemy* e = AddEnemy({0, 0, 0}, 20, EnemyKind::Surgeon);
    trap->OnContact(e);
    EXPECT_LE(e->health, 0);
    ASSERT_EQ(Wait(trap, 1.05f), 0);
    e->airborne = false;
    trap->OnContact(e); // a corpse still in the list is hit, not killed again
    EXPECT_FLOAT_EQ(Stat("nEnemy.Surgeon.Hit by Spikes"), 2.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.Spike.Surgeons Killed"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.Spike.Total Enemies Killed"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.Spike.Most Enemies Killed At Once"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nPlayer.Most Enemies Killed at Once"), 1.0f);
}

TEST_F(SpikeTrapTest, ATrapWhoseLifetimeHasPassedIsRemoved)
{
    CSpikeTrap::classData.lifetime = 0.5f;
    CSpikeTrap* trap = Spikes(3);
    EXPECT_EQ(Wait(trap, 0.45f), 0);
    EXPECT_EQ(Wait(trap, 0.1f), -1);
}

} // namespace
