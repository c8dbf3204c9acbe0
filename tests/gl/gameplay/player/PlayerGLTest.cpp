// The player's frame in a generated room: movement, the jump, the aim's limit, slowdowns, hits,
// burning, healing, death, weapon switching, shots, swings and reloads.
#include "gl/gameplay/player/PlayerScenario.h"

#include "engine/models/AnimController.h"
#include "engine/models/Animation.h"
#include "engine/models/Model.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/traps/Rocket.h"
#include "gameplay/weapons/Sword.h"
#include "gameplay/world/ScoreKeeper.h"

using gltest::PlayerScenario;

namespace
{
float HorizontalAngle(const Vec3& v)
{
    return std::atan2(v.x, v.z);
}
} // namespace

TEST_F(PlayerScenario, WalksAtTheSpeedLimitAndBackwardsAtThreeQuartersOfIt)
{
    Spawn();
    struct Case
    {
        int key;
        float speed;
        float dz; // sign of the motion along z
    };
    const Case cases[] = {{Config()->moveUp, 5.0f, -1.0f}, {Config()->moveBack, 3.75f, 1.0f}};
    for (const Case& c : cases)
    {
        const float z0 = player->frame.position.z;
        Hold(c.key, true);
        Frames(30);
        EXPECT_NEAR(player->currentSpeed, c.speed, 1e-3f);
        EXPECT_GT((player->frame.position.z - z0) * c.dz, 0.5f * c.speed * 0.5f);
        Hold(c.key, false);
        Frames(30);
        EXPECT_EQ(player->currentSpeed, 0.0f); // friction stops a player who lets go
    }
    EXPECT_EQ(player->bottomState, BOTTOM_IDLE);
}

TEST_F(PlayerScenario, JumpsOnceUntilItLandsAndPassesThroughTheJumpStates)
{
    Spawn();
    Tap(Config()->jump);
    EXPECT_TRUE(player->airborne);
    EXPECT_EQ(player->bottomState, BOTTOM_JUMP_BEGIN);
    EXPECT_EQ(Stat("nPlayer.Times Jumped"), 1.0f);
    float highest = 0.0f;
    bool sawInAir = false;
    int frames = 0;
    while (player->airborne && frames < 120)
    {
        Tap(Config()->jump); // refused in the air
        highest = std::fmax(highest, player->frame.position.y);
        sawInAir = sawInAir || player->bottomState == BOTTOM_IN_AIR;
        ++frames;
    }
    EXPECT_FALSE(player->airborne);
    // Up at 5 units a second against gravity: about 1.28 high, back down after about a second.
    EXPECT_NEAR(highest, 25.0f / (2 * 9.8f), 0.1f);
    EXPECT_NEAR(frames * kStep, 2 * 5.0f / 9.8f, 0.1f);
    EXPECT_TRUE(sawInAir);
    EXPECT_EQ(Stat("nPlayer.Times Jumped"), 1.0f);
    Frames(2);
    EXPECT_EQ(player->bottomState, BOTTOM_IDLE);
    EXPECT_EQ(player->frame.position.y, 0.0f);
}

TEST_F(PlayerScenario, ATurnThatWouldPitchTheViewPastSeventyDegreesIsDroppedWhole)
{
    Spawn();
    const Matrix4 before = player->aim;
    // Yaw and a huge pitch together: the whole turn is dropped, yaw included.
    plat::InjectMouseMotion(40, 2000);
    Frame();
    for (int i : {0, 1, 2, 8, 9, 10})
        EXPECT_NEAR(player->aim[i], before[i], 1e-5f) << i;
    // A small turn is taken, and the body faces the aim's heading.
    plat::InjectMouseMotion(100, 0);
    Frame();
    const Vec3 look = GetMatrixColumn(player->aim, 2);
    EXPECT_GT(std::fabs(HorizontalAngle(look) - HorizontalAngle(GetMatrixColumn(before, 2))), 0.05f);
    EXPECT_NEAR(HorizontalAngle(player->frame.forward), HorizontalAngle(look), 1e-4f);
}

