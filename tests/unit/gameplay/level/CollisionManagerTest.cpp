// The world queries: sliding along walls, standing on the ground, bouncing, line of sight, what a
// sphere catches, orb pickups and the orb drop roll.
#include "unit/gameplay/WorldFixture.h"

#include "engine/app/Random.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Trap.h"
#include "gameplay/world/HealthOrb.h"

#include <cmath>

using worldtest::WorldTest;

class CollisionManagerTest : public WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        sphere.sphere = {0.5f, {0, 1, 0}};
        worldtest::AddFloor(level->groundTriangles, 20.0f);
        worldtest::AddWallFacingMinusX(level->wallTriangles, 5.0f, 20.0f);
        Build();
        collision = CCollisionManager::GetInstance();
    }
    // An object with a sphere of radius 0.5 one unit above its feet.
    void Place(CBaseObject& o, Vec3 at, bool airborne)
    {
        o.model = &sphere;
        o.frame.position = at;
        o.airborne = airborne;
        o.UpdateBounds();
    }
    void TearDown() override
    {
        CObjectManager* objects = CObjectManager::GetInstance();
        if (objects->player)
            objects->player->model = nullptr;
        WorldTest::TearDown();
    }
    CModel sphere;
    CCollisionManager* collision = nullptr;
};

TEST_F(CollisionManagerTest, AWalkerStopsJustShortOfAWall)
{
    CBaseObject o;
    Place(o, {3.0f, 0, 0}, false);
    collision->CollideAndSlide(&o, {3.0f, 0, 0}, 5);
    // The sphere's surface stops at the wall (x = 5), nothing of the move is left along it.
    EXPECT_NEAR(o.frame.position.x, 4.5f, 1e-3f);
    EXPECT_LE(o.frame.position.x, 4.5f);
    EXPECT_NEAR(o.frame.position.z, 0.0f, 1e-3f);

    CBaseObject tiny;
    Place(tiny, {1, 0, 1}, false);
    collision->CollideAndSlide(&tiny, {0.000001f, 0, 0}, 5);
    EXPECT_FLOAT_EQ(tiny.frame.position.x, 1.0f); // shorter than the least move
    collision->CollideAndSlide(&tiny, {0, 0, 1.0f}, 5);
    EXPECT_FLOAT_EQ(tiny.frame.position.z, 2.0f); // no wall near: straight on
}

// A walker pressing into the wall at an angle, one frame's step at a time, stays on the wall and
// keeps the step's part along it.
TEST_F(CollisionManagerTest, AFrameByFrameWalkIntoAWallRunsAlongIt)
{
    const struct
    {
        float speed;  // units a second
        float angle;  // degrees between the walk and the wall
    } walks[] = {{5.0f, 30.0f}, {5.0f, 60.0f}, {10.0f, 45.0f}, {3.0f, 85.0f}};
    for (const auto& w : walks)
    {
        CBaseObject o;
        Place(o, {3.5f, 0, -8.0f}, false);
        const float a = w.angle * 3.14159265f / 180.0f;
        const Vec3 step{std::sin(a) * w.speed / 30.0f, 0, std::cos(a) * w.speed / 30.0f};
        for (int frame = 0; frame < 60; ++frame)
        {
            collision->CollideAndSlide(&o, step, 5);
            o.UpdateBounds();
            ASSERT_LE(o.frame.position.x, 4.5f) << w.angle << " degrees, frame " << frame;
        }
        EXPECT_NEAR(o.frame.position.x, 4.5f, 1e-3f) << w.angle << " degrees: against the wall at the end";
        // The slide plane of a frame's step lies close to the wall's, so the walk along the wall
        // keeps its own part of each step within a few percent.
        const float along = 60.0f * step.z;
        EXPECT_NEAR(o.frame.position.z + 8.0f, along, 0.05f * along) << w.angle << " degrees: the walk along it";
    }
}

