// The object manager's frame: the order objects are updated in, when they leave their lists, and
// the health orbs it spawns and removes.
#include "unit/TestFiles.h"
#include "unit/gameplay/WorldFixture.h"

#include "engine/app/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/effects/Effect.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Trap.h"
#include "gameplay/world/HealthOrb.h"
#include "records/StatsManager.h"

#include <string>
#include <vector>

using worldtest::WorldTest;

namespace
{
std::vector<std::string> g_log;

// Sets `dead` only inside its own Update, so the manager can't know of the death before it has
// already made that call. The flag is set again on each update, which keeps such an enemy among
// the corpses.
class LoggedEnemy : public worldtest::TestEnemy
{
  public:
    explicit LoggedEnemy(std::string n, bool dieWhileUpdating = false) : name(std::move(n)), dies(dieWhileUpdating) {}
    int Update() override
    {
        g_log.push_back(name);
        if (dies)
            dead = true;
        return 0;
    }
    std::string name;
    bool dies;
};

// Update hands back the `result` given at construction: 0 keeps the trap, -1 asks the manager to
// remove it. Shutdown logs too, which shows when the removal takes place.
class LoggedTrap : public CTrap
{
  public:
    LoggedTrap(std::string n, int result) : name(std::move(n)), result(result) {}
    int Update() override
    {
        g_log.push_back(name);
        return result;
    }
    int Shutdown() override
    {
        g_log.push_back(name + " shut down");
        return 0;
    }
    std::string name;
    int result;
};

// Never changes `alive` itself; a test that wants a finished effect clears the flag by hand.
class LoggedEffect : public CEffect
{
  public:
    explicit LoggedEffect(std::string n) : name(std::move(n)) {}
    int Update() override
    {
        g_log.push_back(name);
        return 0;
    }
    int Shutdown() override
    {
        g_log.push_back(name + " shut down");
        return 0;
    }
    std::string name;
};

// Replaces the real player update with a log entry, so a frame tests only the player's place in
// the order and moves nothing.
class LoggedPlayer : public CPlayer
{
  public:
    int Update() override
    {
        g_log.push_back("player");
        return 0;
    }
};
} // namespace

class ObjectManagerTest : public WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The log is a global and outlives each test, so entries from an earlier one must go
        // first.
        g_log.clear();
        objects = CObjectManager::GetInstance();
    }
    CObjectManager* objects = nullptr;
};

TEST_F(ObjectManagerTest, UpdatesInListOrderAndMovesEnemiesBetweenLiveAndDeadOnTheNextFrame)
{
    auto* a = new LoggedEnemy("a", true); // dies during its update
    auto* b = new LoggedEnemy("b");
    auto* corpse = new LoggedEnemy("corpse");
    corpse->dead = true;
    objects->liveEnemies = {a, b};
    objects->deadEnemies = {corpse};
    objects->traps = {new LoggedTrap("t1", 0)};
    objects->effects = {new LoggedEffect("fx")};
    objects->player = new LoggedPlayer();

    objects->Update();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "corpse", "t1", "player", "fx"}));
    // a died during its update: still live for the rest of that frame.
    EXPECT_EQ(objects->liveEnemies.size(), 2u);

    g_log.clear();
    corpse->dead = false; // revived
    objects->Update();
    // a moved to the corpses without an update in the live list; it is updated there from the next
    // frame; the revived corpse goes back to the live list the same way.
    EXPECT_EQ(objects->liveEnemies, (std::vector<CEnemy*>{b, corpse}));
    // `a` was appended behind the corpse, which then left the list, so `a` is the only one
    // remaining.
    EXPECT_EQ(objects->deadEnemies, (std::vector<CEnemy*>{a}));
    // The dead list is walked after the live one, so `a`, moved during the first walk, still gets
    // its update in this frame, after `b`. The corpse joins the live list when that walk is over
    // and gets none.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b", "a", "t1", "player", "fx"}));
    g_log.clear();
    objects->Update();
    // With nobody changing lists, each enemy is updated once, live ones first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b", "corpse", "a", "t1", "player", "fx"}));
}

