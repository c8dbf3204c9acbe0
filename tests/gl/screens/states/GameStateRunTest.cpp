// Whole levels through the real game state: waves spawn, the scripted player fights or gives up,
// and the end of the level leaves its statistics committed and the profile saved.
#include "gl/gameplay/LevelFixture.h"

#include "engine/app/GameConfig.h"
#include "gameplay/LevelEnd.h"
#include "gameplay/level/Level.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/StMine.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/world/ScoreKeeper.h"
#include "platform/Files.h"
#include "platform/KeyCodes.h"
#include "records/Upgrades.h"
#include "screens/dialogs/UpgradeMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// The fixture gets this name, Load reads it back by this name, and the Endless test builds the
// path of the .hkp file from it, so the three stay in step as long as they use the constant.
constexpr const char* kProfile = "LevelRunner";

// Tests here drive the fixture's run in a fixed order: choose the script, Start a level, Step or
// RunToEnd, read the session statistics, then Finish. Session values must be read before Finish,
// because leaving the level moves them into the totals and puts the session back to 0; the totals
// are read after it.
class GameStateRun : public gltest::LevelTest
{
  protected:
    GameStateRun() : LevelTest(kProfile) {}
    static float Session(const char* key) { return CStatsManager::GetInstance()->GetSessionStat(key); }
    static float Total(const char* key) { return CStatsManager::GetInstance()->totals[key].value; }
};

} // namespace

TEST_F(GameStateRun, TheCourtyardIsFoughtInWavesAndWon)
{
    run.Start(GameMode::Campaign, 1, 1234);
    CLevel* level = run.game.level;
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->spawnPoints.empty()) << "the Courtyard's level file gives spawn points";
    // The script's total is the sum of its waves, 8 + 10 + 12 = 30, and is compared further down
    // with what was really spawned.
    const int32_t total = level->script.totalEnemies;
    EXPECT_EQ(total, 30);
    const int32_t pointsBefore = CProfileManager::GetInstance()->current.points;

    // The waves arrive one after another: note the spawned count each time the wave index moves.
    std::vector<int32_t> spawnedAtWaveStart;
    // No wave has index -1, so the first step already counts as a change and records wave 0 with
    // nothing spawned. The next changes come after 8 and after 8 + 10 = 18 enemies, which gives
    // the expected 0, 8, 18. Starting from 0 would lose the first entry.
    int32_t lastWave = -1;
    while (!run.game.won && !run.game.lost && run.frames < 20000)
    {
        // One step in 90 is drawn, which keeps a long fight quick while still putting the drawing
        // through its paces. The loop's frame limit ends a level that gets stuck, and the
        // assertion after it then reports the frames and kills.
        EXPECT_EQ(run.Step(run.frames % 90 == 0), StateStay);
        if (level->wave != lastWave)
        {
            spawnedAtWaveStart.push_back(level->spawnedTotal);
            lastWave = level->wave;
        }
    }
    ASSERT_TRUE(run.game.won) << "frames run: " << run.frames << ", killed " << level->killed;
    EXPECT_FALSE(run.game.lost);
    EXPECT_EQ(spawnedAtWaveStart, (std::vector<int32_t>{0, 8, 18})) << "three waves of 8, 10 and 12";
    EXPECT_EQ(level->spawnedTotal, total);
    EXPECT_GE(level->killed, total);
    EXPECT_GT(run.mostAlive, 1);
    EXPECT_EQ(Session("nLevels.Courtyard.Total Zombies Spawned"), 30.0f);
    EXPECT_EQ(Session("nLevels.Courtyard.Times Won"), 1.0f);
    EXPECT_GT(Session("fLevels.Courtyard.Duration Played"), 20.0f);

    // This is a reference into the profile manager, so it follows later changes, including the
    // Load at the end of the test. Whatever has to be compared across that Load must be copied out
    // first, as savedPoints is.
    ProfileEntry& profile = CProfileManager::GetInstance()->current;
    EXPECT_EQ(profile.levelsUnlocked, 2);
    EXPECT_EQ(profile.points, run.game.score->total);
    EXPECT_GT(profile.points, pointsBefore) << "the kills earned points";

    // The banner fades over 5 s while the world goes on; the play time stopped at the win.
    const float played = Session("fLevels.Courtyard.Duration Played");
    for (int i = 0; i < 30; ++i)
        run.Step(i == 29);
    EXPECT_LT(run.game.wonTimer, 5.0f);
    // Exact equality is right here: after the win nothing may be added to the play time, so there
    // is no rounding to allow for.
    EXPECT_EQ(Session("fLevels.Courtyard.Duration Played"), played);
    EXPECT_EQ(run.lastCode, StateStay) << "the banner shows for 5 s before anything else";

    run.Finish();
    EXPECT_EQ(Total("nLevels.Courtyard.Times Won"), 1.0f) << "Exit commits the level's statistics";
    EXPECT_EQ(Session("nLevels.Courtyard.Times Won"), 0.0f);
    EXPECT_EQ(CObjectManager::GetInstance()->liveEnemies.size(), 0u) << "Exit freed the objects";

    // What was saved is what the profile reads back.
    const int32_t savedPoints = profile.points;
    // The statistics in memory are dropped before loading. Without this the total from the
    // finished run would still be there, and the check on Times Won would pass even if the file
    // had never been written.
    CStatsManager::GetInstance()->ResetStats();
    CProfileManager::GetInstance()->Load(kProfile);
    EXPECT_TRUE(CProfileManager::GetInstance()->profileActive);
    EXPECT_EQ(CProfileManager::GetInstance()->current.levelsUnlocked, 2);
    EXPECT_EQ(CProfileManager::GetInstance()->current.points, savedPoints);
    EXPECT_EQ(Total("nLevels.Courtyard.Times Won"), 1.0f);
}

