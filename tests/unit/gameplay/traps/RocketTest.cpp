// The rocket: its aim along the view, its flight, the blast (full damage to enemies, a distance-
// scaled fifth to the player, mines set off), one explosion whatever sets it off, and the
// launcher's accuracy.
#include "engine/math/Camera.h"
#include "gameplay/level/Level.h"
#include "gameplay/traps/ExMine.h"
#include "gameplay/traps/Rocket.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "unit/engine/math/MathTestUtil.h"
#include "unit/gameplay/traps/TrapFixture.h"

#include <cmath>

namespace
{
using namespace traptest;

// A scene whose game camera looks along -z from the eye, installed in the renderer while it lives.
class ViewScene
{
  public:
    explicit ViewScene(const Vec3& eye)
    {
        camera.transform = IdentityMatrix();
        SetMatrixColumn(camera.transform, 2, {0, 0, -1});
        SetMatrixColumn(camera.transform, 3, eye);
        scene.gameCamera = &camera;
        GetRenderer()->scene = &scene;
    }
    ~ViewScene()
    {
        GetRenderer()->scene = nullptr;
        scene.gameCamera = nullptr;
    }
    // The explosions' nodes belong to the effects list; nothing else may be left.
    bool OnlyEffectNodesLeft()
    {
        for (CEffect* e : CObjectManager::GetInstance()->effects)
            scene.RemoveEffect(e->renderId);
        return scene.nodes.empty();
    }

  private:
    CCamera camera;
    CScene scene;
};

class RocketTest : public TrapWorld
{
  protected:
    void SetUp() override
    {
        TrapWorld::SetUp();
        CRocket::classData.blastRadius = 4.0f;
        CRocket::classData.damage = 100;
    }

    CRocket* Rocket(const Vec3& p, int32_t damage = 100)
    {
        CRocket* r = AddTrap<CRocket>(0.3f, {0, 0, 0});
        r->frame.position = p;
        r->damage = damage;
        return r;
    }
};

TEST_F(RocketTest, EveryEnemyInsideTakesTheFullDamageThePlayerAShareByDistance)
{
    struct Case
    {
        float playerDistance;
        int32_t expectedLoss; // damage 100, radius 4
        float expectedStat;
    } cases[] = {{0.0f, 20, 20.0f}, {2.0f, 10, 10.0f}, {3.0f, 5, 5.0f}, {3.3f, 3, 3.5f}};
    for (const Case& c : cases)
    {
        CRocket* rocket = Rocket({0, 0, 0});
        TestEnemy* near = AddEnemy({0.5f, 0, 0});
        TestEnemy* rim = AddEnemy({4.2f, 0, 0}, 1000, EnemyKind::Abomination); // its sphere reaches in
        // The player's position is its feet; its sphere sits 1 above them.
        CPlayer* player = AddPlayer({0, 0, c.playerDistance}, 100);
        Explode(rocket);
        EXPECT_EQ(near->health, 900) << c.playerDistance;
        EXPECT_EQ(rim->health, 900) << c.playerDistance;
        EXPECT_EQ(player->health, 100 - c.expectedLoss) << c.playerDistance;
        EXPECT_NEAR(Stat("nWeapon.RocketLauncher.Damage Done to Self"), c.expectedStat, 1e-4f);
        EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Total Damage"), 200.0f);
        EXPECT_FLOAT_EQ(Stat("nEnemy.Abomination.Hit by Rocket Launcher"), 1.0f);
        EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Times Hit"), 1.0f);
        // Knocked up and away at 6.
        EXPECT_TRUE(Vec3Near(rim->velocity, {6, 3, 0}, 1e-4f));
        TearDown();
        SetUp();
    }
}

TEST_F(RocketTest, ARocketExplodesOnceWhateverSetsItOff)
{
    CRocket* rocket = Rocket({0, 0, 0});
    TestEnemy* e = AddEnemy({0.2f, 0, 0});
    Explode(rocket);
    Explode(rocket);
    CCollisionManager::GetInstance()->CheckRocketProximity(rocket);
    EXPECT_EQ(e->health, 900);
    EXPECT_EQ(CCollisionManager::GetInstance()->explosionsThisFrame, 1);
    EXPECT_EQ(Objects()->effects.size(), 1u);
    EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Times Hit"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Times Missed"), 0.0f);
}

TEST_F(RocketTest, ABlastThatReachesOnlyAMineIsAHitAndSetsAnArmedMineOff)
{
    for (bool armed : {true, false})
    {
        CRocket* rocket = Rocket({0, 0, 0});
        CExMine* mine = AddTrap<CExMine>(1.0f, {0, 0, 0}, At({2, 0, 0}));
        mine->armed = armed;
        mine->damage = 100;
        Explode(rocket);
        EXPECT_EQ(mine->exploded, armed);
        EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Times Hit"), 1.0f) << armed;
        EXPECT_EQ(CCollisionManager::GetInstance()->explosionsThisFrame, armed ? 2 : 1);
        TearDown();
        SetUp();
    }
}

TEST_F(RocketTest, AccuracyIsHitsOverRocketsFiredInThisRun)
{
    CStatsManager::GetInstance()->AddStat("nWeapon.RocketLauncher.Times Fired", 3.0f);
    AddEnemy({0, 0, 0});
    Explode(Rocket({0, 0, 0}));
    Explode(Rocket({0, 0, 0}));
    Explode(Rocket({100, 0, 0})); // nothing there
    EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Times Missed"), 1.0f);
    EXPECT_NEAR(Stat("fWeapon.RocketLauncher.Accuracy"), 200.0f / 3.0f, 1e-3f);
}