TEST_F(ObjectManagerTest, TrapsThatAskForRemovalGoInTheSamePassAndTheNextStillUpdates)
{
    // Two removals side by side are the hard case: a loop that erased `gone1` and still advanced
    // its index would skip `gone2`.
    objects->traps = {new LoggedTrap("keep1", 0), new LoggedTrap("gone1", -1), new LoggedTrap("gone2", -1),
                      new LoggedTrap("keep2", 0)};
    objects->Update();
    // Each shutdown comes directly after the trap's own update, before the next trap has its turn.
    EXPECT_EQ(g_log, (std::vector<std::string>{"keep1", "gone1", "gone1 shut down", "gone2", "gone2 shut down",
                                               "keep2"}));
    ASSERT_EQ(objects->traps.size(), 2u);
    EXPECT_EQ(static_cast<LoggedTrap*>(objects->traps[1])->name, "keep2");
}

TEST_F(ObjectManagerTest, AFinishedEffectIsNeverUpdatedAgainAndNoPlayerIsSkipped)
{
    auto* done = new LoggedEffect("done");
    // Cleared before the frame starts, so the log must show a shutdown without any update before
    // it.
    done->alive = false;
    objects->effects = {done, new LoggedEffect("running")};
    objects->Update(); // no player set
    EXPECT_EQ(g_log, (std::vector<std::string>{"done shut down", "running"}));
    EXPECT_EQ(objects->effects.size(), 1u);
}

TEST_F(ObjectManagerTest, ClearAllShutsDownEverythingAndMayRunTwice)
{
    objects->traps = {new LoggedTrap("t", 0)};
    objects->effects = {new LoggedEffect("fx")};
    objects->liveEnemies = {new LoggedEnemy("e")};
    objects->player = new LoggedPlayer();
    objects->ClearAll();
    // Traps go before effects. The enemy and the player leave no entry because their logging
    // classes don't override Shutdown.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t shut down", "fx shut down"}));
    EXPECT_TRUE(objects->liveEnemies.empty());
    EXPECT_TRUE(objects->traps.empty());
    EXPECT_EQ(objects->player, nullptr);
    // The second call meets empty lists and a null player, and must cope with both.
    objects->ClearAll();
}

TEST_F(ObjectManagerTest, SpawnEnemyCountsAndPlacesKnownKindsOnly)
{
    // An enemy registers its render nodes: a scene without GL takes them.
    CRenderer* renderer = GetRenderer();
    // Remembers who made the scene, so that the end of the test removes only one it created
    // itself.
    const bool ownScene = renderer->scene == nullptr;
    if (ownScene)
        renderer->scene = new CScene();
    // The larger corner comes first. The floor of -1 puts the spawn point (2, 0, 3) inside the box
    // rather than on its edge.
    CZone zone{{{10, 5, 10}, {-10, -1, -10}}};
    level->zones = {zone};
    CStatsManager* stats = CStatsManager::GetInstance();
    // Session counts may already hold earlier spawns, so the test checks the growth by one, not
    // the total.
    const float before = stats->GetSessionStat("nEnemy.Ghoul.Total Spawned");
    objects->SpawnEnemy(1, objects->liveEnemies, SpawnRequest{{2, 0, 3}, {1, 0, 0}, {0, 1, 0}});
    objects->SpawnEnemy(7, objects->liveEnemies, SpawnRequest{{0, 0, 0}, {0, 0, -1}, {0, 1, 0}});
    objects->SpawnEnemy(-1, objects->liveEnemies, SpawnRequest{{0, 0, 0}, {0, 0, -1}, {0, 1, 0}});
    ASSERT_EQ(objects->liveEnemies.size(), 1u);
    CEnemy* e = objects->liveEnemies[0];
    EXPECT_EQ(e->enemyKind, EnemyKind::Ghoul);
    EXPECT_FLOAT_EQ(e->frame.position.x, 2.0f);
    EXPECT_FLOAT_EQ(e->frame.forward.x, 1.0f);
    // The enemy points at the element inside `level->zones`, not at the local `zone`. Resizing
    // that vector while enemies live could leave them with a dangling pointer.
    EXPECT_EQ(e->zone, &level->zones[0]);
    EXPECT_FLOAT_EQ(stats->GetSessionStat("nEnemy.Ghoul.Total Spawned"), before + 1.0f);
    EXPECT_EQ(SpawnStatKey(7), nullptr);
    // The enemy goes first, while the scene holding its render nodes still exists.
    objects->ClearAll();
    if (ownScene)
    {
        renderer->scene->Clear();
        delete renderer->scene;
        renderer->scene = nullptr;
    }
}