TEST_F(GameStateRun, APlayerWhoGivesUpDiesAndTheLevelEndsWithTheDeathCounted)
{
    run.script = levelrun::Script::GiveUp;
    run.Start(GameMode::Campaign, 1, 99);
    ASSERT_TRUE(run.RunToEnd(30000, 120)) << "frames run: " << run.frames;
    EXPECT_TRUE(run.game.lost);
    EXPECT_FALSE(run.game.won);
    EXPECT_EQ(Session("nPlayer.Times Killed"), 1.0f);
    EXPECT_EQ(Session("nLevels.Courtyard.Times Died"), 1.0f);
    EXPECT_EQ(CProfileManager::GetInstance()->current.points, 0) << "a death keeps no points in the campaign";
    EXPECT_EQ(CProfileManager::GetInstance()->current.levelsUnlocked, 1);

    // After the death the world goes on, the death checks do not run again, and play time stops.
    const float played = Session("fLevels.Courtyard.Duration Played");
    for (int i = 0; i < 60; ++i)
        run.Step(i % 30 == 0);
    // The 60 steps since the death would have counted it again if the death check still ran, so a
    // value of exactly 1 shows that it is counted once and not once per frame.
    EXPECT_EQ(Session("nPlayer.Times Killed"), 1.0f);
    EXPECT_EQ(Session("fLevels.Courtyard.Duration Played"), played);
    // The restart question waits for the player; answered No, the game heads back to the main menu.
    ASSERT_NE(run.OpenConfirm(), nullptr) << "the restart question is asked";
    EXPECT_EQ(run.lastCode, StateStay) << "the game waits for the answer";
    ASSERT_TRUE(run.AnswerConfirm(false, true));
    // The answer is taken with the end messages, in the next drawn frame.
    if (run.lastCode == StateStay)
        run.Step(true);
    EXPECT_EQ(run.lastCode, StateMenu);

    run.Finish();
    EXPECT_EQ(Total("nLevels.Courtyard.Times Died"), 1.0f);
    EXPECT_EQ(Total("nPlayer.Times Killed"), 1.0f);

    // The next level counts its play time again from its start.
    run.script = levelrun::Script::Fight;
    // The same run object starts again after a lost level. Play time was stopped by the death, and
    // a stop that outlived its level would leave the duration at 0 here.
    run.Start(GameMode::Campaign, 1, 99);
    for (int i = 0; i < 10; ++i)
        run.Step(false);
    EXPECT_GT(Session("fLevels.Courtyard.Duration Played"), 0.0f);
    run.Finish();
}

namespace
{
// The format must hold exactly one %ld, since one long is passed: "+%ld" with 5 gives "+5". Text
// beyond 31 characters is cut off by snprintf, not written past the buffer.
std::string Printed(const char* format, long v)
{
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}
} // namespace

