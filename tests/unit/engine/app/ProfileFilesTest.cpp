/*
 * Checks which profile names are accepted and where a profile's files lie. Names become part of a
 * path, so separators, dots, blanks and control characters are refused.
 */
#include "engine/app/ProfileFiles.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProfileFiles, OnlyLettersAndDigitsOneToSixtyThreeMakeAName)
{
    // The name with a zero byte is built with its length; without it the string would end at the
    // zero and be the valid name "a".
    const std::pair<std::string, bool> cases[] = {
        {"Alice", true},
        {"a", true},
        {"Z9", true},
        {"007", true},
        {std::string(63, 'x'), true},
        {"", false},
        {std::string(64, 'x'), false},
        {"a b", false},
        {"a/b", false},
        {"a\\b", false},
        {"..", false},
        {"a.b", false},
        {"a\tb", false},
        {"a\nb", false},
        {"a\rb", false},
        {std::string("a\0b", 3), false},
        {"a\x7F", false},
        {"\xC3\xA9", false},
        {"a-b", false},
        {"a_b", false},
        {"a:b", false},
        {"*", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(IsValidProfileName(name), valid) << '"' << name << '"';
}

TEST(ProfileFiles, PathsLieInTheProfilesFolder)
{
    // The extension is passed with its dot, and the path uses backslashes.
    EXPECT_EQ(ProfileFilePath("Bob", ".hkp"), "Resource\\Data\\Profiles\\Bob.hkp");
    EXPECT_EQ(ProfileFilePath("Bob", ".ini"), "Resource\\Data\\Profiles\\Bob.ini");
}
