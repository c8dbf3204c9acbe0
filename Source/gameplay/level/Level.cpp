/*
 * Builds the level being played from its files and then applies the floor's effects to whatever
 * stands on it. StartLevel resets the run state, has LoadLevel read collision, scenery, spawn
 * script, player and terrain, and only then works out the enemy kind chances, which depend on the
 * loaded script. Parsing is split into free functions that work on bytes in memory and touch no
 * library, while the CLevel methods turn their results into models, scene nodes and lists. During
 * play, Update re-rolls the dynamic tile groups, and ApplyFloorEffects sees the outcome through
 * TileAt, which swaps a group code for that group's current state. Loading appends to the level's
 * lists, so each level should start from a fresh instance.
 */
#include "gameplay/level/Level.h"

#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/models/ByteReader.h"
#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameSession.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/UnreadContent.h"
#include "gltools/GLTools.h"
#include "records/StatsManager.h"

#include <cstdio>
#include <cstring>

CLevel* CLevel::s_instance = nullptr;

// The last row has zero terrain extents, so WorldToCell finds no cell there, TileAt gives 0 and
// ApplyFloorEffects leaves every object in that level untouched.
const LevelConstants kLevelConstants[kLevelCount] = {
    {49.0f, 50.0f, {0.2f, 0.2f, 0.2f, 1.0f}, 0.022f, 0.325f},
    {50.2f, 49.6f, {0.2f, 0.2f, 0.8f, 1.0f}, 0.026f, 0.8f},
    {50.0f, 50.0f, {1.0f, 0.2f, 0.1f, 1.0f}, 0.025f, 0.25f},
    {53.2f, 53.2f, {0.6f, 0.6f, 0.6f, 1.0f}, 0.01f, 0.7f},
    {0.0f, 0.0f, {0.01f, 0.01f, 0.01f, 1.0f}, 0.02f, 0.35f},
};

const char* LevelName(int level)
{
    static const char* const names[kLevelCount] = {"Courtyard", "Refrigerator", "Furnace", "TestingChamber",
                                                   "ConferenceHall"};
    // Levels count from 1 and the table from 0. The null result doubles as LoadLevel's test for an
    // unknown level number.
    return level >= 1 && level <= kLevelCount ? names[level - 1] : nullptr;
}

CLevel* CLevel::GetInstance()
{
    if (!s_instance)
    {
        s_instance = new CLevel();
        SetDrawnLevel(s_instance);
    }
    return s_instance;
}

void CLevel::DestroyInstance()
{
    // Withdrawn before the delete so that the tile contexts are not left holding a pointer to a
    // freed level.
    SetDrawnLevel(nullptr);
    delete s_instance;
    s_instance = nullptr;
}

CLevel::CLevel()
{
    // The grid has no initialiser in the class, so without this TileAt would read indeterminate
    // values until a terrain map is loaded. A byte fill works because each tile is one char.
    std::memset(tiles, TILE_FLOOR, sizeof tiles);
}

CLevel::~CLevel()
{
    ClearStaticModels();
}

// The tests run in order and the first match wins, so a name with both "Dynamic" and "Ice" is a
// dynamic tile. "Border" only cancels the dynamic test: "IceDynamicBorder" goes on to match "Ice",
// while "DynamicBorder" ends up as toon.
int32_t StaticModelContext(bool hasMeshes, const std::string& firstMeshName)
{
    if (!hasMeshes)
        return CONTEXT_TOON;
    auto has = [&](const char* part) { return firstMeshName.find(part) != std::string::npos; };
    if (has("conveyor"))
        return CONTEXT_CONVEYOR_BELT;
    if (has("Dynamic") && !has("Border"))
        return CONTEXT_DYNAMIC_TILE;
    if (has("Heat"))
        return CONTEXT_HEAT_GRATE;
    if (has("Ice"))
        return CONTEXT_ICE;
    return CONTEXT_TOON;
}

// ---------------------------------------------------------------------------------------------
// Start-up and loading.