TEST_F(GameStateRun, AnsweredYesAfterADeathTheShopOpensWithTheRunningPlayersValues)
{
    // Every weapon owned and one level of each upgrade bought, so each section shows its values.
    CUpgrades* table = CProfileManager::GetInstance()->upgrades;
    ASSERT_NE(table, nullptr);
    for (int kind = 0; kind < CUpgrades::kEntryCount; ++kind)
    {
        // The entry is a reference, so the changes go into the profile's own table, and they are
        // made before Start so that the level begins with them. The min keeps an upgrade whose
        // maximum level is 0 at 0 instead of giving it a level it does not have.
        CUpgradeEntry& e = table->GetEntry(kind);
        e.available = true;
        for (int i = 0; i < 2; ++i)
            e.level[i] = std::min<uint32_t>(1, e.maxLevel[i]);
    }
    run.script = levelrun::Script::GiveUp;
    run.Start(GameMode::Campaign, 1, 7);
    ASSERT_TRUE(run.RunToEnd(30000, 120)) << "frames run: " << run.frames;
    for (int i = 0; i < 5 && !run.OpenConfirm(); ++i)
        run.Step(true);
    ASSERT_TRUE(run.AnswerConfirm(true, true));
    for (int i = 0; i < 3 && !run.game.endMenuOpen; ++i)
        run.Step(true);
    ASSERT_TRUE(run.game.endMenuOpen) << "Yes opens the shop";
    CMenu* shop = run.game.menus->MenuOfType(MENU_UPGRADE);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->active);
    // The labels hold the running game's values, not the file's placeholders.
    CPlayer* player = run.game.objects->player;
    ASSERT_NE(player, nullptr);
    // A missing weapon is noted with its number but does not stop the test here, because a fatal
    // assertion cannot be used in a lambda that returns a value. The null is passed on, and the
    // dynamic_casts below also give null for a weapon of the wrong class, so the one ASSERT_TRUE
    // after the lookups guards every later use.
    auto weapon = [&](WeaponKind kind) {
        CWeapon* w = player->GetWeapon(kind);
        EXPECT_NE(w, nullptr) << int(kind);
        return w;
    };
    CWeapon* knife = weapon(WeaponKind::Knife);
    auto* bat = dynamic_cast<CBat*>(weapon(WeaponKind::Bat));
    CWeapon* sword = weapon(WeaponKind::Sword);
    auto* pistol = dynamic_cast<CPistol*>(weapon(WeaponKind::Pistol));
    auto* shotgun = dynamic_cast<CShotgun*>(weapon(WeaponKind::Shotgun));
    CWeapon* rockets = weapon(WeaponKind::RocketLauncher);
    CWeapon* spikes = weapon(WeaponKind::SpikeLayer);
    CWeapon* stasis = weapon(WeaponKind::STMineLayer);
    CWeapon* explosive = weapon(WeaponKind::ExMineLayer);
    ASSERT_TRUE(knife && bat && sword && pistol && shotgun && rockets && spikes && stasis && explosive);
    auto step = [&](int kind, int i) { return double(table->GetEntry(kind).step[i]); };
    // The conversion to long drops the fraction, so a step of 2.5 would be expected as 2. It
    // serves the labels that show whole numbers; those with decimals take the unconverted value
    // from step.
    auto whole = [&](int kind, int i) { return long(table->GetEntry(kind).step[i]); };
    // Expected texts are built from the live player, weapons and upgrade table, so a change in
    // game balance does not break the test, while a label left unfilled does. Three rows do not
    // read the weapon's GetDamage: the bat shows its knockBack cut to an integer, and the spike
    // damage and the mine's slow factor come from the class data of the trap itself.
    const struct
    {
        const char* node;
        std::string text;
    } labels[] = {
        {"PlayerSpeedVal", ShopFigure("", double(player->moveSpeed), 1)},
        {"PlayerJumpVal", ShopFigure("", double(player->jumpSpeed), 1)},
        {"PlayerHealthVal", std::to_string(player->maxHealth)},
        {"PlayerSpeedUGVal", ShopFigure("+", step(0, 0), 1)},
        {"PlayerJumpUGVal", ShopFigure("+", step(0, 1), 1)},
        {"PlayerHealthUGVal", Printed("+%ld", whole(0, 2))},
        {"KnifeDamageVal", std::to_string(knife->GetDamage())},
        {"KnifeCooldownVal", ShopFigure("", double(knife->interval), 1, "s")},
        {"KnifeDamageUGVal", Printed("+%ld", whole(1, 0))},
        {"KnifeCooldownUGVal", ShopFigure("-", step(1, 1), 1, "s")},
        {"BatDamageVal", std::to_string(int(bat->knockBack))},
        {"BatCooldownVal", ShopFigure("", double(bat->interval), 1, "s")},
        {"BatDamageUGVal", Printed("+%ld", whole(2, 0))},
        {"BatCooldownUGVal", ShopFigure("-", step(2, 1), 1, "s")},
        {"SwordDamageVal", std::to_string(sword->GetDamage())},
        {"SwordCooldownVal", ShopFigure("", double(sword->interval), 1, "s")},
        {"SwordDamageUGVal", Printed("+%ld", whole(3, 0))},
        {"SwordCooldownUGVal", ShopFigure("-", step(3, 1), 1, "s")},
        {"PistolDamageVal", std::to_string(pistol->GetDamage())},
        {"PistolClipVal", std::to_string(pistol->clipSize)},
        {"PistolDamageUGVal", Printed("+%ld", whole(4, 0))},
        {"PistolClipUGVal", Printed("+%ld", whole(4, 1))},
        {"ShotgunDamageVal", std::to_string(shotgun->GetDamage())},
        {"ShotgunClipVal", std::to_string(shotgun->clipSize)},
        {"ShotgunDamageUGVal", Printed("+%ld", whole(5, 0))},
        {"ShotgunClipUGVal", Printed("+%ld", whole(5, 1))},
        {"RocketDamageVal", std::to_string(rockets->GetDamage())},
        {"RocketCooldownVal", ShopFigure("", double(rockets->interval), 1, "s")},
        {"RocketDamageUGVal", Printed("+%ld", whole(6, 0))},
        {"RocketCooldownUGVal", ShopFigure("-", step(6, 1), 1, "s")},
        {"SpikeDamageVal", std::to_string(CSpikeTrap::classData.damage)},
        {"SpikeCooldownVal", ShopFigure("", double(spikes->interval), 1, "s")},
        {"SpikeDamageUGVal", Printed("+%ld", whole(7, 0))},
        {"SpikeCooldownUGVal", ShopFigure("-", step(7, 1), 1, "s")},
        {"StMineSlowVal", ShopFigure("", double(CStMine::classData.slowFactor), 2)},
        {"StMineCooldownVal", ShopFigure("", double(stasis->interval), 2, "s")},
        {"StMineSlowUGVal", ShopFigure("-", step(8, 0), 2)},
        {"StMineCooldownUGVal", ShopFigure("-", step(8, 1), 2, "s")},
        {"ExMineDamageVal", std::to_string(explosive->GetDamage())},
        {"ExMineCooldownVal", ShopFigure("", double(explosive->interval), 1, "s")},
        {"ExMineDamageUGVal", Printed("+%ld", whole(9, 0))},
        {"ExMineCooldownUGVal", ShopFigure("-", step(9, 1), 1, "s")},
    };
    for (const auto& l : labels)
    {
        // The node is asserted before its text is read, and both messages carry its name, because
        // a failure inside the loop would not otherwise say which label it was about.
        const CMenuNode* node = shop->GetNode(l.node);
        ASSERT_NE(node, nullptr) << l.node;
        EXPECT_EQ(node->GetText(), l.text) << l.node;
    }
    EXPECT_EQ(shop->GetNode("Points")->GetText(), std::to_string(CProfileManager::GetInstance()->current.points));
    run.Finish();
}

