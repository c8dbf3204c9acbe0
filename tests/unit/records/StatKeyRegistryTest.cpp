/*
 * Checks the fixed table of statistics keys from several independent sides: a committed text list,
 * the byte order, counts by group and subject, and a unit rule written out again here. Split takes
 * a key apart for the counting and the unit checks, and Registered looks up single keys by their
 * exact text. A change to the table therefore has to be made in the list and in the expected
 * counts too, and a key with a new kind of unit also needs the rule in ExpectedSuffix. The tests
 * only read the table and share no state, so they can run in any order.
 */
#include "records/StatKeyRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// The subject stays empty for keys of the Player group, which have one level less than the others.
struct KeyParts
{
    char letter;
    std::string group, subject, name;
};

KeyParts Split(const std::string& key)
{
    KeyParts parts{key[0], "", "", ""};
    std::string path = key.substr(1);
    size_t first = path.find('.');
    parts.group = path.substr(0, first);
    std::string rest = path.substr(first + 1);
    if (parts.group == "Player")
    {
        parts.name = rest;
        return parts;
    }
    size_t second = rest.find('.');
    parts.subject = rest.substr(0, second);
    // The name is everything after the second dot, so a further dot would stay in it, and the
    // counting test looks for that.
    parts.name = rest.substr(second + 1);
    return parts;
}

// A text shorter than the prefix compares as different, so it gives false and needs no length
// check.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The unit rule, written out independently of the table.
std::string ExpectedSuffix(const KeyParts& p)
{
    if (p.name.find("Duration") != std::string::npos || p.name == "Total Time Played")
        return " Seconds";
    if (p.name == "Accuracy")
        return " percent";
    // Limited to enemies, so a like-named key of another group would fall through to the empty
    // suffix. "Hit by Bat While Leaping" matches by its beginning.
    if (p.group == "Enemy" && (StartsWith(p.name, "Hit by") || StartsWith(p.name, "Stunned by") ||
                               StartsWith(p.name, "Killed by") || p.name == "Killed While Leaping"))
        return " times";
    if (p.group == "Player" && p.name == "Highest Multiplier")
        return "x";
    return "";
}

// The whole key must match, type letter and case included.
bool Registered(const char* key)
{
    for (const StatKeyEntry& row : kStatKeyRegistry)
        if (std::strcmp(row.key, key) == 0)
            return true;
    return false;
}
} // namespace

TEST(StatKeyRegistry, IsExactlyTheCommittedListOfKeysAndUnits)
{
    // The list was written from the key lists of the game's design, not from the table.
    std::ifstream in(std::string(HK_SOURCE_DIR) + "/tests/unit/records/StatKeys.txt");
    ASSERT_TRUE(in) << "the committed key list";
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        size_t bar = line.find('|');
        // A row is the key, a bar, the suffix and a closing bar, which keeps blanks in the suffix
        // visible. The length test rejects a row whose only bar is both the first and the last.
        ASSERT_TRUE(bar != std::string::npos && line.back() == '|' && line.size() > bar + 1) << line;
        // For "k| times|" the bar is at 1 and the length is 9, so 6 characters from position 2
        // give " times" with its leading blank.
        rows.emplace_back(line.substr(0, bar), line.substr(bar + 1, line.size() - bar - 2));
    }
    // Fatal, because the loop below uses the row number as an index into the table.
    ASSERT_EQ(rows.size(), kStatKeyCount);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(kStatKeyRegistry[i].key, rows[i].first) << "row " << i;
        EXPECT_EQ(kStatKeyRegistry[i].unitSuffix, rows[i].second) << kStatKeyRegistry[i].key;
    }
}

TEST(StatKeyRegistry, IsInStrictByteOrderSoEveryKeyIsUnique)
{
    for (size_t i = 1; i < kStatKeyRegistry.size(); ++i)
    {
        const std::string a = kStatKeyRegistry[i - 1].key, b = kStatKeyRegistry[i].key;
        // The extra byte takes in the shorter key's closing zero, so "ab" sorts before "abc".
        // Equal keys compare as 0 and fail, which is what rules out duplicates.
        EXPECT_LT(std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()) + 1), 0) << a << " / " << b;
    }
    EXPECT_EQ(kStatKeyRegistry.front().key[0], 'f');
    EXPECT_EQ(kStatKeyRegistry.back().key[0], 'n');
}

