// The level singleton as the tile contexts reach it, and the context a static model is drawn by.
#include "engine/render/Renderer.h"
#include "gameplay/level/Level.h"

#include <gtest/gtest.h>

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
