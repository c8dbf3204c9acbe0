// The end of a level, pause and the in-game menus of the game state.
#include "gameplay/GameState.h"

#include "engine/render/Renderer.h"
#include "gameplay/LevelEnd.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ScoreKeeper.h"
#include "records/ProfileManager.h"

namespace
{

// Gathers what the recording rules need; a missing score keeper or level counts as zero, and a
// missing player as not at full health.
LevelEndFacts Facts(const CScoreKeeper* score, const CLevel* level, const CPlayer* player)
{
    LevelEndFacts f;
    f.scoreTotal = score ? score->total : 0;
    f.kills = level ? level->killed : 0;
    f.fullHealth = player && player->health >= player->maxHealth;
    return f;
}

} // namespace

void CGameState::CheckPlayerDead()
{
    if (!player || player->health > 0)
        return;
    RecordDeath(mode, CurrentLevel, Facts(score, level, player), profiles->current);
    lost = true;
}

void CGameState::CheckLevelWon()
{
    // Reaching the script's enemy total wins, so the kill count alone decides and the score plays
    // no part.
    if (!level || mode == GameMode::EndlessSlaughter || level->killed < level->script.totalEnemies)
        return;
    won = true;
    RecordWin(mode, CurrentLevel, Facts(score, level, player), profiles->current);
    // Saving comes after RecordWin, which changes the current profile's points and unlocked
    // levels; the other order would leave them out of the save.
    profiles->Save();
}

void CGameState::HandleInput() {}

void CGameState::RenderEndMessages(float dt)
{
    if (endMenuOpen || !won)
        return;
    if (wonTimer > 0.0f && !paused)
        wonTimer -= dt;
    // The banner fades linearly: 2 seconds left gives 2 / 5 = 0.4 opacity. A pause holds the timer
    // and so the opacity.
    float alpha = wonTimer > 0.0f ? wonTimer / 5.0f : 0.0f;
    renderer->DrawText(VictoryBannerText(paused, CurrentLevel), 512.0f, 384.0f, 17.5f, 1.0f, 1.0f, 1.0f, alpha, true,
                       false);
}

void CGameState::HandleMenuCommand(const std::string&) {}

void CGameState::Unpause()
{
    paused = false;
}
