#include "engine/math/Frustum.h"
#include "engine/models/Model.h"
#include "gameplay/effects/BulletTrailEffect.h"
#include "gameplay/enemies/Ghoul.h"
#include "gameplay/enemies/Zombie.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An enemy model as the hit tests see one: a collision sphere around the figure and two mesh
// spheres, the body low and the head high, each mesh at its own identity bone.
std::unique_ptr<CModel> EnemyModel(const char* headName)
{
    auto model = std::make_unique<CModel>();
    model->sphere = {0.6f, {0.0f, 1.0f, 0.0f}};
    model->meshes.resize(2);
    model->meshes[0].name = "body";
    model->meshes[0].sphere = {0.5f, {0.0f, 0.8f, 0.0f}};
    model->meshes[1].name = headName;
    model->meshes[1].sphere = {0.25f, {0.0f, 1.5f, 0.0f}};
    model->bones.resize(2);
    model->bones[1].id = 1;
    return model;
}

CTriangle Triangle(Vec3 a, Vec3 b, Vec3 c)
{
    CTriangle t{a, b, c, {0.0f, 0.0f, 0.0f}};
    t.ComputeNormal();
    return t;
}

class HitResolutionTest : public ::testing::Test
{
  protected:
    static CObjectManager* Objects() { return CObjectManager::GetInstance(); }
    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CStatsManager* stats = CStatsManager::GetInstance();
    std::unique_ptr<CModel> plainModel = EnemyModel("head");

    void SetUp() override { stats->ResetStats(); }
    void TearDown() override
    {
        collisions->Destroy();
        CLevel::DestroyInstance();
        CObjectManager::DestroyInstance();
    }

    // An enemy standing at `at` with `health`, appended to the live list (which owns it).
    CEnemy* AddEnemy(Vec3 at, int health, const CModel* model = nullptr, bool ghoul = false)
    {
        CEnemy* enemy = ghoul ? static_cast<CEnemy*>(new CGhoul()) : new CZombie();
        enemy->model = const_cast<CModel*>(model ? model : plainModel.get());
        enemy->frame.position = at;
        enemy->modelInstance = new CModelInstance();
        enemy->modelInstance->world = FrameToMatrix(enemy->frame);
        enemy->health = health;
        Objects()->liveEnemies.push_back(enemy);
        return enemy;
    }
    float Stat(const char* key) { return stats->GetSessionStat(key); }
    size_t Trails() const
    {
        size_t n = 0;
        for (CEffect* e : Objects()->effects)
            n += dynamic_cast<CBulletTrailEffect*>(e) != nullptr;
        return n;
    }
    // The pistol's shot as the player fires it: counted first, then resolved.
    void Fire(const Ray& shot, int damage, bool pierce)
    {
        stats->AddStat("nWeapon.Pistol.Times Fired", 1.0f);
        collisions->FirePistol(shot, damage, pierce);
    }
};

const Ray kAlongMinusZ{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
const Ray kHeadHeight{{0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, -1.0f}};
} // namespace