TEST_F(PlayerScenario, LowHealthAndAStunSlowThePlayer)
{
    Spawn();
    player->health = player->maxHealth / 2;
    Hold(Config()->moveUp, true);
    Frames(20);
    EXPECT_NEAR(player->currentSpeed, 5.0f * 0.875f, 1e-3f);
    player->SetHealth(player->health - 10, true);
    EXPECT_EQ(player->stunTimer, 0.5f);
    Frames(5);
    EXPECT_NEAR(player->currentSpeed, 5.0f * 0.875f * 0.25f, 0.05f);
    // A hit while the stun's cool-down runs lowers health but does not stun again.
    Frames(27); // the stun is over (0.5 s), its cool-down is not
    EXPECT_EQ(player->stunTimer, 0.0f);
    EXPECT_GT(player->stunCooldown, 0.0f);
    const int health = player->health;
    player->SetHealth(health - 10, true);
    EXPECT_EQ(player->health, health - 10);
    EXPECT_EQ(player->stunTimer, 0.0f);
    Hold(Config()->moveUp, false);
    EXPECT_EQ(Stat("nPlayer.Times Hit"), 2.0f);
}

TEST_F(PlayerScenario, BurningTakesFiveEverySecondForEachTick)
{
    Spawn();
    const int start = player->health;
    player->burnTicks = 4;
    std::vector<int> lossAt;
    for (int frame = 1; frame <= 300; ++frame)
    {
        const int before = player->health;
        Frame();
        if (player->health < before)
            lossAt.push_back(frame);
    }
    // A tick comes on the frame after the timer has run out, so each second runs a frame or two
    // long.
    ASSERT_EQ(lossAt.size(), 4u);
    for (size_t i = 0; i < lossAt.size(); ++i)
        EXPECT_NEAR(lossAt[i] * kStep, 1.0f * (i + 1), 2.5f * kStep * (i + 1)) << i;
    EXPECT_EQ(player->health, start - 20);
    EXPECT_EQ(player->burnTicks, 0);
    EXPECT_EQ(Stat("nPlayer.Times Hit"), 4.0f);
}

TEST_F(PlayerScenario, HealingFlashesAndCountsOrbsAtTenPercentOrLess)
{
    Spawn();
    struct Case
    {
        int health;
        float closeCalls;
    };
    const Case cases[] = {{player->maxHealth, 0.0f}, {player->maxHealth / 10, 1.0f}, {player->maxHealth / 10 + 1, 1.0f}};
    float orbs = 0.0f;
    for (const Case& c : cases)
    {
        player->health = c.health;
        player->SetHealth(std::min(c.health + 25, player->maxHealth), false);
        EXPECT_EQ(player->flashClock, 0.0f);
        EXPECT_EQ(Stat("nPlayer.Health Orbs Collected"), ++orbs);
        EXPECT_EQ(Stat("nPlayer.Health Orbs Collected Below 10 Percent HP"), c.closeCalls);
        Frames(5);
        // The pickup glows blue first.
        EXPECT_GT(player->topInstance->outline[2], 0.5f);
    }
}

TEST_F(PlayerScenario, AnOrbAtThePlayersFeetHealsUpToTheMaximum)
{
    Spawn();
    player->health = player->maxHealth - 10;
    CObjectManager::GetInstance()->SpawnHealthOrb(player->frame, 25);
    CCollisionManager::GetInstance()->PickUpOrbs();
    EXPECT_EQ(player->health, player->maxHealth);
    EXPECT_TRUE(CObjectManager::GetInstance()->healthOrbs.empty());
    EXPECT_EQ(Stat("nPlayer.Health Orbs Collected"), 1.0f);
    EXPECT_EQ(player->flashClock, 0.0f);
}

