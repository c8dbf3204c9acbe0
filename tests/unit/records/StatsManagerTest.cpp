/*
 * Drives the statistics store through its singleton: AddStat and SetStat change the session
 * values, CommitSession folds them into the totals, and SaveStats and LoadStats turn the totals
 * into a text block and back. Several tests write the two maps directly to set up a state, then
 * look at both after a merge, a save or a load. Loading from an open reader first resets the
 * store, then reads lines into the session and merges them only if the block is whole. The last
 * tests count allocations in AddStat, SetStat and ResetStats, whose cost matters because they run
 * per frame or per profile load.
 */
#include "records/StatsManager.h"

#include "records/StatKeyRegistry.h"
#include "unit/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Gives a test a store that holds the registered keys at zero. Deleting the singleton afterwards
// makes the next GetInstance build a new one, so nothing a test inserted or froze reaches the next
// test.
class StatsManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A new instance starts with empty maps; the reset is what inserts the registered keys.
        // Size checks against kStatKeyCount depend on it.
        stats = CStatsManager::GetInstance();
        stats->ResetStats();
    }
    void TearDown() override { delete CStatsManager::GetInstance(); }

    // The block as SaveStats writes it, read back line by line.
    std::vector<std::string> SavedLines()
    {
        // Splits at line ends and leaves them out: "\n1\nk : 0.00\n" gives "", "1" and "k : 0.00".
        // Index 0 is therefore the blank line that opens the block, index 1 the count, and the
        // keys start at index 2.
        CTextWriter out;
        stats->SaveStats(out);
        std::vector<std::string> lines;
        const std::string& text = out.Text();
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        // After the loop start stands one past the last line end. A tail without a line end would
        // not be in lines, so it is reported here instead of being lost.
        EXPECT_EQ(start, text.size()) << "the block ends with a line end";
        return lines;
    }

    // For tests that need only the result. Those that also check whether the reader has failed
    // build their own reader.
    bool Load(const std::string& block)
    {
        CTextReader in(block);
        return stats->LoadStats(in);
    }

    CStatsManager* stats = nullptr;
};

// One key for each way of merging: the first is summed, the second is raised as a maximum. What
// decides is the flag given to SetStat, not the name of the key.
const char kJumped[] = "nPlayer.Times Jumped";
const char kMostPoints[] = "nPlayer.Most Points Earned in a Level";
} // namespace

// Freezing goes by the text of the key: one that contains "Duration" stops, even if unregistered,
// while counts go on. The amounts 0.5 and 0.25 are exact in binary, so the floats can be compared
// with EXPECT_EQ.
TEST_F(StatsManagerTest, DurationKeysStopWhileFrozenAndCountsGoOn)
{
    EXPECT_FALSE(stats->DurationsFrozen()) << "a new store counts play time";
    const struct
    {
        bool frozen;
        const char* key;
        float expected;
    } cases[] = {
        {false, "fPlayer.Duration On Ice", 0.5f},
        {true, "fPlayer.Duration On Ice", 0.0f},
        {true, "fLevels.Furnace.Duration Played", 0.0f},
        {true, "fWeapon.Pistol.Duration Used", 0.0f},
        {true, kJumped, 0.5f},
        {true, "nWeapon.Spike.Zombies Killed", 0.5f},
        {true, "an unregistered Duration key", 0.0f},
        {false, "an unregistered Duration key", 0.5f},
    };
    for (const auto& c : cases)
    {
        // Clears the sum of the row before, since several rows use the same key. The flag is set
        // after the reset so that the row's own value is the one in force.
        stats->ResetStats();
        stats->SetDurationsFrozen(c.frozen);
        stats->AddStat(c.key, 0.5f);
        EXPECT_EQ(stats->GetSessionStat(c.key), c.expected) << c.key << " frozen " << c.frozen;
    }

    // Thawed again (the next level starts), the same store counts play time from there on.
    stats->SetDurationsFrozen(true);
    // Time added while frozen is dropped, not held back: after thawing the result is 0.25, not
    // 0.75.
    stats->AddStat("fPlayer.Duration On Ice", 0.5f);
    stats->SetDurationsFrozen(false);
    stats->AddStat("fPlayer.Duration On Ice", 0.25f);
    EXPECT_EQ(stats->GetSessionStat("fPlayer.Duration On Ice"), 0.25f);
    EXPECT_FALSE(stats->DurationsFrozen());
}

