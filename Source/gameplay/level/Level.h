// The world of the level being played, a process-wide singleton created empty on first use. The
// game state starts it for each level and deletes it at the level's end; the tile render contexts
// read the level number and the current states of the dynamic tile groups through GetInstance
// while they draw.
#pragma once

#include "engine/math/Math3D.h"
#include "gameplay/level/SpawnScript.h"

#include <cstdint>
#include <string>
#include <vector>

class CObjectManager;

// The terrain codes of the tile grid; the dynamic groups act as one of sand, fire or ice at a time.
enum TileKind : char
{
    TILE_FLOOR = '0',
    TILE_SAND = 's',
    TILE_FIRE = 'f',
    TILE_ICE = 'i',
    TILE_CONVEYOR_UP = 'u',
    TILE_CONVEYOR_DOWN = 'd',
    TILE_CONVEYOR_LEFT = 'l',
    TILE_CONVEYOR_RIGHT = 'r',
    TILE_DYNAMIC_GROUP1 = '1',
    TILE_DYNAMIC_GROUP2 = '2',
    TILE_DYNAMIC_GROUP3 = '3',
    TILE_DYNAMIC_GROUP4 = '4',
};

class CLevel
{
  public:
    // Never null: creates the empty level on first use.
    static CLevel* GetInstance();
    // Deletes the level (the game state's exit); the next GetInstance makes a fresh one.
    static void DestroyInstance();

    // The TileKind each of dynamic groups 1 to 4 currently acts as; chosen before the level is
    // first drawn and again every 10 seconds.
    char dynamicTileState[4] = {0, 0, 0, 0};
    int32_t level = 0; // 1 to 5 while a level is played

    // ---- Spawn script and waves (SpawnScript.cpp, Waves.cpp) -----------------------------------
    // Reads the script of the level's mode: the Endless layout in Endless Slaughter, else the wave
    // layout. A script that does not open changes nothing.
    void LoadSpawnScript(std::string path);
    // Writes kCustomSpawnScriptPath from the game state's custom settings.
    void WriteCustomSpawnScript(int level);
    // Once per frame while the level is played; UpdateEndless in Endless Slaughter.
    void UpdateWaves();
    void UpdateEndless();
    // The kind of the next enemy (counted down in the wave outside Endless); records its statistic.
    int ChooseEnemyKind();
    // Adds 1 to the spawn statistics of the kind: by level, and by quick-play mode outside Campaign.
    void RecordSpawnStat(int kind);
    // kindChance and kindCumulative from the current wave's counts (the start of a wave).
    void SetWaveChances();
    SpawnScript GetSpawnScript() const { return script; }

    CObjectManager* objects = nullptr;
    std::vector<Matrix4> spawnPoints; // column 1 up, column 2 forward, column 3 position
    int32_t mode = 0;                 // GameMode
    SpawnScript script;
    float spawnTimer = 0.0f;     // waves: seconds since the last spawn; Endless: the spawn interval
    float waveDelayTimer = 0.0f; // seconds the current wave still waits
    int32_t wave = 0;            // index of the current wave in script.waves
    int32_t spawnedInWave = 0;
    int32_t killed = 0; // each enemy death adds 1, each revival subtracts 1
    bool done = false;  // wave spawning has finished
    int32_t spawnedTotal = 0;
    float kindChance[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};     // by EnemyKind
    float kindCumulative[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; // running sums of kindChance
    float endlessTime = 0.0f;
    float endlessSinceSpawn = 0.0f;
    float endlessIntervalStep = 0.0f;
    float endlessMinInterval = 0.0f;
    int32_t endlessPerSpawn = 0;
    float endlessCeiling = 0.0f; // the unlocked part of kindCumulative in Endless Slaughter

  private:
    static CLevel* s_instance;
};

// The render context of a static model of the level, from the name of its first mesh
// (case-sensitive): "conveyor" a conveyor belt, "Dynamic" without "Border" a dynamic tile, "Heat"
// a heat grate, "Ice" ice, anything else and a model without meshes the toon context.
int32_t StaticModelContext(bool hasMeshes, const std::string& firstMeshName);
