// What a death and a win leave in the statistics and the profile, by mode and level.
#include "gameplay/LevelEnd.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"

#include <gtest/gtest.h>

namespace
{

// Feeds RecordDeath and RecordWin a mode, a level, the facts of the run and a profile entry, then
// reads back both the entry they changed and the session counters they raised. The entry is a
// local value, but the counters sit in the CStatsManager singleton, which outlives a single test.
// Scenarios that expect exact counts therefore start from a reset, and those that check
// accumulation leave it out on purpose. The banner text is checked by itself, without this state.
class LevelEndTest : public ::testing::Test
{
  protected:
    // GoogleTest runs this before each test, and the bodies call it again between scenarios, since
    // counts add up across calls.
    void SetUp() override
    {
        CStatsManager::GetInstance()->SetDurationsFrozen(false);
        CStatsManager::GetInstance()->ResetStats();
    }
    float Stat(const std::string& key) { return CStatsManager::GetInstance()->GetSessionStat(key); }
    static ProfileEntry Profile(int32_t points, int32_t unlocked)
    {
        ProfileEntry p;
        p.points = points;
        p.levelsUnlocked = unlocked;
        return p;
    }
};

} // namespace

TEST_F(LevelEndTest, ADeathKeepsThePointsOnlyInEndlessWithEveryLevelOpen)
{
    // Each row starts with 100 points and dies holding 340. Endless with 4 levels open falls back
    // to 100, with 5 it keeps 340.
    struct Case
    {
        GameMode mode;
        int32_t unlocked;
        int32_t pointsAfter;
    } cases[] = {
        {GameMode::Campaign, 5, 100},         {GameMode::ForTheLiving, 5, 100}, {GameMode::Custom, 1, 100},
        {GameMode::EndlessSlaughter, 4, 100}, {GameMode::EndlessSlaughter, 5, 340},
    };
    for (const Case& c : cases)
    {
        SetUp();
        ProfileEntry p = Profile(100, c.unlocked);
        RecordDeath(c.mode, 2, LevelEndFacts{340, 17, false}, p);
        EXPECT_EQ(p.points, c.pointsAfter) << static_cast<int>(c.mode);
        EXPECT_EQ(Stat("nPlayer.Times Killed"), 1.0f);
        EXPECT_EQ(Stat("nLevels.Refrigerator.Times Died"), 1.0f);
    }

    // The mode's died, best points (the points gained) and best kills keys.
    SetUp();
    ProfileEntry p = Profile(100, 5);
    RecordDeath(GameMode::EndlessSlaughter, 1, LevelEndFacts{340, 17, false}, p);
    EXPECT_EQ(Stat("nQuickplay.Endless.Times Died"), 1.0f);
    // Bests record the gain over the profile's points, not the total: 340 - 100 = 240.
    EXPECT_EQ(Stat("nQuickplay.Endless.Most Points Gained"), 240.0f);
    EXPECT_EQ(Stat("nQuickplay.Endless.Most Kills in a Single Game"), 17.0f);
    EXPECT_EQ(Stat("nPlayer.Most Points Earned in a Level"), 240.0f);

    SetUp();
    // The assignment gives the profile fresh values and yields p itself, so the call can still
    // modify it.
    RecordDeath(GameMode::AbomDom, 3, LevelEndFacts{150, 9, false}, p = Profile(100, 1));
    EXPECT_EQ(Stat("nQuickplay.Abom.Most Points Gained"), 50.0f);
    EXPECT_EQ(Stat("nPlayer.Most Points Earned in a Level"), 0.0f) << "only Endless counts a death's points";
    // A lower best does not replace a higher one.
    RecordDeath(GameMode::AbomDom, 3, LevelEndFacts{120, 3, false}, p = Profile(100, 1));
    EXPECT_EQ(Stat("nQuickplay.Abom.Most Points Gained"), 50.0f);
    EXPECT_EQ(Stat("nQuickplay.Abom.Most Kills in a Single Game"), 9.0f);
    EXPECT_EQ(Stat("nQuickplay.Abom.Times Died"), 2.0f);
}