TEST_F(GameStateRun, TheObjectManagersLoadingStepsMoveTheLoadingBar)
{
    run.Start(GameMode::Campaign, 1, 5);
    // The hook is copied while the level runs, since Finish sets it back to null. The copy is
    // checked only after Finish, so that a failed assertion cannot leave the level open.
    void (*wired)(float) = CObjectManager::loadProgress;
    run.Finish();
    ASSERT_NE(wired, nullptr) << "the level's start hands the object manager the loading bar";
    // A load after the level, as a test or a tool makes, would draw through a loading screen (and
    // a menu manager) made then and left bound to a renderer that goes away.
    EXPECT_EQ(CObjectManager::loadProgress, nullptr) << "the level's exit takes the hook back";
    // A load through the wired steps: the bar stands at each step as it is reported.
    static void (*s_wired)(float) = nullptr;
    // The hook is a plain function pointer, so the lambda given to it cannot capture anything and
    // has to reach its data through statics. Statics outlive the test body, which is why the list
    // is cleared before use.
    static std::vector<float> s_bar;
    s_wired = wired;
    s_bar.clear();
    CObjectManager::loadProgress = [](float p) {
        // The wired step has to run before the bar is read. The other way round each entry would
        // hold the progress of the step before, and the final 0.4 would never be recorded.
        s_wired(p);
        s_bar.push_back(CLoadingScreen::GetInstance()->progress);
    };
    CObjectManager::GetInstance()->Load(GameMode::Campaign);
    CObjectManager::loadProgress = nullptr;
    CObjectManager::DestroyInstance();
    EXPECT_EQ(s_bar, (std::vector<float>{0.0f, 0.3f, 0.4f}));
}

