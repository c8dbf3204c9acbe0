// The spawn-script readers and the custom-game writer: the text functions without a renderer.
#include "engine/app/Random.h"
#include "gameplay/GameSession.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/SpawnScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The shared script has nine header lines, three game totals and two waves, with blank lines
// between the parts. Its numbers agree: the waves hold 7 + 3 = 10 and 1 + 1 + 1 + 1 + 1 = 5
// enemies, 15 in all. The tests below cut or replace exact pieces of this text, tabs included, so
// changing a line here also means changing the pieces that name it.
const char* const kTwoWaveScript = "Level\t: Resource\\Data\\Levels\\Level1.hklvl\n"
                                   "Music\t: \t Resource\\Sound\\Music\\GingerSnaps.ogg\n"
                                   "Amb\t: Resource\\Sound\\Music\\Amb\\A_Lvl1.ogg\n"
                                   "FogRed\t: 0.5\n"
                                   "FogGreen\t: 0.25\n"
                                   "FogBlue\t: 0.125\n"
                                   "FogAlpha\t: 1\n"
                                   "FogDensity\t: 0.03\n"
                                   "LightDim\t: 0.4\n"
                                   "\n"
                                   "TotalEnemies\t: 15\n"
                                   "NumWaves\t: 2\n"
                                   "WaveDelay\t: 4.5\n"
                                   "\n"
                                   "Wave1\n"
                                   "TotalEnemies\t: 10\n"
                                   "AmountPerSpawn\t: 2\n"
                                   "SpawnRate\t: 1.5\n"
                                   "Zombie\t: 7\n"
                                   "Ghoul\t: 3\n"
                                   "Abom\t: 0\n"
                                   "Skele\t: 0\n"
                                   "Necro\t: 0\n"
                                   "\n"
                                   "Wave2\n"
                                   "TotalEnemies\t: 5\n"
                                   "AmountPerSpawn\t: 1\n"
                                   "SpawnRate\t: 2\n"
                                   "Zombie\t: 1\n"
                                   "Ghoul\t: 1\n"
                                   "Abom\t: 1\n"
                                   "Skele\t: 1\n"
                                   "Necro\t: 1\n";

