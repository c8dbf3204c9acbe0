// Each kind at work on a flat floor at a fixed step and seed: the zombie walking up and hitting,
// the ghoul's leap band, the skeleton's distances, the abomination's charge, fuse and blast, the
// Surgeon's revival and rage; and the base rules every kind shares (stun, burning, death).
#include "unit/gameplay/enemies/EnemyWorld.h"

#include "engine/models/AnimController.h"
#include "gameplay/traps/Bone.h"
#include "records/StatsManager.h"
#include "unit/AllocationCounter.h"

#include <cmath>
#include <vector>

namespace
{
float Stat(const char* key)
{
    return CStatsManager::GetInstance()->GetSessionStat(key);
}
} // namespace

using EnemyScenario = EnemyWorld;

TEST_F(EnemyScenario, AZombieTenUnitsAwayReachesThePlayerAndHitsEveryAttackInterval)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 10.0f});
    std::vector<float> hits;
    int lastHealth = player->health;
    for (int frame = 0; frame < 60 * 14; ++frame)
    {
        Step();
        if (player->health != lastHealth)
        {
            EXPECT_EQ(lastHealth - player->health, 10);
            hits.push_back(frame * kStep);
            lastHealth = player->health;
        }
    }
    EXPECT_LT(FlatDistance(z->frame.position, player->frame.position), 2.0f);
    // At 2 units a second it is there in about 4.5 seconds, then a blow every 1.5 seconds.
    ASSERT_GE(hits.size(), 5u);
    EXPECT_LT(hits[0], 6.0f);
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i] - hits[i - 1], 1.5f, 2.5f * kStep);
    EXPECT_EQ(Stat("nEnemy.Zombie.Times Missed"), 0.0f);
}

TEST_F(EnemyScenario, AZombieWhoseSwingEndsOutOfReachMisses)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 1.5f});
    Land();
    z->attackTimer = 10.0f;
    Step();
    ASSERT_TRUE(z->hitPending);
    const float missed = Stat("nEnemy.Zombie.Times Missed");
    PlacePlayer({30.0f, 0.0f, 0.0f});
    Step(30);
    EXPECT_EQ(player->health, 100);
    EXPECT_EQ(Stat("nEnemy.Zombie.Times Missed"), missed + 1.0f);
}

TEST_F(EnemyScenario, AGhoulLeapsOnlyStrictlyInsideItsBand)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    // slowRadius 2 and leapRange 8: squared distances 4 and 64 are outside the band.
    struct Case
    {
        float distance;
        bool leaps;
    } cases[] = {{1.5f, false}, {2.0f, false}, {5.0f, true}, {8.0f, false}, {12.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        CGhoul* g = Spawn<CGhoul>(EnemyKind::Ghoul, {0.0f, 0.0f, c.distance});
        Land();
        Step();
        EXPECT_EQ(g->airborne && g->velocity.y > 0.0f, c.leaps);
        EXPECT_EQ(g->leapCooldown, c.leaps ? 3.0f : 0.0f);
        for (CEnemy* e : objects->liveEnemies)
            e->Shutdown(), delete e;
        objects->liveEnemies.clear();
    }
}

TEST_F(EnemyScenario, ALeapingGhoulFliesAFortyFiveDegreeArcAndLandsNearThePlayer)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CGhoul* g = Spawn<CGhoul>(EnemyKind::Ghoul, {0.0f, 0.0f, 6.0f});
    Land();
    Step();
    ASSERT_TRUE(g->airborne);
    const Vec3 v = g->velocity;
    EXPECT_NEAR(v.y, -v.z, 0.2f); // the same rise as run, toward the player
    int frames = 0;
    while (g->airborne && frames++ < 300)
        Step();
    // It aimed at d = distance - 1 and lands about there.
    EXPECT_NEAR(FlatDistance(g->frame.position, player->frame.position), 1.0f, 0.6f);
}

TEST_F(EnemyScenario, ASkeletonFleesInsideItsRadiusAndThrowsFromRange)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CESkeleton* near = Spawn<CESkeleton>(EnemyKind::Skeleton, {0.0f, 0.0f, 2.0f});
    CESkeleton* far = Spawn<CESkeleton>(EnemyKind::Skeleton, {20.0f, 0.0f, 8.0f});
    Land();
    near->attackTimer = far->attackTimer = 10.0f;
    Step(30);
    EXPECT_GT(near->frame.position.z, 2.2f); // backing away
    EXPECT_TRUE(objects->traps.empty());     // nobody threw: one was fleeing, one too far
    // Between fleeRadius 4 and throwRange 12 with a clear view: a bone, aimed up at 35 degrees.
    CESkeleton* thrower = Spawn<CESkeleton>(EnemyKind::Skeleton, {-8.0f, 0.0f, 0.0f});
    Land();
    thrower->attackTimer = 10.0f;
    Step();
    ASSERT_EQ(objects->traps.size(), 1u);
    CBone* bone = static_cast<CBone*>(objects->traps[0]);
    EXPECT_EQ(bone->trapKind, TrapKind::Bone);
    const Vec3 v = bone->velocity;
    EXPECT_NEAR(std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)), 35.0f * 3.14159265f / 180.0f, 0.02f);
    EXPECT_GT(v.x, 0.0f); // toward the player
    EXPECT_EQ(thrower->attackTimer, 0.0f);
    EXPECT_EQ(Stat("nEnemy.Skeleton.Times Attacked"), 1.0f);
}

