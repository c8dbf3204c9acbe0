// The wave state machine of CLevel: waves of the spawn script everywhere but Endless Slaughter, the
// quickening endless spawning there, the kind of each new enemy and its spawn statistics.
#include "gameplay/level/Level.h"

#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "gameplay/GameSession.h"
#include "gameplay/level/Waves.h"
#include "records/StatsManager.h"

#include <string>

namespace
{

constexpr int kKindCount = 5;

const char* const kLevelSpawnKey[5] = {"nLevels.Courtyard.Total ", "nLevels.Refrigerator.Total ",
                                       "nLevels.Furnace.Total ", "nLevels.TestingChamber.Total ",
                                       "nLevels.ConferenceHall.Total "};
const char* const kKindSpawnKey[kKindCount] = {"Zombies Spawned", "Ghouls Spawned", "Abominations Spawned",
                                               "Skeletons Spawned", "Surgeons Spawned"};

// The quick-play part of a spawn key by mode; null for Campaign and mode 4.
const char* ModeSpawnKey(int32_t mode)
{
    switch (mode)
    {
    case 1:
        return "nQuickplay.Living.Total ";
    case 2:
        return "nQuickplay.Abom.Total ";
    case 3:
        return "nQuickplay.Endless.Total ";
    case 5:
        return "nQuickplay.Custom.Total ";
    default:
        return nullptr;
    }
}

float Roll()
{
    return static_cast<float>(GameRand()) / 32767.0f;
}

bool IsEndless(int32_t mode)
{
    return mode == static_cast<int32_t>(GameMode::EndlessSlaughter);
}

// Hands the new enemy to the object manager's live list; a level without one (the rule tests)
// only counts.
void SpawnWaveEnemy(CObjectManager* objects, int kind, const SpawnRequest& where)
{
    if (objects)
        objects->SpawnEnemy(kind, objects->liveEnemies, where);
}

} // namespace

SpawnRequest SpawnRequestFromPoint(const Matrix4& point, bool pointUp)
{
    SpawnRequest r;
    r.position = GetMatrixColumn(point, 3);
    r.forward = GetMatrixColumn(point, 2);
    r.up = pointUp ? GetMatrixColumn(point, 1) : WorldUp;
    return r;
}

void CLevel::ComputeWaveChances()
{
    for (int k = 0; k < kKindCount; ++k)
        kindChance[k] = kindCumulative[k] = 0.0f;
    if (wave < 0 || wave >= static_cast<int32_t>(script.waves.size()))
        return;
    const CWave& w = script.waves[static_cast<size_t>(wave)];
    // A wave of 0 enemies has no chances (and never rolls for a kind).
    if (w.total <= 0)
        return;
    const int32_t counts[kKindCount] = {w.zombies, w.ghouls, w.abominations, w.skeletons, w.necromancers};
    float sum = 0.0f;
    for (int k = 0; k < kKindCount; ++k)
    {
        kindChance[k] = static_cast<float>(counts[k]) / static_cast<float>(w.total);
        sum += kindChance[k];
        kindCumulative[k] = sum;
    }
}

void CLevel::RecordSpawnStat(int kind)
{
    if (kind < 0 || kind >= kKindCount)
        return;
    CStatsManager* stats = CStatsManager::GetInstance();
    if (level >= 1 && level <= 5)
        stats->AddStat(std::string(kLevelSpawnKey[level - 1]) + kKindSpawnKey[kind], 1.0f);
    if (const char* modeKey = ModeSpawnKey(static_cast<int32_t>(CGameSession::GetInstance().mode)))
        stats->AddStat(std::string(modeKey) + kKindSpawnKey[kind], 1.0f);
}

int CLevel::ChooseEnemyKind()
{
    int kind = 0;
    if (IsEndless(mode))
    {
        float roll = Roll() * endlessCeiling;
        for (int k = 0; k < kKindCount; ++k)
            if (roll <= kindCumulative[k])
            {
                kind = k;
                break;
            }
    }
    else if (wave >= 0 && wave < static_cast<int32_t>(script.waves.size()))
    {
        CWave& w = script.waves[static_cast<size_t>(wave)];
        int32_t* counts[kKindCount] = {&w.zombies, &w.ghouls, &w.abominations, &w.skeletons, &w.necromancers};
        float roll = Roll();
        for (int k = 0; k < kKindCount; ++k)
            if (roll <= kindCumulative[k] && *counts[k] > 0)
            {
                kind = k;
                --*counts[k];
                break;
            }
        // No kind qualified: a zombie, and no count changes.
    }
    RecordSpawnStat(kind);
    return kind;
}

