// The game state's mode, custom settings and won are the session's own values: what the program
// state writes is what the world reads through the session, and back.
#include "screens/states/GameState.h"

#include <gtest/gtest.h>

TEST(GameStateSession, TheGameStateAndTheWorldSeeOneModeCustomGameAndWonFlag)
{
    CGameState& game = CGameState::GetInstance();
    CGameSession& session = CGameSession::GetInstance();
    const bool enabled[5] = {true, false, true, false, true};

    game.mode = GameMode::AbomDom;
    game.custom.numWaves = 7;
    game.custom.enabled = enabled;
    game.won = true;
    EXPECT_EQ(session.mode, GameMode::AbomDom);
    EXPECT_EQ(session.custom.numWaves, 7);
    EXPECT_EQ(session.custom.enabled, enabled);
    EXPECT_TRUE(session.won);

    session.mode = GameMode::Custom;
    session.won = false;
    session.custom = CustomGameSettings();
    EXPECT_EQ(game.mode, GameMode::Custom);
    EXPECT_FALSE(game.won);
    EXPECT_EQ(game.custom.enabled, nullptr);

    session.mode = GameMode::Campaign;
}