void CLevel::StartLevel(int startMode)
{
    level = CurrentLevel;
    mode = startMode;
    objects = CObjectManager::GetInstance();
    renderer = GetRenderer();
    spawnTimer = 0.0f;
    wave = 0;
    spawnedInWave = 0;
    killed = 0;
    spawnedTotal = 0;
    done = false;
    for (int k = 0; k < 5; ++k)
        kindChance[k] = kindCumulative[k] = 0.0f;
    // The position in this list carries the meaning: 0 floor, 1 to 3 sand, fire and ice, 4 to 7
    // the conveyors up, down, left and right, 8 to 11 the dynamic groups. TileAt,
    // ApplyFloorEffects and UpdateDynamicTiles index it that way, and the codes have to agree with
    // the TILE_ values stored in the grid.
    static const char codes[12] = {'0', 's', 'f', 'i', 'u', 'd', 'l', 'r', '1', '2', '3', '4'};
    std::memcpy(tileChars, codes, sizeof codes);
    for (int i = 0; i < kLevelCount; ++i)
    {
        terrainWidth[i] = kLevelConstants[i].terrainWidth;
        terrainDepth[i] = kLevelConstants[i].terrainDepth;
    }
    // Starting at zero makes the first update with a positive time step drop below zero and roll
    // the dynamic groups at once, instead of after a full period.
    dynamicTimer = 0.0f;

    // Has to come before the chances below, because ComputeWaveChances works from the waves of the
    // script loaded here.
    LoadLevel(level, mode);

    if (mode == int(GameMode::EndlessSlaughter))
    {
        const float chance[5] = {0.3f, 0.2f, 0.2f, 0.2f, 0.1f};
        float sum = 0.0f;
        for (int k = 0; k < 5; ++k)
        {
            sum += chance[k];
            kindChance[k] = chance[k];
            // The running sums are 0.3, 0.5, 0.7, 0.9 and 1. The last is written as exactly 1
            // because adding the floats may land slightly below it and leave a gap at the top of
            // the range.
            kindCumulative[k] = k == 4 ? 1.0f : sum;
        }
    }
    else
        ComputeWaveChances();
    endlessCeiling = 0.0f;
    endlessTime = 0.0f;
    endlessSinceSpawn = 0.0f;
}

// Looks through all waves of the script, not just the current one, so the script must already be
// loaded unless the mode is Endless Slaughter.
bool CLevel::SpawnsKind(int kind) const
{
    if (kind < 0 || kind > 4)
        return false;
    if (mode == int(GameMode::EndlessSlaughter))
        return true;
    for (const CWave& w : script.waves)
    {
        // The order of this array is the spawn numbering itself: kind 3, for example, asks for
        // skeletons. Reordering it would answer for the wrong enemy.
        const int32_t counts[5] = {w.zombies, w.ghouls, w.abominations, w.skeletons, w.necromancers};
        if (counts[kind] > 0)
            return true;
    }
    return false;
}

void CLevel::LoadLevel(int levelNumber, int levelMode)
{
    const char* name = LevelName(levelNumber);
    // An unknown level number borrows the collision meshes of level 1. It gets no play count and
    // no fixed fog or light, yet the level and script paths below still use the number as given.
    const int digit = name ? levelNumber : 1;
    static const char* const timesPlayed[kLevelCount] = {
        "nLevels.Courtyard.Times Played", "nLevels.Refrigerator.Times Played", "nLevels.Furnace.Times Played",
        "nLevels.TestingChamber.Times Played", "nLevels.ConferenceHall.Times Played"};
    if (name)
        CStatsManager::GetInstance()->AddStat(timesPlayed[levelNumber - 1], 1.0f);
    char ground[128], walls[128];
    std::snprintf(ground, sizeof ground, "Resource\\Model\\World\\Level%d\\Level%dGroundCollision.hkm", digit, digit);
    std::snprintf(walls, sizeof walls, "Resource\\Model\\World\\Level%d\\Level%dCollision_Geometry.hkm", digit, digit);
    LoadCollision(ground, walls);

    char levelPath[128], scriptPath[160];
    std::snprintf(levelPath, sizeof levelPath, "Resource\\Data\\Levels\\Level%d.hklvl", levelNumber);
    const char* stat = nullptr;
    bool load = true;
    switch (levelMode)
    {
    case 0:
        std::snprintf(scriptPath, sizeof scriptPath, "Resource\\Data\\Levels\\Level%d.hks", levelNumber);
        break;
    case 1:
        stat = "nQuickplay.Living.Times Played";
        std::snprintf(scriptPath, sizeof scriptPath, "Resource\\Data\\Levels\\For The Living\\Level%d.hks", levelNumber);
        break;
    case 2:
        stat = "nQuickplay.Abom.Times Played";
        std::snprintf(scriptPath, sizeof scriptPath, "Resource\\Data\\Levels\\Abomination Domination\\Level%d.hks",
                      levelNumber);
        break;
    case 3:
        stat = "nQuickplay.Endless.Times Played";
        // Endless Slaughter shares one script among all levels, so the level number does not enter
        // this path.
        std::snprintf(scriptPath, sizeof scriptPath, "Resource\\Data\\Levels\\Endless Slaughter\\EndlessSlaughter.hks");
        break;
    case 5:
        stat = "nQuickplay.Custom.Times Played";
        std::snprintf(scriptPath, sizeof scriptPath, "Resource\\Data\\Levels\\Custom\\Custom.hks");
        break;
    // Mode 4 and any unlisted mode skip the level file, and with it the script, player and
    // terrain. Collision is already loaded by then, and the fog and light are still set below.
    default: load = false; break;
    }
    if (stat)
        CStatsManager::GetInstance()->AddStat(stat, 1.0f);
    // Runs ahead of LoadLevelFile because that call is the one that reads the spawn script.
    if (levelMode == 5)
        WriteCustomSpawnScript(levelNumber);
    if (load)
        LoadLevelFile(levelPath, scriptPath);

    // The level's own fog and light replace whatever the spawn script set.
    if (name)
    {
        const LevelConstants& c = kLevelConstants[levelNumber - 1];
        // StartLevel fills in renderer; the fallback covers a LoadLevel call on a level that was
        // never started.
        CRenderer* r = renderer ? renderer : GetRenderer();
        r->SetFogColour(c.fogColour[0], c.fogColour[1], c.fogColour[2], c.fogColour[3]);
        r->SetFogDensity(c.fogDensity);
        r->toonDim = c.lightDim;
    }
}

