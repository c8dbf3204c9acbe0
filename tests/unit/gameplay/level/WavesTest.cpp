// The wave state machine of the level, driven frame by frame with a fixed frame time. No object
// manager is attached, so spawns are seen through the level's counters and the statistics.
#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "gameplay/GameSession.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Waves.h"
#include "records/StatsManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

Matrix4 PointAt(float x, float z)
{
    Matrix4 m{};
    m[0] = 1.0f;
    m[5] = 1.0f;
    m[10] = 1.0f;
    m[15] = 1.0f;
    m[12] = x;
    m[14] = z;
    return m;
}

class WavesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CLevel::DestroyInstance();
        level = CLevel::GetInstance();
        level->level = 1;
        level->spawnPoints = {CSpawnPoint{PointAt(1, 2)}, CSpawnPoint{PointAt(3, 4)}};
        CTimer::GetInstance()->deltaSeconds = 0.1f;
        CStatsManager::GetInstance()->ResetStats();
        CGameSession::GetInstance().mode = GameMode::Campaign;
        GameSrand(5);
    }
    void TearDown() override
    {
        CLevel::DestroyInstance();
        CGameSession::GetInstance().mode = GameMode::Campaign;
    }

    // One wave per entry, zombies only unless the caller changes the counts.
    void Script(std::vector<CWave> waves, int32_t totalEnemies, float waveDelay)
    {
        level->script.waves = waves;
        level->script.numWaves = static_cast<int32_t>(waves.size());
        level->script.totalEnemies = totalEnemies;
        level->script.waveDelay = waveDelay;
        level->waveDelayTimer = waveDelay;
        level->ComputeWaveChances();
    }
    static CWave Zombies(int32_t total, int32_t perSpawn, float rate)
    {
        CWave w;
        w.total = total;
        w.amountPerSpawn = perSpawn;
        w.spawnRate = rate;
        w.zombies = total;
        return w;
    }
    // Runs frames until the predicate holds or the frame limit; returns the frames run.
    template <typename F> int RunUntil(F done, int limit = 10000)
    {
        int frames = 0;
        while (!done() && frames < limit)
        {
            level->UpdateWaves();
            ++frames;
        }
        return frames;
    }
    float Stat(const char* key) { return CStatsManager::GetInstance()->GetSessionStat(key); }

    CLevel* level = nullptr;
};

} // namespace

TEST_F(WavesTest, AWaveSpawnsInGroupsAndTheLastGroupSkipsTheTurnsBeyondItsTotal)
{
    Script({Zombies(10, 3, 1.0f)}, 10, 0.0f);
    std::vector<int32_t> groups;
    int32_t before = 0;
    RunUntil([&] {
        if (level->spawnedTotal != before)
        {
            groups.push_back(level->spawnedTotal - before);
            before = level->spawnedTotal;
        }
        return level->done;
    });
    EXPECT_EQ(groups, (std::vector<int32_t>{3, 3, 3, 1}));
    EXPECT_EQ(level->spawnedTotal, 10);
    EXPECT_EQ(level->script.waves[0].zombies, 0);
    EXPECT_EQ(Stat("nLevels.Courtyard.Total Zombies Spawned"), 10.0f);
}

TEST_F(WavesTest, EachWaveWaitsTheDelayAndAnEmptyWaveWaitsItAtDoubleSpeed)
{
    // dt 0.1: the first wave waits 2 s (20 frames) from the level start; the second waits 2 s from
    // the first wave's last spawn.
    Script({Zombies(1, 1, 0.0f), Zombies(1, 1, 0.0f)}, 2, 2.0f);
    int first = RunUntil([&] { return level->spawnedTotal == 1; });
    EXPECT_NEAR(first, 20, 1);
    int second = RunUntil([&] { return level->spawnedTotal == 2; });
    EXPECT_NEAR(second, 20, 1);
    EXPECT_EQ(level->wave, 1);
    RunUntil([&] { return level->done; }, 100);
    EXPECT_TRUE(level->done);

    // A wave with nothing to spawn counts as spawned from the start, so its wait runs down twice
    // per frame: the next wave begins after 10 frames.
    SetUp();
    CWave empty;
    Script({empty, Zombies(1, 1, 0.0f)}, 1, 2.0f);
    int passed = RunUntil([&] { return level->wave == 1; });
    EXPECT_NEAR(passed, 10, 1);
}

