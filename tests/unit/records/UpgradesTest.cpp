/*
 * Tests the upgrade table, which gets its data from two texts. The constructor reads prices,
 * maximum levels and steps from an info text; Save and Load carry only ownership and bought
 * levels, as a block within a profile stream. The info text has to come first, because Load limits
 * each level to the maximum read from it. RefundAll turns levels and bought weapons back into
 * money. The last tests put this block and the statistics block behind one another in a single
 * stream, where a failure in the first must also stop the second.
 */
#include "records/Upgrades.h"

#include "records/StatKeyRegistry.h"
#include "records/StatsManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// In the order of the table's entries, which is also the order in the info text and in the saved
// block.
const char* const kNames[CUpgrades::kEntryCount] = {"Player",  "Knife",  "Bat",   "Sword",  "Pistol",
                                                    "Shotgun", "Rocket", "Spike", "StMine", "ExMine"};
// Neither a price nor a line in the info text says who owns what at the start; the table sets this
// itself, even when the text is empty.
const bool kDefaultOwned[CUpgrades::kEntryCount] = {true,  true,  false, false, true,
                                                    false, false, true,  false, false};

// An info text whose every value differs: entry i has price 100 i, maxima i+1..i+3, prices
// 10+i, 20+i, 30+i and steps i+0.5, i+1.5, i+2.5.
std::string InfoText()
{
    // The labels vary on purpose: one runs over a line break, one has no blank before its number
    // and one has several. What they share is the colon before the value. Entry 3 reads 300, then
    // 4, 13, 3.5, then 5, 23, 4.5, then 6, 33, 5.5.
    std::string text = "Upgrade table for the tests\n";
    for (int i = 0; i < CUpgrades::kEntryCount; ++i)
    {
        text += std::string(kNames[i]) + "\n";
        text += "Unlock Cost: " + std::to_string(100 * i) + "\n";
        for (int k = 0; k < 3; ++k)
        {
            text += "Max Level\nspread over two lines: " + std::to_string(i + k + 1) + "\n";
            text += "Cost:" + std::to_string(10 * (k + 1) + i) + "\n";
            text += "Step:   " + std::to_string(i + k) + ".5\n";
        }
    }
    return text;
}

// An empty text is useful too: it gives a table of zeros with the default ownership, which the
// refund tests then fill by hand.
CUpgrades TableFrom(const std::string& info)
{
    CTextReader in(info);
    return CUpgrades(in);
}

std::string Saved(const CUpgrades& table)
{
    CTextWriter out;
    table.Save(out);
    return out.Text();
}

// The upgrades block as a profile file holds it, the reader standing behind the header's last
// value ("1" of the level count) as the profile reader leaves it.
bool LoadBlock(CUpgrades& table, const std::string& block)
{
    CTextReader in("1\n" + block);
    std::string header;
    // Takes the "1" and leaves the line end after it unread, so Load has to cope with the rest of
    // the header's line.
    in.ReadUntil('1', header, 8);
    return table.Load(in);
}

// Expects bare line feeds; a text already converted would end up with two carriage returns per
// line.
std::string ToCrLf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}
} // namespace