// A key raised as a maximum merges to the larger of total and session. In the second row the
// session ends at 5 and the total is 4, so the merge gives 5 where a sum would give 9.
TEST_F(StatsManagerTest, BestValuesKeepTheLargerOfTotalAndSession)
{
    const struct
    {
        float total;
        std::vector<float> raises;
        float merged;
    } cases[] = {
        {7.0f, {5.0f, 3.0f}, 7.0f},
        {4.0f, {5.0f, 3.0f}, 5.0f},
        {4.0f, {3.0f, 5.0f, 2.0f}, 5.0f},
        {2.0f, {0.0f}, 2.0f}, // never raised above 0: summed, adding 0
    };
    for (const auto& c : cases)
    {
        stats->ResetStats();
        // Has to follow the reset, which would zero it.
        stats->totals[kMostPoints].value = c.total;
        for (float v : c.raises)
            stats->SetStat(kMostPoints, v, true);
        stats->CommitSession();
        EXPECT_EQ(stats->totals[kMostPoints].value, c.merged) << c.total;
        EXPECT_EQ(stats->session[kMostPoints].value, 0.0f);
        // The merge also empties the set of maxima. A key left in it would still be compared
        // instead of summed in the next session, even if nothing had raised it there.
        EXPECT_TRUE(stats->sessionMaxKeys.empty());
    }
}

// With the flag set, SetStat stores a value only if it is above the session's, and lists the key
// at that moment. Without the flag it overwrites and lists nothing.
TEST_F(StatsManagerTest, RaisingBestValuesListsOnlyKeysThatGrew)
{
    stats->SetStat(kMostPoints, 5.0f, true);
    stats->SetStat(kMostPoints, 3.0f, true);
    EXPECT_EQ(stats->GetSessionStat(kMostPoints), 5.0f);
    EXPECT_EQ(stats->sessionMaxKeys.count(kMostPoints), 1u);
    // The session value is already 0, so 0 is no rise and the key stays unlisted.
    stats->SetStat("nPlayer.Highest Multiplier", 0.0f, true);
    EXPECT_EQ(stats->sessionMaxKeys.count("nPlayer.Highest Multiplier"), 0u);
    // Plain setting lets the smaller 1 replace the 4. The set still has only the one key raised
    // above.
    stats->SetStat(kJumped, 4.0f, false);
    stats->SetStat(kJumped, 1.0f, false);
    EXPECT_EQ(stats->GetSessionStat(kJumped), 1.0f);
    EXPECT_EQ(stats->sessionMaxKeys.size(), 1u);
}

// A key that is not in the set of maxima is added on merging: 10 + 1 + 2 = 13. The second argument
// of GetCombinedStat leaves the session out when true, hence 10 before the merge.
TEST_F(StatsManagerTest, SummedKeysAddSessionToTotal)
{
    stats->totals[kJumped].value = 10.0f;
    stats->AddStat(kJumped, 1.0f);
    stats->AddStat(kJumped, 2.0f);
    EXPECT_EQ(stats->GetCombinedStat(kJumped, false), 13.0f);
    EXPECT_EQ(stats->GetCombinedStat(kJumped, true), 10.0f);
    stats->CommitSession();
    EXPECT_EQ(stats->totals[kJumped].value, 13.0f);
    EXPECT_EQ(stats->session[kJumped].value, 0.0f);
}

