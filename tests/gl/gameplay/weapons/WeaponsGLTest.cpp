// The weapons on the player, beside their hits: where each is drawn, carried or hidden, the time
// drawn, the muzzle flash of each shot, the reload and shell sounds and their timing, and the hit
// or miss sound of each melee weapon. Real content, the player's own frame, the sound manager on
// OpenAL's null output so the sounds really play.
#include "gl/gameplay/player/PlayerScenario.h"

#include "engine/models/Model.h"
#include "gameplay/effects/MuzzleFlashEffect.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/weapons/MeleeWeapon.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/weapons/Sword.h"

#include <cmath>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>

using gltest::PlayerScenario;

namespace
{
// Drives the player with clicks and key taps, steps the game frame by frame, then reads back
// weapon matrices, timers, stats and playing sounds. A test names the extra weapons with Own
// before it calls Spawn, and touches the player only after that. Weapon class data and the sound
// manager are shared by the whole process, so SetUp opens the sound first and TearDown closes it
// last. Frames advance game time by kStep, while sounds play in real time, so a test that needs
// silence has to wait on the clock.
class WeaponsGL : public PlayerScenario
{
  protected:
    void SetUp() override
    {
        // The output opens before the class data loads its sounds, as at the game's start.
        setenv("ALSOFT_DRIVERS", "null", 0);
        // OpenAL Soft reads the driver variable when it starts up, so it has to be set before this
        // call. The final 0 given to setenv keeps a driver already chosen in the environment.
        CSoundManager::GetInstance()->Init(50.0f, 50.0f);
        PlayerScenario::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the scenario goes while the sound manager still exists, and
        // Shutdown needs the instance that Destroy removes.
        PlayerScenario::TearDown();
        CSoundManager::GetInstance()->Shutdown();
        CSoundManager::Destroy();
    }
    // A negative id counts as silent and never reaches the manager. Silence alone therefore does
    // not prove that a sound was loaded, which is why the reload tests assert their ids first.
    static bool Playing(int soundId) { return soundId >= 0 && CSoundManager::GetInstance()->CountPlaying(soundId) > 0; }
    // Column 3 holds the translation, so the comparisons built on this look at position and not at
    // rotation.
    static Vec3 At(const Matrix4& m) { return GetMatrixColumn(m, 3); }
    Vec3 Attach(int point) const
    {
        // Asked afresh on each call, so the point belongs to the player's present pose; compare it
        // with a weapon placed in the same frame.
        Matrix4 m;
        player->GetAttachMatrix(point, m);
        return At(m);
    }
    // A reference into the live model instance: its contents can change with the next frame.
    const Matrix4& World(WeaponKind kind) const { return player->GetWeapon(kind)->modelInstance->world; }
};

// What the table below expects of a weapon. Hidden is checked against a whole placement matrix,
// the others against the position of one attach point.
enum class Place
{
    Hand,    // drawn: the right hand
    LeftArm, // the knife when not drawn
    LeftHip, // the pistol when not drawn
    Back,    // the bigger weapons while they are the current weapon not in hand
    Hidden,
};
} // namespace