TEST(UpgradeInfo, TheShippedTableCanBeBoughtOutAsTheAchievementsNeed)
{
    // Read from the run directory's copy of Resource.
    CUpgrades table;
    // Counted apart, since entry 0 is the player and the other nine are weapons.
    uint32_t playerLevels = 0, weaponLevels = 0;
    int buyable = 0;
    for (int i = 0; i < CUpgrades::kEntryCount; ++i)
    {
        const CUpgradeEntry& e = table.GetEntry(i);
        EXPECT_EQ(e.available, kDefaultOwned[i]) << kNames[i];
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_GE(e.maxLevel[k], 1u) << kNames[i] << " upgrade " << k + 1;
            EXPECT_LE(e.maxLevel[k], 10u) << kNames[i];
            EXPECT_GT(e.cost[k], 0) << kNames[i];
            EXPECT_GT(e.step[k], 0.0f) << kNames[i];
            (i == 0 ? playerLevels : weaponLevels) += e.maxLevel[k];
        }
        // Four entries are owned from the start and must cost nothing. The other six must have a
        // price, which is where the 6 below comes from.
        if (!kDefaultOwned[i])
            buyable += e.unlockCost > 0;
        else
            EXPECT_EQ(e.unlockCost, 0) << kNames[i];
    }
    EXPECT_GE(playerLevels, 20u);
    EXPECT_GE(weaponLevels, 99u);
    EXPECT_EQ(buyable, 6);
    // Upgrade 2 lowers these intervals; enough levels must not empty their base values.
    EXPECT_LT(table.GetEntry(8).maxLevel[1] * table.GetEntry(8).step[1], 20.0f);
    EXPECT_LT(table.GetEntry(7).maxLevel[1] * table.GetEntry(7).step[1], 15.0f);
    EXPECT_LT(table.GetEntry(9).maxLevel[1] * table.GetEntry(9).step[1], 15.0f);
    EXPECT_LE(table.GetEntry(8).step[2], 100.0f);
}

// Since the values of an entry differ from one another, two fields read in the wrong order cannot
// pass. The levels are not in the info text and start at 0.
TEST(UpgradeInfo, EveryValueIsReadIntoItsField)
{
    CUpgrades table = TableFrom(InfoText());
    for (int i = 0; i < CUpgrades::kEntryCount; ++i)
    {
        const CUpgradeEntry& e = table.GetEntry(i);
        EXPECT_EQ(e.unlockCost, 100 * i);
        EXPECT_EQ(e.available, kDefaultOwned[i]);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(e.maxLevel[k], static_cast<uint32_t>(i + k + 1)) << i << "/" << k;
            EXPECT_EQ(e.cost[k], 10 * (k + 1) + i) << i << "/" << k;
            EXPECT_EQ(e.step[k], i + k + 0.5f) << i << "/" << k;
            EXPECT_EQ(e.level[k], 0u);
        }
    }
}

TEST(UpgradeInfo, AFailedReadKeepsTheValuesBeforeItAndZeroAfter)
{
    const std::string full = InfoText();
    std::string longLabel = full;
    // The 11 characters replaced are "Unlock Cost". The colon and the price stay, so only the
    // length of the label makes the read fail.
    longLabel.replace(longLabel.find("Unlock Cost: 300"), 11, std::string(256, 'L')); // the sword's price
    const struct
    {
        std::string text;
        // "Cost:14" is the first cost of entry 4, so the text breaks off after its price and first
        // maximum: two values read. The cut at the very end loses just the last step, 11.5,
        // because a value without its line end is not taken.
        int lastGoodEntry; // entries before it are whole
        int readOfLast;    // values read of that entry, in file order
    } cases[] = {
        {full.substr(0, full.size() - 1), 9, 9}, // no line end after the last value
        {full.substr(0, full.find("Shotgun")), 5, 0},
        {full.substr(0, full.find("Cost:14")), 4, 2},
        {longLabel, 3, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases)
    {
        CTextReader in(c.text);
        CUpgrades table(in);
        EXPECT_TRUE(in.Failed());
        for (int i = 0; i < CUpgrades::kEntryCount; ++i)
        {
            const CUpgradeEntry& e = table.GetEntry(i);
            // Ten values for the entries before the break, readOfLast for the one it falls in,
            // none after it.
            const int read = i < c.lastGoodEntry ? 10 : i == c.lastGoodEntry ? c.readOfLast : 0;
            // In file order: the price, then maximum, cost and step for each of the three
            // upgrades. The comparison by index below relies on it.
            const float values[10] = {float(e.unlockCost),
                                      float(e.maxLevel[0]),
                                      float(e.cost[0]),
                                      e.step[0],
                                      float(e.maxLevel[1]),
                                      float(e.cost[1]),
                                      e.step[1],
                                      float(e.maxLevel[2]),
                                      float(e.cost[2]),
                                      e.step[2]};
            const float expected[10] = {float(100 * i), float(i + 1),  float(10 + i), i + 0.5f,
                                        float(i + 2),   float(20 + i), i + 1.5f,      float(i + 3),
                                        float(30 + i),  i + 2.5f};
            for (int v = 0; v < 10; ++v)
                EXPECT_EQ(values[v], v < read ? expected[v] : 0.0f) << "entry " << i << " value " << v;
            EXPECT_EQ(e.available, kDefaultOwned[i]);
        }
    }
}

TEST(UpgradeInfo, AnInfoFileWithCrLfLinesReadsTheSame)
{
    CUpgrades lf = TableFrom(InfoText());
    CUpgrades crlf = TableFrom(ToCrLf(InfoText()));
    // The saved text has only ownership and levels, so equal texts say nothing about maxima and
    // steps; those are compared one by one.
    EXPECT_EQ(Saved(lf), Saved(crlf));
    for (int i = 0; i < CUpgrades::kEntryCount; ++i)
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(crlf.GetEntry(i).maxLevel[k], lf.GetEntry(i).maxLevel[k]);
            EXPECT_EQ(crlf.GetEntry(i).step[k], lf.GetEntry(i).step[k]);
        }
}