void CLevel::UpdateWaves()
{
    if (IsEndless(mode))
    {
        UpdateEndless();
        return;
    }
    if (done)
        return;
    // No waves to play (no script, or the wave index has passed the last wave because the script's
    // total exceeds the sum of its waves): spawning is over.
    if (wave < 0 || wave >= static_cast<int32_t>(script.waves.size()))
    {
        done = true;
        return;
    }
    float dt = CTimer::GetInstance()->deltaSeconds;
    spawnTimer += dt;
    waveDelayTimer -= dt;
    CWave& w = script.waves[static_cast<size_t>(wave)];

    if (w.spawnRate <= spawnTimer && waveDelayTimer <= 0.0f)
    {
        // Without a spawn point no enemy can be placed: the event spawns nothing.
        for (int32_t turn = 0; turn < w.amountPerSpawn && !spawnPoints.empty(); ++turn)
        {
            if (spawnedInWave >= w.total || spawnedTotal >= script.totalEnemies)
                continue;
            const Matrix4& point = spawnPoints[static_cast<size_t>(GameRand()) % spawnPoints.size()].matrix;
            SpawnRequest request = SpawnRequestFromPoint(point, false);
            int kind = ChooseEnemyKind();
            SpawnWaveEnemy(objects, kind, request);
            ++spawnedInWave;
            ++spawnedTotal;
        }
        spawnTimer = 0.0f;
    }

    if (spawnedInWave >= w.total)
    {
        waveDelayTimer -= dt; // the wave's wait runs at double speed once it has spawned
        if (waveDelayTimer <= 0.0f)
        {
            if (spawnedTotal >= script.totalEnemies || wave + 1 >= static_cast<int32_t>(script.waves.size()))
                done = true;
            else
            {
                ++wave;
                waveDelayTimer = script.waveDelay;
                spawnedInWave = 0;
                ComputeWaveChances();
            }
        }
    }
}

void CLevel::UpdateEndless()
{
    float dt = CTimer::GetInstance()->deltaSeconds;
    endlessSinceSpawn += dt;
    endlessTime += dt;

    // Each kind unlocks after the one before it, at 0, 10, 20, 30 and 40 seconds. A pass that
    // unlocks nothing ends the step: the time has not come for the next kind yet.
    bool unlocked = true;
    while (unlocked && endlessCeiling != kindCumulative[4])
    {
        unlocked = false;
        if (endlessTime < 10.0f && endlessCeiling == 0.0f)
        {
            endlessCeiling = kindCumulative[0];
            unlocked = true;
        }
        if (endlessTime > 10.0f && endlessCeiling == kindCumulative[0])
        {
            endlessCeiling = kindCumulative[1];
            unlocked = true;
        }
        if (endlessTime > 20.0f && endlessCeiling == kindCumulative[1])
        {
            endlessCeiling = kindCumulative[2];
            unlocked = true;
        }
        if (endlessTime > 30.0f && endlessCeiling == kindCumulative[2])
        {
            endlessCeiling = kindCumulative[3];
            unlocked = true;
        }
        if (endlessTime > 40.0f && endlessCeiling == kindCumulative[3])
        {
            endlessCeiling = kindCumulative[4];
            unlocked = true;
        }
    }

    if (spawnTimer <= endlessSinceSpawn)
    {
        if (endlessPerSpawn > 0 && !spawnPoints.empty())
        {
            const Matrix4& point = spawnPoints[static_cast<size_t>(GameRand()) % spawnPoints.size()].matrix;
            SpawnRequest request = SpawnRequestFromPoint(point, true);
            for (int32_t i = 0; i < endlessPerSpawn; ++i)
            {
                int kind = ChooseEnemyKind();
                SpawnWaveEnemy(objects, kind, request);
                ++spawnedTotal;
            }
        }
        endlessSinceSpawn = 0.0f;
        if (endlessCeiling == kindCumulative[4] && endlessMinInterval < spawnTimer)
            spawnTimer -= endlessIntervalStep;
    }
}
