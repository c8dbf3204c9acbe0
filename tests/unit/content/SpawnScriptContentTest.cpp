// The sixteen spawn scripts as the game reads them: whole, self-consistent, and a campaign that
// grows harder from the Courtyard to the Conference Hall.
#include "gameplay/level/SpawnScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

// Opens in binary so line endings reach the parser as they are stored. A file that cannot be
// opened gives an empty string rather than an error, which ReadScript reports.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One parsed script plus its enemies per kind, summed over the waves. The order in kinds is
// zombies, ghouls, abominations, skeletons, necromancers, and the tests index it by number, so it
// must match the sums in ReadScript.
struct Read
{
    SpawnScript script;
    ScriptLighting light;
    int kinds[5] = {0, 0, 0, 0, 0};
};

// Holds every script to the same rules, so calling it is a test in itself. The checks are EXPECT
// because gtest's ASSERT macros need a function that returns void; a failed script is therefore
// still returned to the caller.
Read ReadScript(const std::string& path)
{
    Read r;
    std::string text = ReadText(path);
    EXPECT_FALSE(text.empty()) << path;
    ReadWaveScript(text, r.script, r.light);
    EXPECT_TRUE(r.light.hasWaveDelay) << path;
    int sum = 0;
    for (const CWave& w : r.script.waves)
    {
        int kinds = w.zombies + w.ghouls + w.abominations + w.skeletons + w.necromancers;
        EXPECT_EQ(kinds, w.total) << path << ": the kinds of a wave make up its total";
        EXPECT_GT(w.total, 0) << path;
        EXPECT_GT(w.amountPerSpawn, 0) << path;
        EXPECT_GT(w.spawnRate, 0.0f) << path;
        sum += w.total;
        r.kinds[0] += w.zombies;
        r.kinds[1] += w.ghouls;
        r.kinds[2] += w.abominations;
        r.kinds[3] += w.skeletons;
        r.kinds[4] += w.necromancers;
    }
    // Waves of 10 and 15, for example, need a stated total of 25.
    EXPECT_EQ(sum, r.script.totalEnemies) << path << ": the level is won when the total is killed";
    EXPECT_EQ(static_cast<int32_t>(r.script.waves.size()), r.script.numWaves) << path;
    return r;
}

} // namespace

TEST(SpawnScriptContent, TheCampaignGrowsHarderRoomByRoom)
{
    // Starting from zero lets the first level pass with any positive total. After that the total
    // must rise strictly, while the waves and kinds may stay level.
    int lastTotal = 0, lastWaves = 0, lastKinds = 0;
    for (int level = 1; level <= 5; ++level)
    {
        Read r = ReadScript("Resource/Data/Levels/Level" + std::to_string(level) + ".hks");
        int kinds = 0;
        for (int k : r.kinds)
            kinds += k > 0 ? 1 : 0;
        EXPECT_GT(r.script.totalEnemies, lastTotal) << level;
        EXPECT_GE(r.script.numWaves, lastWaves) << level;
        EXPECT_GE(kinds, lastKinds) << level;
        lastTotal = r.script.totalEnemies;
        lastWaves = r.script.numWaves;
        lastKinds = kinds;
        if (level == 1)
        {
            EXPECT_EQ(r.kinds[0], r.script.totalEnemies) << "the Courtyard is zombies only";
            EXPECT_EQ(r.script.numWaves, 3);
        }
        if (level == 5)
        {
            EXPECT_EQ(kinds, 5) << "the Conference Hall sends every kind";
            EXPECT_GE(r.script.totalEnemies, 100);
        }
    }
}

TEST(SpawnScriptContent, QuickPlayScriptsReadWholeAndAbominationsRuleTheirMode)
{
    for (int level = 1; level <= 5; ++level)
    {
        Read living = ReadScript("Resource/Data/Levels/For The Living/Level" + std::to_string(level) + ".hks");
        Read campaign = ReadScript("Resource/Data/Levels/Level" + std::to_string(level) + ".hks");
        EXPECT_GT(living.script.totalEnemies, campaign.script.totalEnemies) << "For The Living is the harder mode";
        Read abom = ReadScript("Resource/Data/Levels/Abomination Domination/Level" + std::to_string(level) + ".hks");
        // More than half, without a division: of 40 enemies, 20 abominations fail and 21 pass.
        EXPECT_GT(abom.kinds[2] * 2, abom.script.totalEnemies) << level;
    }
    // The result is dropped because the checks inside ReadScript are the whole test here.
    ReadScript("Resource/Data/Levels/Custom/Custom.hks");

    EndlessScript e;
    ReadEndlessScript(ReadText("Resource/Data/Levels/Endless Slaughter/EndlessSlaughter.hks"), e);
    EXPECT_EQ(e.count, 10);
    EXPECT_GT(e.perSpawn, 0);
    EXPECT_GT(e.firstInterval, e.minInterval);
    EXPECT_GT(e.intervalStep, 0.0f);
}