TEST_F(EnemyScenario, ASkeletonExactlyAtThrowRangeDoesNotThrowAndExactlyAtFleeRadiusDoesNotFlee)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CESkeleton* edge = Spawn<CESkeleton>(EnemyKind::Skeleton, {12.0f, 0.0f, 0.0f});
    edge->attackTimer = 10.0f;
    CESkeleton* rim = Spawn<CESkeleton>(EnemyKind::Skeleton, {0.0f, 0.0f, -4.0f});
    Land();
    edge->attackTimer = 10.0f;
    rim->attackTimer = 10.0f;
    Step();
    // The one on the rim of the flight circle throws instead of fleeing; the one at range walks in.
    ASSERT_EQ(objects->traps.size(), 1u);
    EXPECT_EQ(rim->attackTimer, 0.0f);
    EXPECT_GT(edge->attackTimer, 9.0f);
}

TEST_F(EnemyScenario, AnAbominationChargesLightsItsFuseFreezesAndBlastsByDistance)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CAbomination* a = Spawn<CAbomination>(EnemyKind::Abomination, {0.0f, 0.0f, 12.0f});
    Land();
    Step();
    EXPECT_TRUE(a->charging);
    EXPECT_EQ(a->maxSpeed, 6.0f);
    int frames = 0;
    while (!a->fuseLit && frames++ < 600)
        Step();
    ASSERT_TRUE(a->fuseLit);
    const Vec3 at = a->frame.position;
    const float d2 = Vec3DistanceSquared(at, player->frame.position);
    Step(30);
    // With the fuse lit it does not move at all.
    EXPECT_EQ(a->frame.position.x, at.x);
    EXPECT_EQ(a->frame.position.z, at.z);
    EXPECT_FALSE(a->dead);
    Step(35); // the fuse burns for 1 second
    EXPECT_TRUE(a->dead);
    // R = 1 + 5: damage 100 x (1 - d2 / 36), truncated.
    const int expected = int((1.0f - d2 / 36.0f) * 100.0f);
    EXPECT_EQ(player->health, 100 - expected);
    EXPECT_EQ(Stat("nEnemy.Abomination.Times Attacked"), 1.0f);
    EXPECT_EQ(Stat("nPlayer.Abomination Explosions Survived"), 1.0f);
}

TEST_F(EnemyScenario, AChainOfAbominationsExplodesOnceEachAndHurtsOtherEnemiesByATenth)
{
    PlacePlayer({40.0f, 0.0f, 40.0f});
    CAbomination* a = Spawn<CAbomination>(EnemyKind::Abomination, {0.0f, 0.0f, 0.0f});
    CAbomination* b = Spawn<CAbomination>(EnemyKind::Abomination, {2.0f, 0.0f, 0.0f});
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {-2.0f, 0.0f, 0.0f});
    b->health = 5; // the first blast's tenth (10) sets it off
    a->TakeDamage(1000, true);
    EXPECT_TRUE(a->dead);
    EXPECT_TRUE(b->dead);
    EXPECT_EQ(Stat("nEnemy.Abomination.Times Attacked"), 2.0f);
    // The zombie stood in both blasts.
    EXPECT_EQ(z->health, 100 - 10 - 10);
    // Damage after the explosion does nothing more.
    const float killed = Stat("nEnemy.Abomination.Total Killed");
    a->TakeDamage(1000, false);
    EXPECT_EQ(Stat("nEnemy.Abomination.Total Killed"), killed);
}

