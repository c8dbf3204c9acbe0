// The "name : path" list files of the model and animation libraries.
#include "engine/models/ListFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Entries = std::vector<ListEntry>;

// One row of the parser's table: a list text held in memory and the entries it must give. The
// whole vectors are compared, so order, number and repeated keys count as well as the strings;
// what names the row when it fails.
struct ListCase
{
    const char* what;
    std::string text;
    Entries expected;
};
} // namespace

TEST(ListFileTest, EntriesFollowTheTrimmingAndEndOfListRules)
{
    // Strings on both sides of the length limit: 255 characters are read, 256 end the list.
    // Entries before the long one are kept and those after it are lost, so "a:one" survives a long
    // second key but "b:two" does not follow.
    const std::string k255(255, 'k'), k256(256, 'k'), p255(255, 'p'), p256(256, 'p');
    // A key is everything up to the next colon, line breaks included, which is why an empty or
    // colonless line ends up inside the following key. Lengths are checked before trimming: one
    // space and 255 characters make 256 and end the list, though the trimmed path would fit.
    const ListCase cases[] = {
        {"plain entries", "a:one\nb:two\n", {{"a", "one"}, {"b", "two"}}},
        {"white space around the colon goes",
         "player_top \t: \tResource\\p.hkm\n",
         {{"player_top", "Resource\\p.hkm"}}},
        {"trailing spaces of a path stay", "a : path  \n", {{"a", "path  "}}},
        {"leading spaces of a key stay", "  a:p\n", {{"  a", "p"}}},
        {"the last entry needs its line break", "a:one\nb:two", {{"a", "one"}}},
        {"an empty line stays in front of the next key", "a:one\n\nb:two\n", {{"a", "one"}, {"\nb", "two"}}},
        {"a line without a colon joins the next key", "junk\nb:two\n", {{"junk\nb", "two"}}},
        {"a key of 255 characters is read", k255 + ":p\n", {{k255, "p"}}},
        {"a key of 256 characters ends the list", "a:one\n" + k256 + ":p\nb:two\n", {{"a", "one"}}},
        {"a path of 255 characters is read", "a:" + p255 + "\n", {{"a", p255}}},
        {"a path of 256 characters ends the list", "a:" + p256 + "\nb:two\n", Entries{}},
        {"the path's own spaces count towards its length", "a: " + p255 + "\n", Entries{}},
        {"a colon without a line break ends the list", "a:one\nb:", {{"a", "one"}}},
        {"a second colon belongs to the path", "a:b:c\n", {{"a", "b:c"}}},
        {"an empty path is an entry", "a:\n", {{"a", ""}}},
        {"a path of white space only is empty", "a:   \n", {{"a", ""}}},
        {"repeated keys all come through", "a:1\na:2\n", {{"a", "1"}, {"a", "2"}}},
        {"CR LF is one line break", "a : one\r\nb : two\r\n", {{"a", "one"}, {"b", "two"}}},
        {"a lone CR stays in the path", "a:one\r\rb:two\n", {{"a", "one\r\rb:two"}}},
        {"an empty text has no entries", "", Entries{}},
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(ParseListText(c.text), c.expected) << c.what;
}

TEST(ListFileTest, AMissingListHasNoEntriesAndTheShippedListsHaveTheirModelsAndClips)
{
    // A list that cannot be opened gives the same result as an empty one, so callers can loop over
    // it without a separate check.
    EXPECT_TRUE(ReadListFile("Resource\\Data\\Lists\\NoSuchList.txt").empty());

    Entries models = ReadListFile("Resource\\Data\\Lists\\GameModels.txt");
    std::vector<std::string> keys;
    // Only the keys are collected, as the test asks whether certain models are present, not where
    // they stand or what their paths are. The list can grow or change order without breaking it.
    for (const ListEntry& e : models)
        keys.push_back(e.first);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "player_top"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "player_bottom"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "zombie1"), keys.end());
    // A lower bound, so further clips can be added to the list.
    EXPECT_GE(ReadListFile("Resource\\Data\\Lists\\GameAnimations.txt").size(), 6u);
}