TEST_F(RocketTest, KillsAreCountedOnceAndTheMostAtOnceKept)
{
    AddEnemy({0, 0, 0}, 50, EnemyKind::Zombie);
    AddEnemy({1, 0, 0}, 50, EnemyKind::Ghoul);
    Explode(Rocket({0, 0, 0}));
    Explode(Rocket({0, 0, 0})); // the corpses are hit again, not killed again
    EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Total Enemies Killed"), 2.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Zombies Killed"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Ghouls Killed"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Most Enemies Killed At Once"), 2.0f);
    EXPECT_FLOAT_EQ(Stat("nPlayer.Most Enemies Killed at Once"), 2.0f);
}

TEST_F(RocketTest, ABlastRadiusOfZeroHurtsNoPlayerAndDividesNothing)
{
    CRocket::classData.blastRadius = 0.0f;
    CPlayer* player = AddPlayer({0, -1.0f, 0}, 100); // its sphere centred on the blast
    Explode(Rocket({0, 0, 0}));
    EXPECT_EQ(player->health, 100);
    EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Damage Done to Self"), 0.0f);
}

TEST_F(RocketTest, ItAimsAlongTheViewFromTheCameraAndFliesThereAtTenUnitsASecond)
{
    ViewScene view({100, 5, 0});
    // The rocket leaves from the mouth of the launcher's tube, held in the player's hand and
    // pointing ahead at half size: its frame's forward is the tube's axis, scale included.
    CPlayer* player = AddPlayer({100, 0, 0});
    CRocketLauncher* launcher = new CRocketLauncher();
    launcher->frame.position = {100, 3, 0};
    launcher->frame.forward = {0, 0, -0.5f};
    player->guns.push_back(launcher);
    const Vec3 mouth{100, 3, -0.5f * CRocketLauncher::kMouthDistance};

    CRocket* rocket = new CRocket();
    rocket->Init();
    Objects()->traps.push_back(rocket);
    // Nothing on the view: the far point 2000 along it from the camera, not near the origin.
    EXPECT_TRUE(Vec3Near(rocket->aimPoint, {100, 5, -2000}, 1e-3f));
    EXPECT_TRUE(Vec3Near(rocket->frame.position, mouth));
    EXPECT_TRUE(std::fabs(Vec3Dot(Vec3Normalized(rocket->frame.up), Vec3Normalized(rocket->frame.forward))) < 1e-4f);

    CTimer::GetInstance()->deltaSeconds = 0.1f;
    rocket->model = &enemyModel; // a sphere of its own, as the library model would give it
    EXPECT_EQ(rocket->Update(), 0);
    EXPECT_NEAR(Vec3Length(Vec3Subtract(rocket->frame.position, mouth)), 1.0f, 1e-3f);
    EXPECT_NEAR(Vec3Length(rocket->velocity), 10.0f, 1e-3f);

    // A live enemy on its way sets it off in its own update.
    AddEnemy(Vec3Add(rocket->frame.position, Vec3Scale(Vec3Normalized(rocket->frame.forward), 1.2f)));
    EXPECT_EQ(rocket->Update(), -1);
    EXPECT_TRUE(rocket->exploded);

    // Past its aim point a rocket explodes too.
    CRocket* second = new CRocket();
    second->Init();
    Objects()->traps.push_back(second);
    second->model = &enemyModel;
    second->aimPoint = Vec3Add(second->frame.position, Vec3Scale(Vec3Normalized(second->frame.forward), 0.5f));
    EXPECT_EQ(second->Update(), -1);

    // Shut down, the rockets leave no node behind.
    for (CTrap* t : Objects()->traps)
        t->Shutdown();
    EXPECT_TRUE(view.OnlyEffectNodesLeft());
}

TEST_F(RocketTest, ARocketFiredAtAWallExplodesInTheFrameItPassesTheWallPoint)
{
    ViewScene view({0, 1, 0});
    AddPlayer({0, 0, 0});
    // A wall across the view 3 units ahead.
    std::vector<CTriangle>& walls = CLevel::GetInstance()->wallTriangles;
    walls.push_back(CTriangle{{-10, -10, -3}, {10, -10, -3}, {0, 10, -3}, {0, 0, 1}});

    CRocket* rocket = new CRocket();
    rocket->Init();
    Objects()->traps.push_back(rocket);
    rocket->model = &enemyModel;
    EXPECT_TRUE(Vec3Near(rocket->aimPoint, {0, 1, -3}, 1e-4f));
    CTimer::GetInstance()->deltaSeconds = 0.05f;
    int frames = 0, result = 0;
    while (result == 0 && frames < 100)
    {
        result = rocket->Update();
        ++frames;
    }
    // 3.16 units at half a unit a frame: the seventh frame passes the point; no sliding on the wall.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(frames, 7);
    EXPECT_LT(rocket->frame.position.z, -3.0f);
    EXPECT_EQ(CCollisionManager::GetInstance()->explosionsThisFrame, 1);

    walls.clear();
    rocket->Shutdown();
    EXPECT_TRUE(view.OnlyEffectNodesLeft());
}

} // namespace