TEST_F(EnemyScenario, ASurgeonRevivesACorpseWhichLowersTheKilledCounter)
{
    PlacePlayer({30.0f, 0.0f, 30.0f});
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 0.0f});
    CNecromancer* s = Spawn<CNecromancer>(EnemyKind::Surgeon, {6.0f, 0.0f, 0.0f});
    z->TakeDamage(500, true);
    Step(2); // dies on its own update, moves to the corpses on the next
    ASSERT_TRUE(z->dead);
    ASSERT_EQ(objects->deadEnemies.size(), 1u);
    EXPECT_EQ(CLevel::GetInstance()->killed, 1);
    int frames = 0;
    while (z->dead && frames++ < 60 * 10)
        Step();
    ASSERT_FALSE(z->dead);
    EXPECT_EQ(z->health, 100);
    EXPECT_EQ(CLevel::GetInstance()->killed, 0);
    EXPECT_EQ(s->raisedCount, 1);
    EXPECT_EQ(s->resurrectCooldown, 5.0f);
    EXPECT_EQ(Stat("nEnemy.Surgeon.Enemies Resurrected"), 1.0f);
    Step();
    EXPECT_EQ(objects->liveEnemies.size(), 2u);
}

TEST_F(EnemyScenario, ASurgeonAtExactlyHalfHealthEnragesOnceAndAboveHalfDoesNot)
{
    PlacePlayer({30.0f, 0.0f, 30.0f});
    CNecromancer* calm = Spawn<CNecromancer>(EnemyKind::Surgeon, {0.0f, 0.0f, 0.0f});
    CNecromancer* angry = Spawn<CNecromancer>(EnemyKind::Surgeon, {-10.0f, 0.0f, 0.0f});
    calm->health = 101;
    angry->health = 100; // 100 of 200
    Land();
    Step();
    EXPECT_FALSE(calm->enraged);
    ASSERT_TRUE(angry->enraged);
    EXPECT_EQ(angry->maxSpeed, 4.0f);
    EXPECT_EQ(angry->model, enragedBody);
    EXPECT_EQ(enragedBody->sphere.radius, 2.0f);
    Step(61);
    EXPECT_FLOAT_EQ(angry->scale, 2.0f); // grown to twice its size in a second
    EXPECT_EQ(Stat("nEnemy.Surgeon.Times Enraged"), 1.0f);
}

TEST_F(EnemyScenario, TheEnragedSurgeonsBlowThrowsThePlayerUpAndAway)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CNecromancer* s = Spawn<CNecromancer>(EnemyKind::Surgeon, {0.0f, 0.0f, 2.5f});
    s->health = 50;
    int frames = 0;
    while (player->health == 100 && frames++ < 600)
        Step();
    ASSERT_LT(player->health, 100);
    EXPECT_TRUE(player->airborne);
    const Vec3 v = player->velocity;
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z + v.y * v.y), 20.0f, 1.0f);
    EXPECT_LT(v.z, 0.0f); // away from the Surgeon
}

TEST_F(EnemyScenario, StunDrawsNothingWhenAlreadyStunnedAndFollowsThePercentage)
{
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 0.0f});
    z->TryStun(1.0f, 0);
    EXPECT_FALSE(z->stunned);
    z->TryStun(0.0f, 100);
    EXPECT_FALSE(z->stunned);
    z->TryStun(1.0f, 100);
    ASSERT_TRUE(z->stunned);
    EXPECT_EQ(Stat("nEnemy.Zombie.Stunned by Stasis Mine"), 1.0f);
    GameSrand(3);
    const int next = GameRand();
    GameSrand(3);
    z->TryStun(2.0f, 100);
    EXPECT_EQ(GameRand(), next); // no draw
    EXPECT_EQ(z->stunTime, 1.0f);
}

TEST_F(EnemyScenario, BurningTakesFiveAtOnceAndFiveEachSecondWhileTicksRemain)
{
    PlacePlayer({30.0f, 0.0f, 30.0f});
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 0.0f});
    z->burnTicks = 4;
    // Half a second after each tick: 5 at once, then one each second while ticks remain.
    std::vector<int> health;
    Step(30);
    EXPECT_GT(z->modelInstance->outline[0], 0.0f); // the red tint
    health.push_back(z->health);
    for (int second = 1; second < 6; ++second)
    {
        Step(60);
        health.push_back(z->health);
    }
    EXPECT_EQ(health, (std::vector<int>{95, 90, 85, 80, 80, 80}));
}

TEST_F(EnemyScenario, AnEnemyFallingOutOfTheLevelDiesAndScores)
{
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, -30.0f, 0.0f});
    Step();
    EXPECT_TRUE(z->dead);
    EXPECT_EQ(Stat("nLevels.Courtyard.Total Enemies Killed"), 1.0f);
    EXPECT_EQ(Stat("nEnemy.Zombie.Total Killed"), 1.0f);
}