TEST_F(WeaponsGL, EachWeaponIsDrawnCarriedOrHiddenAsThePlayerFightsAndSwitches)
{
    // The knife and the pistol are not listed, yet the table expects both from the first row.
    Own({WeaponKind::Bat, WeaponKind::Sword, WeaponKind::Shotgun, WeaponKind::RocketLauncher});
    Spawn();
    // The order here is the column order of places in each row; the check loop joins the two by
    // index.
    const WeaponKind kinds[] = {WeaponKind::Knife,  WeaponKind::Bat,     WeaponKind::Sword,
                                WeaponKind::Pistol, WeaponKind::Shotgun, WeaponKind::RocketLauncher};
    enum Action
    {
        None,
        Shoot,
        Swing,
        NextGun,
        NextMelee
    };
    // The weapon shown on the body is the current one of the list not in hand, as the last shot
    // or swing chose it; the knife always rides on the arm and the pistol on the hip.
    const struct
    {
        const char* after;
        Action actions[2];
        // One place per entry of kinds. In the third row NextMelee makes the bat current and Shoot
        // then puts the pistol in hand, so the bat goes to the back, the knife to the arm, and the
        // sword, shotgun and launcher stay hidden.
        Place places[6];
    } steps[] = {
        {"the start: the pistol drawn", {None, None},
         {Place::LeftArm, Place::Hidden, Place::Hidden, Place::Hand, Place::Hidden, Place::Hidden}},
        {"a knife swing", {Swing, None},
         {Place::Hand, Place::Hidden, Place::Hidden, Place::LeftHip, Place::Hidden, Place::Hidden}},
        {"the bat drawn and a shot", {NextMelee, Shoot},
         {Place::LeftArm, Place::Back, Place::Hidden, Place::Hand, Place::Hidden, Place::Hidden}},
        {"the shotgun drawn and a bat swing", {NextGun, Swing},
         {Place::LeftArm, Place::Hand, Place::Hidden, Place::LeftHip, Place::Back, Place::Hidden}},
        {"the sword drawn and a shotgun shot", {NextMelee, Shoot},
         {Place::LeftArm, Place::Hidden, Place::Back, Place::LeftHip, Place::Hand, Place::Hidden}},
        {"the rocket launcher drawn and a sword swing", {NextGun, Swing},
         {Place::LeftArm, Place::Hidden, Place::Hand, Place::LeftHip, Place::Hidden, Place::Back}},
    };
    // Rows build on each other without a reset: the weapons chosen in one row are still current
    // when the next begins, so reordering them changes what is expected.
    for (const auto& step : steps)
    {
        for (Action a : step.actions)
        {
            if (a == Shoot)
                Click(0);
            else if (a == Swing)
                Click(1);
            else if (a == NextGun)
                Tap(Config()->switchGun);
            else if (a == NextMelee)
                Tap(Config()->switchMelee);
        }
        // The checks follow this frame and come before the waits at the end of the row, so a swing
        // is judged without first running its clip out.
        Frame();
        for (size_t i = 0; i < std::size(kinds); ++i)
        {
            SCOPED_TRACE(std::string(step.after) + ", weapon " + std::to_string(int(kinds[i])));
            const Matrix4& world = World(kinds[i]);
            switch (step.places[i])
            {
            case Place::Hidden:
                // Compared element by element and exactly, while the attached weapons get a
                // tolerance of 1e-4.
                for (int e = 0; e < 16; ++e)
                    EXPECT_EQ(world[e], HiddenPlacement()[e]);
                break;
            case Place::Hand: EXPECT_LT(Vec3Length(Vec3Subtract(At(world), Attach(ATTACH_RIGHT_HAND))), 1e-4f); break;
            case Place::LeftArm: EXPECT_LT(Vec3Length(Vec3Subtract(At(world), Attach(ATTACH_LEFT_ARM))), 1e-4f); break;
            case Place::LeftHip: EXPECT_LT(Vec3Length(Vec3Subtract(At(world), Attach(ATTACH_LEFT_HIP))), 1e-4f); break;
            case Place::Back: EXPECT_LT(Vec3Length(Vec3Subtract(At(world), Attach(ATTACH_BACK))), 1e-4f); break;
            }
        }
        // A swing runs its clip out before the next step.
        while (player->swinging)
            Frame();
        // Goes through all the guns and not just the current one, because the next row may switch
        // guns before it shoots.
        for (CWeapon* gun : player->guns)
            while (gun->reloading)
                Frame();
    }
    // The four attach points are apart, so the places cannot be told one for another.
    EXPECT_GT(Vec3Length(Vec3Subtract(Attach(ATTACH_RIGHT_HAND), Attach(ATTACH_LEFT_ARM))), 0.05f);
    // These gaps are 500 times the tolerance used above, so a weapon at one point of a checked
    // pair cannot pass for being at the other.
    EXPECT_GT(Vec3Length(Vec3Subtract(Attach(ATTACH_LEFT_HIP), Attach(ATTACH_BACK))), 0.05f);
    EXPECT_GT(Vec3Length(Vec3Subtract(Attach(ATTACH_RIGHT_HAND), Attach(ATTACH_BACK))), 0.05f);
}

TEST_F(WeaponsGL, OnlyTheDrawnWeaponCountsItsTimeUsed)
{
    Own({WeaponKind::Bat, WeaponKind::Shotgun});
    Spawn();
    const char* const keys[] = {"fWeapon.Pistol.Duration Used", "fWeapon.Shotgun.Duration Used",
                                "fWeapon.Knife.Duration Used", "fWeapon.Bat.Duration Used"};
    const struct
    {
        const char* drawn;
        int switchKey;
        // For the knife this is 2, so the knife's key must grow by 30 steps while the other three
        // stay still.
        int counting; // index in keys
    } steps[] = {{"the pistol", 0, 0}, {"the knife", 0, 2}, {"the bat", 0, 3}, {"the shotgun", 0, 1}};
    // Runs parallel to steps, with 0 for no key. The bat and the shotgun are expected to count
    // after the key alone, without a swing or a shot.
    const int switches[] = {0, 0, Config()->switchMelee, Config()->switchGun};
    for (size_t s = 0; s < std::size(steps); ++s)
    {
        SCOPED_TRACE(steps[s].drawn);
        if (switches[s])
            Tap(switches[s]);
        // The knife is drawn by a swing of the current melee weapon (the mouse's second button).
        if (s == 1)
        {
            Click(1);
            while (player->swinging)
                Frame();
        }
        // Taken after the switch and the swing, so the time those used is left out and only the 30
        // frames below are measured.
        float before[4];
        for (int k = 0; k < 4; ++k)
            before[k] = Stat(keys[k]);
        Frames(30);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(Stat(keys[k]) - before[k], k == steps[s].counting ? 30 * kStep : 0.0f, 1e-4f) << keys[k];
    }
}