// On a merge accuracy is neither summed nor kept but worked out as 100 * hits / uses, each being
// total plus session. The first row gives 100 * (6 + 4) / (30 + 10) = 25, whatever the old 55 was.
// The result is 0 when the uses are 0, and also for the 0.5 uses of the third row, where a plain
// division would give 200. It is not capped at 100, as the row with three hits from one shot
// shows.
TEST_F(StatsManagerTest, AccuracyIsRecomputedFromHitsAndUses)
{
    const struct
    {
        const char* weapon;
        // The key that counts as uses differs by weapon: the guns count "Times Fired", the knife
        // and the sword "Times Used".
        const char* usesName;
        // Total and session are given apart because the merge must join them before it divides. In
        // the first row the totals alone would give 20 and the session alone 40.
        float totalUses, sessionUses, totalHits, sessionHits, oldAccuracy;
        float expected;
    } cases[] = {
        {"Pistol", "Times Fired", 30.0f, 10.0f, 6.0f, 4.0f, 55.0f, 25.0f},
        {"Pistol", "Times Fired", 0.0f, 0.0f, 3.0f, 0.0f, 80.0f, 0.0f},
        {"Shotgun", "Times Fired", 0.0f, 0.5f, 1.0f, 0.0f, 10.0f, 0.0f},
        {"Shotgun", "Times Fired", 1.0f, 0.0f, 0.0f, 3.0f, 0.0f, 300.0f}, // one shot, three hits
        {"Knife", "Times Used", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 100.0f},
        {"Sword", "Times Used", 2.0f, 1.0f, 1.0f, 0.0f, 0.0f, 100.0f / 3.0f},
    };
    for (const auto& c : cases)
    {
        stats->ResetStats();
        const std::string prefix = std::string("nWeapon.") + c.weapon + ".";
        const std::string accuracy = std::string("fWeapon.") + c.weapon + ".Accuracy";
        stats->totals[prefix + c.usesName].value = c.totalUses;
        stats->session[prefix + c.usesName].value = c.sessionUses;
        stats->totals[prefix + "Times Hit"].value = c.totalHits;
        stats->session[prefix + "Times Hit"].value = c.sessionHits;
        stats->totals[accuracy].value = c.oldAccuracy;
        stats->SetStat(accuracy, 99.0f, false); // a per-level value the merge drops
        stats->CommitSession();
        EXPECT_FLOAT_EQ(stats->totals[accuracy].value, c.expected) << c.weapon;
        EXPECT_EQ(stats->session[accuracy].value, 0.0f);
        // The recalculation only reads the uses; their own key is still merged as a plain sum, 30
        // + 10 = 40 in the first row.
        EXPECT_EQ(stats->totals[prefix + c.usesName].value, c.totalUses + c.sessionUses);
    }
}

// The session map alone decides which key is the divisor. The total of "Times Used" is set to 10
// here and is still ignored: 2 hits over 4 fired give 50, where 2 over 10 would give 20.
TEST_F(StatsManagerTest, MeleeAccuracyDividesByUsesOnlyWhenTheSessionHoldsThatKey)
{
    // A key of this shape that the registry lacks: without a "Times Used" key in the session
    // the merge falls back to "Times Fired".
    stats->session.erase("nWeapon.Knife.Times Used");
    stats->totals["nWeapon.Knife.Times Used"].value = 10.0f;
    stats->totals["nWeapon.Knife.Times Fired"].value = 4.0f;
    stats->totals["nWeapon.Knife.Times Hit"].value = 2.0f;
    stats->CommitSession();
    EXPECT_FLOAT_EQ(stats->totals["fWeapon.Knife.Accuracy"].value, 50.0f);
}

// Asking for a key is not free of effects: an unknown one is inserted at zero into both maps. From
// then on it counts as an entry, so the saved block gets one more line and its count grows with
// it.
TEST_F(StatsManagerTest, LookupsOfUnknownKeysInsertThemIntoBothMaps)
{
    const std::string key = "nPlayer.Never Written";
    EXPECT_EQ(stats->GetCombinedStat(key, false), 0.0f);
    EXPECT_EQ(stats->totals.count(key), 1u);
    EXPECT_EQ(stats->session.count(key), 1u);
    EXPECT_EQ(stats->totals.size(), kStatKeyCount + 1);
    std::vector<std::string> lines = SavedLines();
    EXPECT_EQ(lines[1], std::to_string(kStatKeyCount + 1));
    EXPECT_NE(std::find(lines.begin(), lines.end(), key + " : 0.00"), lines.end());
}

// Clearing sets the values to zero but leaves the entries in place. Erasing them instead would
// lose the unit, which a later lookup could not bring back.
TEST_F(StatsManagerTest, ClearStatZeroesBothValuesAndKeepsTheUnit)
{
    stats->totals["nPlayer.Highest Multiplier"].value = 6.0f;
    stats->session["nPlayer.Highest Multiplier"].value = 8.0f;
    stats->ClearStat("nPlayer.Highest Multiplier");
    EXPECT_EQ(stats->totals["nPlayer.Highest Multiplier"].value, 0.0f);
    EXPECT_EQ(stats->session["nPlayer.Highest Multiplier"].value, 0.0f);
    EXPECT_EQ(stats->totals["nPlayer.Highest Multiplier"].unitSuffix, "x");
    EXPECT_EQ(stats->session["nPlayer.Highest Multiplier"].unitSuffix, "x");
}

