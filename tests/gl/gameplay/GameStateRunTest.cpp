// Whole levels through the real game state: waves spawn, the scripted player fights or gives up,
// and the end of the level leaves its statistics committed and the profile saved.
#include "gl/RendererFixture.h"
#include "gl/gameplay/LevelRunner.h"

#include "gameplay/level/Level.h"
#include "gameplay/world/ScoreKeeper.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr const char* kProfile = "LevelRunner";

class GameStateRun : public gltest::RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        levelrun::StartServices(kProfile);
    }
    void TearDown() override
    {
        levelrun::StopServices(kProfile);
        RendererTest::TearDown();
    }
    static float Session(const char* key) { return CStatsManager::GetInstance()->GetSessionStat(key); }
    static float Total(const char* key) { return CStatsManager::GetInstance()->totals[key].value; }

    levelrun::CLevelRun run;
};

} // namespace

TEST_F(GameStateRun, TheCourtyardIsFoughtInWavesAndWon)
{
    run.Start(GameMode::Campaign, 1, 1234);
    CLevel* level = run.game.level;
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->spawnPoints.empty()) << "the Courtyard's level file gives spawn points";
    const int32_t total = level->script.totalEnemies;
    EXPECT_EQ(total, 25);
    const int32_t pointsBefore = CProfileManager::GetInstance()->current.points;

    // The waves arrive one after another: note the spawned count each time the wave index moves.
    std::vector<int32_t> spawnedAtWaveStart;
    int32_t lastWave = -1;
    while (!run.game.won && !run.game.lost && run.frames < 20000)
    {
        EXPECT_EQ(run.Step(run.frames % 90 == 0), StateStay);
        if (level->wave != lastWave)
        {
            spawnedAtWaveStart.push_back(level->spawnedTotal);
            lastWave = level->wave;
        }
    }
    ASSERT_TRUE(run.game.won) << "frames run: " << run.frames << ", killed " << level->killed;
    EXPECT_FALSE(run.game.lost);
    EXPECT_EQ(spawnedAtWaveStart, (std::vector<int32_t>{0, 6, 14})) << "three waves of 6, 8 and 11";
    EXPECT_EQ(level->spawnedTotal, total);
    EXPECT_GE(level->killed, total);
    EXPECT_GT(run.mostAlive, 1);
    EXPECT_EQ(Session("nLevels.Courtyard.Total Zombies Spawned"), 25.0f);
    EXPECT_EQ(Session("nLevels.Courtyard.Times Won"), 1.0f);
    EXPECT_GT(Session("fLevels.Courtyard.Duration Played"), 20.0f);

    ProfileEntry& profile = CProfileManager::GetInstance()->current;
    EXPECT_EQ(profile.levelsUnlocked, 2);
    EXPECT_EQ(profile.points, run.game.score->total);
    EXPECT_GT(profile.points, pointsBefore) << "the kills earned points";

    // The banner fades over 5 s while the world goes on.
    for (int i = 0; i < 30; ++i)
        run.Step(i == 29);
    EXPECT_LT(run.game.wonTimer, 5.0f);

    run.Finish();
    EXPECT_EQ(Total("nLevels.Courtyard.Times Won"), 1.0f) << "Exit commits the level's statistics";
    EXPECT_EQ(Session("nLevels.Courtyard.Times Won"), 0.0f);
    EXPECT_EQ(CObjectManager::GetInstance()->liveEnemies.size(), 0u) << "Exit freed the objects";

    // What was saved is what the profile reads back.
    const int32_t savedPoints = profile.points;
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
    EXPECT_EQ(Session("nPlayer.Times Killed"), 1.0f);
    EXPECT_EQ(Session("fLevels.Courtyard.Duration Played"), played);

    run.Finish();
    EXPECT_EQ(Total("nLevels.Courtyard.Times Died"), 1.0f);
    EXPECT_EQ(Total("nPlayer.Times Killed"), 1.0f);
}