TEST_F(WeaponsGL, EveryShotRestartsTheMuzzleFlash)
{
    Own({WeaponKind::Shotgun});
    Spawn();
    for (const char* gun : {"pistol", "shotgun"})
    {
        SCOPED_TRACE(gun);
        // Fetched anew on each pass: the first finds the pistol, and the switch at the end of the
        // pass brings up the shotgun.
        CWeapon* drawn = player->GetCurrentGun();
        // Stays null if the drawn gun is neither of the two types, and the assertion then stops
        // the test before the pointer is used.
        CMuzzleFlashEffect* flash = nullptr;
        if (auto* pistol = dynamic_cast<CPistol*>(drawn))
            flash = pistol->flash;
        else if (auto* shotgun = dynamic_cast<CShotgun*>(drawn))
            flash = shotgun->flash;
        ASSERT_NE(flash, nullptr);
        Click(0);
        EXPECT_TRUE(flash->active);
        // Read right after the click, at the same point as after the second shot, so the two
        // values can be compared for equality.
        const float full = flash->intensity;
        Frames(3);
        EXPECT_LT(flash->intensity, full) << "the flash fades after the shot";
        while (drawn->reloading)
            Frame();
        Click(0);
        EXPECT_TRUE(flash->active);
        EXPECT_FLOAT_EQ(flash->intensity, full) << "a new shot lights it at full strength again";
        Frames(60);
        EXPECT_FALSE(flash->active) << "faded out";
        while (drawn->reloading)
            Frame();
        Tap(Config()->switchGun);
    }
}

TEST_F(WeaponsGL, ThePistolsReloadSoundComesOneSecondBeforeTheReloadEnds)
{
    Spawn();
    auto* pistol = dynamic_cast<CPistol*>(player->GetCurrentGun());
    ASSERT_NE(pistol, nullptr);
    const int reloadSound = CPistol::classData.reloadSound;
    ASSERT_GE(reloadSound, 0);
    // One click per round empties the clip, and the frame after it lets the reload show.
    for (int i = 0; i < pistol->clipSize; ++i)
        Click(0);
    Frame();
    ASSERT_TRUE(pistol->reloading);
    // -1 means not heard yet, so only the first frame with the sound is recorded although it may
    // play on for many more.
    int soundFrame = -1, frame = 0;
    float leftAtSound = -1.0f;
    while (pistol->reloading && frame < 300)
    {
        Frame();
        ++frame;
        if (soundFrame < 0 && Playing(reloadSound))
        {
            soundFrame = frame;
            leftAtSound = pistol->timer;
        }
    }
    ASSERT_GE(soundFrame, 0) << "the reload sound played";
    EXPECT_LT(leftAtSound, 1.0f);
    // The sound may start up to one frame late, and the bound allows two: with a step of 0.02 the
    // time left must lie between 0.96 and 1.
    EXPECT_GT(leftAtSound, 1.0f - 2.0f * kStep) << "the first frame with less than a second left";
    // The next reload sounds again.
    for (int i = 0; i < pistol->clipSize; ++i)
        Click(0);
    Frame();
    ASSERT_TRUE(pistol->reloading);
    bool again = false;
    for (int i = 0; i < 300 && pistol->reloading; ++i)
    {
        Frame();
        again = again || Playing(reloadSound);
    }
    EXPECT_TRUE(again) << "each reload plays the sound once";
}