namespace
{
// Searches the loaded sounds one by one for the id and gives null if none has it. The loop binds
// by reference, so the result points at the sound manager's own record, not at a copy that would
// be gone on return; it must not be used once that record is removed.
const SoundRecord* SoundOf(int id)
{
    for (auto& [key, record] : CSoundManager::GetInstance()->sounds)
        if (record.id == id)
            return &record;
    return nullptr;
}
} // namespace

TEST_F(GameStateRun, EachModeLoadsItsRoomsMusicAndCountsPlayTimeByLevelAndMode)
{
    // The settings refer to this array instead of holding their own flags, so it has to live as
    // long as the runs that use them.
    bool kinds[5] = {true, false, true, false, false};
    CustomGameSettings custom;
    custom.numWaves = 3;
    custom.enemiesPerWave = 10;
    custom.amountPerSpawn = 2;
    custom.waveDelay = 1.0f;
    custom.spawnDelay = 0.5f;
    custom.enabled = kinds;
    // Each row names what one mode must load and count. The custom total follows from the settings
    // above, 3 waves of 10 enemies = 30, and Endless Slaughter expects 0 because its script has no
    // fixed total.
    struct Case
    {
        GameMode mode;
        int level;
        const char* levelKey;
        const char* modeKey; // null: none
        const char* music;
        int32_t totalEnemies; // of the script the mode read
    } cases[] = {
        {GameMode::Campaign, 2, "fLevels.Refrigerator.Duration Played", nullptr, "M_Lvl2.ogg", 40},
        {GameMode::AbomDom, 3, "fLevels.Furnace.Duration Played", "fQuickplay.Abom.Duration Played", "M_Lvl3.ogg", 40},
        {GameMode::ForTheLiving, 5, "fLevels.ConferenceHall.Duration Played", "fQuickplay.Living.Duration Played",
         "M_Lvl5.ogg", 149},
        {GameMode::Custom, 4, "fLevels.TestingChamber.Duration Played", "fQuickplay.Custom.Duration Played",
         "M_Lvl4.ogg", 30},
        {GameMode::EndlessSlaughter, 1, "fLevels.Courtyard.Duration Played", "fQuickplay.Endless.Duration Played",
         "M_Lvl1.ogg", 0},
    };
    for (const Case& c : cases)
    {
        // Each case starts from cleared statistics, so the durations checked below come from its
        // own 30 steps and not from an earlier row.
        CStatsManager::GetInstance()->ResetStats();
        run.Start(c.mode, c.level, 7, c.mode == GameMode::Custom ? &custom : nullptr);
        EXPECT_EQ(CurrentLevel, c.level);
        EXPECT_EQ(run.game.level->script.totalEnemies, c.totalEnemies) << c.levelKey;
        const SoundRecord* music = SoundOf(run.game.musicId);
        ASSERT_NE(music, nullptr) << c.music;
        EXPECT_NE(std::string(music->path).find(c.music), std::string::npos) << music->path;
        for (int i = 0; i < 30; ++i)
            run.Step(false);
        // The duration is a sum of 30 float additions, which need not equal the product exactly,
        // hence the small tolerance. The mode's own counter must show the same time, as both run
        // side by side.
        EXPECT_NEAR(Session(c.levelKey), 30 * levelrun::kStep, 1e-3f) << c.levelKey;
        if (c.modeKey)
        {
            EXPECT_NEAR(Session(c.modeKey), 30 * levelrun::kStep, 1e-3f) << c.modeKey;
        }
        if (c.mode == GameMode::EndlessSlaughter)
        {
            EXPECT_FLOAT_EQ(run.game.level->spawnTimer, 4.0f) << "the Endless script's first interval";
        }
        run.Finish();
    }
}

TEST_F(GameStateRun, WhilePausedNothingInTheWorldMoves)
{
    run.killEvery = 1 << 30; // healed, but nobody is killed: the enemies must be there to stand still
    run.Start(GameMode::Campaign, 1, 3);
    CLevel* level = run.game.level;
    while (level->spawnedTotal == 0 && run.frames < 2000)
        run.Step(false);
    for (int i = 0; i < 20; ++i)
        run.Step(false);
    ASSERT_GT(run.game.objects->liveEnemies.size(), 0u);
    // The pointer is kept over the following steps, which works because this run kills nobody; an
    // enemy that died would be freed under it.
    CEnemy* enemy = run.game.objects->liveEnemies[0];

    run.game.paused = true;
    // Position and timers are copied by value before the paused steps. Two of the 60 steps are
    // drawn, so the world has to stand still in drawn and undrawn frames alike.
    const Vec3 at = enemy->frame.position;
    const float spawnTimer = level->spawnTimer, waveDelay = level->waveDelayTimer;
    const int32_t spawned = level->spawnedTotal;
    for (int i = 0; i < 60; ++i)
        run.Step(i % 30 == 0);
    EXPECT_EQ(enemy->frame.position.x, at.x);
    EXPECT_EQ(enemy->frame.position.z, at.z);
    EXPECT_EQ(level->spawnTimer, spawnTimer);
    EXPECT_EQ(level->waveDelayTimer, waveDelay);
    EXPECT_EQ(level->spawnedTotal, spawned);

    run.game.Unpause();
    EXPECT_FALSE(run.game.paused);
    for (int i = 0; i < 30; ++i)
        run.Step(false);
    const Vec3 now = enemy->frame.position;
    // Movement along either axis is enough, as an enemy may happen to walk straight along one of
    // them.
    EXPECT_TRUE(now.x != at.x || now.z != at.z) << "the enemy walks on once the game resumes";
    run.Finish();
}