TEST_F(WavesTest, TotalsAndWaveListsThatDisagreeEndSpawningCleanly)
{
    // A total smaller than the waves' sum stops mid-wave: nothing more spawns, done stays false.
    Script({Zombies(5, 1, 0.0f), Zombies(5, 1, 0.0f)}, 3, 0.0f);
    RunUntil([&] { return false; }, 200);
    EXPECT_EQ(level->spawnedTotal, 3);
    EXPECT_FALSE(level->done);
    EXPECT_EQ(level->wave, 0);

    // A total above the waves' sum ends after the last wave instead of reading past it.
    SetUp();
    Script({Zombies(2, 1, 0.0f), Zombies(2, 1, 0.0f)}, 50, 0.0f);
    RunUntil([&] { return level->done; }, 200);
    EXPECT_TRUE(level->done);
    EXPECT_EQ(level->spawnedTotal, 4);
    EXPECT_EQ(level->wave, 1);

    // No waves at all (a missing script): spawning is over at once.
    SetUp();
    level->UpdateWaves();
    EXPECT_TRUE(level->done);
    EXPECT_EQ(level->spawnedTotal, 0);
}

TEST_F(WavesTest, ZeroSpawnPointsAndZeroTotalsSpawnNothing)
{
    level->spawnPoints.clear();
    Script({Zombies(4, 2, 0.0f)}, 4, 0.0f);
    RunUntil([&] { return false; }, 100);
    EXPECT_EQ(level->spawnedTotal, 0);
    EXPECT_EQ(Stat("nLevels.Courtyard.Total Zombies Spawned"), 0.0f);

    // A wave of 0 enemies gives zero chances (no division by 0) and passes to the next wave.
    SetUp();
    CWave empty;
    empty.amountPerSpawn = 1;
    Script({empty, Zombies(1, 1, 0.0f)}, 1, 0.0f);
    for (float c : level->kindCumulative)
        EXPECT_EQ(c, 0.0f);
    RunUntil([&] { return level->done; }, 100);
    EXPECT_EQ(level->spawnedTotal, 1);
}

TEST_F(WavesTest, KindChoiceFollowsTheSumsAndTheCountsLeft)
{
    CWave w;
    w.total = 4;
    w.zombies = 2;
    w.ghouls = 2;
    Script({w}, 4, 0.0f);
    EXPECT_FLOAT_EQ(level->kindCumulative[0], 0.5f);
    EXPECT_FLOAT_EQ(level->kindCumulative[1], 1.0f);

    // A seed whose first roll lands near 0.3.
    uint32_t seed = 0;
    for (;; ++seed)
    {
        GameSrand(seed);
        float roll = static_cast<float>(GameRand()) / 32767.0f;
        if (roll > 0.25f && roll < 0.35f)
            break;
    }
    struct Case
    {
        int32_t zombies, ghouls;
        int kind;
        int32_t zombiesAfter, ghoulsAfter;
    } cases[] = {
        {2, 2, 0, 1, 2}, // a zombie roll with zombies left
        {0, 2, 1, 0, 1}, // zombies used up: the ghoul's sum holds
        {0, 0, 0, 0, 0}, // both used up: a zombie, and no count changes
    };
    for (const Case& c : cases)
    {
        level->script.waves[0].zombies = c.zombies;
        level->script.waves[0].ghouls = c.ghouls;
        GameSrand(seed);
        EXPECT_EQ(level->ChooseEnemyKind(), c.kind);
        EXPECT_EQ(level->script.waves[0].zombies, c.zombiesAfter);
        EXPECT_EQ(level->script.waves[0].ghouls, c.ghoulsAfter);
    }
}

