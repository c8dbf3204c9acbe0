// The terrain grid: colours to tile kinds, world positions to cells, the floor effects of each
// kind on each kind of object, and the dynamic groups' re-roll.
#include "unit/TestFiles.h"
#include "unit/gameplay/WorldFixture.h"

#include "engine/app/Random.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Trap.h"
#include "records/StatsManager.h"

#include <cmath>
#include <cstring>

using worldtest::WorldTest;

// Only exact colours count. One step off, as in 254,0,0 or 151,150,150, gives plain floor, so a
// map must be saved without smoothing or lossy colours. The four greys stand for the dynamic
// groups 1 to 4.
TEST(Terrain, ColoursMapExactlyToTileKinds)
{
    struct Case
    {
        uint8_t r, g, b;
        char tile;
    } cases[] = {
        {255, 255, 0, 's'}, {255, 0, 0, 'f'},   {0, 0, 255, 'i'},     {0, 255, 0, 'u'},     {0, 255, 255, 'd'},
        {255, 128, 0, 'l'}, {255, 0, 255, 'r'}, {150, 150, 150, '1'}, {175, 175, 175, '2'}, {200, 200, 200, '3'},
        {225, 225, 225, '4'}, {254, 0, 0, '0'}, {0, 0, 0, '0'},       {255, 255, 255, '0'}, {151, 150, 150, '0'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileFromColour(c.r, c.g, c.b), c.tile) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

// The cases fit a map 49 by 50 units with 1024 cells a side and the origin in the middle. For x =
// 24.49 the cell is (24.49 + 24.5) / 49 * 1024 = 1023.8, cut to 1023, while 24.5 gives 1024 and is
// outside. For x = -24.52 the result is -0.4, which is cut to 0. The z axis runs the other way:
// (25 - z) / 50 * 1024.
TEST(Terrain, WorldPositionsMapToCellsUpToTheMapsEdges)
{
    struct Case
    {
        float x, z;
        bool inside;
        int cx, cz;
    } cases[] = {
        {-24.5f, 0.0f, true, 0, 512},
        {24.49f, 0.0f, true, 1023, 512},
        {24.5f, 0.0f, false, 0, 0},
        {-24.52f, 0.0f, true, 0, 512}, // less than one cell outside truncates to cell 0
        {-24.6f, 0.0f, false, 0, 0},
        {0.0f, 25.0f, true, 512, 0},   // the map's first row is +z
        {0.0f, -24.99f, true, 512, 1023},
        {0.0f, -25.0f, false, 0, 0},
        {1e30f, 0.0f, false, 0, 0},
        {std::nanf(""), 0.0f, false, 0, 0},
    };
    // The huge value and NaN must be refused before any conversion to int, which C++ leaves
    // undefined for values that don't fit.
    for (const Case& c : cases)
    {
        int cx = -1, cz = -1;
        EXPECT_EQ(WorldToCell(c.x, c.z, 49.0f, 50.0f, cx, cz), c.inside) << c.x << "," << c.z;
        // Cells are compared only for positions inside, as callers may use them only when the
        // function returns true.
        if (c.inside)
        {
            EXPECT_EQ(cx, c.cx) << c.x;
            EXPECT_EQ(cz, c.cz) << c.z;
        }
    }
    int cx, cz;
    EXPECT_FALSE(WorldToCell(0, 0, 0.0f, 0.0f, cx, cz)); // the hall has no map
}

class FloorEffects : public WorldTest
{
  protected:
    // The base version has to be called explicitly, since GoogleTest runs only the override. The
    // sizes are then filled in for every level because the tests switch between levels 1, 3 and 5.
    void SetUp() override
    {
        WorldTest::SetUp();
        level->level = 1;
        for (int i = 0; i < kLevelCount; ++i)
        {
            level->terrainWidth[i] = kLevelConstants[i].terrainWidth;
            level->terrainDepth[i] = kLevelConstants[i].terrainDepth;
        }
    }
    // Puts a tile under the world origin.
    void TileAtOrigin(char t)
    {
        // The cell depends on the size of the current level's map, so level->level must be set
        // before this is called. It must also be a level with a map, or the assertion fails and no
        // tile is written.
        int cx, cz;
        ASSERT_TRUE(WorldToCell(0, 0, level->terrainWidth[level->level - 1], level->terrainDepth[level->level - 1], cx, cz));
        level->tiles[cx][cz] = t;
    }
};

// Runs each tile over a player, an enemy, a trap and an object of no kind. Direction tiles push
// along -z for u, +z for d, -x for l and +x for r, at 6 units in level 1 and 1 unit in level 3.
TEST_F(FloorEffects, EachTileActsOnPlayersEnemiesAndTrapsAsItsKindSays)
{
    struct Case
    {
        int level;
        char tile;
        float speedFactor;
        bool ice;
        Vec3 floorVelocity;
        bool burns;
    } cases[] = {
        {1, 's', 0.5f, false, {0, 0, 0}, false},  {1, 'f', 1.0f, false, {0, 0, 0}, true},
        {1, 'i', 1.0f, true, {0, 0, 0}, false},   {1, 'u', 1.0f, false, {0, 0, -6}, false},
        {1, 'd', 1.0f, false, {0, 0, 6}, false},  {1, 'l', 1.0f, false, {-6, 0, 0}, false},
        {1, 'r', 1.0f, false, {6, 0, 0}, false},  {3, 'r', 1.0f, false, {1, 0, 0}, false},
        {3, 'u', 1.0f, false, {0, 0, -1}, false}, {1, '0', 1.0f, false, {0, 0, 0}, false},
    };
    for (const Case& c : cases)
    {
        level->level = c.level;
        TileAtOrigin(c.tile);
        CPlayer player;
        worldtest::TestEnemy enemy;
        CTrap trap;
        trap.kind = ObjectKind::Weapon;
        CBaseObject orb; // kind Unset: never affected
        for (CBaseObject* o : std::vector<CBaseObject*>{&player, &enemy, &trap, &orb})
        {
            // Neither 0.7 nor 9 is a value that a tile sets. The first three objects must
            // therefore lose them, even on plain floor, and the orb must keep them.
            o->speedFactor = 0.7f;
            o->floorVelocity = {9, 9, 9};
            level->ApplyFloorEffects(o);
        }
        for (CBaseObject* o : std::vector<CBaseObject*>{&player, &enemy, &trap})
        {
            EXPECT_FLOAT_EQ(o->speedFactor, c.speedFactor) << c.tile;
            EXPECT_EQ(o->onIce, c.ice) << c.tile;
            // Ice lowers control from 0.9 to 0.01, and every other tile has to put it back to 0.9.
            EXPECT_FLOAT_EQ(o->control, c.ice ? 0.01f : 0.9f) << c.tile;
            EXPECT_FLOAT_EQ(o->floorVelocity.x, c.floorVelocity.x) << c.tile << " level " << c.level;
            EXPECT_FLOAT_EQ(o->floorVelocity.z, c.floorVelocity.z) << c.tile << " level " << c.level;
        }
        // Burning is checked on the player and the enemy only; the table's other columns apply to
        // the trap as well.
        EXPECT_EQ(player.burnTicks, c.burns ? 4 : 0) << c.tile;
        EXPECT_EQ(enemy.burnTicks, c.burns ? 4 : 0) << c.tile;
        EXPECT_FLOAT_EQ(orb.speedFactor, 0.7f);
        EXPECT_FLOAT_EQ(orb.floorVelocity.x, 9.0f);
        // Cleared while level->level still names this case's map, since that map's size picks the
        // cell.
        TileAtOrigin('0');
    }
}

TEST_F(FloorEffects, OffTheMapAndInTheHallNothingChanges)
{
    TileAtOrigin('s');
    worldtest::TestEnemy enemy;
    level->ApplyFloorEffects(&enemy);
    EXPECT_FLOAT_EQ(enemy.speedFactor, 0.5f);
    enemy.frame.position = {30, 0, 0}; // beyond the map: keeps the sand's slow-down
    level->ApplyFloorEffects(&enemy);
    EXPECT_FLOAT_EQ(enemy.speedFactor, 0.5f);

    // The centre cell still holds sand, which would set the factor to 0.5 and clear onIce. Both
    // staying as they were shows that the grid has no effect in level 5.
    level->level = 5;
    CPlayer player;
    player.speedFactor = 0.3f;
    player.onIce = true;
    level->ApplyFloorEffects(&player);
    EXPECT_FLOAT_EQ(player.speedFactor, 0.3f);
    EXPECT_TRUE(player.onIce);
}

TEST_F(FloorEffects, DynamicGroupsActAsTheirCurrentKindAndReRollEveryTenSeconds)
{
    TileAtOrigin('3');
    // Tile '3' reads entry 2: groups are numbered from 1 in the map and from 0 in the array.
    level->dynamicTileState[2] = TILE_ICE;
    worldtest::TestEnemy enemy;
    enemy.enemyKind = EnemyKind::Ghoul;
    CStatsManager* stats = CStatsManager::GetInstance();
    // The statistics belong to a singleton and may already hold time from other tests, so only the
    // growth by one frame, 0.25 s, is checked.
    const float before = stats->GetSessionStat("fEnemy.Ghoul.Duration On Ice");
    SetDt(0.25f);
    level->ApplyFloorEffects(&enemy);
    EXPECT_TRUE(enemy.onIce);
    EXPECT_FLOAT_EQ(stats->GetSessionStat("fEnemy.Ghoul.Duration On Ice"), before + 0.25f);

    // The first update rolls, the next only after 10 s, each group one of sand, fire or ice.
    GameSrand(1234);
    level->dynamicTimer = 0.0f;
    // Zero is none of the three kinds accepted below, so a group that wasn't rolled would show.
    std::memset(level->dynamicTileState, 0, 4);
    level->UpdateDynamicTiles(0.1f);
    char first[4];
    std::memcpy(first, level->dynamicTileState, 4);
    for (char s : first)
        EXPECT_TRUE(s == TILE_SAND || s == TILE_FIRE || s == TILE_ICE) << int(s);
    // The timer restarts at the full 10 s; the 0.1 s by which it had run over is not taken off.
    EXPECT_FLOAT_EQ(level->dynamicTimer, 10.0f);
    // The marker 'x' is no kind a roll can give, so it disappears only when the group is rolled
    // again.
    std::memset(level->dynamicTileState, 'x', 4);
    for (int i = 0; i < 99; ++i)
        level->UpdateDynamicTiles(0.1f);
    EXPECT_EQ(level->dynamicTileState[0], 'x'); // 9.9 s: not yet
    // Takes the total to 10.1 s, past the limit by enough that the rounding of a hundred small
    // subtractions can't decide the result.
    level->UpdateDynamicTiles(0.2f);
    EXPECT_NE(level->dynamicTileState[0], 'x');
    // The same seed gives the same kinds.
    GameSrand(1234);
    // A negative timer forces a roll even with no time passing. Together with the seed this
    // repeats the first roll exactly.
    level->dynamicTimer = -1.0f;
    level->UpdateDynamicTiles(0.0f);
    EXPECT_EQ(std::memcmp(first, level->dynamicTileState, 4), 0);
    // Over many rolls all three kinds come up.
    int seen[3] = {};
    for (int i = 0; i < 300; ++i)
    {
        level->dynamicTimer = -1.0f;
        level->UpdateDynamicTiles(0.0f);
        seen[0] += level->dynamicTileState[0] == TILE_SAND;
        seen[1] += level->dynamicTileState[0] == TILE_FIRE;
        seen[2] += level->dynamicTileState[0] == TILE_ICE;
    }
    // An even split of 300 rolls would give 100 each, so 60 leaves wide room for chance and still
    // catches a kind that is rarely chosen.
    for (int n : seen)
        EXPECT_GT(n, 60);
}

TEST_F(FloorEffects, ATerrainMapOfAnotherSizeOrDepthLeavesPlainFloor)
{
    // Builds an uncompressed true-colour TGA: an 18-byte header with width and height stored low
    // byte first, then the pixels as blue, green, red and, at 32 bits, alpha. For 1024 the two
    // size bytes are 0 and 4. All pixels share one colour, so the cell checked doesn't depend on
    // the row order.
    auto tga = [](int w, int h, int bpp, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<char> f(18, 0);
        f[2] = 2;
        f[12] = char(w & 255);
        f[13] = char(w >> 8);
        f[14] = char(h & 255);
        f[15] = char(h >> 8);
        f[16] = char(bpp);
        for (int i = 0; i < w * h; ++i)
        {
            f.push_back(char(b));
            f.push_back(char(g));
            f.push_back(char(r));
            if (bpp == 32)
                f.push_back(char(255));
        }
        return f;
    };
    // The image is all sand yellow, so tile 's' would appear here if a 64 by 64 map were accepted.
    // The next load has the right size but 24 bits.
    level->LoadTerrainMap(WriteTemp("terrain_small.tga", tga(64, 64, 32, 255, 255, 0)));
    EXPECT_EQ(level->tiles[10][10], TILE_FLOOR);
    level->LoadTerrainMap(WriteTemp("terrain_24.tga", tga(1024, 1024, 24, 255, 255, 0)));
    EXPECT_EQ(level->tiles[10][10], TILE_FLOOR);
    level->LoadTerrainMap(WriteTemp("terrain_good.tga", tga(1024, 1024, 32, 255, 0, 0)));
    EXPECT_EQ(level->tiles[10][10], TILE_FIRE);
    // Must follow the good map: the grid is full of fire at this point, so plain floor afterwards
    // proves that a failed load clears the old tiles.
    level->LoadTerrainMap("Resource\\Texture\\World\\missing.tga");
    EXPECT_EQ(level->tiles[10][10], TILE_FLOOR);
}