bool IsResourcePath(const std::string& path)
{
    // Nine characters is the shortest acceptable length: the eight of "Resource" plus the
    // separator at index 8. This also keeps path[8] in range.
    if (path.size() < 9 || path.compare(0, 8, "Resource") != 0 || (path[8] != '\\' && path[8] != '/'))
        return false;
    size_t start = 0;
    // Walks the parts between separators of either slant. "Resource\..\x" is refused at its second
    // part, but "Resource\a..b" passes because a whole part must equal "..". A trailing separator
    // gives one last empty part with start equal to the size, which compare still accepts; the
    // next start lies beyond the size and ends the loop.
    while (start <= path.size())
    {
        size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    // A string from a level file can contain a zero byte, where a C file call would cut the path
    // short, and a colon can name a drive on Windows.
    return path.find('\0') == std::string::npos && path.find(':') == std::string::npos;
}

namespace
{
// Bounded little-endian reads over a level or mesh file held in memory.
struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t offset = 0;

    // Cannot wrap around, because offset never passes size: each method that advances it checks
    // the bytes left first.
    size_t Left() const { return size - offset; }
    bool U32(uint32_t& v)
    {
        if (Left() < 4)
            return false;
        const uint8_t* p = data + offset;
        // Assembling the value byte by byte makes the result independent of the host's byte order
        // and of the alignment of data.
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        offset += 4;
        return true;
    }
    bool F32(float& f)
    {
        uint32_t u;
        if (!U32(u))
            return false;
        // Copies the bit pattern instead of converting the number: the bytes 00 00 80 3F become
        // 1.0, not 1065353216.
        std::memcpy(&f, &u, 4);
        return true;
    }
    bool Floats(float* f, size_t n)
    {
        // Checked once up front, so either all n floats are read or none and the offset stays put.
        // Dividing the bytes left avoids the overflow that n * 4 could have.
        if (Left() / 4 < n)
            return false;
        for (size_t i = 0; i < n; ++i)
            F32(f[i]);
        return true;
    }
    bool Skip(size_t n)
    {
        if (Left() < n)
            return false;
        offset += n;
        return true;
    }
    // A 32-bit length and that many bytes, the length bounded by maxLength and the bytes left.
    bool String(std::string& out, size_t maxLength)
    {
        uint32_t n;
        // On a refused length the offset has already moved past the four length bytes, so a caller
        // cannot retry and must stop reading.
        if (!U32(n) || n > maxLength || n > Left())
            return false;
        out.assign(reinterpret_cast<const char*>(data + offset), n);
        offset += n;
        return true;
    }
    // A count whose records of recordSize bytes the bytes left can hold.
    bool Count(uint32_t& n, size_t recordSize)
    {
        // With 130 bytes left and 64-byte records, a count of 2 passes and 3 fails. Loops and
        // reserve calls that follow are therefore bounded by the real file size. A record size of
        // 0 skips the bound and the division.
        return U32(n) && (recordSize == 0 || n <= Left() / recordSize);
    }
};
} // namespace