TEST_F(HitResolutionTest, PierceSharesByPlaceAndAFourthBodyShotEndsTheShot)
{
    struct Case
    {
        const char* name;
        Ray shot;
        int expectedLoss[4];
        float damageKey;
        const char* shotKey;
        float shotKeyCount;
    };
    const Case cases[] = {
        {"body", kAlongMinusZ, {10, 2, 5, 0}, 30.0f, "nEnemy.Zombie.Body Shots", 3.0f},
        {"head", kHeadHeight, {20, 20, 20, 20}, 40.0f, "nEnemy.Zombie.Head Shots", 4.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<CEnemy*> row;
        for (int i = 0; i < 4; ++i)
            row.push_back(AddEnemy({0.0f, 0.0f, -3.0f - 2.0f * i}, 100));
        Fire(c.shot, 10, true);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(100 - row[i]->health, c.expectedLoss[i]) << "enemy " << i;
        EXPECT_EQ(Stat("nWeapon.Pistol.Total Damage"), c.damageKey);
        EXPECT_EQ(Stat(c.shotKey), c.shotKeyCount);
        EXPECT_EQ(Stat("nEnemy.Zombie.Hit by Pistol"), c.shotKeyCount);
        EXPECT_EQ(Stat("nWeapon.Pistol.Times Hit"), 1.0f);
        EXPECT_EQ(Stat("nWeapon.Pistol.Times Missed"), 0.0f);
        EXPECT_EQ(Stat("fWeapon.Pistol.Accuracy"), 100.0f);
        EXPECT_EQ(Trails(), 4u); // one per enemy whose meshes the shot met
        TearDown();
    }
}

TEST_F(HitResolutionTest, WithoutPierceTheFirstEnemyReallyHitTakesTheShareOfItsPlace)
{
    // The nearest enemy stands behind a wall that covers only the way to it; the next one is hit
    // in the body and, second in the distance order, takes a quarter.
    CLevel::GetInstance()->wallTriangles.push_back(
        Triangle({0.1f, -1.0f, -3.0f}, {2.0f, -1.0f, -3.0f}, {0.1f, 4.0f, -3.0f}));
    CEnemy* walled = AddEnemy({0.4f, 0.0f, -4.0f}, 100);
    CEnemy* next = AddEnemy({-0.4f, 0.0f, -6.0f}, 100);
    CEnemy* behind = AddEnemy({0.0f, 0.0f, -8.0f}, 100);
    Fire(kAlongMinusZ, 10, false);
    EXPECT_EQ(walled->health, 100);
    EXPECT_EQ(next->health, 98);
    EXPECT_EQ(behind->health, 100);
    EXPECT_EQ(Stat("nWeapon.Pistol.Total Damage"), 10.0f);
}

TEST_F(HitResolutionTest, AShotBetweenTheMeshesHitsNothingButKeepsItsPlace)
{
    // Beside the body and below the head, yet inside the collision sphere.
    const Ray beside{{0.55f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
    CEnemy* grazed = AddEnemy({0.0f, 0.0f, -3.0f}, 100);
    Fire(beside, 10, false);
    EXPECT_EQ(grazed->health, 100);
    EXPECT_EQ(Stat("nWeapon.Pistol.Times Missed"), 1.0f);
    EXPECT_EQ(Trails(), 1u); // the miss trail only

    CEnemy* second = AddEnemy({0.3f, 0.0f, -5.0f}, 100);
    Fire(beside, 10, false);
    EXPECT_EQ(grazed->health, 100);
    EXPECT_EQ(second->health, 98);
    EXPECT_EQ(Stat("nWeapon.Pistol.Times Hit"), 1.0f);
    EXPECT_EQ(Stat("fWeapon.Pistol.Accuracy"), 50.0f);
}

TEST_F(HitResolutionTest, OnlyAMeshNamedHeadAtTheStartMakesAHeadShot)
{
    struct Case
    {
        const char* meshName;
        int expectedLoss;
        const char* countedKey;
    };
    const Case cases[] = {
        {"head", 20, "nEnemy.Zombie.Head Shots"},
        {"headX", 20, "nEnemy.Zombie.Head Shots"},
        {"Head", 10, "nEnemy.Zombie.Body Shots"},
        {"bighead", 10, "nEnemy.Zombie.Body Shots"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.meshName);
        SetUp();
        std::unique_ptr<CModel> model = EnemyModel(c.meshName);
        CEnemy* enemy = AddEnemy({0.0f, 0.0f, -3.0f}, 100, model.get());
        Fire(kHeadHeight, 10, false);
        EXPECT_EQ(100 - enemy->health, c.expectedLoss);
        EXPECT_EQ(Stat(c.countedKey), 1.0f);
        TearDown();
    }
}

TEST_F(HitResolutionTest, TheMissTrailEndsAtTheLastCrossingWallsFirstThenGround)
{
    // A shot down and forward crosses the floor at z = -5 before the wall at z = -10, yet the
    // ground's crossing wins since ground triangles come after the wall's in the list.
    CLevel* level = CLevel::GetInstance();
    level->groundTriangles.push_back(Triangle({-50, 0, 50}, {50, 0, 50}, {0, 0, -150}));
    level->wallTriangles.push_back(Triangle({-50, -50, -10}, {50, -50, -10}, {0, 50, -10}));
    collisions->Build();
    const Ray down{{0.0f, 1.0f, 0.0f}, Vec3Normalized({0.0f, -0.2f, -1.0f})};
    Fire(down, 10, false);
    ASSERT_EQ(Trails(), 1u);
    auto* trail = dynamic_cast<CBulletTrailEffect*>(Objects()->effects.back());
    EXPECT_NEAR(trail->end.z, -5.0f, 1e-3f);
    EXPECT_NEAR(trail->end.y, 0.0f, 1e-3f);
    EXPECT_EQ(trail->start.z, 0.0f); // no player: the trail starts at the shot's origin
    EXPECT_EQ(Stat("nWeapon.Pistol.Times Missed"), 1.0f);

    // Straight up nothing is crossed: the trail runs the whole 100 units.
    Fire({{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, 10, false);
    trail = dynamic_cast<CBulletTrailEffect*>(Objects()->effects.back());
    EXPECT_NEAR(trail->end.y, 101.0f, 1e-3f);
}

TEST_F(HitResolutionTest, AKillIsCountedOnceWhenTheHitTakesTheLastHealth)
{
    CEnemy* zombie = AddEnemy({0.0f, 0.0f, -3.0f}, 10);
    Fire(kAlongMinusZ, 10, false);
    EXPECT_LE(zombie->health, 0);
    EXPECT_EQ(Stat("nWeapon.Pistol.Zombies Killed"), 1.0f);
    EXPECT_EQ(Stat("nWeapon.Pistol.Total Enemies Killed"), 1.0f);
    EXPECT_EQ(Stat("nWeapon.Pistol.Most Enemies Killed At Once"), 1.0f);
    EXPECT_EQ(Stat("nPlayer.Most Enemies Killed at Once"), 1.0f);
    // Until its next update the enemy is still in the live list; another hit is no new kill.
    Fire(kAlongMinusZ, 10, false);
    EXPECT_EQ(Stat("nWeapon.Pistol.Zombies Killed"), 1.0f);
    EXPECT_EQ(Stat("nEnemy.Zombie.Hit by Pistol"), 2.0f);
}

namespace
{
// A hit volume hung on an aim 1 above the origin, opening along +z.
struct Volume
{
    Matrix4 aim = IdentityMatrix();
    CFrustum frustum;
    Volume(float aspect, float nearDistance, float farDistance, float fov)
    {
        aim[13] = 1.0f;
        frustum.Build(&aim, aspect, nearDistance, farDistance, fov);
    }
};
} // namespace

TEST_F(HitResolutionTest, TheShotgunSharesItsDamageAmongTheTargetsItCanSee)
{
    Volume cone(1.0f, 0.1f, 20.0f, 0.8f);
    // Three side by side: a third each.
    std::vector<CEnemy*> three{AddEnemy({-1.5f, 0, 6}, 100), AddEnemy({0, 0, 6}, 100), AddEnemy({1.5f, 0, 6}, 100)};
    stats->AddStat("nWeapon.Shotgun.Times Fired", 1.0f);
    collisions->FireShotgun(cone.frustum, 10);
    for (CEnemy* e : three)
        EXPECT_EQ(e->health, 97);
    EXPECT_EQ(Stat("nWeapon.Shotgun.Total Damage"), 9.0f);
    EXPECT_EQ(Stat("nWeapon.Shotgun.Times Hit"), 1.0f);
    TearDown();

    // B stands right behind A: A is divided by three, B takes nothing, C by the two left.
    SetUp();
    CEnemy* a = AddEnemy({0, 0, 4}, 100);
    CEnemy* b = AddEnemy({0, 0, 8}, 100);
    CEnemy* c = AddEnemy({2.0f, 0, 6}, 100);
    collisions->FireShotgun(cone.frustum, 10);
    EXPECT_EQ(a->health, 97);
    EXPECT_EQ(b->health, 100);
    EXPECT_EQ(c->health, 95);
}

TEST_F(HitResolutionTest, AShotgunTargetBehindAWallIsAMiss)
{
    CLevel::GetInstance()->wallTriangles.push_back(Triangle({-5, -5, 3}, {5, -5, 3}, {0, 8, 3}));
    Volume cone(1.0f, 0.1f, 20.0f, 0.8f);
    CEnemy* hidden = AddEnemy({0, 0, 6}, 100);
    collisions->FireShotgun(cone.frustum, 10);
    EXPECT_EQ(hidden->health, 100);
    EXPECT_EQ(Stat("nWeapon.Shotgun.Times Missed"), 1.0f);
    EXPECT_EQ(Stat("nWeapon.Shotgun.Times Hit"), 0.0f);
}

TEST_F(HitResolutionTest, ASwingAtTheAirCountsAMissAndStoresAllThreeAccuracies)
{
    Volume blade(1.0f, 0.1f, 2.5f, 1.0f);
    stats->AddStat("nWeapon.Sword.Times Used", 4.0f);
    stats->AddStat("nWeapon.Sword.Times Hit", 1.0f);
    stats->AddStat("nWeapon.Bat.Times Used", 2.0f);
    stats->AddStat("nWeapon.Bat.Times Hit", 2.0f);
    stats->AddStat("nWeapon.Knife.Times Used", 1.0f);
    CKnife knife;
    AddEnemy({0, 0, 6}, 100); // out of reach
    EXPECT_FALSE(collisions->MeleeHit(blade.frustum, 15, nullptr, &knife));
    EXPECT_EQ(Stat("nWeapon.Knife.Times Missed"), 1.0f);
    EXPECT_EQ(Stat("fWeapon.Knife.Accuracy"), 0.0f);
    EXPECT_EQ(Stat("fWeapon.Bat.Accuracy"), 100.0f);
    EXPECT_EQ(Stat("fWeapon.Sword.Accuracy"), 25.0f);
}

TEST_F(HitResolutionTest, AVolumeWithoutHeightFieldOfViewOrDepthHitsNothing)
{
    struct Case
    {
        const char* name;
        float aspect, nearDistance, farDistance, fov;
    };
    const float infinite = 1.0f / std::sqrt(0.0f * 1.0f + 0.0f); // width over a height of 0
    const Case cases[] = {
        {"height 0", infinite, 0.1f, 2.5f, 1.0f},
        {"field of view 0", 1.0f, 0.1f, 2.5f, 0.0f},
        {"no depth", 1.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Volume blade(c.aspect, c.nearDistance, c.farDistance, c.fov);
        CEnemy* close = AddEnemy({0, 0, 1.5f}, 100);
        EXPECT_FALSE(collisions->MeleeHit(blade.frustum, 15, nullptr, nullptr));
        EXPECT_EQ(close->health, 100);
        TearDown();
    }
    // An unbuilt volume too.
    SetUp();
    CFrustum unbuilt;
    CEnemy* close = AddEnemy({0, 0, 1.5f}, 100);
    EXPECT_FALSE(collisions->MeleeHit(unbuilt, 15, nullptr, nullptr));
    EXPECT_EQ(close->health, 100);
}

TEST_F(HitResolutionTest, TheBatKnocksEnemiesAwayAndUpward)
{
    auto* player = new CPlayer();
    Objects()->player = player; // at the origin, looking level
    Volume blade(1.0f, 0.1f, 2.5f, 1.0f);
    CBat bat;
    bat.knockBack = 10.0f;
    struct Case
    {
        const char* name;
        Vec3 at;
        bool upgraded;
        Vec3 velocity;
    };
    const float h = 10.0f / std::sqrt(1.25f), up = 5.0f / std::sqrt(1.25f);
    const Case cases[] = {
        {"straight ahead", {0, 0, 1.5f}, false, {0, up, h}},
        {"upgraded", {0, 0, 1.5f}, true, {0, up, 2 * h}},
        // On the player's spot the enemy flies the way the player faces (forward -z).
        {"on the player", {0, 0, 0}, false, {0, up, -h}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bat.upgraded = c.upgraded;
        CEnemy* enemy = AddEnemy(c.at, 100, nullptr, true);
        enemy->airborne = false;
        // The spot of the player lies at the volume's apex; widen the test there by moving the apex back.
        blade.aim[14] = c.at.z == 0.0f ? -1.0f : 0.0f;
        blade.frustum.Update();
        EXPECT_TRUE(collisions->MeleeHit(blade.frustum, 20, &bat, nullptr));
        EXPECT_TRUE(enemy->airborne);
        EXPECT_NEAR(enemy->velocity.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(enemy->velocity.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(enemy->velocity.z, c.velocity.z, 1e-4f);
        Objects()->liveEnemies.pop_back();
        delete enemy;
    }
    EXPECT_EQ(Stat("nEnemy.Ghoul.Hit by Bat"), 3.0f);
    EXPECT_EQ(Stat("nEnemy.Ghoul.Hit by Bat While Leaping"), 0.0f); // all on the ground when hit
    EXPECT_EQ(Stat("nWeapon.Bat.Total Damage Done"), 60.0f);
}
