// The level singleton as the tile contexts reach it, and the context a static model is drawn by.
#include "engine/render/Renderer.h"
#include "gameplay/level/Level.h"

#include <gtest/gtest.h>
#include <memory>

TEST(Level, GetInstanceMakesOneEmptyLevelUntilItIsDestroyed)
{
    CLevel::DestroyInstance();
    CLevel* level = CLevel::GetInstance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level, CLevel::GetInstance());
    EXPECT_EQ(level->level, 0);
    level->level = 3;
    level->dynamicTileState[2] = TILE_FIRE;
    EXPECT_EQ(CLevel::GetInstance()->level, 3);
    CLevel::DestroyInstance();
    EXPECT_EQ(CLevel::GetInstance()->level, 0);
    EXPECT_EQ(CLevel::GetInstance()->dynamicTileState[2], 0);
    CLevel::DestroyInstance();
    CLevel::DestroyInstance(); // twice is harmless
}

// The tile contexts read the singleton through its tile record, and never a destroyed one: without
// a level they see the record of no level, as a fresh level would show them.
TEST(Level, TheTileContextsSeeTheSingletonsRecordWhileItLives)
{
    CLevel::DestroyInstance();
    EXPECT_EQ(DrawnLevel().level, 0);
    CLevel* level = CLevel::GetInstance();
    EXPECT_EQ(&DrawnLevel(), static_cast<const LevelTileRecord*>(level));
    level->level = LEVEL_FURNACE;
    level->dynamicTileState[1] = TILE_ICE;
    EXPECT_EQ(DrawnLevel().level, LEVEL_FURNACE);
    EXPECT_EQ(DrawnLevel().dynamicTileState[1], TILE_ICE);

    // A level made beside the singleton is not the one drawn.
    auto other = std::make_unique<CLevel>(); // a megabyte of tiles: not on the stack
    other->level = LEVEL_COURTYARD;
    EXPECT_EQ(DrawnLevel().level, LEVEL_FURNACE);

    CLevel::DestroyInstance();
    EXPECT_EQ(DrawnLevel().level, 0);
    EXPECT_EQ(DrawnLevel().dynamicTileState[1], 0);
}

TEST(Level, StaticModelContextFollowsTheFirstMeshNameInRuleOrder)
{
    struct Case
    {
        const char* name;
        int32_t context;
    } cases[] = {
        {"conveyor_belt01", CONTEXT_CONVEYOR_BELT},
        {"Conveyor", CONTEXT_TOON}, // the tests are case-sensitive
        {"DynamicTile2", CONTEXT_DYNAMIC_TILE},
        {"DynamicBorder", CONTEXT_TOON},
        {"DynamicBorderHeat", CONTEXT_HEAT_GRATE},
        {"HeatGrate1", CONTEXT_HEAT_GRATE},
        {"IceFloor", CONTEXT_ICE},
        {"conveyorIce", CONTEXT_CONVEYOR_BELT},
        {"DynamicIce", CONTEXT_DYNAMIC_TILE},
        {"HeatIce", CONTEXT_HEAT_GRATE},
        {"wall", CONTEXT_TOON},
        {"", CONTEXT_TOON},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaticModelContext(true, c.name), c.context) << c.name;
    EXPECT_EQ(StaticModelContext(false, "conveyor"), CONTEXT_TOON);
}