TEST_F(PlayerScenario, DeathPitchesTheViewDownAndCirclesTheBody)
{
    Spawn();
    player->SetHealth(0, false);
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(player->topState, TOP_DIE);
    EXPECT_EQ(player->bottomState, BOTTOM_DIE);
    EXPECT_NEAR(player->deathSpin, 0.349066f, 1e-4f); // the view was level with the body
    player->SetHealth(50, false); // nothing happens to the dead
    EXPECT_EQ(player->health, 0);

    const float heading = HorizontalAngle(GetMatrixColumn(player->aim, 2));
    Frames(60);
    const Vec3 look = GetMatrixColumn(player->aim, 2);
    // Pitched by the whole turn (down to 20 degrees below level, less the tenth left each frame)...
    EXPECT_NEAR(std::asin(-look.y / Vec3Length(look)), 0.349066f * (1.0f - std::pow(0.9f, 60.0f)), 0.01f);
    // ...and turned 15 degrees about the body in the second.
    float turned = std::fabs(std::remainder(HorizontalAngle(look) - heading, 2.0f * 3.14159265f));
    EXPECT_NEAR(turned, 15.0f * 3.14159265f / 180.0f, 0.01f);
    // Keys do nothing now.
    Hold(Config()->moveUp, true);
    Frames(10);
    Hold(Config()->moveUp, false);
    EXPECT_EQ(player->currentSpeed, 0.0f);
}

TEST_F(PlayerScenario, WeaponsCycleInListOrderAndTheDrawnFlagFollows)
{
    Own({WeaponKind::Bat, WeaponKind::Sword, WeaponKind::Shotgun, WeaponKind::RocketLauncher});
    Spawn();
    ASSERT_EQ(player->guns.size(), 3u);
    ASSERT_EQ(player->melee.size(), 3u);
    EXPECT_TRUE(player->GetCurrentGun()->inHand); // the pistol starts drawn
    const WeaponKind gunOrder[] = {WeaponKind::Shotgun, WeaponKind::RocketLauncher, WeaponKind::Pistol};
    for (WeaponKind k : gunOrder)
    {
        Tap(Config()->switchGun);
        EXPECT_EQ(player->GetCurrentGun()->weaponKind, k);
        EXPECT_TRUE(player->GetCurrentGun()->inHand);
    }
    const WeaponKind meleeOrder[] = {WeaponKind::Bat, WeaponKind::Sword, WeaponKind::Knife};
    for (WeaponKind k : meleeOrder)
    {
        Tap(Config()->switchMelee);
        EXPECT_EQ(player->GetCurrentMelee()->weaponKind, k);
        EXPECT_TRUE(player->GetCurrentMelee()->inHand);
        EXPECT_FALSE(player->GetCurrentGun()->inHand);
    }
    EXPECT_EQ(player->GetWeapon(WeaponKind::STMineLayer), nullptr);
}

TEST_F(PlayerScenario, OneShotPerPressAndTheClipReloadsOnItsOwn)
{
    Spawn();
    auto* pistol = dynamic_cast<CPistol*>(player->GetCurrentGun());
    ASSERT_NE(pistol, nullptr);
    // The clip and the reload are the tuning file's.
    const int32_t clip = CPistol::classData.clipSize;
    ASSERT_GT(clip, 1);
    ASSERT_EQ(pistol->clipSize, clip);
    // Holding the button fires once.
    plat::InjectMouseButton(0, true);
    Frames(10);
    plat::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(Stat("nWeapon.Pistol.Times Fired"), 1.0f);
    for (int i = 1; i < clip; ++i)
        Click(0);
    EXPECT_EQ(pistol->count, clip);
    EXPECT_TRUE(pistol->reloading); // started on the frame after the clip's last shot
    Click(0);                       // nothing while reloading
    EXPECT_EQ(Stat("nWeapon.Pistol.Times Fired"), float(clip));
    int frames = 1;
    while (pistol->reloading && frames < 200)
    {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames * kStep, CPistol::classData.reloadTime, 2.5f * kStep);
    EXPECT_EQ(pistol->count, 0);
    EXPECT_EQ(Stat("nWeapon.Pistol.Times Reloaded"), 1.0f);
    // The reload key starts a reload only after a shot.
    Tap(Config()->reload);
    EXPECT_FALSE(pistol->reloading);
    Click(0);
    Tap(Config()->reload);
    EXPECT_TRUE(pistol->reloading);
}