TEST_F(StatsManagerTest, ResetLeavesExactlyTheRegisteredKeysAtZero)
{
    // The store is brought out of shape in each way the reset has to mend: extra keys in either
    // map, a listed maximum, a changed unit and a missing registered key.
    stats->AddStat("nSomething.Unregistered.Key", 3.0f);
    stats->totals["nAnother.Unregistered"].value = 4.0f;
    stats->SetStat(kMostPoints, 50.0f, true);
    stats->AddStat(kJumped, 2.0f);
    stats->session["fPlayer.Total Time Played"].unitSuffix = " times";
    stats->totals.erase(stats->totals.begin()); // a registered key gone is made again
    // Sorts behind the last registered key, so the reset also meets an extra entry after it has
    // run through the whole registry.
    stats->totals["\x7f after every key"].value = 1.0f;
    stats->ResetStats();
    for (auto* map : {&stats->totals, &stats->session})
    {
        ASSERT_EQ(map->size(), kStatKeyCount);
        for (const StatKeyEntry& row : kStatKeyRegistry)
        {
            // Asserted before at(), which throws for a key that is not there.
            ASSERT_EQ(map->count(row.key), 1u) << row.key;
            EXPECT_EQ(map->at(row.key).value, 0.0f);
            EXPECT_EQ(map->at(row.key).unitSuffix, row.unitSuffix);
        }
    }
    EXPECT_TRUE(stats->sessionMaxKeys.empty());
    // Written out by hand, so a changed unit in the registry shows up here, which the comparison
    // with the registry above cannot do. The word units carry their own leading blank; the "x" has
    // none.
    const struct
    {
        const char* key;
        const char* suffix;
    } units[] = {
        {"nPlayer.Highest Multiplier", "x"},
        {"fWeapon.Knife.Accuracy", " percent"},
        {"nEnemy.Ghoul.Hit by Bat While Leaping", " times"},
        {"fPlayer.Total Time Played", " Seconds"},
        {kJumped, ""},
    };
    for (const auto& u : units)
        EXPECT_EQ(stats->totals[u.key].unitSuffix, u.suffix) << u.key;
}

// The display lists are not part of what a reset clears. A caller that wants them empty has to do
// that itself.
TEST_F(StatsManagerTest, ResetKeepsTheDisplayLists)
{
    // One list per category; asserted first because indexing past the end of a vector is
    // undefined.
    ASSERT_EQ(stats->displayLines.size(), kStatCategoryCount);
    stats->displayLines[3].push_back("Knife line");
    stats->ResetStats();
    ASSERT_EQ(stats->displayLines[3].size(), 1u);
}

TEST_F(StatsManagerTest, SavedBlockRightAfterResetListsEveryKeyAtZeroInByteOrder)
{
    std::vector<std::string> lines = SavedLines();
    // Two lines come before the keys: the blank one and the count.
    ASSERT_EQ(lines.size(), kStatKeyCount + 2);
    EXPECT_EQ(lines[0], "");
    // A literal on purpose: comparing with kStatKeyCount would follow the registry, while this
    // fails as soon as a key is added or removed.
    EXPECT_EQ(lines[1], "398");
    // Compares row i with line i, so it also requires the registry itself to be in byte order.
    for (size_t i = 0; i < kStatKeyCount; ++i)
        EXPECT_EQ(lines[i + 2], std::string(kStatKeyRegistry[i].key) + " : 0.00");
}

TEST_F(StatsManagerTest, SavedValuesHaveTwoRoundedDecimalsAndKeysSortAsUnsignedBytes)
{
    // Only the totals are saved. The session still holds the registered keys here, and yet the
    // count is 7.
    stats->totals.clear();
    stats->totals[kJumped].value = 12.345f; // 12.3450002...
    stats->totals["fPlayer.Duration On Ice"].value = 0.5f;
    stats->totals["nPlayer.Times Hit"].value = -3.25f;
    stats->totals["nPlayer.Times Killed"].value = 1000000.0f;
    stats->totals["nPlayer.Times Hit Extra"].value = 2.0f / 3.0f;
    stats->totals["\xC3\xA9lan"].value = 1.0f; // a byte above 127 sorts after every letter
    // A key that is the beginning of others comes before them: "nPlayer.Times", then
    // "nPlayer.Times Hit", then "nPlayer.Times Hit Extra".
    stats->totals["nPlayer.Times"].value = 7.0f;
    const std::vector<std::string> expected = {
        "",
        "7",
        "fPlayer.Duration On Ice : 0.50",
        "nPlayer.Times : 7.00",
        "nPlayer.Times Hit : -3.25",
        "nPlayer.Times Hit Extra : 0.67",
        "nPlayer.Times Jumped : 12.35",
        "nPlayer.Times Killed : 1000000.00",
        "\xC3\xA9lan : 1.00",
    };
    EXPECT_EQ(SavedLines(), expected);
}