TEST_F(GameStateRun, ThePauseKeyPausesAtHalfMusicAndResumesAndFreezesTheBanner)
{
    CSoundManager* sound = CSoundManager::GetInstance();
    // The setting is a percentage while the sound manager works with a fraction: a setting of 80
    // gives 0.8, and 0.4 while paused.
    const float volume = float(CGameConfig::GetInstance()->musicVolume) / 100.0f;
    run.Start(GameMode::Campaign, 1, 5);
    for (int i = 0; i < 5; ++i)
        run.Step(false);

    run.StepWithKey(kKeyP, false);
    EXPECT_TRUE(run.game.paused);
    EXPECT_FLOAT_EQ(sound->musicVolume, volume * 0.5f);
    for (int i = 0; i < 5; ++i)
        run.Step(false);
    EXPECT_TRUE(run.game.paused) << "the pause holds without a key";
    // The pause menu opens on its top page, where the key resumes.
    run.StepWithKey(kKeyEscape, false);
    EXPECT_FALSE(run.game.paused);
    EXPECT_FLOAT_EQ(sound->musicVolume, volume);

    // During the victory banner a pause freezes its countdown and names the keep.
    ASSERT_TRUE(run.RunToEnd(20000));
    ASSERT_TRUE(run.game.won);
    run.Step(true);
    // The time left is read after a drawn step, so the countdown is known to be moving before the
    // pause; otherwise an unchanged value afterwards would prove nothing.
    const float left = run.game.wonTimer;
    EXPECT_LT(left, 5.0f);
    run.StepWithKey(kKeyP, true);
    ASSERT_TRUE(run.game.paused);
    for (int i = 0; i < 10; ++i)
        run.Step(true);
    EXPECT_FLOAT_EQ(run.game.wonTimer, left);
    EXPECT_STREQ(VictoryBannerText(run.game.paused, CurrentLevel), "You have cleared out the Hollow Keep!");
    run.StepWithKey(kKeyP, true);
    run.Step(true);
    EXPECT_LT(run.game.wonTimer, left);
    run.Finish();
}

namespace
{
// Selects the node of the open menus and presses Return in the next frame, as a player does.
int Activate(levelrun::CLevelRun& run, const char* node, bool draw = true)
{
    CMenuManager* menus = run.game.menus;
    // The first active menu that has the node wins, and empty slots in the list are skipped. A
    // node found nowhere is reported and answered with -1, since a function that returns a value
    // cannot use a fatal assertion.
    CMenuNode* target = nullptr;
    for (CMenu* menu : menus->menus)
        if (menu && menu->active && !target)
            target = menu->GetNode(node);
    EXPECT_NE(target, nullptr) << node << " is in none of the open menus";
    if (!target)
        return -1;
    menus->selector->Select(target);
    return run.StepWithKey(kKeyReturn, draw);
}

// Steps until the state code leaves StateStay or the frame limit; the last code.
int StepUntilLeaving(levelrun::CLevelRun& run, int frames)
{
    // If the last code is already something other than StateStay, no step is made and that code is
    // returned at once.
    for (int i = 0; i < frames && run.lastCode == StateStay; ++i)
        run.Step(true);
    return run.lastCode;
}
} // namespace

