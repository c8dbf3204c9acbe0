// The explosive mine: arming, the blast's damage by the inverse square of the distance, the player's
// fifth, knock-back, chains, statistics counted once, and when an exploded mine is removed.
#include "gameplay/effects/ExplosionEffect.h"
#include "gameplay/traps/ExMine.h"
#include "unit/engine/math/MathTestUtil.h"
#include "unit/gameplay/traps/TrapFixture.h"

namespace
{
using namespace traptest;

class ExMineTest : public TrapWorld
{
  protected:
    void SetUp() override
    {
        TrapWorld::SetUp();
        CExMine::classData.armDelay = 0.5f;
        CExMine::classData.lifetime = 30.0f;
        CExMine::classData.blastRadius = 3.0f;
    }

    CExMine* Mine(const Vec3& p, bool armed = true, int32_t damage = 100)
    {
        CExMine* m = AddTrap<CExMine>(1.0f, {0, 0, 0}, At(p));
        m->armed = armed;
        m->damage = damage;
        return m;
    }
};

TEST_F(ExMineTest, AContactDuringTheArmingDelaySetsNothingOffTheSameContactAfterItDoes)
{
    CExMine* mine = Mine({0, 0, 0}, false);
    TestEnemy* e = AddEnemy({0.5f, 0, 0});
    for (int frame = 0; frame < 20; ++frame) // a third of a second
    {
        ASSERT_EQ(mine->Update(), 0);
        mine->frame.position = {0, 0, 0};
        CCollisionManager::GetInstance()->CheckTraps();
    }
    EXPECT_FALSE(mine->armed);
    EXPECT_FALSE(mine->exploded);
    EXPECT_EQ(e->health, 1000);
    for (int frame = 0; frame < 20; ++frame)
    {
        ASSERT_EQ(mine->Update(), 0) << frame;
        mine->frame.position = {0, 0, 0};
    }
    EXPECT_TRUE(mine->armed);
    CCollisionManager::GetInstance()->CheckTraps();
    EXPECT_TRUE(mine->exploded);
    EXPECT_LT(e->health, 1000);
    // Set off by a contact after the object update: removed by the next frame's update.
    EXPECT_EQ(mine->Update(), -1);
}

TEST_F(ExMineTest, AMineWhoseLifetimeRunsOutExplodesAndGoesInTheSameUpdate)
{
    CExMine::classData.lifetime = 1.0f;
    CExMine* mine = Mine({0, 0, 0}, false);
    int result = 0, frames = 0;
    while (result == 0 && frames < 200)
    {
        result = mine->Update();
        ++frames;
    }
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(mine->exploded);
    EXPECT_NEAR(frames * kDt, 1.0f, 2 * kDt);
    EXPECT_EQ(CCollisionManager::GetInstance()->explosionsThisFrame, 1);
}

TEST_F(ExMineTest, DamageFallsWithTheSquaredDistanceThePlayerLosesAFifthWithoutKnockBack)
{
    CExMine* mine = Mine({0, 0, 0});
    TestEnemy* at2 = AddEnemy({2, 0, 0});
    TestEnemy* atHalf = AddEnemy({0, 0, 0.5f});
    TestEnemy* atCentre = AddEnemy({0, 0, 0});
    CPlayer* player = AddPlayer({0, -1.0f, 1.0f}, 100);
    mine->Explode();
    EXPECT_EQ(at2->health, 1000 - 25);
    EXPECT_EQ(atHalf->health, 1000 - 400);
    EXPECT_EQ(atCentre->health, 1000 - 400); // the same position: the nearest distance counts
    EXPECT_EQ(player->health, 80);
    EXPECT_TRUE(Vec3Near(player->velocity, {0, 0, 0}));
    EXPECT_FLOAT_EQ(Stat("nWeapon.ExplosiveMine.Damage Done to Self"), 20.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.ExplosiveMine.Times Hit"), 3.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.ExplosiveMine.Total Damage Done"), 300.0f); // the mine's damage each
    EXPECT_FLOAT_EQ(Stat("nEnemy.Zombie.Hit by Explosive Mine"), 3.0f);
    // Nobody was killed: neither "Most" statistic is set.
    EXPECT_FLOAT_EQ(Stat("nWeapon.ExplosiveMine.Most Enemies Killed"), 0.0f);
    EXPECT_FLOAT_EQ(Stat("nPlayer.Most Enemies Killed at Once"), 0.0f);
    // One explosion effect in the effects list (the player's own hit effect may stand beside it).
    int explosions = 0;
    for (CEffect* e : Objects()->effects)
        explosions += dynamic_cast<CExplosionEffect*>(e) != nullptr;
    EXPECT_EQ(explosions, 1);
}