// Addresses are compared to show that the table's own entry is returned. An index outside 0 to 9
// gives entry 0.
TEST(Upgrades, GetEntryIndexesByWeaponKind)
{
    CUpgrades table = TableFrom(InfoText());
    EXPECT_EQ(&table.GetEntry(0), &table.entries[0]);
    EXPECT_EQ(&table.GetEntry(9), &table.entries[9]);
    EXPECT_EQ(table.GetEntry(9).unlockCost, 900);
    EXPECT_EQ(&table.GetEntry(10), &table.entries[0]);
    EXPECT_EQ(&table.GetEntry(-1), &table.entries[0]);
}

TEST(Upgrades, RefundAllGivesBackBoughtLevelsAndWeapons)
{
    CUpgrades table = TableFrom("");
    table.entries[3].available = true; // the sword, bought
    table.entries[3].unlockCost = 500;
    table.entries[1].level[0] = 2; // two knife levels of 100
    table.entries[1].cost[0] = 100;
    table.entries[5].unlockCost = 800; // the shotgun, not bought: nothing back
    // 2 * 100 for the knife levels plus 500 for the sword. The refund also puts levels and
    // ownership back to their defaults, which is why a second call finds nothing to pay.
    EXPECT_EQ(table.RefundAll(), 700);
    EXPECT_TRUE(table.entries[1].available);
    EXPECT_FALSE(table.entries[3].available);
    for (const CUpgradeEntry& e : table.entries)
        for (uint32_t level : e.level)
            EXPECT_EQ(level, 0u);
    EXPECT_EQ(table.RefundAll(), 0);

    // Only a hand-edited file can leave a default weapon unowned; its price comes back with it.
    table.entries[1].available = false;
    table.entries[1].unlockCost = 250;
    table.entries[0].level[2] = 3;
    table.entries[0].cost[2] = 40;
    // 250 for the knife plus 3 * 40 for the player's third upgrade.
    EXPECT_EQ(table.RefundAll(), 370);
    EXPECT_TRUE(table.entries[1].available);
}

// One product is 8e18 and still fits a signed 64-bit number, but two no longer do, and there are
// 30. The sum therefore has to be limited on the way, not just at the end, to come out as the
// largest int.
TEST(Upgrades, RefundAllSaturatesInsteadOfOverflowing)
{
    CUpgrades table = TableFrom("");
    for (CUpgradeEntry& e : table.entries)
        for (int k = 0; k < 3; ++k)
        {
            e.level[k] = 4000000000u;
            e.cost[k] = 2000000000;
        }
    EXPECT_EQ(table.RefundAll(), 2147483647);
}