TEST_F(StatsManagerTest, SavingToAWriterThatIsNotOpenWritesNothing)
{
    // The folder does not exist, so the file cannot be opened. Saving to such a writer does
    // nothing and does not mark it as failed either.
    CTextWriter closed = CTextWriter::OpenFile("/nonexistent-folder-hk/p.hkp");
    stats->SaveStats(closed);
    EXPECT_EQ(closed.Text(), "");
    EXPECT_FALSE(closed.Failed());
}

// The values chosen have at most two decimals and fit a float exactly, so nothing is lost in the
// text and EXPECT_EQ holds after the round trip.
TEST_F(StatsManagerTest, ASavedBlockLoadsBackToTheSameTotals)
{
    stats->totals[kJumped].value = 41.0f;
    stats->totals[kMostPoints].value = 12500.0f;
    stats->totals["fPlayer.Total Time Played"].value = 3600.25f;
    stats->totals["nWeapon.ExplosiveMine.Most Enemies Killed"].value = 6.0f;
    stats->totals["nWeapon.Pistol.Times Fired"].value = 40.0f;
    stats->totals["nWeapon.Pistol.Times Hit"].value = 10.0f;
    stats->totals["fWeapon.Pistol.Accuracy"].value = 55.0f; // stale: recomputed on load
    CTextWriter out;
    stats->SaveStats(out);

    // Puts the totals back to zero, so the values checked below can only come from the text.
    stats->ResetStats();
    ASSERT_TRUE(Load(out.Text()));
    EXPECT_EQ(stats->totals[kJumped].value, 41.0f);
    EXPECT_EQ(stats->totals[kMostPoints].value, 12500.0f);
    EXPECT_EQ(stats->totals["fPlayer.Total Time Played"].value, 3600.25f);
    EXPECT_EQ(stats->totals["nWeapon.ExplosiveMine.Most Enemies Killed"].value, 6.0f);
    EXPECT_EQ(stats->totals["fWeapon.Pistol.Accuracy"].value, 25.0f);
    // The explosive mine's key is not registered and makes up the one extra entry.
    EXPECT_EQ(stats->totals.size(), kStatKeyCount + 1);
    for (const auto& [key, value] : stats->session)
        EXPECT_EQ(value.value, 0.0f) << key;
    // Units are not in the block. The reset at the start of the load sets them from the registry.
    EXPECT_EQ(stats->totals[kJumped].unitSuffix, "");
    EXPECT_EQ(stats->totals["fPlayer.Total Time Played"].unitSuffix, " Seconds");
}

// Each load starts with a reset that drops unregistered keys. Without it the second load would add
// 4 to the 4 already there and give 8, and the empty block at the end would leave the key in
// place.
TEST_F(StatsManagerTest, AnUnregisteredKeyLoadsOnceNotTwice)
{
    const std::string block = "\n1\nnWeapon.ExplosiveMine.Most Enemies Killed : 4.00\n";
    ASSERT_TRUE(Load(block));
    ASSERT_TRUE(Load(block));
    EXPECT_EQ(stats->totals["nWeapon.ExplosiveMine.Most Enemies Killed"].value, 4.0f);
    ASSERT_TRUE(Load("\n0\n"));
    EXPECT_EQ(stats->totals.count("nWeapon.ExplosiveMine.Most Enemies Killed"), 0u);
}

TEST_F(StatsManagerTest, ACrLfBlockReadsLikeAnLfBlock)
{
    const std::string lf =
        "\n3\nfPlayer.Duration On Ice : 2.50\nnPlayer.Times Hit : 7.00\nnPlayer.Times Jumped : 3.00\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(Load(lf));
    // A copy, since the next load resets the map.
    const auto fromLf = stats->totals;
    ASSERT_TRUE(Load(crlf));
    ASSERT_EQ(stats->totals.size(), fromLf.size());
    for (const auto& [key, value] : fromLf)
        EXPECT_EQ(stats->totals[key].value, value.value) << key;
    EXPECT_EQ(stats->totals["nPlayer.Times Jumped"].value, 3.0f);
    EXPECT_EQ(stats->totals["fPlayer.Duration On Ice"].value, 2.5f);
}

