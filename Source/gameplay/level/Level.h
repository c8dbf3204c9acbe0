// The world of the level being played: the scenery models and their render nodes, the player
// start, the spawn points and navigation zones, the ground and wall triangles, the terrain tile
// grid with the dynamic tile groups, the spawn script with the wave state and the level's fixed
// fog and light. A process-wide singleton created empty on first use; the game state starts it
// for each level and deletes it at the level's end. The tile render contexts read the level
// number and the dynamic group states through the level's tile record, which the singleton hands
// them for as long as it exists.
#pragma once

#include "engine/contexts/LevelTileRecord.h"
#include "engine/math/Math3D.h"
#include "gameplay/level/SpawnScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBaseObject;
class CModel;
class CModelInstance;
class CObjectManager;
class CPlayer;
class CRenderer;

// The terrain codes of the tile grid (TileKind) are the tile record's, as the tile contexts tint by
// them.

// The levels by number, as the statistics keys spell them.
enum LevelId : int32_t
{
    LEVEL_COURTYARD = 1,
    LEVEL_REFRIGERATOR = 2,
    LEVEL_FURNACE = 3,
    LEVEL_TESTING_CHAMBER = 4,
    LEVEL_CONFERENCE_HALL = 5,
};
constexpr int32_t kLevelCount = 5;

// One piece of scenery: the library's model and the level's own instance carrying its matrix.
struct StaticModel
{
    CModel* model = nullptr;
    CModelInstance* instance = nullptr; // owned by the level
};

// An enemy spawn placement: column 1 the up vector, column 2 forward, column 3 the position.
struct CSpawnPoint
{
    Matrix4 matrix;
};

// A navigation zone; an enemy belongs to the first zone whose box overlaps its bounds.
struct CZone
{
    AABB box;
};

// The fixed look of a level: its terrain extents, fog and toon light dim.
struct LevelConstants
{
    float terrainWidth;
    float terrainDepth;
    float fogColour[4];
    float fogDensity;
    float lightDim;
};
// Levels 1 to 5 at index level - 1.
extern const LevelConstants kLevelConstants[kLevelCount];
// "Courtyard", "Refrigerator", "Furnace", "TestingChamber", "ConferenceHall"; null outside 1 to 5.
const char* LevelName(int level);

// What a level file holds, read without touching any library (tests, the fuzz target).
struct LevelFileData
{
    std::string worldList;
    std::vector<std::string> staticNames;
    std::vector<Matrix4> staticWorlds;
    Matrix4 playerStart = IdentityMatrix();
    bool hasPlayerStart = false;
    std::vector<CSpawnPoint> spawnPoints;
    std::vector<CZone> zones;
};
// Level file strings are at most this long; a longer one ends reading.
constexpr size_t kMaxLevelString = 255;
constexpr size_t kMaxLevelFileBytes = 16u << 20;
// Reads the fields in file order into out; every count is checked against the bytes left. A field
// that cannot be read ends reading and what was read stays. True when the whole file was read.
bool ParseLevelFile(const uint8_t* data, size_t size, LevelFileData& out);
// Whether a world-model list path named by a level file stays inside the "Resource" folder: it
// must start with "Resource" and a separator and hold no ".." part.
bool IsResourcePath(const std::string& path);

// Reads a collision mesh (texture and mesh names skipped, positions with 20 bytes after each,
// indices in threes) and appends its triangles to out. The scratch lists are cleared first. An
// index count that is not a multiple of 3, an index outside the vertex list or a count the bytes
// left cannot hold refuses the whole file (nothing appended). True when triangles were read.
bool ParseCollisionMesh(const uint8_t* data, size_t size, std::vector<Vec3>& vertices,
                        std::vector<int32_t>& indices, std::vector<CTriangle>& out);
constexpr size_t kMaxCollisionMeshBytes = 64u << 20;

// The terrain grid's size in cells per side; the terrain map has one pixel per cell.
constexpr int kTerrainCells = 1024;
// The tile code of a terrain-map colour (exact matches; anything else is floor).
char TileFromColour(uint8_t r, uint8_t g, uint8_t b);
// The cell under a world position for terrain extents w by d; false outside the map or for an
// extent of 0.
bool WorldToCell(float x, float z, float w, float d, int& cellX, int& cellZ);

// `level` and `dynamicTileState` are the tile record's.
class CLevel : public LevelTileRecord
{
  public:
    static constexpr float kDynamicPeriod = 10.0f; // seconds between re-rolls of the dynamic groups
    static constexpr float kConveyorSpeed = 6.0f;
    static constexpr float kFurnaceConveyorSpeed = 1.0f;
    static constexpr int kBurnTicks = 4;

