// The trap contact check: 30 enemies a frame in turn, the stasis slow-down and its end (by the
// trap's identity, also when the trap is removed), the stun pulse, and bones against the player.
#include "gameplay/traps/Bone.h"
#include "gameplay/traps/StMine.h"
#include "unit/gameplay/traps/TrapFixture.h"

#include <algorithm>
#include <functional>

namespace
{
using namespace traptest;

class TrapContactsTest : public TrapWorld
{
  protected:
    void SetUp() override
    {
        TrapWorld::SetUp();
        CStMine::classData.slowFactor = 0.4f;
        CStMine::classData.stunPercent = 0;
    }
    static void Check() { CCollisionManager::GetInstance()->CheckTraps(); }
};

TEST_F(TrapContactsTest, ThirtyEnemiesAreTestedPerFrameInTurn)
{
    // 45 enemies far apart, one trap that reaches them all.
    std::vector<TestEnemy*> enemies;
    for (int i = 0; i < 45; ++i)
        enemies.push_back(AddEnemy({i * 10.0f, 0, 0}));
    RecordingTrap* trap = AddTrap<RecordingTrap>(10000.0f, {0, 0, 0});

    Check();
    ASSERT_EQ(trap->touched.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(trap->touched[i], enemies[i]) << i;

    trap->touched.clear();
    Check();
    ASSERT_EQ(trap->touched.size(), 30u);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(trap->touched[i], enemies[30 + i]) << i;
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(trap->touched[15 + i], enemies[i]) << i;
    // Every touching enemy remembers the trap, a recording one included.
    EXPECT_EQ(enemies[0]->trapIndex, trap->trapId);
}

TEST_F(TrapContactsTest, ADeadEnemyStillUsesOneOfTheFramesTests)
{
    std::vector<TestEnemy*> enemies;
    for (int i = 0; i < 31; ++i)
        enemies.push_back(AddEnemy({i * 10.0f, 0, 0}));
    enemies[3]->dead = true;
    RecordingTrap* trap = AddTrap<RecordingTrap>(10000.0f, {0, 0, 0});
    Check();
    EXPECT_EQ(trap->touched.size(), 29u);
    EXPECT_EQ(std::count(trap->touched.begin(), trap->touched.end(), enemies[3]), 0);
    EXPECT_EQ(std::count(trap->touched.begin(), trap->touched.end(), enemies[30]), 0);
}

TEST_F(TrapContactsTest, OverlappingStasisMinesKeepAnEnemySlowedWhileItTouchesEither)
{
    // Fields of radius 2 centred at x = 0 and x = 3; the enemy's sphere has radius 0.5.
    CStMine* a = AddTrap<CStMine>(2.0f, {0, 0, 0}, At({0, 0, 0}));
    CStMine* b = AddTrap<CStMine>(2.0f, {0, 0, 0}, At({3, 0, 0}));
    TestEnemy* e = AddEnemy({1.5f, 0, 0});
    struct Step
    {
        float x;
        float expectedFactor;
        const CTrap* remembered;
    } steps[] = {
        {1.5f, 0.4f, b},     // in both: the last touched in list order
        {0.0f, 0.4f, a},     // only in a
        {1.5f, 0.4f, b},     // in both again
        {3.0f, 0.4f, b},     // only in b
        {10.0f, 1.0f, nullptr}, // out of both
    };
    for (const Step& s : steps)
    {
        e->frame.position.x = s.x;
        Check();
        EXPECT_FLOAT_EQ(e->speedFactor2, s.expectedFactor) << "at x = " << s.x;
        EXPECT_EQ(e->trapIndex, s.remembered ? s.remembered->trapId : -1) << "at x = " << s.x;
    }
}

TEST_F(TrapContactsTest, RemovingTrapsNeverLeavesAnEnemySlowedForEverNorUnslowsIt)
{
    // The traps list before: a far spike-like trap, then the mine the enemy stands in.
    struct Case
    {
        const char* what;
        std::function<void(TrapContactsTest&, CTrap* far, CTrap* mine)> change;
        float expectedFactor;
    } cases[] = {
        {"the far trap removed: the mine moves down the list", [](TrapContactsTest& t, CTrap* far, CTrap*) { t.RemoveTrap(far); }, 0.4f},
        {"the mine removed: the list is shorter than its old place", [](TrapContactsTest& t, CTrap*, CTrap* mine) { t.RemoveTrap(mine); }, 1.0f},
        {"both removed: the list is empty", [](TrapContactsTest& t, CTrap* far, CTrap* mine) { t.RemoveTrap(far); t.RemoveTrap(mine); }, 1.0f},
        {"the mine removed and a new trap laid far away", [](TrapContactsTest& t, CTrap*, CTrap* mine) {
             t.RemoveTrap(mine);
             t.AddTrap<RecordingTrap>(0.5f, {0, 0, 0})->frame.position = {50, 0, 0};
         }, 1.0f},
    };
    for (const Case& c : cases)
    {
        RecordingTrap* far = AddTrap<RecordingTrap>(0.5f, {0, 0, 0});
        far->frame.position = {-40, 0, 0};
        CStMine* mine = AddTrap<CStMine>(2.0f, {0, 0, 0}, At({0, 0, 0}));
        TestEnemy* e = AddEnemy({0.5f, 0, 0});
        Check();
        ASSERT_FLOAT_EQ(e->speedFactor2, 0.4f) << c.what;
        c.change(*this, far, mine);
        Check();
        Check();
        EXPECT_FLOAT_EQ(e->speedFactor2, c.expectedFactor) << c.what;
        TearDown();
        SetUp();
    }
}

TEST_F(TrapContactsTest, TheStunPulseComesOnceASecondWithTheUpgradeAndReachesOnlyEnemiesInside)
{
    struct Case
    {
        int percent;
        int expectedPulses; // in 3.5 s at 60 frames a second
    } cases[] = {{0, 0}, {100, 3}};
    for (const Case& c : cases)
    {
        CStMine::classData.stunPercent = c.percent;
        CStMine::classData.lifetime = 100.0f;
        CStMine* mine = AddTrap<CStMine>(2.0f, {0, 0, 0}, At({0, 0, 0}));
        mine->pulseTimer = 1.0f;
        TestEnemy* inside = AddEnemy({0.5f, 0, 0});
        TestEnemy* outside = AddEnemy({9, 0, 0});
        int pulses = 0, stuns = 0;
        bool stunnedInPulseFramesOnly = true;
        for (int frame = 0; frame < 210; ++frame)
        {
            ASSERT_EQ(mine->Update(), 0);
            mine->frame.position = {0, 0, 0}; // it would fall without ground
            inside->stunned = false;
            Check();
            pulses += mine->pulse;
            stuns += inside->stunned;
            stunnedInPulseFramesOnly = stunnedInPulseFramesOnly && inside->stunned == mine->pulse;
        }
        EXPECT_EQ(pulses, c.expectedPulses) << c.percent;
        EXPECT_EQ(stuns, c.expectedPulses) << c.percent; // every pulse stuns at 100 percent
        EXPECT_TRUE(stunnedInPulseFramesOnly) << c.percent;
        EXPECT_FALSE(outside->stunned);
        EXPECT_FLOAT_EQ(inside->speedFactor2, 0.4f);
        TearDown();
        SetUp();
    }
}

TEST_F(TrapContactsTest, BonesHitThePlayerCountOnlyWhileAliveAndLandedBonesAreDodges)
{
    CBone::classData.damage = 8;
    AddEnemy({50, 0, 0}); // the thrower
    CPlayer* player = AddPlayer({0, 0, 0}, 100);
    CBone* hit = AddTrap<CBone>(0.3f, {0, 0, 0});
    hit->frame.position = {0, 1, 0};
    CBone* miss = AddTrap<CBone>(0.3f, {0, 0, 0});
    miss->frame.position = {20, 0, 0};
    miss->airborne = false; // it has landed

    Check();
    EXPECT_EQ(player->health, 92);
    EXPECT_TRUE(hit->hitPlayer);
    EXPECT_FALSE(miss->hitPlayer);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Skeleton.Total Damage Done"), 8.0f);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Skeleton.Times Killed Player"), 0.0f);

