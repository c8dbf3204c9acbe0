// A level start as the game state makes it, on a real GL context: each room's scenery is loaded
// from its world-model list and drawn through the context its first mesh name picks, the level's
// fixed fog and light replace the spawn script's, and the terrain and collision meshes are in.
// Mode 4 reads no level file and no spawn script but still the collision meshes and the fog.
#include "gl/RendererFixture.h"

#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameSession.h"
#include "gameplay/level/Level.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <map>

namespace
{
class LevelLoad : public gltest::RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (!renderer)
            return;
        CLevel::DestroyInstance();
        CObjectManager::DestroyInstance();
    }
    void TearDown() override
    {
        if (renderer)
        {
            CObjectManager::DestroyInstance();
            CModelManager::GetInstance()->Clear();
            renderer->ResetLevel();
            CLevel::DestroyInstance();
            CurrentLevel = 1;
        }
        RendererTest::TearDown();
    }
    // The contexts the level's scenery nodes are drawn by, with how many of each.
    std::map<int, int> SceneryContexts(const CLevel& level) const
    {
        std::map<int, int> contexts;
        for (int32_t id : level.staticNodeIds)
            for (CRenderNode* node : renderer->scene->nodes)
                if (node->kind == RENDER_NODE_SHAPE && node->id == id)
                    ++contexts[node->contextId];
        return contexts;
    }
};
} // namespace

TEST_F(LevelLoad, EachRoomLoadsItsSceneryFogAndFloors)
{
    struct Case
    {
        int level;
        std::vector<int> specialContexts; // beside the toon context
        char floor;                       // a special tile the map must hold ('0' for none)
    } cases[] = {
        {1, {}, TILE_SAND},
        {2, {CONTEXT_ICE}, TILE_ICE},
        {3, {CONTEXT_CONVEYOR_BELT, CONTEXT_HEAT_GRATE}, TILE_FIRE},
        {4, {CONTEXT_DYNAMIC_TILE}, TILE_DYNAMIC_GROUP3},
        {5, {}, TILE_FLOOR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        CurrentLevel = c.level;
        CLevel* level = CLevel::GetInstance();
        level->StartLevel(int(GameMode::Campaign));
        ASSERT_FALSE(level->staticModels.empty());
        for (const StaticModel& s : level->staticModels)
        {
            ASSERT_NE(s.model, nullptr);
            EXPECT_FALSE(s.model->meshes.empty());
        }
        std::map<int, int> contexts = SceneryContexts(*level);
        EXPECT_GT(contexts[CONTEXT_TOON], 0);
        for (int special : c.specialContexts)
            EXPECT_GT(contexts[special], 0) << "context " << special;
        if (c.level == LEVEL_TESTING_CHAMBER)
        {
            EXPECT_EQ(contexts[CONTEXT_DYNAMIC_TILE], 4); // one model per group
        }
        size_t drawn = 0;
        for (auto& [context, count] : contexts)
            drawn += size_t(count);
        EXPECT_EQ(drawn, level->staticModels.size());

        const LevelConstants& k = kLevelConstants[c.level - 1];
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(renderer->fogColour[i], k.fogColour[i]);
        EXPECT_FLOAT_EQ(renderer->fogDensity, k.fogDensity);
        EXPECT_FLOAT_EQ(renderer->toonDim, k.lightDim);
        EXPECT_FALSE(level->groundTriangles.empty());
        EXPECT_FALSE(level->wallTriangles.empty());
        EXPECT_FALSE(level->spawnPoints.empty());
        EXPECT_NE(CObjectManager::GetInstance()->player, nullptr);

        bool found = false;
        for (int x = 0; x < kTerrainCells && !found; x += 2)
            for (int z = 0; z < kTerrainCells && !found; z += 2)
                found = level->tiles[x][z] == c.floor;
        EXPECT_TRUE(found);

        CObjectManager::DestroyInstance();
        CModelManager::GetInstance()->Clear();
        renderer->ResetLevel();
        CLevel::DestroyInstance();
    }
}

TEST_F(LevelLoad, ModeFourReadsNoLevelFileButTheCollisionMeshesAndTheFog)
{
    CurrentLevel = LEVEL_FURNACE;
    CStatsManager* stats = CStatsManager::GetInstance();
    const float played = stats->GetSessionStat("nLevels.Furnace.Times Played");
    CLevel* level = CLevel::GetInstance();
    level->StartLevel(4);
    EXPECT_FLOAT_EQ(stats->GetSessionStat("nLevels.Furnace.Times Played"), played + 1.0f);
    EXPECT_TRUE(level->staticModels.empty());
    EXPECT_TRUE(level->spawnPoints.empty());
    EXPECT_EQ(CObjectManager::GetInstance()->player, nullptr);
    EXPECT_FALSE(level->groundTriangles.empty());
    EXPECT_FALSE(level->wallTriangles.empty());
    EXPECT_FLOAT_EQ(renderer->fogColour[0], 1.0f);
    EXPECT_FLOAT_EQ(renderer->fogColour[1], 0.2f);
    EXPECT_FLOAT_EQ(renderer->fogDensity, 0.025f);
}