bool ParseLevelFile(const uint8_t* data, size_t size, LevelFileData& out)
{
    Reader in{data, size};
    if (!in.String(out.worldList, kMaxLevelString))
        return false;
    uint32_t count;
    // A static model takes at least its 4-byte name length and a matrix.
    if (!in.Count(count, 4 + 64))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string name;
        Matrix4 m{};
        // The name and matrix are stored only once both are read, so the two lists keep equal
        // lengths; LoadLevelFile indexes them with the same i.
        if (!in.String(name, kMaxLevelString) || !in.Floats(m.m, 16))
            return false;
        out.staticNames.push_back(name);
        out.staticWorlds.push_back(m);
    }
    if (!in.Floats(out.playerStart.m, 16))
        return false;
    out.hasPlayerStart = true;
    if (!in.Count(count, 64))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        CSpawnPoint p{};
        // The result needs no check because Count has already proved that every 64-byte matrix
        // fits in the bytes left. The zone loop relies on the same thing with 24 bytes.
        in.Floats(p.matrix.m, 16);
        out.spawnPoints.push_back(p);
    }
    if (!in.Count(count, 24))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        float f[6] = {};
        in.Floats(f, 6);
        // The file stores the minimum corner first.
        out.zones.push_back(CZone{AABB{{f[3], f[4], f[5]}, {f[0], f[1], f[2]}}});
    }
    // Bytes after the last zone are not looked at, so a longer file still counts as fully read.
    return true;
}

bool ParseCollisionMesh(const uint8_t* data, size_t size, std::vector<Vec3>& vertices, std::vector<int32_t>& indices,
                        std::vector<CTriangle>& out)
{
    vertices.clear();
    indices.clear();
    Reader in{data, size};
    std::string skipped;
    uint32_t count;
    // A vertex record is 32 bytes: 12 of position and the 20 skipped below. The two strings are
    // read only to move past them.
    if (!in.String(skipped, size) || !in.String(skipped, size) || !in.Count(count, 32))
        return false;
    vertices.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        Vec3 v{0.0f, 0.0f, 0.0f};
        // Fills x, y and z through the address of x, which relies on Vec3 keeping them adjacent
        // and in that order.
        in.Floats(&v.x, 3);
        in.Skip(20); // normal and texture coordinates
        vertices.push_back(v);
    }
    if (!in.Count(count, 4) || count % 3 != 0)
        return false;
    indices.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t index = 0;
        in.U32(index);
        if (index >= vertices.size())
            return false;
        // The narrowing loses nothing for files within kMaxCollisionMeshBytes: 64 MiB of 32-byte
        // vertices is at most 2097152, far below the int32_t limit.
        indices.push_back(int32_t(index));
    }
    // out is first touched here, after every index has passed, which is what keeps a refused file
    // from leaving some of its triangles behind.
    out.reserve(out.size() + count / 3);
    for (uint32_t i = 0; i < count; i += 3)
    {
        CTriangle t{vertices[size_t(indices[i])], vertices[size_t(indices[i + 1])], vertices[size_t(indices[i + 2])],
                    {0.0f, 0.0f, 0.0f}};
        t.ComputeNormal();
        out.push_back(t);
    }
    // A well-formed mesh without indices also gives false, so LoadCollision notes it as unread.
    return count > 0;
}

void CLevel::LoadCollision(std::string groundPath, std::string wallPath)
{
    auto load = [this](const std::string& path, std::vector<CTriangle>& out) {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, kMaxCollisionMeshBytes, bytes) ||
            !ParseCollisionMesh(bytes.data(), bytes.size(), meshVertices, meshIndices, out))
            unread::Note(path);
    };
    // The two meshes load independently: if the ground fails, it is noted and the walls are still
    // read.
    load(groundPath, groundTriangles);
    load(wallPath, wallTriangles);
    meshVertices.clear();
    meshIndices.clear();
}