TEST_F(CollisionManagerTest, AnAirborneObjectBouncesOffAWallAndLosesItsAcceleration)
{
    CBaseObject o;
    Place(o, {4.0f, 2.0f, 0}, true);
    o.velocity = {10, 0, 0};
    o.acceleration = {0, -9.8f, 0};
    collision->CollideAndSlide(&o, {1.0f, 0, 0}, 0);
    // The wall's normal (-1, 0, 0) plus a tenth of the mirrored velocity (-10, 0, 0).
    EXPECT_NEAR(o.velocity.x, -2.0f, 1e-4f);
    EXPECT_NEAR(o.velocity.y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(o.acceleration.y, 0.0f);
    EXPECT_NEAR(o.frame.position.x, 4.5f, 1e-3f);
}

TEST_F(CollisionManagerTest, TheGroundHoldsWalkersWithinReachAndFallersOnlyWhenTheyArrive)
{
    struct Case
    {
        float height;
        bool airborne;
        bool grounded;
    } cases[] = {
        {0.9f, false, true},       // a walker is pulled down a step
        {0.000005f, true, true},   // a faller within the gap lands
        {0.01f, true, false},      // a faller above it keeps falling
        {-0.5f, true, true},       // sunk in: lifted back
        {1.5f, false, false},      // out of reach
    };
    for (const Case& c : cases)
    {
        CBaseObject o;
        Place(o, {1, c.height, 1}, c.airborne);
        EXPECT_EQ(collision->SnapToGround(&o), c.grounded) << c.height;
        if (c.grounded)
        {
            EXPECT_FLOAT_EQ(o.frame.position.y, 0.0f);
        }
    }
    CBaseObject effect;
    effect.kind = ObjectKind::Effect;
    Place(effect, {1, 0, 1}, false);
    EXPECT_FALSE(collision->SnapToGround(&effect));

    // With a second floor above, the higher one within reach wins.
    worldtest::AddFloor(level->groundTriangles, 20.0f, 0.5f);
    Build();
    CBaseObject o;
    Place(o, {1, 0.2f, 1}, false);
    EXPECT_TRUE(collision->SnapToGround(&o));
    EXPECT_FLOAT_EQ(o.frame.position.y, 0.5f);
}

TEST_F(CollisionManagerTest, LineOfSightIsBrokenOnlyByAWallNearerThanTheLimit)
{
    const Segment through{{0, 1, 0}, {10, 1, 0}};
    EXPECT_FALSE(collision->HasLineOfSight(through, 100.0f));
    EXPECT_TRUE(collision->HasLineOfSight(through, 25.0f)); // the crossing is exactly 5 away: not nearer
    EXPECT_TRUE(collision->HasLineOfSight(Segment{{0, 1, 0}, {4, 1, 3}}, 100.0f));
}

TEST_F(CollisionManagerTest, ASphereCatchesThePlayerThenLiveEnemiesThenTraps)
{
    CObjectManager* objects = CObjectManager::GetInstance();
    auto* player = new CPlayer();
    Place(*player, {0, 0, 0}, false);
    objects->player = player;
    auto* near = new worldtest::TestEnemy();
    auto* corpse = new worldtest::TestEnemy();
    auto* away = new worldtest::TestEnemy();
    auto* second = new worldtest::TestEnemy();
    Place(*near, {0.8f, 0, 0}, false);
    Place(*corpse, {0, 0, 1}, false);
    corpse->dead = true;
    Place(*away, {9, 0, 0}, false);
    Place(*second, {-1, 0, 0}, false);
    objects->liveEnemies = {near, corpse, away, second};
    auto* mine = new CTrap();
    Place(*mine, {0, 0, -1}, false);
    objects->traps = {mine};
    std::vector<CBaseObject*> caught;
    collision->QueryRadius(BoundingSphere{2.0f, {0, 1, 0}}, caught);
    EXPECT_EQ(caught, (std::vector<CBaseObject*>{player, near, second, mine}));
    EXPECT_TRUE(collision->TouchesPlayer(near));
    EXPECT_FALSE(collision->TouchesPlayer(corpse));
    EXPECT_FALSE(collision->TouchesPlayer(away));
    for (CBaseObject* o : std::vector<CBaseObject*>{near, corpse, away, second, mine})
        o->model = nullptr;
}

TEST_F(CollisionManagerTest, OrbPickupsTestThirtyOrbsAFrameAndHealUpToTheMaximum)
{
    CObjectManager* objects = CObjectManager::GetInstance();
    auto* player = new CPlayer();
    Place(*player, {0, 0, 0}, false);
    player->maxHealth = 100;
    player->health = 90;
    objects->player = player;
    CCollisionManager::pickupIndex = 0;
    // 31 orbs far away, then one at the player.
    for (int i = 0; i < 31; ++i)
        objects->SpawnHealthOrb(Frame{{15, 0, 0}, {0, 0, -1}, {0, 1, 0}}, 25);
    objects->SpawnHealthOrb(Frame{{0, 0.5f, 0}, {0, 0, -1}, {0, 1, 0}}, 25);
    collision->PickUpOrbs();
    EXPECT_EQ(objects->healthOrbs.size(), 32u); // the thirty tested were all far
    EXPECT_EQ(CCollisionManager::pickupIndex, 30);
    collision->PickUpOrbs();
    EXPECT_EQ(objects->healthOrbs.size(), 31u);
    EXPECT_EQ(player->health, 100);
}

TEST_F(CollisionManagerTest, TheDropChanceGrowsToItsMaximumAndFallsBackAfterADrop)
{
    CObjectManager* objects = CObjectManager::GetInstance();
    objects->player = new CPlayer();
    objects->player->maxHealth = 100;
    HealthOrbClassData& orb = CHealthOrb::classData;
    const HealthOrbClassData saved = orb;
    worldtest::TestEnemy enemy;
    enemy.frame.position = {3, 0, 3};

    orb = {};
    orb.baseDropChance = 0.1f;
    orb.maxDropChance = 0.2f;
    orb.healFactor = 0.25f;
    // The seed's next roll, known before the roll: a miss grows the chance by one step, a drop
    // puts it back to the base.
    auto nextRoll = [](unsigned seed) {
        GameSrand(seed);
        return float(GameRand()) / float(GAME_RAND_MAX);
    };
    unsigned missSeed = 1, dropSeed = 1;
    while (nextRoll(missSeed) <= 0.5f)
        ++missSeed;
    while (nextRoll(dropSeed) > 0.1f)
        ++dropSeed;
    const struct
    {
        float chance;
        unsigned seed;
        float after;
        bool drops;
    } rolls[] = {
        {0.1f, missSeed, 0.1f + CCollisionManager::kDropChanceStep, false},
        {0.15f, missSeed, 0.15f + CCollisionManager::kDropChanceStep, false},
        {0.2f, missSeed, 0.2f, false}, // at the maximum a miss changes nothing
        {0.19f, dropSeed, 0.1f, true},
    };
    for (const auto& r : rolls)
    {
        orb.dropChance = r.chance;
        GameSrand(r.seed);
        const size_t before = objects->healthOrbs.size();
        collision->RollOrbDrop(&enemy);
        EXPECT_FLOAT_EQ(orb.dropChance, r.after) << "from " << r.chance;
        EXPECT_EQ(objects->healthOrbs.size(), before + (r.drops ? 1 : 0)) << "from " << r.chance;
    }
    ASSERT_FALSE(objects->healthOrbs.empty());
    EXPECT_EQ(objects->healthOrbs[0]->healAmount, 25);
    EXPECT_FLOAT_EQ(objects->healthOrbs[0]->frame.position.x, 3.0f);

    // At the maximum a miss changes nothing.
    orb.dropChance = 0.2f;
    orb.maxDropChance = 0.2f;
    orb.baseDropChance = 0.0f;
    int drops = 0;
    for (int i = 0; i < 200; ++i)
    {
        const size_t before = objects->healthOrbs.size();
        collision->RollOrbDrop(&enemy);
        if (objects->healthOrbs.size() > before)
        {
            ++drops;
            orb.dropChance = 0.2f;
        }
        else
            EXPECT_FLOAT_EQ(orb.dropChance, 0.2f);
    }
    EXPECT_GT(drops, 20);
    EXPECT_LT(drops, 70);
    orb = saved;
}