TEST_F(EnemyScenario, ACorpseLosesItsNodeAfterAMinuteAndIsNotClaimedThen)
{
    PlacePlayer({30.0f, 0.0f, 30.0f});
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 0.0f});
    z->Die(true);
    Step(60 * 61);
    EXPECT_TRUE(z->removed);
    CNecromancer* s = Spawn<CNecromancer>(EnemyKind::Surgeon, {3.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(s->claimedCorpse, nullptr);
}

TEST(ZombieVariant, TheModelNameCarriesAVariantNumberAndACountBelowOneMeansOne)
{
    EXPECT_EQ(CZombie::VariantName("zombie", 3, 0), "zombie1");
    EXPECT_EQ(CZombie::VariantName("zombie", 3, 5), "zombie3");
    EXPECT_EQ(CZombie::VariantName("zombie", 3, 7), "zombie2");
    EXPECT_EQ(CZombie::VariantName("zombie", 0, 7), "zombie1");
    EXPECT_EQ(CZombie::VariantName("zombie", -4, 9), "zombie1");
}

TEST_F(EnemyScenario, AStunnedEnemyStandsWithAFrozenPoseButKeepsItsTimers)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 8.0f});
    Land();
    Step(30);
    const float poseTime = z->animController->time;
    z->TryStun(1.0f, 100);
    const float timer = z->attackTimer;
    const Vec3 at = z->frame.position;
    Step(30);
    EXPECT_EQ(z->animController->time, poseTime);
    EXPECT_NEAR(z->attackTimer, timer + 0.5f, 1e-3f);
    EXPECT_LT(FlatDistance(z->frame.position, at), 0.2f); // only friction's remainder moves it
    Step(35);
    EXPECT_FALSE(z->stunned);
    EXPECT_NE(z->animController->time, poseTime);
}

TEST_F(EnemyScenario, AnAirborneOrStunnedAbominationLosesItsChargeAndItsCooldown)
{
    PlacePlayer({0.0f, 0.0f, 0.0f});
    CAbomination* a = Spawn<CAbomination>(EnemyKind::Abomination, {0.0f, 0.0f, 15.0f});
    Land();
    Step();
    ASSERT_TRUE(a->charging);
    a->chargeCooldown = 3.0f;
    a->TryStun(1.0f, 100);
    Step();
    EXPECT_FALSE(a->charging);
    EXPECT_EQ(a->chargeCooldown, 0.0f);
    EXPECT_EQ(a->maxSpeed, 1.0f);
}

TEST_F(EnemyScenario, ASurgeonWhoseCorpseWasRaisedByAnotherDropsItsClaim)
{
    PlacePlayer({30.0f, 0.0f, 30.0f});
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 0.0f});
    CNecromancer* s = Spawn<CNecromancer>(EnemyKind::Surgeon, {10.0f, 0.0f, 0.0f});
    Land();
    z->Die(true);
    Step(2);
    ASSERT_EQ(s->claimedCorpse, z);
    EXPECT_TRUE(z->claimed);
    z->Reset(); // another Surgeon's work
    Step();
    EXPECT_EQ(s->claimedCorpse, nullptr);
    EXPECT_EQ(s->raisedCount, 0);
}

// The stasis field's slowed time is counted for every slowed enemy in every frame; a frame of a
// slowed crowd (one of each kind, walking toward the player) allocates nothing for it.
TEST_F(EnemyScenario, AFrameOfSlowedEnemiesAllocatesNothing)
{
    AllocationCounter counter;
    if (!AllocationCounter::Available())
        GTEST_SKIP() << "allocations are counted in the sanitizer build only";
    PlacePlayer({0.0f, 0.0f, 0.0f});
    Spawn<CZombie>(EnemyKind::Zombie, {-20.0f, 0.0f, 30.0f});
    Spawn<CGhoul>(EnemyKind::Ghoul, {-10.0f, 0.0f, 30.0f});
    Spawn<CAbomination>(EnemyKind::Abomination, {0.0f, 0.0f, 30.0f})->chargeCooldown = 100.0f;
    Spawn<CESkeleton>(EnemyKind::Skeleton, {10.0f, 0.0f, 30.0f});
    Spawn<CNecromancer>(EnemyKind::Surgeon, {20.0f, 0.0f, 30.0f});
    Land();
    auto slowedFrame = [&] {
        for (CEnemy* e : objects->liveEnemies)
            e->speedFactor2 = 0.5f;
        Step();
    };
    slowedFrame(); // the first frame may make the session's entries and the AI's lists
    size_t most = 0;
    for (int frame = 0; frame < 30; ++frame)
    {
        counter.Start();
        slowedFrame();
        const size_t n = counter.Stop();
        most = n > most ? n : most;
    }
    EXPECT_EQ(most, 0u);
    EXPECT_NEAR(Stat("fWeapon.StasisMine.Total Duration Slowed"), 31.0f * 5.0f * kStep, 1e-3f);
    EXPECT_NEAR(Stat("fWeapon.StasisMine.Surgeons Duration Slowed"), 31.0f * kStep, 1e-3f);
}