TEST_F(ObjectManagerTest, OrbsFallWhileThePlayerIsFarAndFlyStraightToHimWhenNear)
{
    worldtest::AddFloor(level->groundTriangles, 50.0f);
    Build();
    CModel playerModel;
    playerModel.sphere = {0.5f, {0, 1, 0}};
    CPlayer* player = new CPlayer();
    player->model = &playerModel;
    player->frame.position = {0, 0, 0};
    objects->player = player;
    // The homing speed is shared by all orbs and grows during the run, so it needs a known start
    // below the cap.
    CHealthOrb::classData.homingSpeed = 3.0f;

    objects->SpawnHealthOrb(Frame{{10, 2, 0}, {0, 0, -1}, {0, 1, 0}}, 25);
    objects->SpawnHealthOrb(Frame{{1.5f, 1.0f, 0}, {0, 0, -1}, {0, 1, 0}}, 25);
    CHealthOrb* far = objects->healthOrbs[0];
    CHealthOrb* near = objects->healthOrbs[1];
    EXPECT_EQ(far->healAmount, 25);
    SetDt(0.05f);
    // 100 steps of 0.05 make 5 seconds, time for one orb to land and the other to arrive.
    for (int i = 0; i < 100; ++i)
        objects->Update();
    // The far one came down to the floor and stays there.
    EXPECT_FLOAT_EQ(far->frame.position.y, 0.0f);
    EXPECT_FLOAT_EQ(far->frame.position.x, 10.0f);
    // The near one reached the point above the player, and the shared speed grew to its cap.
    EXPECT_NEAR(near->frame.position.x, 0.0f, 0.5f);
    EXPECT_NEAR(near->frame.position.y, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(CHealthOrb::classData.homingSpeed, CHealthOrb::kMaxHomingSpeed);

    objects->RemoveHealthOrb(5); // past the end: nothing
    // Removing index 0 takes the far orb and shifts the near one down to its place.
    objects->RemoveHealthOrb(0);
    ASSERT_EQ(objects->healthOrbs.size(), 1u);
    EXPECT_EQ(objects->healthOrbs[0], near);
    // The player outlives this function's local model, so the pointer is cleared before
    // `playerModel` is destroyed.
    player->model = nullptr;
}

TEST_F(ObjectManagerTest, TheOrbsDataFileSetsTheirChancesAndAShortFileKeepsTheRest)
{
    // Class data is static, so it is saved here and put back below. Only EXPECT checks stand in
    // between, since a failing ASSERT would return before the restore.
    const HealthOrbClassData saved = CHealthOrb::classData;
    // Values unlike those in the file: 0.9 must give way to the base 0.2, while 0.5 must survive
    // because the text ends after its third line.
    CHealthOrb::classData.dropChance = 0.9f;
    CHealthOrb::classData.healFactor = 0.5f;
    CHealthOrb::LoadClassDataFrom(WriteTemp("orb.hko", {'S', ':', ' ', 'x', '.', 'o', 'g', 'g', '\n', 'B', ':', '0', '.',
                                                        '2', '\n', 'M', ':', '0', '.', '4', '\n'}));
    EXPECT_EQ(CHealthOrb::classData.pickupSound, -1); // no such sound
    EXPECT_FLOAT_EQ(CHealthOrb::classData.baseDropChance, 0.2f);
    EXPECT_FLOAT_EQ(CHealthOrb::classData.maxDropChance, 0.4f);
    EXPECT_FLOAT_EQ(CHealthOrb::classData.healFactor, 0.5f); // cut off before it
    EXPECT_FLOAT_EQ(CHealthOrb::classData.dropChance, 0.2f);  // back to the base after reading
    // The shipped file.
    CHealthOrb::LoadClassData();
    // Checks only the order of the two chances, so the shipped numbers can be tuned without
    // breaking the test.
    EXPECT_GT(CHealthOrb::classData.maxDropChance, CHealthOrb::classData.baseDropChance);
    CHealthOrb::classData = saved;

    CHealthOrb orb;
    orb.Init();
    EXPECT_NE(orb.effect, nullptr);
    ASSERT_NE(orb.model, nullptr);
    EXPECT_FLOAT_EQ(orb.model->sphere.radius, 0.2f);
    EXPECT_FLOAT_EQ(orb.model->sphere.centre.y, 0.5f);
    orb.Shutdown();
    // Works only if the first call leaves nothing behind to release again; the null `effect`
    // checked below is part of that.
    orb.Shutdown(); // and once more from the destructor
    EXPECT_EQ(orb.effect, nullptr);
}
