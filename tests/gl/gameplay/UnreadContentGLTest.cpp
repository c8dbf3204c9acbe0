// A level whose content does not read is not played. Each case runs the real game state on the
// real content with one file missing, emptied or damaged: the start reports that file, and leaving
// counts nothing and saves nothing. Through the state switch, the player is told which file and is
// back in the menus.
#include "gl/RendererFixture.h"
#include "gl/gameplay/LevelRunner.h"

#include "engine/app/ProfileFiles.h"
#include "screens/states/MenuState.h"
#include "support/ContentMirror.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr const char* kProfile = "Unread";

struct Case
{
    const char* file; // as the game's content tree names it
    Damage damage;
    GameMode mode;
};

const Case kUnreadable[] = {
    {"Resource/Data/Levels/Level1.hks", Damage::Missing, GameMode::Campaign},
    {"Resource/Data/Levels/Level1.hks", Damage::Cut, GameMode::Campaign},
    {"Resource/Data/Levels/Endless Slaughter/EndlessSlaughter.hks", Damage::Empty, GameMode::EndlessSlaughter},
    {"Resource/Data/Objects/Enemies/zombie.hko", Damage::Empty, GameMode::Campaign},
    {"Resource/Data/Objects/Enemies/Necromancer.hko", Damage::Missing, GameMode::EndlessSlaughter},
    {"Resource/Data/Objects/Player/player.hko", Damage::Empty, GameMode::Campaign},
    {"Resource/Data/Levels/Level1.hklvl", Damage::Cut, GameMode::Campaign},
    {"Resource/Model/World/Level1/Level1GroundCollision.hkm", Damage::Empty, GameMode::Campaign},
    {"Resource/Model/World/Level1/Level1Collision_Geometry.hkm", Damage::Missing, GameMode::Campaign},
};

std::string Describe(const Case& c)
{
    const char* damage[] = {"missing", "empty", "cut"};
    return std::string(c.file) + " " + damage[int(c.damage)] + " in mode " + std::to_string(int(c.mode));
}

std::string ProfileBytes()
{
    return ReadHostFile(plat::NormalisePath(ProfileFilePath(kProfile, ".hkp")));
}

class UnreadContent : public gltest::RendererTest
{
  protected:
    // The renderer and the services start inside the mirror, once for the test, as the game
    // starts once and plays level after level.
    void SetUp() override
    {
        mirror = std::make_unique<ContentMirror>();
        RendererTest::SetUp();
        levelrun::StartServices(kProfile);
    }
    void TearDown() override
    {
        levelrun::StopServices(kProfile);
        RendererTest::TearDown();
        mirror.reset();
    }
    static float Total(const char* key) { return CStatsManager::GetInstance()->totals[key].value; }
    // Starts the level as the state switch does; the game state's result.
    static int Init(levelrun::CLevelRun& run, GameMode mode, int level)
    {
        GameSrand(7);
        GetRenderer()->ResetLevel();
        return run.game.Init(mode, level, nullptr);
    }

    std::unique_ptr<ContentMirror> mirror;
};

} // namespace

TEST_F(UnreadContent, ALevelMissingAFileItNeedsIsNotPlayedAndLeavingItCountsAndSavesNothing)
{
    const std::string savedBefore = ProfileBytes();
    ASSERT_FALSE(savedBefore.empty());
    for (const Case& c : kUnreadable)
    {
        SCOPED_TRACE(Describe(c));
        ASSERT_TRUE(mirror->Damage(c.file, c.damage)) << "the content has no such file";
        levelrun::CLevelRun run;
        EXPECT_EQ(Init(run, c.mode, 1), CGameState::kLevelUnreadable);
        EXPECT_EQ(plat::NormalisePath(run.game.unreadFile), c.file);
        run.Finish();
        mirror->Restore();

        EXPECT_EQ(Total("nLevels.Courtyard.Times Played"), 0.0f) << "the level was counted as played";
        EXPECT_EQ(Total("nQuickplay.Endless.Times Played"), 0.0f);
        EXPECT_EQ(ProfileBytes(), savedBefore) << "the profile was saved after a level that never ran";
    }
    // With every file back the same level plays, and leaving it counts and saves.
    levelrun::CLevelRun run;
    EXPECT_EQ(Init(run, GameMode::Campaign, 1), 0) << run.game.unreadFile;
    run.Step(false);
    run.Finish();
    EXPECT_EQ(Total("nLevels.Courtyard.Times Played"), 1.0f);
    EXPECT_NE(ProfileBytes(), savedBefore);
}

TEST_F(UnreadContent, AnEnemyFileTheLevelDoesNotSpawnDoesNotStopIt)
{
    // The Courtyard's campaign waves hold zombies only.
    ASSERT_TRUE(mirror->Damage("Resource/Data/Objects/Enemies/ghoul.hko", Damage::Empty));
    levelrun::CLevelRun run;
    EXPECT_EQ(Init(run, GameMode::Campaign, 1), 0) << run.game.unreadFile;
    run.Finish();
}

TEST_F(UnreadContent, EveryLevelAndModeLoadsWholeFromTheRealContent)
{
    const GameMode modes[] = {GameMode::Campaign, GameMode::ForTheLiving, GameMode::AbomDom,
                              GameMode::EndlessSlaughter};
    for (GameMode mode : modes)
        for (int level = 1; level <= 5; ++level)
        {
            levelrun::CLevelRun run;
            EXPECT_EQ(Init(run, mode, level), 0) << "level " << level << " mode " << int(mode) << ": "
                                                 << run.game.unreadFile;
            run.Finish();
        }
}

namespace
{
std::string g_lastMessage;
void KeepMessage(const std::string& text, const std::string&, plat::MessageIcon)
{
    g_lastMessage = text;
}
} // namespace

TEST_F(UnreadContent, TheStateSwitchTellsWhichFileAndGoesBackToTheMenus)
{
    ASSERT_TRUE(mirror->Damage("Resource/Data/Objects/Enemies/zombie.hko", Damage::Empty));
    const std::string savedBefore = ProfileBytes();
    plat::SetMessageSink(KeepMessage);
    g_lastMessage.clear();
    CMenuState::GetInstance()->level = 1;
    CMenuState::GetInstance()->gameMode = GameMode::Campaign;

    CAbstractState* next = CLoadingScreen::GetInstance()->ChangeState(nullptr, StateGame);

    EXPECT_EQ(next, CMenuState::GetInstance());
    EXPECT_NE(g_lastMessage.find("Resource/Data/Objects/Enemies/zombie.hko"), std::string::npos) << g_lastMessage;
    EXPECT_FALSE(CGameState::GetInstance().active);
    EXPECT_EQ(Total("nLevels.Courtyard.Times Played"), 0.0f);
    EXPECT_EQ(ProfileBytes(), savedBefore);
    CMenuState::GetInstance()->Exit();
}