TEST_F(WeaponsGL, TheShotgunLoadsOneShellAtATimeWithItsSound)
{
    Own({WeaponKind::Shotgun});
    Spawn();
    Tap(Config()->switchGun);
    auto* shotgun = dynamic_cast<CShotgun*>(player->GetCurrentGun());
    ASSERT_NE(shotgun, nullptr);
    const int shellSound = CShotgun::classData.shellSound;
    ASSERT_GE(shellSound, 0);
    for (int i = 0; i < shotgun->clipSize; ++i)
    {
        Click(0);
        // Waits out the pause between shots. The second condition ends the wait once the last shot
        // has started the reload.
        while (shotgun->timer > 0.0f && !shotgun->reloading)
            Frame();
    }
    Frame();
    ASSERT_TRUE(shotgun->reloading);
    // A shell each reload time / clip size: the sound starts at each of those moments.
    const float perShell = CShotgun::classData.reloadTime / float(CShotgun::classData.clipSize);
    int shells = 0, frame = 0;
    float lastShellAt = 0.0f;
    while (shotgun->reloading && frame < 600)
    {
        // The shell timer is static and runs upwards, so a value lower than before the frame means
        // it restarted and a shell went in.
        const float before = CShotgun::shellTimer;
        Frame();
        ++frame;
        if (CShotgun::shellTimer < before)
        {
            ++shells;
            EXPECT_TRUE(Playing(shellSound)) << "shell " << shells;
            if (shells > 1)
            {
                // The first shell has no earlier one to measure from. Times are counted in frames,
                // so each is known only to a step, hence the margin of one and a half.
                EXPECT_NEAR(frame * kStep - lastShellAt, perShell, 1.5f * kStep) << "shell " << shells;
            }
            lastShellAt = frame * kStep;
        }
    }
    // One fewer is accepted because the last shell falls due just as the reload ends: clip size
    // times perShell is the whole reload time.
    EXPECT_GE(shells, CShotgun::classData.clipSize - 1);
    EXPECT_LE(shells, CShotgun::classData.clipSize);
}

TEST_F(WeaponsGL, EachMeleeWeaponSoundsAHitOnAnEnemyAndAMissOnTheAir)
{
    Own({WeaponKind::Bat, WeaponKind::Sword});
    Spawn();
    CObjectManager* objects = CObjectManager::GetInstance();
    const struct
    {
        WeaponKind kind;
        WeaponClassData& data;
        const char* hitKey;
    } weapons[] = {{WeaponKind::Knife, CKnife::classData, "nWeapon.Knife.Times Hit"},
                   {WeaponKind::Bat, CBat::classData, "nWeapon.Bat.Times Hit"},
                   {WeaponKind::Sword, CSword::classData, "nWeapon.Sword.Times Hit"}};
    for (const auto& w : weapons)
        for (const bool enemyInFront : {false, true})
        {
            SCOPED_TRACE(std::to_string(int(w.kind)) + (enemyInFront ? " at an enemy" : " at the air"));
            // Ends only if the player owns this kind, so each weapon in the table must be a
            // starting one or be named in Own.
            while (player->GetCurrentMelee()->weaponKind != w.kind)
                Tap(Config()->switchMelee);
            CEnemy* zombie = nullptr;
            if (enemyInFront)
            {
                objects->SpawnEnemy(int(EnemyKind::Zombie), objects->liveEnemies,
                                    {{0.0f, 0.0f, -1.2f}, {0, 0, 1}, {0, 1, 0}});
                // The new enemy is taken to be the last in the list, so nothing else may be
                // spawned in between.
                zombie = objects->liveEnemies.back();
                // Plenty of health, so that a hit leaves it alive: the pointer is used again after
                // the swing.
                zombie->health = 10000;
                zombie->frame.position = {0.0f, 0.0f, -1.2f};
                // The frame and the model's matrix are set together so that they agree before the
                // swing begins.
                zombie->modelInstance->world = FrameToMatrix(zombie->frame);
            }
            CWeapon* melee = player->GetCurrentMelee();
            // The sounds of the swing before have ended (they play in real time), so what plays
            // now is this swing's.
            for (int i = 0; i < 500 && (Playing(w.data.hitSound) || Playing(w.data.missSound)); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_FALSE(Playing(w.data.hitSound) || Playing(w.data.missSound));
            // Drops what is left of the wait between swings, so the click can start one at once.
            melee->timer = 0.0f;
            const float hitsBefore = Stat(w.hitKey);
            Click(1);
            bool hitPlayed = false, missPlayed = false;
            // Sampled after every frame and remembered, since a sound may start and end within the
            // swing. The count bounds a swing that does not finish.
            for (int i = 0; i < 240 && player->swinging; ++i)
            {
                Frame();
                hitPlayed = hitPlayed || Playing(w.data.hitSound);
                missPlayed = missPlayed || Playing(w.data.missSound);
            }
            // Exactly one hit for the whole swing, however many frames the blade spends in the
            // enemy.
            EXPECT_EQ(Stat(w.hitKey) - hitsBefore, enemyInFront ? 1.0f : 0.0f);
            EXPECT_EQ(hitPlayed, enemyInFront);
            EXPECT_EQ(missPlayed, !enemyInFront);
            if (zombie)
            {
                // Out of reach of the next swings.
                zombie->frame.position = {30.0f, 0.0f, 30.0f};
                zombie->modelInstance->world = FrameToMatrix(zombie->frame);
            }
            // The division rounds down and two frames are added, so the interval has fully passed:
            // 0.5 seconds at a step of 0.125 gives 4 + 2 frames, or 0.75 seconds.
            Frames(int(melee->interval / kStep) + 2);
        }
}