TEST_F(WavesTest, SpawnStatisticsCountByLevelAndByQuickPlayMode)
{
    struct Case
    {
        GameMode mode;
        int32_t level;
        const char* levelKey;
        const char* modeKey;
    } cases[] = {
        {GameMode::Campaign, 1, "nLevels.Courtyard.Total Skeletons Spawned", nullptr},
        {GameMode::ForTheLiving, 3, "nLevels.Furnace.Total Skeletons Spawned", "nQuickplay.Living.Total Skeletons Spawned"},
        {GameMode::AbomDom, 5, "nLevels.ConferenceHall.Total Skeletons Spawned", "nQuickplay.Abom.Total Skeletons Spawned"},
        {GameMode::EndlessSlaughter, 2, "nLevels.Refrigerator.Total Skeletons Spawned",
         "nQuickplay.Endless.Total Skeletons Spawned"},
        {GameMode::Custom, 4, "nLevels.TestingChamber.Total Skeletons Spawned", "nQuickplay.Custom.Total Skeletons Spawned"},
        {GameMode::NoLevel, 9, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        CStatsManager::GetInstance()->ResetStats();
        CGameSession::GetInstance().mode = c.mode;
        level->level = c.level;
        level->RecordSpawnStat(3);
        float sum = 0.0f;
        for (auto& [key, value] : CStatsManager::GetInstance()->session)
            sum += value.value;
        EXPECT_EQ(sum, (c.levelKey ? 1.0f : 0.0f) + (c.modeKey ? 1.0f : 0.0f)) << c.level;
        if (c.levelKey)
        {
            EXPECT_EQ(Stat(c.levelKey), 1.0f);
        }
        if (c.modeKey)
        {
            EXPECT_EQ(Stat(c.modeKey), 1.0f);
        }
    }
}

namespace
{
void StartEndless(CLevel* level, float interval, float step, float minimum, int32_t perSpawn)
{
    level->mode = static_cast<int32_t>(GameMode::EndlessSlaughter);
    const float chance[5] = {0.3f, 0.2f, 0.2f, 0.2f, 0.1f};
    const float sums[5] = {0.3f, 0.5f, 0.7f, 0.9f, 1.0f};
    for (int k = 0; k < 5; ++k)
    {
        level->kindChance[k] = chance[k];
        level->kindCumulative[k] = sums[k];
    }
    level->spawnTimer = interval;
    level->endlessIntervalStep = step;
    level->endlessMinInterval = minimum;
    level->endlessPerSpawn = perSpawn;
}
} // namespace

TEST_F(WavesTest, EndlessUnlocksAKindEveryTenSeconds)
{
    CGameSession::GetInstance().mode = GameMode::EndlessSlaughter;
    StartEndless(level, 1000.0f, 0.25f, 1.0f, 1);
    struct Step
    {
        float until;
        float ceiling;
    } steps[] = {{5.0f, 0.3f}, {15.0f, 0.5f}, {25.0f, 0.7f}, {35.0f, 0.9f}, {45.0f, 1.0f}};
    for (const Step& s : steps)
    {
        RunUntil([&] { return level->endlessTime >= s.until; });
        EXPECT_FLOAT_EQ(level->endlessCeiling, s.ceiling) << s.until;
    }

    // At 15 s only zombies and ghouls come: every roll lies within the unlocked 0 to 0.5.
    SetUp();
    CGameSession::GetInstance().mode = GameMode::EndlessSlaughter;
    StartEndless(level, 0.0f, 0.25f, 1.0f, 3);
    level->endlessTime = 15.0f;
    level->endlessCeiling = 0.5f;
    level->UpdateWaves();
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(level->ChooseEnemyKind(), 1);
    EXPECT_GT(Stat("nLevels.Courtyard.Total Ghouls Spawned"), 0.0f);
    EXPECT_EQ(Stat("nLevels.Courtyard.Total Abominations Spawned"), 0.0f);
}

TEST_F(WavesTest, EndlessIntervalShrinksOnlyOnceEveryKindIsUnlocked)
{
    struct Case
    {
        float step;
        float finalInterval;
    } cases[] = {{0.25f, 1.0f}, {0.3f, 0.9f}};
    for (const Case& c : cases)
    {
        SetUp();
        CGameSession::GetInstance().mode = GameMode::EndlessSlaughter;
        StartEndless(level, 3.0f, c.step, 1.0f, 2);
        RunUntil([&] { return level->endlessTime >= 39.9f; });
        EXPECT_FLOAT_EQ(level->spawnTimer, 3.0f);
        int32_t spawnedBy40 = level->spawnedTotal;
        EXPECT_GE(spawnedBy40, 2 * 12);
        RunUntil([&] { return level->endlessTime >= 200.0f; });
        EXPECT_NEAR(level->spawnTimer, c.finalInterval, 1e-4f) << c.step;
        EXPECT_FALSE(level->done);
    }
}