TEST_F(PlayerScenario, ASwingLandsHalfASecondBeforeItsClipEndsAndIsRefusedWhileCoolingDown)
{
    Spawn();
    CWeapon* knife = player->GetCurrentMelee();
    ASSERT_NE(knife, nullptr);
    const float clip = CPlayer::classData.clips[ALIAS_KNIFE_ATTACK] ? CPlayer::classData.clips[ALIAS_KNIFE_ATTACK]->duration : 0.0f;
    ASSERT_GT(clip, 0.5f);
    knife->interval = 3.0f; // a long cool-down, so the next swing waits for it
    Click(1);
    EXPECT_TRUE(player->swinging);
    EXPECT_TRUE(knife->inHand);
    EXPECT_FALSE(player->GetCurrentGun()->inHand);
    EXPECT_EQ(Stat("nWeapon.Knife.Times Used"), 1.0f);
    int frames = 0;
    while (Stat("nWeapon.Knife.Times Missed") == 0.0f && frames < 120)
    {
        Click(1); // refused during the swing
        ++frames;
    }
    EXPECT_NEAR(frames * kStep, clip - 0.5f, 2.5f * kStep);
    while (player->swinging && frames < 240)
    {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames * kStep, clip, 2.5f * kStep);
    Click(1); // the swing is over, the cool-down is not
    EXPECT_FALSE(player->swinging);
    EXPECT_EQ(Stat("nWeapon.Knife.Times Used"), 1.0f);
    Frames(int(3.0f / kStep));
    Click(1);
    EXPECT_TRUE(player->swinging);
    EXPECT_EQ(Stat("nWeapon.Knife.Times Used"), 2.0f);
    // No trap drop, reload or shot while swinging.
    Click(0);
    EXPECT_EQ(Stat("nWeapon.Pistol.Times Fired"), 0.0f);
}

TEST_F(PlayerScenario, TheStickMovesInProportionOutsideItsDeadZone)
{
    Spawn();
    struct Case
    {
        int16_t y;
        float fraction; // of the key force
    };
    const Case cases[] = {{4000, 0.0f}, {16384, 16384.0f / 30000.0f}, {32767, 1.0f}};
    for (const Case& c : cases)
    {
        pad.sThumbLY = c.y;
        player->velocity = {0, 0, 0};
        Frame();
        // One frame's push before the limit: maxSpeed x control x k, less one step of friction.
        const float expected = 5.0f * 0.9f * c.fraction * (1.0f - std::fmin(1.0f, kStep * 27.0f));
        EXPECT_NEAR(-player->velocity.z, expected, 0.05f) << c.y;
        pad.sThumbLY = 0;
        Frames(30);
    }
}

TEST_F(PlayerScenario, FallingOutOfTheWorldReturnsToTheStart)
{
    Spawn();
    player->frame.position = {3.0f, -6.0f, 3.0f};
    player->velocity = {0.0f, -2.0f, 0.0f};
    Frame();
    const Vec3 start = GetMatrixColumn(CLevel::GetInstance()->GetPlayerStart(), 3);
    EXPECT_NEAR(player->frame.position.x, start.x, 1e-3f);
    EXPECT_NEAR(player->frame.position.z, start.z, 1e-3f);
}

TEST_F(PlayerScenario, AZombieShotToNoHealthDiesOnItsNextUpdateScoresAndCountsOnce)
{
    Spawn();
    CObjectManager* objects = CObjectManager::GetInstance();
    objects->SpawnEnemy(int(EnemyKind::Zombie), objects->liveEnemies, {{0.0f, 0.0f, -5.0f}, {0, 0, 1}, {0, 1, 0}});
    ASSERT_EQ(objects->liveEnemies.size(), 1u);
    CEnemy* zombie = objects->liveEnemies[0];
    zombie->health = 30;
    zombie->frame.position = {0.0f, 0.0f, -5.0f};
    zombie->modelInstance->world = FrameToMatrix(zombie->frame);
    // Aim down at the zombie's middle: 1 below the eyes over 5 units.
    player->aim = MultiplyMatrix(player->aim, RotationXMatrix(std::atan(1.0f / 5.0f)));
    CScoreKeeper::GetInstance()->Reset();
    for (int shot = 0; shot < 3; ++shot)
    {
        EXPECT_FALSE(zombie->dead);
        Click(0);
        zombie->modelInstance->world = FrameToMatrix(zombie->frame);
    }
    EXPECT_LE(zombie->health, 0);
    EXPECT_EQ(Stat("nWeapon.Pistol.Times Hit"), 3.0f);
    EXPECT_FALSE(zombie->dead); // still alive until its own update
    // The object manager's frame updates the enemies and then the player.
    auto worldFrame = [&] {
        CTimer::GetInstance()->deltaSeconds = kStep;
        input->ReadDevices();
        CGamepad::GetInstance()->BeginFrame();
        objects->Update();
    };
    worldFrame();
    EXPECT_TRUE(zombie->dead);
    EXPECT_GT(CScoreKeeper::GetInstance()->total, 0);
    worldFrame();
    ASSERT_EQ(objects->deadEnemies.size(), 1u);
    EXPECT_TRUE(objects->liveEnemies.empty());
    Click(0); // nothing left on the ray
    EXPECT_EQ(Stat("nWeapon.Pistol.Zombies Killed"), 1.0f);
    EXPECT_EQ(Stat("nWeapon.Pistol.Total Enemies Killed"), 1.0f);
    EXPECT_EQ(Stat("nWeapon.Pistol.Times Missed"), 1.0f);
}