    // The hit bone goes without counting a dodge; the landed one counts one.
    EXPECT_EQ(hit->Update(), -1);
    EXPECT_EQ(miss->Update(), -1);
    EXPECT_FLOAT_EQ(Stat("nPlayer.Number of Skeleton Bones Dodged"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Skeleton.Times Missed"), 1.0f);

    // A killing bone counts the kill once; a bone on a dead player counts nothing.
    player->health = 5;
    hit->hitPlayer = false;
    Check();
    EXPECT_LE(player->health, 0);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Skeleton.Times Killed Player"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Skeleton.Total Damage Done"), 16.0f);
    player->dead = true; // as the player's death at 0 sets it
    hit->hitPlayer = false;
    Check();
    EXPECT_FLOAT_EQ(Stat("nEnemy.Skeleton.Times Killed Player"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Skeleton.Total Damage Done"), 16.0f);
}

TEST_F(TrapContactsTest, WithNoLiveEnemyNothingIsTestedNotEvenBones)
{
    CBone::classData.damage = 8;
    CPlayer* player = AddPlayer({0, 0, 0}, 100);
    CBone* bone = AddTrap<CBone>(0.3f, {0, 0, 0});
    bone->frame.position = {0, 1, 0};
    Check();
    EXPECT_EQ(player->health, 100);
    EXPECT_FALSE(bone->hitPlayer);
}

} // namespace