// The rows show a line split at its colon, with either half then cut at its last whitespace. A
// blank has to stand before the colon if the key contains blanks: "Times Jumped: 5.00" loses
// "Jumped" and lands under "nPlayer.Times". In the value only the last word counts, so "x 6.5"
// reads as 6.5.
TEST_F(StatsManagerTest, KeyAndValueLinesAreCutAtTheirLastWhitespace)
{
    const struct
    {
        const char* line;
        const char* key;
        float value;
        bool whole; // a key and a number: a line that is not fails the block
    } cases[] = {
        {"nPlayer.Times Jumped : 5.00", "nPlayer.Times Jumped", 5.0f, true},
        {"nPlayer.Times Jumped: 5.00", "nPlayer.Times", 5.0f, true},
        {"nPlayer.TimesJumped: 5.00", "nPlayer.TimesJumped", 5.0f, true},
        {"nPlayer.Times Jumped :5.00", "nPlayer.Times Jumped", 5.0f, true},
        {"nPlayer.Times Jumped : x 6.5", "nPlayer.Times Jumped", 6.5f, true},
        {"nPlayer.Times Jumped\t: 2", "nPlayer.Times Jumped", 2.0f, true},
        {"nPlayer.Times Jumped : 5.00 ", "nPlayer.Times Jumped", 0.0f, false}, // nothing after the blank
        {"nPlayer.Times Jumped : five", "nPlayer.Times Jumped", 0.0f, false},
        {"nPlayer.Times Jumped : 5x", "nPlayer.Times Jumped", 0.0f, false},
        {" : 5.00", "", 0.0f, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Load(std::string("\n1\n") + c.line + "\n"), c.whole) << c.line;
        // The subscript inserts keys that are missing, such as the empty one, and then gives 0.
        // The next row's load removes them again by its reset, so the loop needs none of its own.
        EXPECT_EQ(stats->totals[c.key].value, c.value) << c.line;
    }
}

// The count has to be a plain number, with blanks around it at most, and has to equal the number
// of lines that follow. Too few lines fail the load just as too many do.
TEST_F(StatsManagerTest, ABlockIsWholeOnlyWhenItsCountSaysHowManyLinesFollow)
{
    const std::string two = "nPlayer.Times Hit : 4.00\nnPlayer.Times Jumped : 5.00\n";
    const struct
    {
        std::string block;
        bool whole;
        float jumped = 0.0f; // merged into the totals
    } cases[] = {
        {"\n0\n", true},
        {"\n2\n" + two, true, 5.0f},
        {"\n2\n" + two + "\n\n", true, 5.0f}, // blank lines after the block are no lines
        {"\n 2 \n" + two, true, 5.0f},
        {"\n1\n" + two, false}, // too small a count would drop the second line on the next save
        {"\n0\n" + two, false},
        {"\n-5\n" + two, false},
        {"\nnone\n" + two, false},
        {"\n\n" + two, false},
        {"\n2x\n" + two, false},
        {"\n99999999999\n" + two, false},
        {"\n3\n" + two, false}, // the block ends before its count
    };
    for (const auto& c : cases)
    {
        stats->ResetStats();
        // A session value waiting to be merged, which the load must throw away. If it survived,
        // the good rows would end at 14 instead of 5.
        stats->AddStat(kJumped, 9.0f);
        EXPECT_EQ(Load(c.block), c.whole) << c.block;
        // Only a whole block is merged; either way the store starts from the registered keys.
        EXPECT_EQ(stats->totals[kJumped].value, c.jumped) << c.block;
        // Both keys in the blocks are registered, so even a merged block adds no entry.
        EXPECT_EQ(stats->totals.size(), kStatKeyCount) << c.block;
    }
}

TEST_F(StatsManagerTest, KeysUpTo62CharactersRoundTripAndLongerOnesFailTheLoad)
{
    const std::string key62 = "nLevels.ConferenceHall.Times Completed With 100 Percent Health";
    ASSERT_EQ(key62.size(), 62u);
    stats->totals[key62].value = 3.0f;
    CTextWriter out;
    stats->SaveStats(out);
    ASSERT_TRUE(Load(out.Text()));
    EXPECT_EQ(stats->totals[key62].value, 3.0f);

    const std::string key63 = key62 + "s";
    // The count and the first line are good, so the length of the second key is the only thing
    // that can fail the load.
    CTextReader in("\n2\nnPlayer.Times Hit : 4.00\n" + key63 + " : 1.00\n");
    EXPECT_FALSE(stats->LoadStats(in));
    EXPECT_TRUE(in.Failed());
    // Asked with count, since a subscript would insert the key.
    EXPECT_EQ(stats->totals.count(key63), 0u);
}

