// The five generated rooms as the game reads them: their collision meshes, level files and terrain
// maps from the run directory. A player standing at the start must stand on ground, every spawn
// point must be on ground inside a zone, and a walk from the start toward each wall must stop there.
#include "unit/gameplay/WorldFixture.h"

#include "engine/models/ByteReader.h"
#include "engine/models/Model.h"
#include "gameplay/world/BaseObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

using worldtest::WorldTest;

class Rooms : public WorldTest, public ::testing::WithParamInterface<int>
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        n = GetParam();
        char ground[96], walls[96], file[64];
        std::snprintf(ground, sizeof ground, "Resource\\Model\\World\\Level%d\\Level%dGroundCollision.hkm", n, n);
        std::snprintf(walls, sizeof walls, "Resource\\Model\\World\\Level%d\\Level%dCollision_Geometry.hkm", n, n);
        std::snprintf(file, sizeof file, "Resource\\Data\\Levels\\Level%d.hklvl", n);
        level->level = n;
        level->LoadCollision(ground, walls);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(file, kMaxLevelFileBytes, bytes)) << file;
        ASSERT_TRUE(ParseLevelFile(bytes.data(), bytes.size(), data));
        Build();
        body.sphere = {0.5f, {0.0f, 1.0f, 0.0f}};
    }
    // A walker standing at p.
    void Stand(CBaseObject& o, Vec3 p)
    {
        o.model = &body;
        o.kind = ObjectKind::Player;
        o.frame.position = p;
        o.airborne = false;
        o.UpdateBounds();
    }
    int n = 0;
    LevelFileData data;
    CModel body;
};

TEST_P(Rooms, TheLevelFileNamesItsSceneryAndTheMeshesHoldGroundAndWalls)
{
    EXPECT_FALSE(level->groundTriangles.empty());
    EXPECT_FALSE(level->wallTriangles.empty());
    EXPECT_TRUE(IsResourcePath(data.worldList));
    EXPECT_GE(data.staticNames.size(), 4u);
    EXPECT_GE(data.spawnPoints.size(), 5u);
    EXPECT_EQ(data.zones.size(), data.spawnPoints.size()); // one zone round each spawn point
    // Every static model is an entry of the room's world-model list.
    const std::vector<uint8_t> list = [&] {
        std::vector<uint8_t> b;
        ReadWholeFile(data.worldList, 1 << 20, b);
        return b;
    }();
    const std::string text(list.begin(), list.end());
    for (const std::string& name : data.staticNames)
        EXPECT_NE(text.find(name + " : "), std::string::npos) << name;
}

TEST_P(Rooms, ThePlayerStartAndEverySpawnPointStandOnGroundInsideAZone)
{
    ASSERT_TRUE(data.hasPlayerStart);
    CBaseObject player;
    const Vec3 start = GetMatrixColumn(data.playerStart, 3);
    Stand(player, Vec3Add(start, {0, 0.3f, 0}));
    EXPECT_TRUE(CCollisionManager::GetInstance()->SnapToGround(&player));
    EXPECT_NEAR(player.frame.position.y, start.y, 1e-4f);
    EXPECT_NEAR(GetMatrixColumn(data.playerStart, 1).y, 1.0f, 1e-5f);

    for (const CSpawnPoint& s : data.spawnPoints)
    {
        const Vec3 p = GetMatrixColumn(s.matrix, 3);
        const Vec3 up = GetMatrixColumn(s.matrix, 1);
        EXPECT_FLOAT_EQ(up.y, 1.0f);
        CBaseObject e;
        Stand(e, p);
        EXPECT_TRUE(CCollisionManager::GetInstance()->SnapToGround(&e)) << p.x << "," << p.z;
        bool inZone = false;
        for (const CZone& z : data.zones)
            inZone = inZone || (p.x >= z.box.min.x && p.x <= z.box.max.x && p.z >= z.box.min.z && p.z <= z.box.max.z &&
                                p.y >= z.box.min.y && p.y <= z.box.max.y);
        EXPECT_TRUE(inZone) << p.x << "," << p.z;
    }
    // Enemies walk straight out of their zone before they may turn to the player and attack: no
    // zone comes within a few units of the player's start.
    for (const CZone& z : data.zones)
    {
        const float dx = std::max({z.box.min.x - start.x, 0.0f, start.x - z.box.max.x});
        const float dz = std::max({z.box.min.z - start.z, 0.0f, start.z - z.box.max.z});
        EXPECT_GT(std::sqrt(dx * dx + dz * dz), 4.0f) << z.box.min.x << "," << z.box.min.z;
    }
}

TEST_P(Rooms, AWalkFromTheStartTowardEachWallStopsAtTheWall)
{
    // The box of every wall triangle: nothing may walk out of it.
    AABB box{level->wallTriangles[0].v0, level->wallTriangles[0].v0};
    for (const CTriangle& t : level->wallTriangles)
        for (const Vec3& v : {t.v0, t.v1, t.v2})
        {
            box.max = {std::max(box.max.x, v.x), box.max.y, std::max(box.max.z, v.z)};
            box.min = {std::min(box.min.x, v.x), box.min.y, std::min(box.min.z, v.z)};
        }
    const Vec3 start = GetMatrixColumn(data.playerStart, 3);
    CTimer::GetInstance()->deltaSeconds = 0.05f;
    for (const Vec3 dir : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}})
    {
        CBaseObject walker;
        Stand(walker, start);
        walker.maxSpeed = 5.0f;
        Vec3 last = walker.frame.position;
        float lastStep = 1.0f;
        for (int i = 0; i < 600; ++i)
        {
            walker.velocity = Vec3Scale(dir, 5.0f);
            walker.UpdateBounds();
            walker.Move(false);
            lastStep = Vec3Length(Vec3Subtract(walker.frame.position, last));
            last = walker.frame.position;
        }
        // 600 steps at 0.25 units would cross any room twice over: the walker must have been stopped.
        EXPECT_LT(lastStep, 0.05f) << "room " << n << " toward " << dir.x << "," << dir.z;
        EXPECT_GT(walker.frame.position.x, box.min.x);
        EXPECT_LT(walker.frame.position.x, box.max.x);
        EXPECT_GT(walker.frame.position.z, box.min.z);
        EXPECT_LT(walker.frame.position.z, box.max.z);
        EXPECT_NEAR(walker.frame.position.y, 0.0f, 0.1f); // still on the floor
    }
}

TEST_P(Rooms, TheTerrainMapHoldsTheRoomsOwnFloors)
{
    char path[64];
    std::snprintf(path, sizeof path, "Resource\\Texture\\World\\Level%dTerrain.tga", n);
    level->LoadTerrainMap(path);
    std::set<char> kinds;
    for (int x = 0; x < kTerrainCells; x += 4)
        for (int z = 0; z < kTerrainCells; z += 4)
            kinds.insert(level->tiles[x][z]);
    const std::set<char> expected[kLevelCount] = {
        {'0', 's'},
        {'0', 'i'},
        {'0', 'f', 'u', 'd', 'l', 'r'},
        {'0', '1', '2', '3', '4'},
        {'0'},
    };
    EXPECT_EQ(kinds, expected[n - 1]);
}

INSTANTIATE_TEST_SUITE_P(FiveRooms, Rooms, ::testing::Values(1, 2, 3, 4, 5));