TEST_F(PlayerScenario, BoughtUpgradesActOnThePlayerAndItsNewWeapons)
{
    Own({WeaponKind::Sword});
    CUpgrades* table = CProfileManager::GetInstance()->upgrades;
    CUpgradeEntry& self = table->GetEntry(0);
    CUpgradeEntry& pistolEntry = table->GetEntry(int(WeaponKind::Pistol));
    CUpgradeEntry& swordEntry = table->GetEntry(int(WeaponKind::Sword));
    self.level[0] = 1;
    pistolEntry.level[2] = 1;
    swordEntry.level[2] = 1;
    Spawn();
    EXPECT_FLOAT_EQ(player->maxSpeed, CPlayer::classData.baseMoveSpeed + self.step[0]);
    EXPECT_EQ(player->health, player->maxHealth);
    auto* pistol = dynamic_cast<CPistol*>(player->GetWeapon(WeaponKind::Pistol));
    ASSERT_NE(pistol, nullptr);
    EXPECT_TRUE(pistol->pierce);
    auto* sword = dynamic_cast<CSword*>(player->GetWeapon(WeaponKind::Sword));
    ASSERT_NE(sword, nullptr);
    EXPECT_FLOAT_EQ(sword->hitVolume.fov, 2.0f * CSword::classData.fov);
    EXPECT_EQ(sword->hitVolume.transform, &player->aim); // the volume follows the player's own aim
    // Rebuilding the weapons starts again from the files: still twice, not four times.
    player->CreateWeapons();
    player->ApplyUpgrades();
    sword = dynamic_cast<CSword*>(player->GetWeapon(WeaponKind::Sword));
    EXPECT_FLOAT_EQ(sword->hitVolume.fov, 2.0f * CSword::classData.fov);
    self.level[0] = pistolEntry.level[2] = swordEntry.level[2] = 0;
}

TEST_F(PlayerScenario, TheRocketLauncherHandsItsRocketToTheObjectManager)
{
    Own({WeaponKind::RocketLauncher});
    Spawn();
    Tap(Config()->switchGun);
    CWeapon* launcher = player->GetCurrentGun();
    ASSERT_EQ(launcher->weaponKind, WeaponKind::RocketLauncher);
    Click(0);
    CObjectManager* objects = CObjectManager::GetInstance();
    ASSERT_EQ(objects->traps.size(), 1u);
    auto* rocket = dynamic_cast<CRocket*>(objects->traps[0]);
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->damage, launcher->GetDamage());
    EXPECT_GT(rocket->damage, 0);
    // The launcher's frame, where a rocket is to leave from, is the right hand's, beside the body.
    EXPECT_LT(Vec3Length(Vec3Subtract(launcher->frame.position, player->frame.position)), 2.5f);
    EXPECT_GT(launcher->frame.position.y, 0.8f);
    EXPECT_EQ(Stat("nWeapon.RocketLauncher.Times Fired"), 1.0f);
    EXPECT_EQ(launcher->count, 1);
}