TEST(StatKeyRegistry, GroupsAndSubjectsHoldTheirCounts)
{
    std::map<std::string, int> groups, subjects;
    for (const StatKeyEntry& row : kStatKeyRegistry)
    {
        KeyParts p = Split(row.key);
        groups[p.group]++;
        if (!p.subject.empty())
            subjects[p.group + "." + p.subject]++;
        // Saved statistics put a colon between key and value, as in "nPlayer.Times Jumped : 8.00",
        // so a name must not contain one.
        EXPECT_EQ(p.name.find(':'), std::string::npos) << row.key;
        EXPECT_EQ(p.name.find('.'), std::string::npos) << row.key;
    }
    const std::map<std::string, int> expectedGroups = {
        {"Player", 29}, {"Weapon", 114}, {"Enemy", 114}, {"Levels", 85}, {"Quickplay", 56}};
    EXPECT_EQ(groups, expectedGroups);
    // These add up to the group counts above, for example 16 + 8 + 16 + 16 = 56 for Quickplay.
    // Player is absent because its keys have no subject.
    const std::map<std::string, int> expectedSubjects = {
        {"Weapon.Pistol", 14},         {"Weapon.Shotgun", 14},    {"Weapon.RocketLauncher", 15},
        {"Weapon.Knife", 13},          {"Weapon.Bat", 13},        {"Weapon.Sword", 13},
        {"Weapon.Spike", 9},           {"Weapon.StasisMine", 13}, {"Weapon.ExplosiveMine", 10},
        {"Enemy.Zombie", 22},          {"Enemy.Ghoul", 24},       {"Enemy.Abomination", 21},
        {"Enemy.Skeleton", 22},        {"Enemy.Surgeon", 25},     {"Levels.Courtyard", 17},
        {"Levels.Refrigerator", 17},   {"Levels.Furnace", 17},    {"Levels.TestingChamber", 17},
        {"Levels.ConferenceHall", 17}, {"Quickplay.Endless", 16}, {"Quickplay.Abom", 8},
        {"Quickplay.Living", 16},      {"Quickplay.Custom", 16},
    };
    EXPECT_EQ(subjects, expectedSubjects);
}

TEST(StatKeyRegistry, UnitsAndTypeLettersFollowTheRule)
{
    std::map<std::string, int> suffixes;
    int realKeys = 0;
    size_t longest = 0;
    for (const StatKeyEntry& row : kStatKeyRegistry)
    {
        KeyParts p = Split(row.key);
        EXPECT_EQ(row.unitSuffix, ExpectedSuffix(p)) << row.key;
        // Durations and percentages carry the letter 'f', all other keys 'n'. That makes 46 + 6 =
        // 52 keys with 'f'; the 52 " times" keys are a different set.
        const bool real =
            std::string(row.unitSuffix) == " Seconds" || std::string(row.unitSuffix) == " percent";
        EXPECT_EQ(p.letter, real ? 'f' : 'n') << row.key;
        realKeys += real;
        suffixes[row.unitSuffix]++;
        longest = std::max(longest, std::strlen(row.key));
    }
    const std::map<std::string, int> expected = {
        {" Seconds", 46}, {" percent", 6}, {" times", 52}, {"x", 1}, {"", 293}};
    EXPECT_EQ(suffixes, expected);
    EXPECT_EQ(realKeys, 52);
    // Reached by the two keys looked up below: 8 characters for "nLevels.", 15 for the subject
    // with its dot and 39 for the name.
    EXPECT_EQ(longest, 62u);
    EXPECT_TRUE(Registered("nLevels.TestingChamber.Times Completed With 100 Percent Health"));
    EXPECT_TRUE(Registered("nLevels.ConferenceHall.Times Completed With 100 Percent Health"));
}

TEST(StatKeyRegistry, HoldsAndLacksTheKeysGameplayRelyOn)
{
    // The wording differs between weapons: the pistol has "Total Damage" and the knife "Total
    // Damage Done". The list below holds the two swapped, so a mix-up fails in both directions.
    const char* present[] = {
        "nWeapon.StasisMine.Surgeons Stunned",
        "nEnemy.Surgeon.Stunned by Stasis Mine",
        "nEnemy.Ghoul.Killed While Leaping",
        "nEnemy.Ghoul.Hit by Bat While Leaping",
        "nWeapon.RocketLauncher.Damage Done to Self",
        "nWeapon.Pistol.Total Damage",
        "nWeapon.Knife.Total Damage Done",
        "fWeapon.StasisMine.Total Duration Slowed",
        "nPlayer.Health Orbs Collected Below 10 Percent HP",
        "nEnemy.Surgeon.Total Killed Without Raising an Ally",
        "nQuickplay.Abom.Most Kills in a Single Game",
        "fPlayer.Total Time Played",
    };
    for (const char* key : present)
        EXPECT_TRUE(Registered(key)) << key;
    const char* absent[] = {
        "nEnemy.Abomination.Times Missed",
        "nQuickplay.Endless.Times Won",
        "nQuickplay.Living.Times Completed With 100 Percent Health",
        "nWeapon.ExplosiveMine.Most Enemies Killed", // created at its first use, not registered
        "nWeapon.Pistol.Total Damage Done",
        "nWeapon.Knife.Total Damage",
    };
    for (const char* key : absent)
        EXPECT_FALSE(Registered(key)) << key;
}