// Each entry opens with a line end and closes with one, so a blank line stands between two
// entries. Prices, maxima and steps are not saved.
TEST(UpgradesBlock, TheDefaultTableSavesThisBlock)
{
    std::string expected = "Upgrades";
    for (int i = 0; i < CUpgrades::kEntryCount; ++i)
        expected += std::string("\n") + kNames[i] + "\nAvailable : " + (kDefaultOwned[i] ? "1" : "0") +
                    "\nUpgrade1 : 0\nUpgrade2 : 0\nUpgrade3 : 0\n";
    EXPECT_EQ(Saved(TableFrom(InfoText())), expected);
}

TEST(UpgradesBlock, SavedLevelsAndOwnershipLoadBack)
{
    CUpgrades table = TableFrom(InfoText());
    table.entries[2].available = true;
    table.entries[2].level[0] = 3;
    table.entries[6].level[2] = 9; // the rocket's maxima are 7, 8, 9
    table.entries[0].level[1] = 2;
    const std::string block = Saved(table);

    // A fresh table, so the levels found after loading must come from the block.
    CUpgrades loaded = TableFrom(InfoText());
    ASSERT_TRUE(LoadBlock(loaded, block));
    EXPECT_EQ(Saved(loaded), block);
    EXPECT_TRUE(loaded.entries[2].available);
    EXPECT_EQ(loaded.entries[2].level[0], 3u);
    EXPECT_EQ(loaded.entries[6].level[2], 9u);
    EXPECT_EQ(loaded.entries[0].level[1], 2u);
    ASSERT_TRUE(LoadBlock(loaded, ToCrLf(block)));
    EXPECT_EQ(Saved(loaded), block);
}

// A bad level is put right without failing the load: text that is no number gives 0, and a
// negative or oversized number gives the maximum.
TEST(UpgradesBlock, LevelsAboveTheMaximumOrNegativeLoadAsTheMaximum)
{
    // The knife's second upgrade has the maximum 3 in the test table.
    const struct
    {
        const char* text;
        uint32_t level;
    } cases[] = {{"7", 3}, {"-1", 3}, {"3", 3}, {"2", 2}, {"0", 0}, {"", 0}, {"two", 0}, {"99999999999", 3}};
    for (const auto& c : cases)
    {
        CUpgrades table = TableFrom(InfoText());
        std::string block = Saved(table);
        // The search starts at the knife, because the player's entry before it has the same line.
        const size_t at = block.find("Upgrade2 : 0", block.find("Knife"));
        // The 12 characters are "Upgrade2 : 0" without the line end, which has to stay even when
        // the new value is empty.
        block.replace(at, 12, std::string("Upgrade2 : ") + c.text);
        ASSERT_TRUE(LoadBlock(table, block)) << c.text;
        EXPECT_EQ(table.entries[1].level[1], c.level) << c.text;
    }
}

TEST(UpgradesBlock, AnyNonZeroAvailableLoadsAsOwnedAndSavesAsOne)
{
    CUpgrades table = TableFrom(InfoText());
    std::string block = Saved(table);
    const size_t at = block.find("Available : 0", block.find("Bat"));
    block.replace(at, 13, "Available : 2");
    ASSERT_TRUE(LoadBlock(table, block));
    EXPECT_TRUE(table.entries[2].available);
    EXPECT_NE(Saved(table).find("Bat\nAvailable : 1\n"), std::string::npos);
}

// Unlike the statistics, this block is loaded straight over the table with no reset first. Entries
// are complete up to the bat, the sword has its ownership and first level, and entry 9 keeps the 4
// it had.
TEST(UpgradesBlock, ATruncatedBlockKeepsWhatWasReadAndTheRestAsBefore)
{
    CUpgrades source = TableFrom(InfoText());
    for (CUpgradeEntry& e : source.entries)
    {
        e.available = true;
        for (int k = 0; k < 3; ++k)
            e.level[k] = 1;
    }
    const std::string block = Saved(source);
    const size_t cut = block.find("Upgrade2", block.find("Sword")); // inside the sword's entry
    CUpgrades table = TableFrom(InfoText());
    table.entries[9].level[0] = 4; // a previously loaded profile's value
    CTextReader in("1\n" + block.substr(0, cut));
    std::string header;
    in.ReadUntil('1', header, 8);
    EXPECT_FALSE(table.Load(in));
    EXPECT_TRUE(in.Failed());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.entries[i].level[2], 1u) << i;
    EXPECT_TRUE(table.entries[3].available);
    EXPECT_EQ(table.entries[3].level[0], 1u);
    EXPECT_EQ(table.entries[3].level[1], 0u);
    EXPECT_FALSE(table.entries[5].available);
    EXPECT_EQ(table.entries[9].level[0], 4u);
}