// The shop's NextLevel: after a campaign win the next level, after a death the same one again.
TEST_F(GameStateRun, TheShopsNextLevelGoesOnToTheNextLevelOrTriesTheSameAgain)
{
    // The lost case starts at level 2, not 1, so that trying the same level again can be told
    // apart from falling back to the first one.
    const struct
    {
        levelrun::Script script;
        int level;
        int next;
    } cases[] = {{levelrun::Script::Fight, 1, 2}, {levelrun::Script::GiveUp, 2, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        run.script = c.script;
        run.killEvery = 5;
        run.Start(GameMode::Campaign, c.level, 11);
        ASSERT_TRUE(run.RunToEnd(40000, 300)) << "frames run: " << run.frames;
        if (run.game.lost)
        {
            for (int i = 0; i < 5 && !run.OpenConfirm(); ++i)
                run.Step(true);
            ASSERT_TRUE(run.AnswerConfirm(true, true)) << "the restart question";
        }
        // The banner of a win shows for 5 s before the shop opens.
        for (int i = 0; i < 200 && !run.game.endMenuOpen; ++i)
            run.Step(true);
        // The wait above must outlast the 5 s banner within 200 steps, which takes a step of about
        // 5 / 200 = 0.025 s or longer. A shorter levelrun::kStep would need a higher limit.
        ASSERT_TRUE(run.game.endMenuOpen);
        EXPECT_EQ(Activate(run, "NextLevel"), StateGame);
        EXPECT_EQ(CurrentLevel, c.next);
        run.Finish();
        // The code that ended this round is cleared, because the next round uses the same run and
        // would otherwise carry the old StateGame along.
        run.lastCode = StateStay;
    }
}

// On the pause menu's Options page Escape goes back to the pause menu and the game stays paused;
// the pause menu's Resume then resumes.
TEST_F(GameStateRun, OnThePauseMenusOptionsPageEscapeStepsBackAndResumeResumes)
{
    run.Start(GameMode::Campaign, 1, 4);
    for (int i = 0; i < 5; ++i)
        run.Step(false);
    run.StepWithKey(kKeyP, true);
    ASSERT_TRUE(run.game.paused);
    run.Step(true);
    CMenuSelector* selector = run.game.menus->selector;
    Activate(run, "Options");
    ASSERT_NE(selector->selected, nullptr);
    // A selection that has moved off the Options entry is the sign that the page opened; when
    // Escape brings the selection back to that entry, the pause menu is in front again.
    EXPECT_NE(selector->selected->GetName(), "Options") << "Return opened the Options page";
    run.StepWithKey(kKeyEscape, true);
    EXPECT_TRUE(run.game.paused) << "Escape on the page is the menu's, not the pause key's";
    ASSERT_NE(selector->selected, nullptr);
    EXPECT_EQ(selector->selected->GetName(), "Options");
    Activate(run, "Resume");
    EXPECT_FALSE(run.game.paused);
    run.Finish();
}

// A won quick-play game asks whether to play again: Yes opens the shop (and its way on), No goes
// back to the main menu.
TEST_F(GameStateRun, AWonQuickPlayGameAsksToPlayAgain)
{
    bool kinds[5] = {true, false, false, false, false};
    CustomGameSettings one;
    one.numWaves = 1;
    one.enemiesPerWave = 1;
    one.amountPerSpawn = 1;
    one.waveDelay = 1.0f;
    one.spawnDelay = 0.5f;
    one.enabled = kinds;
    for (const bool yes : {true, false})
    {
        SCOPED_TRACE(yes ? "Yes" : "No");
        run.killEvery = 5;
        run.Start(GameMode::Custom, 1, 8, &one);
        ASSERT_TRUE(run.RunToEnd(20000)) << "frames run: " << run.frames;
        ASSERT_TRUE(run.game.won);
        CMenu* question = nullptr;
        // The condition stores the open question on each pass, so the loop ends as soon as there
        // is one. After 200 steps without it the pointer is still null and the assertion below
        // fails.
        for (int i = 0; i < 200 && !(question = run.OpenConfirm()); ++i)
            run.Step(true);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetNode("ConfirmText")->GetText(), "Would you like to play again?");
        ASSERT_TRUE(run.AnswerConfirm(yes, true));
        if (run.lastCode == StateStay)
            run.Step(true);
        if (yes)
        {
            EXPECT_TRUE(run.game.endMenuOpen) << "the shop opens";
            EXPECT_EQ(run.lastCode, StateStay);
        }
        else
            EXPECT_EQ(run.lastCode, StateMenu);
        run.Finish();
        run.lastCode = StateStay;
    }
}

// Winning the campaign's fifth level ends the campaign: back to the main menu, the next campaign
// starting at the first level again.
TEST_F(GameStateRun, WinningTheFifthLevelGoesBackToTheMainMenu)
{
    run.killEvery = 3;
    run.Start(GameMode::Campaign, 5, 21);
    ASSERT_TRUE(run.RunToEnd(60000, 600)) << "frames run: " << run.frames;
    ASSERT_TRUE(run.game.won);
    EXPECT_EQ(StepUntilLeaving(run, 300), StateMenu);
    EXPECT_EQ(CurrentLevel, 1);
    EXPECT_FALSE(run.game.endMenuOpen) << "no way on to a sixth level is offered";
    run.Finish();
}