    // Never null: creates the empty level on first use.
    static CLevel* GetInstance();
    // Deletes the level (the game state's exit); the next GetInstance makes a fresh one.
    static void DestroyInstance();

    CLevel();
    ~CLevel();
    CLevel(const CLevel&) = delete;
    CLevel& operator=(const CLevel&) = delete;

    // The start-up sequence for the current level in this mode.
    void StartLevel(int mode);
    // Whether the level as started sends enemies of this kind (spawn numbering 0 to 4): Endless
    // Slaughter sends every kind, the other modes the kinds their waves hold.
    bool SpawnsKind(int kind) const;
    // Collision meshes, then (except in mode 4) level file, spawn script, player and terrain, then
    // the level's fixed fog and light.
    void LoadLevel(int level, int mode);
    void LoadLevelFile(std::string levelPath, std::string scriptPath);
    // Once per frame while the level is played: waves, then the dynamic tile groups.
    void Update();
    // Deletes every static model's instance and empties the list (render nodes stay).
    void ClearStaticModels();
    SpawnScript GetSpawnScript() const { return script; }
    Matrix4 GetPlayerStart() const { return playerStart; }

    // Appends the ground mesh's triangles to groundTriangles and the wall mesh's to wallTriangles.
    void LoadCollision(std::string groundPath, std::string wallPath);
    // Fills the tile grid from the terrain map; a map that is not 1024 by 1024 at 32 bits leaves
    // plain floor.
    void LoadTerrainMap(std::string path);
    // The floor's effects on the player, an enemy or a trap standing on the cell under it.
    void ApplyFloorEffects(CBaseObject* object);
    // The tile code under a world position after the dynamic groups are resolved; 0 when no cell
    // is looked up there.
    char TileAt(float x, float z) const;
    // The dynamic-group step of Update.
    void UpdateDynamicTiles(float dt);

    // --- Spawn scripts and waves: defined in the spawn-script and wave files. ---
    void LoadSpawnScript(std::string path);
    void WriteCustomSpawnScript(int level);
    void UpdateWaves();
    void UpdateEndless();
    int ChooseEnemyKind();
    void RecordSpawnStat(int kind);
    // The kind chances at the start of the current wave.
    void ComputeWaveChances();
    // --- end of the spawn-script and wave block ---

    CObjectManager* objects = nullptr;
    CRenderer* renderer = nullptr;
    CPlayer* player = nullptr; // the object manager owns it once handed over
    std::vector<StaticModel> staticModels;
    Matrix4 playerStart = IdentityMatrix();
    std::vector<CSpawnPoint> spawnPoints;
    std::vector<CZone> zones;
    std::vector<int32_t> staticNodeIds;
    SpawnScript script;
    float spawnTimer = 0.0f;
    float waveDelayTimer = 0.0f;
    int32_t wave = 0;
    int32_t spawnedInWave = 0;
    int32_t killed = 0;
    bool done = false;
    int32_t spawnedTotal = 0;
    float kindChance[5] = {};     // chance of EnemyKind k in the current wave
    float kindCumulative[5] = {}; // running sum of the chances over kinds 0 to k
    std::vector<CTriangle> groundTriangles;
    std::vector<CTriangle> wallTriangles;
    std::vector<Vec3> meshVertices;   // scratch of the collision-mesh reader
    std::vector<int32_t> meshIndices; // scratch of the collision-mesh reader
    char tiles[kTerrainCells][kTerrainCells]; // [x][z]
    float terrainWidth[kLevelCount] = {};
    float terrainDepth[kLevelCount] = {};
    char tileChars[12] = {'0', 's', 'f', 'i', 'u', 'd', 'l', 'r', '1', '2', '3', '4'};
    float dynamicTimer = 0.0f;
    int32_t mode = 0;
    float endlessTime = 0.0f;
    float endlessSinceSpawn = 0.0f;
    float endlessIntervalStep = 0.0f;
    float endlessMinInterval = 0.0f;
    int32_t endlessPerSpawn = 0;
    float endlessCeiling = 0.0f;

  private:
    static CLevel* s_instance;
};

// The render context of a static model of the level, from the name of its first mesh
// (case-sensitive): "conveyor" a conveyor belt, "Dynamic" without "Border" a dynamic tile, "Heat"
// a heat grate, "Ice" ice, anything else and a model without meshes the toon context.
int32_t StaticModelContext(bool hasMeshes, const std::string& firstMeshName);