void CLevel::LoadLevelFile(std::string levelPath, std::string scriptPath)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(levelPath, kMaxLevelFileBytes, bytes))
        unread::Note(levelPath);
    else
    {
        LevelFileData file;
        // A file that breaks off is noted, but the fields read before the break are still used
        // below.
        if (!ParseLevelFile(bytes.data(), bytes.size(), file))
            unread::Note(levelPath);
        CModelManager* library = CModelManager::GetInstance();
        // The list has to be loaded before the GetModel calls below, which look up scenery by
        // name.
        if (!file.worldList.empty() && IsResourcePath(file.worldList))
            library->LoadWorldModelList(file.worldList);
        CScene* scene = (renderer ? renderer : GetRenderer())->scene;
        for (size_t i = 0; i < file.staticNames.size(); ++i)
        {
            StaticModel s;
            s.model = library->GetModel(file.staticNames[i]);
            s.instance = new CModelInstance();
            s.instance->world = file.staticWorlds[i];
            staticModels.push_back(s);
        }
        for (const StaticModel& s : staticModels)
        {
            // A name the library does not hold gives no model and nothing to draw.
            if (!s.model || !scene)
            {
                // The -1 holds the place of a model that is not drawn, so that each node id keeps
                // the same index as its static model.
                staticNodeIds.push_back(-1);
                continue;
            }
            const bool hasMeshes = !s.model->meshes.empty();
            // The mesh count is tested first because meshes[0] does not exist for an empty model.
            const int context = StaticModelContext(hasMeshes, hasMeshes ? s.model->meshes[0].name : std::string());
            staticNodeIds.push_back(scene->AddShape(s.model, s.instance, context));
        }
        if (file.hasPlayerStart)
            playerStart = file.playerStart;
        spawnPoints.insert(spawnPoints.end(), file.spawnPoints.begin(), file.spawnPoints.end());
        zones.insert(zones.end(), file.zones.begin(), file.zones.end());
    }

    // Outside the branch above on purpose: when the level file cannot be read, the script, player
    // and terrain are still set up, with the player at whatever playerStart already holds.
    LoadSpawnScript(scriptPath);

    player = new CPlayer();
    player->Init();
    // Placed after Init so that nothing Init does to the frame can override the level's start.
    // Columns 3, 2 and 1 of the matrix are position, forward and up.
    player->frame.position = GetMatrixColumn(playerStart, 3);
    player->frame.forward = GetMatrixColumn(playerStart, 2);
    player->frame.up = GetMatrixColumn(playerStart, 1);
    CObjectManager* manager = objects ? objects : CObjectManager::GetInstance();
    manager->player = player;
    CScene* scene = (renderer ? renderer : GetRenderer())->scene;
    if (scene && player->model && player->modelInstance)
        scene->AddShape(player->model, player->modelInstance, CONTEXT_TOON);

    char terrain[96];
    // Takes the level member, not a number passed in, so level must be set before this runs, as
    // StartLevel does.
    std::snprintf(terrain, sizeof terrain, "Resource\\Texture\\World\\Level%iTerrain.tga", level);
    LoadTerrainMap(terrain);

    CTimer::GetInstance()->Update();
}

void CLevel::ClearStaticModels()
{
    // Only the instances are the level's to delete. The models come from the model library and are
    // left alone.
    for (StaticModel& s : staticModels)
        delete s.instance;
    staticModels.clear();
}

// ---------------------------------------------------------------------------------------------
// Terrain.

char TileFromColour(uint8_t r, uint8_t g, uint8_t b)
{
    struct Entry
    {
        uint8_t r, g, b;
        char code;
    };
    // Matching has no tolerance: a blended pixel such as 254, 0, 0 becomes floor, not fire, so the
    // terrain map needs hard colour edges.
    static const Entry table[] = {
        {255, 255, 0, TILE_SAND},          {255, 0, 0, TILE_FIRE},
        {0, 0, 255, TILE_ICE},             {0, 255, 0, TILE_CONVEYOR_UP},
        {0, 255, 255, TILE_CONVEYOR_DOWN}, {255, 128, 0, TILE_CONVEYOR_LEFT},
        {255, 0, 255, TILE_CONVEYOR_RIGHT}, {150, 150, 150, TILE_DYNAMIC_GROUP1},
        {175, 175, 175, TILE_DYNAMIC_GROUP2}, {200, 200, 200, TILE_DYNAMIC_GROUP3},
        {225, 225, 225, TILE_DYNAMIC_GROUP4},
    };
    for (const Entry& e : table)
        if (e.r == r && e.g == g && e.b == b)
            return e.code;
    return TILE_FLOOR;
}