TEST_F(LevelEndTest, AWinKeepsThePointsAndOpensTheNextCampaignLevel)
{
    // A Campaign win on the highest open level opens one more (2 to 3). Replaying a lower level
    // changes nothing, and level 5 stays at 5. ForTheLiving keeps the 500 points only with all
    // five open.
    struct Case
    {
        GameMode mode;
        int32_t level;
        int32_t unlockedBefore;
        int32_t pointsAfter;
        int32_t unlockedAfter;
    } cases[] = {
        {GameMode::Campaign, 2, 2, 500, 3},     {GameMode::Campaign, 3, 5, 500, 5},
        {GameMode::Campaign, 5, 5, 500, 5},     {GameMode::Campaign, 1, 4, 500, 4},
        {GameMode::ForTheLiving, 2, 4, 200, 4}, {GameMode::ForTheLiving, 2, 5, 500, 5},
        {GameMode::Custom, 4, 1, 200, 1},       {GameMode::EndlessSlaughter, 1, 5, 200, 5},
    };
    for (const Case& c : cases)
    {
        SetUp();
        ProfileEntry p = Profile(200, c.unlockedBefore);
        RecordWin(c.mode, c.level, LevelEndFacts{500, 30, true}, p);
        EXPECT_EQ(p.points, c.pointsAfter) << static_cast<int>(c.mode) << " level " << c.level;
        EXPECT_EQ(p.levelsUnlocked, c.unlockedAfter) << static_cast<int>(c.mode) << " level " << c.level;
    }

    SetUp();
    ProfileEntry p = Profile(200, 2);
    RecordWin(GameMode::Campaign, 2, LevelEndFacts{500, 40, true}, p);
    EXPECT_EQ(Stat("nLevels.Refrigerator.Times Won"), 1.0f);
    EXPECT_EQ(Stat("nLevels.Refrigerator.Most Points Gained"), 300.0f);
    EXPECT_EQ(Stat("nLevels.Refrigerator.Times Completed With 100 Percent Health"), 1.0f);
    EXPECT_EQ(Stat("nPlayer.Most Points Earned in a Level"), 300.0f);
    // The flag is false and the counters were not reset, so the full-health count must stay at the
    // 1 left by the first win.
    RecordWin(GameMode::Campaign, 2, LevelEndFacts{600, 40, false}, p = Profile(200, 2));
    EXPECT_EQ(Stat("nLevels.Refrigerator.Times Completed With 100 Percent Health"), 1.0f);

    SetUp();
    RecordWin(GameMode::Custom, 4, LevelEndFacts{260, 12, true}, p = Profile(200, 1));
    // The gain of 260 - 200 = 60 is recorded although a Custom win leaves the profile's own points
    // at 200.
    EXPECT_EQ(Stat("nQuickplay.Custom.Most Points Gained"), 60.0f);
    EXPECT_EQ(Stat("nQuickplay.Custom.Most Kills in a Single Game"), 12.0f);
    EXPECT_EQ(Stat("nLevels.TestingChamber.Times Won"), 0.0f) << "quick play counts no campaign win";

    SetUp();
    RecordWin(GameMode::EndlessSlaughter, 1, LevelEndFacts{900, 99, true}, p = Profile(200, 5));
    // A counted win would show 900 - 200 = 700 here.
    EXPECT_EQ(Stat("nPlayer.Most Points Earned in a Level"), 0.0f) << "Endless is never won";
}

TEST_F(LevelEndTest, TheBannerNamesTheKeepAfterTheLastLevelOrWhilePaused)
{
    // Level 3 gives the horde text only while the first argument is false; either true or level 5
    // is enough for the Keep text.
    EXPECT_STREQ(VictoryBannerText(false, 3), "The Zombie hordes have been vanquished!");
    EXPECT_STREQ(VictoryBannerText(true, 3), "You have cleared out the Hollow Keep!");
    EXPECT_STREQ(VictoryBannerText(false, 5), "You have cleared out the Hollow Keep!");
}
