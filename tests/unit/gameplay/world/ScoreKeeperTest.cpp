// The score keeper's thresholds, climb and drain.
#include "engine/app/Timer.h"
#include "gameplay/world/ScoreKeeper.h"
#include "records/StatsManager.h"

#include <gtest/gtest.h>

class ScoreKeeperTest : public ::testing::Test
{
  protected:
    void SetUp() override { score->Reset(); }
    void TearDown() override
    {
        score->Reset();
        CTimer::GetInstance()->deltaSeconds = 0.0f;
    }
    CScoreKeeper* score = CScoreKeeper::GetInstance();
};

TEST_F(ScoreKeeperTest, KillsClimbTheMultiplierByTheThresholds)
{
    struct Case
    {
        int startMultiplier;
        float startProgress;
        int points;
        int total, multiplier;
        float progress;
    } cases[] = {
        {1, 0.0f, 200, 200, 2, 0.0f},      // fills the first bar exactly
        {1, 0.0f, 1000, 1000, 6, 0.0f},    // five bars in one kill
        {1, 0.0f, 100, 100, 1, 0.5f},      // real division: half a bar
        {2, 0.0f, 100, 200, 2, 0.25f},     // gained points use the multiplier, the bar the base
        {9, 0.5f, 102400, 921600, 10, 1.5f}, // the rest above the last step stays until capped
        {10, 0.5f, 1000, 10000, 10, 0.5f + 1000.0f / 102400.0f},
        {10, 0.99f, 102400, 1024000, 10, 1.0f}, // capped at 10
    };
    for (const Case& c : cases)
    {
        score->Reset();
        score->multiplier = c.startMultiplier;
        score->progress = c.startProgress;
        score->AddPoints(c.points);
        EXPECT_EQ(score->total, c.total) << c.points << " at x" << c.startMultiplier;
        EXPECT_EQ(score->multiplier, c.multiplier) << c.points << " at x" << c.startMultiplier;
        EXPECT_NEAR(score->progress, c.progress, 1e-5f) << c.points << " at x" << c.startMultiplier;
    }
}

TEST_F(ScoreKeeperTest, TheBarDrainsInTenSecondsAndEachEmptyBarTakesOneStepBack)
{
    CTimer::GetInstance()->deltaSeconds = 0.05f;
    score->multiplier = 3;
    score->progress = 1.0f;
    for (int i = 0; i < 199; ++i)
        score->Update();
    EXPECT_EQ(score->multiplier, 3);
    for (int i = 0; i < 3; ++i)
        score->Update();
    EXPECT_EQ(score->multiplier, 2);
    EXPECT_GT(score->progress, 0.9f);

    score->multiplier = 10;
    score->progress = 1.0f;
    int frames = 0;
    while (score->multiplier > 1 && frames < 10000)
    {
        score->Update();
        ++frames;
    }
    EXPECT_NEAR(frames * 0.05f, 90.0f, 0.5f);
    // At 1 an empty bar stays empty.
    for (int i = 0; i < 400; ++i)
        score->Update();
    EXPECT_EQ(score->multiplier, 1);
    EXPECT_LE(score->progress, 0.0f);
}

TEST_F(ScoreKeeperTest, PointsAndTheHighestMultiplierAreRecorded)
{
    CStatsManager* stats = CStatsManager::GetInstance();
    const float before = stats->GetSessionStat("nPlayer.Total Points Earned");
    score->AddPoints(400); // two bars at x1: x3
    EXPECT_FLOAT_EQ(stats->GetSessionStat("nPlayer.Total Points Earned"), before + 400.0f);
    EXPECT_GE(stats->GetSessionStat("nPlayer.Highest Multiplier"), float(score->multiplier));
    // A multiplier written out of range by a caller does not read past the thresholds.
    score->multiplier = 0;
    score->AddPoints(10);
    EXPECT_EQ(score->multiplier, 1);
}