bool WorldToCell(float x, float z, float w, float d, int& cellX, int& cellZ)
{
    if (w == 0.0f || d == 0.0f)
        return false;
    // The map is centred on the world origin and its z axis is flipped. With extents 49 by 50, x =
    // 0 gives 1024 * 24.5 / 49 = 512, and z = 12.5 gives 1024 * (1 - 37.5 / 50) = 256, so a larger
    // z means a lower cellZ.
    const float fx = float(kTerrainCells) * (x + w / 2.0f) / w;
    const float fz = float(kTerrainCells) * (1.0f - (z + d / 2.0f) / d);
    // Truncation toward zero: anything above -1 falls into cell 0. The float test also keeps a
    // huge or NaN position away from the int conversion.
    if (!(fx > -1.0f && fx < float(kTerrainCells)) || !(fz > -1.0f && fz < float(kTerrainCells)))
        return false;
    cellX = int(fx);
    cellZ = int(fz);
    return cellX >= 0 && cellX < kTerrainCells && cellZ >= 0 && cellZ < kTerrainCells;
}

void CLevel::LoadTerrainMap(std::string path)
{
    // Resetting before the read means that each early return below leaves plain floor, not the
    // tiles of an earlier map.
    std::memset(tiles, TILE_FLOOR, sizeof tiles);
    const TgaImage image = ReadTGA(path);
    if (!image.Valid() || image.width != kTerrainCells || image.height != kTerrainCells || image.bitsPerPixel != 32 ||
        image.pixels.size() < size_t(kTerrainCells) * kTerrainCells * 4)
        return;
    for (int z = 0; z < kTerrainCells; ++z)
    {
        const uint8_t* row = image.pixels.data() + size_t(z) * kTerrainCells * 4;
        for (int x = 0; x < kTerrainCells; ++x)
        {
            const uint8_t* p = row + size_t(x) * 4; // blue, green, red, alpha
            // The image runs row by row while the grid is indexed x first, hence the swapped
            // order. The colour bytes are also turned round into red, green, blue.
            tiles[x][z] = TileFromColour(p[2], p[1], p[0]);
        }
    }
}

char CLevel::TileAt(float x, float z) const
{
    // Guards the level - 1 indexing below. The 0 returned is the null character, distinct from the
    // tile code '0'.
    if (level < 1 || level > kLevelCount)
        return 0;
    int cx, cz;
    if (!WorldToCell(x, z, terrainWidth[level - 1], terrainDepth[level - 1], cx, cz))
        return 0;
    char t = tiles[cx][cz];
    // Resolves a dynamic group to what it currently is: a cell holding '2' matches at g = 1 and
    // returns dynamicTileState[1], so callers see sand, fire or ice once the groups have been
    // rolled.
    for (int g = 0; g < 4; ++g)
        if (t == tileChars[8 + g])
            return dynamicTileState[g];
    return t;
}

namespace
{
const char* EnemyFloorKey(EnemyKind kind, int floor)
{
    // Rows follow the enemy kind numbering and columns follow FloorStat. Only kind is
    // range-checked, so floor must be one of the four FloorStat values. The last row is counted
    // under "Surgeon", although SpawnsKind reads kind 4 from the necromancer count.
    static const char* const keys[5][4] = {
        {"fEnemy.Zombie.Duration On Sand", "fEnemy.Zombie.Duration On Fire", "fEnemy.Zombie.Duration On Ice",
         "fEnemy.Zombie.Duration On Conveyors"},
        {"fEnemy.Ghoul.Duration On Sand", "fEnemy.Ghoul.Duration On Fire", "fEnemy.Ghoul.Duration On Ice",
         "fEnemy.Ghoul.Duration On Conveyors"},
        {"fEnemy.Abomination.Duration On Sand", "fEnemy.Abomination.Duration On Fire",
         "fEnemy.Abomination.Duration On Ice", "fEnemy.Abomination.Duration On Conveyors"},
        {"fEnemy.Skeleton.Duration On Sand", "fEnemy.Skeleton.Duration On Fire", "fEnemy.Skeleton.Duration On Ice",
         "fEnemy.Skeleton.Duration On Conveyors"},
        {"fEnemy.Surgeon.Duration On Sand", "fEnemy.Surgeon.Duration On Fire", "fEnemy.Surgeon.Duration On Ice",
         "fEnemy.Surgeon.Duration On Conveyors"},
    };
    const int k = int(kind);
    return k >= 0 && k < 5 ? keys[k][floor] : nullptr;
}

// The values are column indexes into both statistics key tables, so they cannot be renumbered on
// their own.
enum FloorStat
{
    FLOOR_SAND = 0,
    FLOOR_FIRE = 1,
    FLOOR_ICE = 2,
    FLOOR_CONVEYORS = 3,
};

void CountFloor(CBaseObject* object, int floor, float dt)
{
    static const char* const playerKeys[4] = {"fPlayer.Duration On Sand", "fPlayer.Duration On Fire",
                                              "fPlayer.Duration On Ice", "fPlayer.Duration On Conveyors"};
    // Stays null for a weapon, so traps feel the floor without adding to any duration.
    const char* key = nullptr;
    if (object->kind == ObjectKind::Player)
        key = playerKeys[floor];
    else if (object->kind == ObjectKind::Enemy)
        key = EnemyFloorKey(static_cast<CEnemy*>(object)->enemyKind, floor);
    if (key)
        CStatsManager::GetInstance()->AddStat(key, dt);
}
} // namespace

