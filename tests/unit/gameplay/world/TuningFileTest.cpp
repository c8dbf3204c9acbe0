// The tuning-file reader every class reads its values through: positional fields, lenient
// numbers, where reading stops, and alias lists.
#include "engine/models/AnimationManager.h"
#include "gameplay/world/TuningFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The fields of a small class: a text, an integer and two reals.
struct Values
{
    std::string name = "old";
    int32_t count = -1;
    float a = -1.0f, b = -1.0f;
};

Values Read(const std::string& text)
{
    Values v;
    CTuningFile f = CTuningFile::FromText(text);
    f.ReadText(v.name);
    f.ReadInt(v.count);
    f.ReadFloat(v.a);
    f.ReadFloat(v.b);
    return v;
}
} // namespace

TEST(TuningFile, FieldsAreReadByPositionAndReadingStopsAtTheFirstMissingOrBlankValue)
{
    struct Case
    {
        const char* text;
        const char* name;
        int32_t count;
        float a, b;
    } cases[] = {
        {"Model: zombie\nHealth: 25\nSpeed: 1.5\nRange: 2\n", "zombie", 25, 1.5f, 2.0f},
        {"Model: zombie\r\nHealth: 25\r\nSpeed: 1.5\r\nRange: 2\r\n", "zombie", 25, 1.5f, 2.0f}, // CR LF
        {"A:zombie\nB:25 hit points\nC: 1.5e1x\nD: -.5\n", "zombie", 25, 15.0f, -0.5f}, // number then text
        {"A: zombie\nB: many\nC: nan\nD: 0x10\n", "zombie", 0, 0.0f, 0.0f},            // no number: 0
        {"A: zombie\nB: 25\n", "zombie", 25, -1.0f, -1.0f},                              // cut off
        {"A: zombie\nB: 25\nC:   \nD: 4\n", "zombie", 25, -1.0f, -1.0f},                 // blank value stops
        {"A: zombie\nB:\nC: 3\nD: 4\n", "zombie", -1, -1.0f, -1.0f},                     // empty value stops
        {"no colon at all", "old", -1, -1.0f, -1.0f},
        {"", "old", -1, -1.0f, -1.0f},
        {"A: zombie  \nB: 99999999999\nC: 1\nD: 2", "zombie  ", INT32_MAX, 1.0f, 2.0f}, // trailing blanks kept
        {"\nA: zombie\n\nB: 3\nC: 1\nD: 2\n", "zombie", 3, 1.0f, 2.0f}, // blank lines before a label
    };
    for (const Case& c : cases)
    {
        const Values v = Read(c.text);
        EXPECT_EQ(v.name, c.name) << c.text;
        EXPECT_EQ(v.count, c.count) << c.text;
        EXPECT_FLOAT_EQ(v.a, c.a) << c.text;
        EXPECT_FLOAT_EQ(v.b, c.b) << c.text;
    }
}

TEST(TuningFile, OverlongFieldsAreCutAndEndReading)
{
    const std::string longValue(300, 'x');
    Values v = Read("A: " + longValue + "\nB: 5\nC: 1\nD: 2\n");
    EXPECT_EQ(v.name, std::string(255, 'x'));
    EXPECT_EQ(v.count, -1);
    const std::string longLabel(300, 'L');
    v = Read("A: ok\n" + longLabel + ": 5\nC: 1\nD: 2\n");
    EXPECT_EQ(v.name, "ok");
    EXPECT_EQ(v.count, -1);
}

TEST(TuningFile, AnAliasListEndsAtABlankLabelAndTheNextFieldFollows)
{
    CAnimationManager::GetInstance()->Clear();
    std::map<std::string, CAnimation*> aliases{{"kept", nullptr}};
    int32_t health = 0;
    CTuningFile f = CTuningFile::FromText("Animations\ndefault.top  : idle_clip\r\nwalk: walk_clip\n:\nHealth: 40\n");
    EXPECT_TRUE(f.ReadAliases(aliases));
    EXPECT_TRUE(f.ReadInt(health));
    EXPECT_EQ(health, 40);
    EXPECT_EQ(aliases.size(), 3u);
    EXPECT_TRUE(aliases.count("default.top")); // trailing blanks of the alias removed
    EXPECT_TRUE(aliases.count("walk"));
    EXPECT_EQ(aliases["walk"], nullptr); // the library holds no such clip
    // A list that runs to the end of the file stops the reading.
    CTuningFile cut = CTuningFile::FromText("Animations\nwalk: walk_clip\n");
    EXPECT_FALSE(cut.ReadAliases(aliases));
    EXPECT_FALSE(cut.ReadInt(health));
    EXPECT_FALSE(cut.Good());
    CAnimationManager::GetInstance()->Clear();
}

TEST(TuningFile, AMissingFileChangesNothingAndASoundThatDoesNotOpenGivesMinusOne)
{
    Values v;
    CTuningFile missing("Resource\\Data\\Objects\\no such file.hko");
    EXPECT_FALSE(missing.ReadInt(v.count));
    EXPECT_EQ(v.count, -1);
    int32_t sound = 7;
    CTuningFile f = CTuningFile::FromText("Sound: Resource\\Sound\\missing.ogg  \n");
    EXPECT_TRUE(f.ReadSound(sound, false, 5.0f));
    EXPECT_EQ(sound, -1);
}