TEST(UpgradesBlock, AFailedReaderOrAClosedWriterChangesNothing)
{
    CUpgrades table = TableFrom(InfoText());
    table.entries[4].level[0] = 2;
    const std::string before = Saved(table);
    CTextReader failed("1\n" + before);
    // The text is a good block, so the refusal comes from the failed state alone.
    failed.Fail();
    EXPECT_FALSE(table.Load(failed));
    EXPECT_EQ(Saved(table), before);

    CTextWriter closed = CTextWriter::OpenFile("/nonexistent-folder-hk/p.hkp");
    table.Save(closed);
    EXPECT_EQ(closed.Text(), "");
}

namespace
{
// These tests use the statistics store beside the table, so it needs the same reset and deletion
// around each test as in its own tests.
class ProfileStreamTest : public ::testing::Test
{
  protected:
    void SetUp() override { CStatsManager::GetInstance()->ResetStats(); }
    void TearDown() override { delete CStatsManager::GetInstance(); }
};
} // namespace

TEST_F(ProfileStreamTest, UpgradesThenStatisticsReadBackFromOneStream)
{
    CStatsManager* stats = CStatsManager::GetInstance();
    CUpgrades table = TableFrom(InfoText());
    table.entries[5].available = true;
    table.entries[5].level[1] = 4;
    stats->totals["nPlayer.Times Jumped"].value = 12.0f;

    CTextWriter out;
    // Five header words, the last of them the level count; the upgrades block follows directly.
    out.Write("name\n0\n01/02/03\n04:05:06\n2\n");
    table.Save(out);
    stats->SaveStats(out);
    // The empty line between the blocks belongs to the statistics, whose block opens with a line
    // end. The count comes right after it.
    EXPECT_NE(out.Text().find("Upgrade3 : 0\n\n" + std::to_string(kStatKeyCount) + "\n"), std::string::npos);

    CUpgrades loaded = TableFrom(InfoText());
    stats->ResetStats();
    CTextReader in(ToCrLf(out.Text()));
    std::string header;
    // Five words bring the reader just behind the level count, where Load expects it.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(in.ReadWord(header, 63));
    EXPECT_EQ(header, "2");
    ASSERT_TRUE(loaded.Load(in));
    ASSERT_TRUE(stats->LoadStats(in));
    EXPECT_TRUE(loaded.entries[5].available);
    EXPECT_EQ(loaded.entries[5].level[1], 4u);
    EXPECT_EQ(stats->totals["nPlayer.Times Jumped"].value, 12.0f);
}

TEST_F(ProfileStreamTest, ABadUpgradesBlockStopsTheStatisticsBlockAfterItsReset)
{
    CStatsManager* stats = CStatsManager::GetInstance();
    stats->totals["nPlayer.Times Jumped"].value = 5.0f;
    CUpgrades table = TableFrom(InfoText());
    // Only the first name is there, so Load runs on into the statistics text and fails.
    std::string text = "1\nUpgrades\nPlayer\n"; // the block ends early
    text += "\n1\nnPlayer.Times Hit : 3.00\n";
    CTextReader in(text);
    std::string header;
    in.ReadUntil('1', header, 8);
    EXPECT_FALSE(table.Load(in));
    // The reader stays failed, so the store is reset and nothing more is read: the 5 is gone and
    // the 3 hits do not arrive, although their lines are well formed.
    EXPECT_FALSE(stats->LoadStats(in));
    EXPECT_EQ(stats->totals["nPlayer.Times Jumped"].value, 0.0f);
    EXPECT_EQ(stats->session["nPlayer.Times Hit"].value, 0.0f);
}