void CLevel::ApplyFloorEffects(CBaseObject* object)
{
    if (!object || (object->kind != ObjectKind::Player && object->kind != ObjectKind::Enemy &&
                    object->kind != ObjectKind::Weapon))
        return;
    const char t = TileAt(object->frame.position.x, object->frame.position.z);
    if (t == 0)
        return; // outside the map: the object keeps what its last cell gave it
    const float dt = CTimer::GetInstance()->deltaSeconds;

    if (t == tileChars[1])
    {
        CountFloor(object, FLOOR_SAND, dt);
        // Speed is written on every call, in both branches, so the slowdown ends as soon as the
        // object is looked up on another kind of tile.
        object->speedFactor = 0.5f;
    }
    else
        object->speedFactor = 1.0f;

    if (t == tileChars[2])
    {
        CountFloor(object, FLOOR_FIRE, dt);
        // Refilled on each call while the object is on fire tiles. Nothing here clears the count
        // on leaving, so the burn is not cut off at the edge. A trap has no burn count to set.
        if (object->kind == ObjectKind::Player)
            static_cast<CPlayer*>(object)->burnTicks = kBurnTicks;
        else if (object->kind == ObjectKind::Enemy)
            static_cast<CEnemy*>(object)->burnTicks = kBurnTicks;
    }

    if (t == tileChars[3])
    {
        CountFloor(object, FLOOR_ICE, dt);
        object->onIce = true;
        object->control = 0.01f;
    }
    else
    {
        object->onIce = false;
        object->control = 0.9f;
    }

    // In the furnace level belts move at 1 instead of 6.
    const float speed = level == LEVEL_FURNACE ? kFurnaceConveyorSpeed : kConveyorSpeed;
    if (t == tileChars[4] || t == tileChars[5] || t == tileChars[6] || t == tileChars[7])
        CountFloor(object, FLOOR_CONVEYORS, dt);
    // An up belt pushes towards negative z, which is towards higher cellZ given the flip in
    // WorldToCell. The final branch must write zero, or an object stepping off a belt would keep
    // its push.
    if (t == tileChars[4])
        object->SetFloorVelocity(0.0f, 0.0f, -speed);
    else if (t == tileChars[5])
        object->SetFloorVelocity(0.0f, 0.0f, speed);
    else if (t == tileChars[6])
        object->SetFloorVelocity(-speed, 0.0f, 0.0f);
    else if (t == tileChars[7])
        object->SetFloorVelocity(speed, 0.0f, 0.0f);
    else
        object->SetFloorVelocity(0.0f, 0.0f, 0.0f);
}

void CLevel::UpdateDynamicTiles(float dt)
{
    dynamicTimer -= dt;
    if (dynamicTimer < 0.0f)
    {
        for (int g = 0; g < 4; ++g)
            dynamicTileState[g] = tileChars[1 + GameRand() % 3];
        // The timer is set, not topped up, so a frame longer than the period causes one roll and
        // the overshoot is dropped.
        dynamicTimer = kDynamicPeriod;
    }
}

void CLevel::Update()
{
    UpdateWaves();
    UpdateDynamicTiles(CTimer::GetInstance()->deltaSeconds);
}