// Changes only the first occurrence and returns an edited copy, so the shared script stays as it
// is for the next test. A piece that isn't found is reported as a failure; otherwise a test could
// go on with the unedited script and appear to prove something.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The search resumes one character after each match, so overlapping matches count too. Callers
// include the line end in the piece, which keeps "TotalEnemies 10" from also counting a line with
// 100.
int Count(const std::string& text, const std::string& piece)
{
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(SpawnScript, WaveLayoutReadsEveryFieldAndTheLighting)
{
    SpawnScript s;
    ScriptLighting light;
    ReadWaveScript(kTwoWaveScript, s, light);
    EXPECT_EQ(s.level, " Resource\\Data\\Levels\\Level1.hklvl"); // as read, leading blank kept
    EXPECT_EQ(s.music, "Resource\\Sound\\Music\\GingerSnaps.ogg");
    EXPECT_EQ(s.ambience, "Resource\\Sound\\Music\\Amb\\A_Lvl1.ogg");
    // The flags are asserted before the values because they tell a value that was read from one
    // left at its default.
    ASSERT_TRUE(light.hasFogColour && light.hasFogDensity && light.hasLightDim && light.hasWaveDelay);
    EXPECT_FLOAT_EQ(light.fogColour[1], 0.25f);
    EXPECT_FLOAT_EQ(light.fogDensity, 0.03f);
    EXPECT_FLOAT_EQ(light.lightDim, 0.4f);
    // This total and the per-wave totals share the label TotalEnemies. Only their place in the
    // text tells them apart: 15 comes from the block before Wave1, 10 from the first wave.
    EXPECT_EQ(s.totalEnemies, 15);
    EXPECT_EQ(s.numWaves, 2);
    EXPECT_FLOAT_EQ(s.waveDelay, 4.5f);
    // ASSERT rather than EXPECT, since the lines below index the list and must not run on a
    // shorter one.
    ASSERT_EQ(s.waves.size(), 2u);
    EXPECT_EQ(s.waves[0].total, 10);
    EXPECT_EQ(s.waves[0].amountPerSpawn, 2);
    EXPECT_FLOAT_EQ(s.waves[0].spawnRate, 1.5f);
    EXPECT_EQ(s.waves[0].zombies, 7);
    EXPECT_EQ(s.waves[0].ghouls, 3);
    EXPECT_EQ(s.waves[1].necromancers, 1);
    EXPECT_EQ(s.waves[1].skeletons, 1);
}

TEST(SpawnScript, LabelsAreIgnoredAndAMissingLineShiftsEveryLaterValue)
{
    SpawnScript relabelled;
    ScriptLighting light;
    // Both edited labels keep their colon and value. The reader needs no more than that to take 2
    // as the wave count and 7 as the zombies.
    ReadWaveScript(Replace(Replace(kTwoWaveScript, "Zombie\t: 7", "Anything at all: 7"), "NumWaves", "Waves?"),
                   relabelled, light);
    EXPECT_EQ(relabelled.waves.size(), 2u);
    EXPECT_EQ(relabelled.waves[0].zombies, 7);

    SpawnScript shifted;
    ReadWaveScript(Replace(kTwoWaveScript, "FogBlue\t: 0.125\n", ""), shifted, light);
    // FogAlpha's value lands in the blue, ... the skipped line takes NumWaves' line, TotalEnemies
    // reads WaveDelay's 4.5 and the wave count the first wave's 10.
    EXPECT_FLOAT_EQ(light.fogColour[2], 1.0f);
    // The total is a whole number, so the 4.5 taken from the WaveDelay line is cut to 4.
    EXPECT_EQ(shifted.totalEnemies, 4);
    EXPECT_EQ(shifted.waves.size(), 10u);
}

// Cuts the script at three depths. What was read before the cut must stay, what comes after must
// keep its default, and the wave list must already have its full length once the count is known.
TEST(SpawnScript, AnEarlyEndKeepsWhatWasReadAndTheWaveListStaysWhole)
{
    struct Case
    {
        // The piece must occur in the script, because the cut below uses its position without
        // checking it.
        const char* cutAfter; // the text is cut right after this piece
        int32_t totalEnemies;
        size_t waves;
        int32_t firstWaveTotal;
        bool hasWaveDelay;
    } cases[] = {
        {"FogAlpha\t: 1\n", 0, 0, 0, false},
        {"NumWaves\t: 2\n", 15, 2, 0, false},
        {"Wave1\nTotalEnemies\t: 10\n", 15, 2, 10, true},
    };
    for (const Case& c : cases)
    {
        std::string text = kTwoWaveScript;
        // Keeps everything up to and including the piece. With "NumWaves 2" as the last line, the
        // list already has two waves, but the first still has a total of 0 and no wave delay was
        // read.
        text = text.substr(0, text.find(c.cutAfter) + std::string(c.cutAfter).size());
        SpawnScript s;
        ScriptLighting light;
        ReadWaveScript(text, s, light);
        EXPECT_EQ(s.totalEnemies, c.totalEnemies) << c.cutAfter;
        EXPECT_EQ(s.waves.size(), c.waves) << c.cutAfter;
        // The first case ends before the wave count, so its list is empty and there is no first
        // wave to look at.
        if (!s.waves.empty())
        {
            EXPECT_EQ(s.waves[0].total, c.firstWaveTotal) << c.cutAfter;
        }
        EXPECT_EQ(light.hasWaveDelay, c.hasWaveDelay) << c.cutAfter;
        // Holds for all three cases, since even the earliest cut comes after FogAlpha, the last of
        // the four colour values.
        EXPECT_TRUE(light.hasFogColour);
    }
}

TEST(SpawnScript, BadValuesEndReadingOrAreBounded)
{
    SpawnScript s;
    ScriptLighting light;
    // An empty Music value ends reading at that line.
    ReadWaveScript(Replace(kTwoWaveScript, "\t Resource\\Sound\\Music\\GingerSnaps.ogg", " \t "), s, light);
    // Reading stopped at the Music line, so the fog lines after it were not reached, while the
    // level name before it is kept.
    EXPECT_FALSE(light.hasFogColour);
    EXPECT_EQ(s.level, " Resource\\Data\\Levels\\Level1.hklvl");
    EXPECT_TRUE(s.waves.empty());

    // A line over 255 characters ends reading.
    SpawnScript longLine;
    // The last argument clears the lighting and then passes that same object on, so the flags
    // checked below can come only from this read. The FogDensity value alone has 300 digits, which
    // puts the line over the limit.
    ReadWaveScript(Replace(kTwoWaveScript, "FogDensity\t: 0.03", "FogDensity\t: " + std::string(300, '7')), longLine,
                   light = ScriptLighting{});
    EXPECT_TRUE(light.hasFogColour);
    EXPECT_FALSE(light.hasFogDensity);

    // The wave count is bounded before the wave list is made; counts are never negative.
    struct Case
    {
        // Results stay within 1 to 100. Zero, a negative number and a word all give 1, while
        // 5000000000, which doesn't fit in 32 bits, gives 100 instead of wrapping round. Text
        // after the digits is ignored, so " 3 waves" gives 3.
        const char* numWaves;
        size_t waves;
    } counts[] = {{"0", 1}, {"-7", 1}, {"100", 100}, {"5000000000", 100}, {"three", 1}, {" 3 waves", 3}};
    for (const Case& c : counts)
    {
        SpawnScript b;
        ReadWaveScript(Replace(kTwoWaveScript, "NumWaves\t: 2", std::string("NumWaves\t: ") + c.numWaves), b, light);
        // The text still describes just two waves, so a list of 100 shows that the length follows
        // the bounded count and not the waves found.
        EXPECT_EQ(b.waves.size(), c.waves) << c.numWaves;
        // The stored count must be the bounded one as well, or a loop over numWaves would run past
        // the end of the list.
        EXPECT_EQ(b.numWaves, static_cast<int32_t>(c.waves)) << c.numWaves;
    }
    SpawnScript negative;
    // Both pieces first occur in Wave1, so the edits land in waves[0]: 99999 per spawn is cut to
    // the maximum and -4 zombies become 0.
    ReadWaveScript(Replace(Replace(kTwoWaveScript, "AmountPerSpawn\t: 2", "AmountPerSpawn\t: 99999"), "Zombie\t: 7",
                           "Zombie\t: -4"),
                   negative, light);
    EXPECT_EQ(negative.waves[0].zombies, 0);
    EXPECT_EQ(negative.waves[0].amountPerSpawn, kMaxAmountPerSpawn);
    SpawnScript notANumber;
    ReadWaveScript(Replace(kTwoWaveScript, "SpawnRate\t: 1.5", "SpawnRate\t: nan"), notANumber, light);
    // NaN compares unequal to everything, itself included, so this check would fail if the value
    // had come through unchanged.
    EXPECT_EQ(notANumber.waves[0].spawnRate, 0.0f);
}

// The values go by position: four fog colours, fog density, light dimming, first interval,
// interval step, amount per spawn and smallest interval. The count tells how many were read before
// the text ended.
TEST(SpawnScript, EndlessLayoutReadsTenValuesInOrder)
{
    EndlessScript e;
    ReadEndlessScript("FogRed : 0.1\nFogGreen : 0.2\nFogBlue : 0.3\nFogAlpha : 1\nFogDensity : 0.02\n"
                      "LightDim : 0.5\nInterval : 3\nStep : 0.25\nPerSpawn : 2\nMinimum : 1",
                      e);
    EXPECT_EQ(e.count, 10); // the last line needs no line end
    EXPECT_FLOAT_EQ(e.fogColour[2], 0.3f);
    EXPECT_FLOAT_EQ(e.firstInterval, 3.0f);
    EXPECT_FLOAT_EQ(e.intervalStep, 0.25f);
    EXPECT_EQ(e.perSpawn, 2);
    EXPECT_FLOAT_EQ(e.minInterval, 1.0f);

    EndlessScript cut;
    // Lines a to e give five values. The sixth label then runs from "no colon here" through "g",
    // so 7 is taken as the sixth value and the text ends there.
    ReadEndlessScript("a: 1\nb: 2\nc: 3\nd: 4\ne: 5\nno colon here\ng: 7\n", cut);
    EXPECT_EQ(cut.count, 6); // the line without a colon runs into the next one's label
    EndlessScript empty;
    ReadEndlessScript("", empty);
    EXPECT_EQ(empty.count, 0);
}

// Writes a custom script and reads it back, so a change to the layout on one side only shows up
// here. The reader goes by position, which makes the order and the blank lines of the written text
// matter as much as its numbers.
TEST(SpawnScript, CustomScriptRoundTripsThroughTheReader)
{
    bool enabled[5] = {true, true, true, true, true};
    CustomGameSettings settings;
    settings.numWaves = 3;
    settings.enemiesPerWave = 10;
    settings.amountPerSpawn = 2;
    settings.waveDelay = 5.0f;
    settings.spawnDelay = 0.5f;
    settings.enabled = enabled;
    // The kinds of the enemies are drawn at random. The seed makes the text repeatable, and the
    // checks below hold for any draw because they use only sums.
    GameSrand(11);
    std::string text = CustomSpawnScriptText(2, settings);

    EXPECT_NE(text.find("Level\t: Resource\\Data\\Levels\\Level2.hklvl\n"), std::string::npos);
    EXPECT_NE(text.find("FogBlue\t: 0.9\nFogAlpha\t: 1\nFogDensity\t: 0.022\nLightDim\t: 0.8\n\n"), std::string::npos);
    // The game total is the product of waves and enemies per wave: 3 * 10 = 30.
    EXPECT_NE(text.find("TotalEnemies\t: 30\nNumWaves\t: 3\nWaveDelay\t: 5\n\n"), std::string::npos);
    // The game total of 30 doesn't match this piece, so the three matches are the waves' own
    // lines.
    EXPECT_EQ(Count(text, "TotalEnemies\t: 10\n"), 3);
    // The line ends on both sides make sure each heading stands alone on its line, which the
    // reader relies on when it skips it.
    for (const char* head : {"\nWave1\n", "\nWave2\n", "\nWave3\n"})
        EXPECT_EQ(Count(text, head), 1) << head;
    EXPECT_EQ(Count(text, "\nWave4\n"), 0);

    SpawnScript s;
    ScriptLighting light;
    ReadWaveScript(text, s, light);
    EXPECT_EQ(s.totalEnemies, 30);
    EXPECT_EQ(s.music, "Resource\\Sound\\Music\\GingerSnaps.ogg");
    ASSERT_EQ(s.waves.size(), 3u);
    for (const CWave& w : s.waves)
    {
        EXPECT_EQ(w.total, 10);
        EXPECT_EQ(w.amountPerSpawn, 2);
        EXPECT_FLOAT_EQ(w.spawnRate, 0.5f);
        // The split between kinds varies with the seed, but each of the ten enemies must belong to
        // exactly one kind.
        EXPECT_EQ(w.zombies + w.ghouls + w.abominations + w.skeletons + w.necromancers, 10);
    }

    // The wave count is bounded before the waves are written.
    settings.numWaves = 100000;
    // With one enemy per wave each wave writes a total of 1, while the game total is larger and
    // doesn't match, so the count below is the number of waves written.
    settings.enemiesPerWave = 1;
    EXPECT_EQ(Count(CustomSpawnScriptText(1, settings), "TotalEnemies\t: 1\n"), kMaxScriptWaves);
}

TEST(SpawnScript, CustomKindsFollowTheWeightsOfTheEnabledKinds)
{
    // Each case: the enabled kinds and the upper roll bound of each kind, in kind order (a kind
    // not enabled has none). The expected counts come from replaying the seeded roll sequence.
    struct Case
    {
        bool enabled[5];
        // Bounds add up over the enabled kinds. With all five on, the shares are 0.43, 0.23,
        // 0.215, 0.1 and 0.025, so a roll of 0.5 passes 0.43 and falls under 0.66: a ghoul. In the
        // other rows the later kinds keep these shares and the first enabled kind takes the rest,
        // as in 1 - 0.025 = 0.975 for zombies beside necromancers.
        float bound[5];
    } cases[] = {
        {{true, false, false, false, false}, {1.0f, -1, -1, -1, -1}},
        {{true, false, false, false, true}, {0.975f, -1, -1, -1, 1.0f}},
        {{false, true, true, false, false}, {-1, 0.785f, 1.0f, -1, -1}},
        {{true, true, true, true, true}, {0.43f, 0.66f, 0.875f, 0.975f, 1.0f}},
        {{false, false, false, false, false}, {1.0f, -1, -1, -1, -1}}, // none enabled: zombies
    };
    const int kRolls = 2000;
    for (const Case& c : cases)
    {
        GameSrand(77);
        int expected[5] = {0, 0, 0, 0, 0};
        for (int i = 0; i < kRolls; ++i)
        {
            float roll = static_cast<float>(GameRand()) / 32767.0f;
            // The first bound not below the roll wins, so the break is needed: without it a low
            // roll would count for every later kind too. Entries of -1 are passed over, and the
            // small margin absorbs float rounding in the bounds.
            for (int k = 0; k < 5; ++k)
                if (c.bound[k] >= 0 && roll <= c.bound[k] + 1e-6f)
                {
                    ++expected[k];
                    break;
                }
        }
        // Seeding again gives CustomWaveKinds the same draws as the loop above. The counts can
        // agree only while it uses one draw per enemy, in the same order.
        GameSrand(77);
        CWave w = CustomWaveKinds(kRolls, c.enabled);
        const int got[5] = {w.zombies, w.ghouls, w.abominations, w.skeletons, w.necromancers};
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(got[k], expected[k], 2) << "kind " << k; // rolls on a bound may round either way
        // Each kind may be off by two, but the sum may not: a roll on a bound can move an enemy to
        // another kind, never lose it.
        EXPECT_EQ(got[0] + got[1] + got[2] + got[3] + got[4], kRolls);
    }
}

TEST(SpawnScript, AScriptThatDoesNotOpenChangesNothing)
{
    CLevel::DestroyInstance();
    CLevel* level = CLevel::GetInstance();
    // The two marker values differ from a fresh level's, so a load that reset the script or the
    // timer before failing would be noticed.
    level->script.totalEnemies = 42;
    level->waveDelayTimer = 3.0f;
    level->LoadSpawnScript("Resource\\Data\\Levels\\NoSuchScript.hks");
    EXPECT_EQ(level->script.totalEnemies, 42);
    EXPECT_EQ(level->waveDelayTimer, 3.0f);
    // Removes the marked singleton so that later tests start from a fresh level.
    CLevel::DestroyInstance();
}