// Lines read before the break stay in the session and the totals keep their zeros from the reset.
// The last line counts only with its line end: without it "2.00" could be the start of a longer
// number.
TEST_F(StatsManagerTest, ATruncatedBlockKeepsWhatWasReadInTheSessionUnmerged)
{
    const std::string full =
        "\n3\nnPlayer.Times Hit : 4.00\nnPlayer.Times Jumped : 6.00\nnPlayer.Times Killed : 2.00\n";
    const struct
    {
        size_t keep; // characters of the block that are left
        float hit, jumped;
    } cases[] = {
        {full.size() - 1, 4.0f, 6.0f}, // the last line end is missing
        {full.find("nPlayer.Times Jumped") + 5, 4.0f, 0.0f},
        {full.find("nPlayer.Times Jumped"), 4.0f, 0.0f},
        {3, 0.0f, 0.0f},
        {0, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        // Set anew for each row, so each load has something to replace.
        stats->totals[kJumped].value = 99.0f; // replaced by the reset
        CTextReader in(full.substr(0, c.keep));
        EXPECT_FALSE(stats->LoadStats(in)) << c.keep;
        EXPECT_TRUE(in.Failed());
        EXPECT_EQ(stats->session["nPlayer.Times Hit"].value, c.hit) << c.keep;
        EXPECT_EQ(stats->session[kJumped].value, c.jumped) << c.keep;
        EXPECT_EQ(stats->session["nPlayer.Times Killed"].value, 0.0f) << c.keep;
        EXPECT_EQ(stats->totals["nPlayer.Times Hit"].value, 0.0f) << c.keep;
        EXPECT_EQ(stats->totals[kJumped].value, 0.0f) << c.keep;
        // They reach the totals at the next merge.
        stats->CommitSession();
        EXPECT_EQ(stats->totals["nPlayer.Times Hit"].value, c.hit) << c.keep;
    }
}

// A reader that never opened is no failure: the load returns true and skips the reset. The total
// is 2 + 3 = 5, and even the unregistered key survives the merge.
TEST_F(StatsManagerTest, AReaderThatIsNotOpenOnlyMerges)
{
    stats->totals[kJumped].value = 2.0f;
    stats->AddStat(kJumped, 3.0f);
    stats->AddStat("nNot.Registered", 1.0f);
    CTextReader missing = CTextReader::OpenFile("Resource\\No Such Folder\\p.hkp");
    EXPECT_TRUE(stats->LoadStats(missing));
    EXPECT_EQ(stats->totals[kJumped].value, 5.0f);
    EXPECT_EQ(stats->totals["nNot.Registered"].value, 1.0f);
}

// Unlike a reader that never opened, one that has failed makes the load return false after the
// reset, so both the total and the session value are gone. The block itself is well formed but is
// not read.
TEST_F(StatsManagerTest, AReaderThatFailedInAnEarlierBlockResetsAndStops)
{
    stats->totals[kJumped].value = 2.0f;
    stats->AddStat(kJumped, 3.0f);
    CTextReader in(std::string("\n1\nnPlayer.Times Hit : 4.00\n"));
    in.Fail();
    EXPECT_FALSE(stats->LoadStats(in));
    EXPECT_EQ(stats->totals[kJumped].value, 0.0f);
    EXPECT_EQ(stats->session[kJumped].value, 0.0f);
    EXPECT_EQ(stats->totals.size(), kStatKeyCount);
}

// Does without the fixture, whose reset would fill the maps before they can be seen empty.
TEST(StatsManagerSingleton, IsCreatedOnFirstUseAndClearedOnDeletion)
{
    CStatsManager* first = CStatsManager::GetInstance();
    EXPECT_EQ(CStatsManager::GetInstance(), first);
    EXPECT_TRUE(first->totals.empty());
    EXPECT_EQ(first->displayLines.size(), kStatCategoryCount);
    first->AddStat(kJumped, 1.0f);
    delete first;
    CStatsManager* second = CStatsManager::GetInstance();
    // Looks at the contents, not the address: a new store may well be placed where the old one
    // was.
    EXPECT_TRUE(second->session.empty());
    delete second;
}

// The durations are added for every enemy in every frame: adding to a key the session already
// holds allocates nothing, however the caller holds the key, and the key stored is the one given.
TEST_F(StatsManagerTest, AddingToAKeyTheSessionHoldsAllocatesNothing)
{
    AllocationCounter counter;
    if (!AllocationCounter::Available())
        GTEST_SKIP() << "allocations are counted in the sanitizer build only";
    const char* const slowed = "fWeapon.StasisMine.Abominations Duration Slowed";
    const char* const onIce = "fEnemy.Abomination.Duration On Ice";
    // Built before counting starts, because a string of this length may allocate on its own.
    const std::string heldKey = "fWeapon.StasisMine.Total Duration Slowed";
    const std::string_view viewKey = "fWeapon.Pistol.Duration Used";
    const size_t keysBefore = stats->session.size();
    counter.Start();
    for (int frame = 0; frame < 100; ++frame)
    {
        stats->AddStat(slowed, 0.01f);
        stats->AddStat(onIce, 0.02f);
        stats->AddStat(heldKey, 0.03f);
        stats->AddStat(viewKey, 0.04f);
        stats->AddStat("nPlayer.Times Jumped", 1.0f);
    }
    // Stopped before the checks below, whose own strings could allocate and be counted.
    EXPECT_EQ(counter.Stop(), 0u);
    EXPECT_EQ(stats->session.size(), keysBefore) << "no key was added beside the registered ones";
    // A hundred additions of 0.01 do not give exactly 1 in float, so a small tolerance is needed.
    // The jumps add whole numbers and come to exactly 100.
    EXPECT_NEAR(stats->GetSessionStat(slowed), 1.0f, 1e-4f);
    EXPECT_NEAR(stats->GetSessionStat(onIce), 2.0f, 1e-4f);
    EXPECT_NEAR(stats->GetSessionStat(heldKey), 3.0f, 1e-4f);
    EXPECT_NEAR(stats->GetSessionStat(std::string(viewKey)), 4.0f, 1e-4f);
    EXPECT_EQ(stats->GetSessionStat("nPlayer.Times Jumped"), 100.0f);

    // A key the session lacks is added once, under exactly its text, then costs nothing either.
    const char* const fresh = "fSomething.Not Registered.Duration";
    // Inserting a new key has to allocate, so this first addition stays outside the counted part.
    stats->AddStat(fresh, 1.0f);
    ASSERT_EQ(stats->session.count(fresh), 1u);
    counter.Start();
    stats->AddStat(fresh, 1.0f);
    EXPECT_EQ(counter.Stop(), 0u);
    EXPECT_EQ(stats->session.at(fresh).value, 2.0f);
}

// A maximum set every frame (the largest explosion chain) allocates nothing once its key is held,
// whether the value rises or not, and still records the key as a session maximum.
TEST_F(StatsManagerTest, SettingAMaximumTheSessionHoldsAllocatesNothing)
{
    AllocationCounter counter;
    if (!AllocationCounter::Available())
        GTEST_SKIP() << "allocations are counted in the sanitizer build only";
    const char* const chain = "nPlayer.Largest Explosion Chain";
    // The first rise puts the key into the set of maxima, which allocates; doing it before the
    // count leaves only the repeated calls to be measured.
    stats->SetStat(chain, 1.0f, true);
    ASSERT_EQ(stats->sessionMaxKeys.count(chain), 1u);
    counter.Start();
    // The values run from 0 to 6 again and again and end on 99 % 7 = 1, so a result of 6 shows
    // that later, lower values did not replace the peak.
    for (int frame = 0; frame < 100; ++frame)
        stats->SetStat(chain, float(frame % 7), true);
    stats->SetStat("nPlayer.Times Jumped", 3.0f, false);
    EXPECT_EQ(counter.Stop(), 0u);
    EXPECT_EQ(stats->GetSessionStat(chain), 6.0f) << "the highest value set";
    EXPECT_EQ(stats->GetSessionStat("nPlayer.Times Jumped"), 3.0f);
    EXPECT_EQ(stats->sessionMaxKeys.count(chain), 1u);
}

TEST_F(StatsManagerTest, ResettingAStoreOfTheRegisteredKeysAllocatesNothing)
{
    AllocationCounter counter;
    if (!AllocationCounter::Available())
        GTEST_SKIP() << "allocations are counted in the sanitizer build only";
    // Only registered keys are touched, so the reset has nothing to insert or remove and just
    // writes zeros into existing entries.
    stats->AddStat(kJumped, 3.0f);
    stats->totals[kMostPoints].value = 9.0f;
    counter.Start();
    stats->ResetStats();
    EXPECT_EQ(counter.Stop(), 0u) << "every profile load resets the store: its 398 keys are kept, not made again";
    EXPECT_EQ(stats->session[kJumped].value, 0.0f);
    EXPECT_EQ(stats->totals[kMostPoints].value, 0.0f);
}