// A death in Endless Slaughter keeps the points earned, whichever the answer to its question; the
// profile file has them at once.
TEST_F(GameStateRun, AnEndlessDeathKeepsThePointsEarnedWhicheverTheAnswer)
{
    for (const bool yes : {true, false})
    {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // The score starts from the profile's points, so a total above 100 later on can only come
        // from kills, and the final value covers the old points and the new ones.
        CProfileManager::GetInstance()->current.points = 100;
        run.script = levelrun::Script::Fight;
        run.killEvery = 5;
        run.Start(GameMode::EndlessSlaughter, 1, 13);
        // Fight until some kills have scored, then give up.
        while (run.game.score->total <= 100 && run.frames < 20000)
            run.Step(false);
        ASSERT_GT(run.game.score->total, 100) << "the kills scored";
        run.script = levelrun::Script::GiveUp;
        ASSERT_TRUE(run.RunToEnd(60000, 300)) << "frames run: " << run.frames;
        ASSERT_TRUE(run.game.lost);
        // The score is copied before the question is answered, as the expected value for both the
        // profile in memory and its file.
        const int32_t earned = run.game.score->total;
        CMenu* question = nullptr;
        for (int i = 0; i < 10 && !(question = run.OpenConfirm()); ++i)
            run.Step(true);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetNode("ConfirmText")->GetText(), "Would you like to play again?");
        ASSERT_TRUE(run.AnswerConfirm(yes, true));
        if (run.lastCode == StateStay && !run.game.endMenuOpen)
            run.Step(true);
        EXPECT_EQ(CProfileManager::GetInstance()->current.points, earned);
        // The file is read before Finish, so points that were written only on leaving the level
        // would be missed here.
        std::ifstream file(std::string("Resource/Data/Profiles/") + kProfile + ".hkp", std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The points stand at the start of the second line, and atoi stops at the first character
        // that is not a digit. A missing file leaves the string empty: find gives npos, adding 1
        // wraps to 0, and atoi returns 0, which cannot match since more than 100 was earned.
        EXPECT_EQ(std::atoi(saved.c_str() + saved.find('\n') + 1), earned) << "saved with the points";
        EXPECT_EQ(yes ? run.game.endMenuOpen : run.lastCode == StateMenu, true);
        run.Finish();
        run.script = levelrun::Script::Fight;
        run.lastCode = StateStay;
    }
}

TEST_F(GameStateRun, TheFrameRateOptionShowsTheRateTheFrameLoopMeasured)
{
    CGameConfig* config = CGameConfig::GetInstance();
    // The option and the measured rate belong to objects shared with other tests, so both are
    // remembered here and put back at the end. The checks in between are non-fatal, so a failing
    // one does not skip that.
    const bool showFps = config->showFps;
    CTimer* timer = CTimer::GetInstance();
    const float rate = timer->frameRate;
    run.Start(GameMode::Campaign, 1, 7);
    DrawLog log;
    GetRenderer()->drawLog = &log;
    // Sets the rate and the option, empties the log and draws one frame, then returns every text
    // of that frame that contains "FPS". Comparing the whole list also catches the rate being
    // drawn twice.
    auto shown = [&](float measured, bool option) {
        timer->frameRate = measured;
        config->showFps = option;
        log.items.clear();
        run.Step(true);
        std::vector<std::string> texts;
        for (const DrawnItem& d : log.items)
            if (d.kind == DrawnItem::TEXT && d.text.find("FPS") != std::string::npos)
                texts.push_back(d.text);
        return texts;
    };
    EXPECT_EQ(shown(12.5f, true), std::vector<std::string>{"12.5 FPS"});
    EXPECT_EQ(shown(0.0f, true), std::vector<std::string>{"0.0 FPS"}) << "a loop that has not measured yet";
    EXPECT_TRUE(shown(12.5f, false).empty()) << "the option is off";
    // A negative rate means that none is measured and hides the text, while 0 is still shown as
    // "0.0 FPS".
    EXPECT_TRUE(shown(-1.0f, true).empty()) << "no frame loop runs, so there is no rate to show";
    // The renderer holds a pointer to the local log, so it must be cleared before the log goes out
    // of scope and before anything else is drawn.
    GetRenderer()->drawLog = nullptr;
    config->showFps = showFps;
    timer->frameRate = rate;
    run.Finish();
}
