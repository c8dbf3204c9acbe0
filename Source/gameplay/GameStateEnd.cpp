// The end of a level, pause and the in-game menus of the game state.
#include "gameplay/GameState.h"

#include "engine/render/Renderer.h"
#include "gameplay/level/Level.h"

void CGameState::HandleInput() {}

void CGameState::CheckPlayerDead() {}

void CGameState::CheckLevelWon() {}

void CGameState::RenderEndMessages(float) {}

void CGameState::HandleMenuCommand(const std::string&) {}

void CGameState::Unpause()
{
    paused = false;
}
