// The spawn script of a level: how a level is fought in a game mode (fog and light, the total of
// enemies, the waves and their kinds), and the Endless Slaughter variant with the parameters of
// endless spawning. CLevel owns the record (its `script` field) and plays it (Waves.cpp); the
// readers and the custom-game writer here are pure text functions that CLevel's LoadSpawnScript and
// WriteCustomSpawnScript drive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CustomGameSettings;

// The script the custom game writes just before its level loads.
constexpr const char* kCustomSpawnScriptPath = "Resource\\Data\\Levels\\Custom\\Custom.hks";
constexpr const char* kCustomSpawnScriptFolder = "Resource\\Data\\Levels\\Custom";

// One wave; the five kind counts are the kinds still to come and are counted down as they spawn.
struct CWave
{
    int32_t total = 0;
    int32_t amountPerSpawn = 0;
    float spawnRate = 0.0f; // seconds between spawn events
    int32_t zombies = 0;
    int32_t ghouls = 0;
    int32_t abominations = 0;
    int32_t skeletons = 0;
    int32_t necromancers = 0; // Surgeons
};

struct SpawnScript
{
    std::string level;    // the rest of the Level line as read; nothing reads it
    std::string music;    // kept, not played: the game state chooses the level music
    std::string ambience; // kept, not played
    int32_t numWaves = 0;
    int32_t totalEnemies = 0; // spawning stops at this many, the level is won at this many kills
    float waveDelay = 0.0f;
    std::vector<CWave> waves; // numWaves entries
};

// A script file holds one record of this size at most; anything longer is not read.
constexpr size_t kMaxSpawnScriptBytes = 64 * 1024;
// Labels and values are at most this long; a longer one ends reading.
constexpr size_t kMaxSpawnScriptField = 255;
// Bounds on what a file (or the custom settings) may ask for, so that no file can make a level
// allocate or loop without end: a wave list of 1 to 100 waves, counts of 0 to 10000 enemies, and at
// most 100 enemies per spawn event.
constexpr int32_t kMinScriptWaves = 1;
constexpr int32_t kMaxScriptWaves = 100;
constexpr int32_t kMaxScriptCount = 10000;
constexpr int32_t kMaxAmountPerSpawn = 100;

// What a wave script says besides the record: the fog and light the renderer takes. Each `has`
// flag says that the value was read (a read that stops early leaves the later ones unset).
struct ScriptLighting
{
    float fogColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float fogDensity = 0.0f;
    float lightDim = 0.0f;
    bool hasFogColour = false; // all four colour values were read
    bool hasFogDensity = false;
    bool hasLightDim = false;
    bool hasWaveDelay = false; // the record's waveDelay was read (it also starts the first wave's wait)
};

// The ten values of the Endless Slaughter script; `count` is how many were read, in order.
constexpr int kEndlessScriptValues = 10;
struct EndlessScript
{
    float fogColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float fogDensity = 0.0f;
    float lightDim = 0.0f;
    float firstInterval = 0.0f; // seconds
    float intervalStep = 0.0f;
    int32_t perSpawn = 0;
    float minInterval = 0.0f;
    int count = 0;
};

// Reads the wave layout from the text into `script` (which keeps what it held for every value the
// text does not reach) and `lighting`. Reading stops after the last wave, or at the first value
// that cannot be read (end of text, a field over 255 characters, an empty Music or Amb value).
// True when every value up to the last wave's was read.
bool ReadWaveScript(const std::string& text, SpawnScript& script, ScriptLighting& lighting);
// Reads the Endless layout: ten value lines, no skipped lines, the same ending rule.
void ReadEndlessScript(const std::string& text, EndlessScript& out);

// The kind counts of one custom wave of `enemies` enemies: each enemy is one roll of the game's
// random generator against the enabled kinds' weights. `enabled` holds five flags (zombie, ghoul,
// abomination, skeleton, Surgeon); with none set (or none given) the zombies are taken as enabled,
// as the custom-game menu does.
CWave CustomWaveKinds(int32_t enemies, const bool* enabled);
// The whole custom script for a level (1 to 5; any other level takes level 1's fog) from the
// settings; the number of waves is bounded to 1 to 100 and the counts to 0 to 10000 first.
std::string CustomSpawnScriptText(int32_t level, const CustomGameSettings& settings);