TEST_F(ExMineTest, KnockBackIsUpAndAwayFromTheMine)
{
    CExMine* mine = Mine({0, 0, 0});
    struct Case
    {
        Vec3 at;
        Vec3 velocity;
    } cases[] = {
        {{0, 2, 0}, {0, 4, 0}},    // straight above: straight up at 4
        {{2, 0, 0}, {4, 2, 0}},    // beside: up at least 2
        {{0, 0, 0}, {0, 4, 0}},    // at the centre: straight up
        {{0, -1, 0}, {0, 2, 0}},   // below: up at 2
    };
    std::vector<TestEnemy*> enemies;
    for (const Case& c : cases)
        enemies.push_back(AddEnemy(c.at));
    mine->Explode();
    for (size_t i = 0; i < enemies.size(); ++i)
    {
        EXPECT_TRUE(Vec3Near(enemies[i]->velocity, cases[i].velocity, 1e-5f)) << i;
        EXPECT_TRUE(enemies[i]->airborne) << i;
    }
}

TEST_F(ExMineTest, ThreeMinesInEachOthersReachGoOffInOneFrameAnUnarmedOneStays)
{
    CExMine* first = Mine({0, 0, 0});
    CExMine* second = Mine({2.5f, 0, 0});
    CExMine* third = Mine({5.0f, 0, 0}); // out of the first's reach, inside the second's
    CExMine* unarmed = Mine({-2.0f, 0, 0}, false);
    unarmed->age = 0.2f;
    first->OnContact(nullptr);
    EXPECT_TRUE(first->exploded && second->exploded && third->exploded);
    EXPECT_FALSE(unarmed->exploded);
    EXPECT_FLOAT_EQ(unarmed->age, 0.2f);
    EXPECT_EQ(CCollisionManager::GetInstance()->explosionsThisFrame, 3);
    EXPECT_EQ(Objects()->effects.size(), 3u);
    // The collision manager's frame work takes the chain into the statistic.
    CCollisionManager::GetInstance()->UpdateFrame();
    EXPECT_FLOAT_EQ(Stat("nPlayer.Largest Explosion Chain"), 3.0f);
    // A second contact with an exploded mine sets nothing off again.
    first->OnContact(nullptr);
    EXPECT_EQ(Objects()->effects.size(), 3u);
}

TEST_F(ExMineTest, AnEnemyKilledByTheFirstMineOfAChainIsHitAgainButKilledOnce)
{
    Mine({0, 0, 0});
    Mine({1.0f, 0, 0});
    TestEnemy* e = AddEnemy({0.5f, 0, 0}, 10, EnemyKind::Ghoul);
    static_cast<CExMine*>(Objects()->traps[0])->Explode();
    EXPECT_LE(e->health, 0);
    EXPECT_FLOAT_EQ(Stat("nWeapon.ExplosiveMine.Times Hit"), 2.0f);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Ghoul.Hit by Explosive Mine"), 2.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.ExplosiveMine.Ghouls Killed"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.ExplosiveMine.Total Enemies Killed"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.ExplosiveMine.Most Enemies Killed"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nPlayer.Most Enemies Killed at Once"), 1.0f);
}

} // namespace
