// The end of a level, pause and the in-game menus of the game state.
#include "screens/states/GameState.h"

#include "engine/app/GameConfig.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/LevelEnd.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ScoreKeeper.h"
#include "platform/KeyCodes.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "screens/dialogs/UpgradeMenu.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuNode.h"
#include "screens/menus/MenuSelector.h"
#include "screens/states/AbstractState.h"
#include "screens/states/StatsScreens.h"

// Each end-of-level question is asked once per occasion: cleared when asked, set again when answered.
bool g_askPlayAgain = true;
bool g_askRestart = true;

namespace
{

constexpr float kBannerSeconds = 5.0f;

float ConfiguredMusicVolume()
{
    return static_cast<float>(CGameConfig::GetInstance()->musicVolume) / 100.0f;
}

// Asks a Yes/No question over the world: the confirm box without its backdrop. Without a confirm
// menu (its file did not load) the question is answered No at once, so the level still ends.
void AskYesNo(CMenuManager* menus, const char* question, float y)
{
    if (!menus->MenuOfType(MENU_CONFIRM))
    {
        menus->confirmAnswer = -1;
        return;
    }
    menus->ShowConfirm(question, CONFIRM_YES_NO, kEndQuestionX, y);
    if (CMenu* confirm = menus->MenuOfType(MENU_CONFIRM))
        if (CMenuNode* backdrop = confirm->GetNode("ConfirmBackdrop"))
            backdrop->SetShown(false);
}

// Opens the shop with its points, prices and the running player's values written afresh (a locked
// weapon gets a new buy page).
void OpenShop(CMenuManager* menus)
{
    if (auto* shop = dynamic_cast<CUpgradeMenu*>(menus->MenuOfType(MENU_UPGRADE)))
        shop->RefreshUpgradeLabels(false);
    menus->OpenMenu(MENU_UPGRADE);
}

// Opens the upgrade menu, which also holds the end-of-level statistics and the way on; without one
// (its file did not load) the level goes back to the main menu.
void OpenEndMenu(CMenuManager* menus, bool& endMenuOpen, int32_t& nextState)
{
    OpenShop(menus);
    if (menus->MenuOfType(MENU_UPGRADE))
        endMenuOpen = true;
    else
        nextState = StateMenu;
}

// The answer to the open question (1 Yes, -1 No, 0 none yet), taken: a non-zero answer is reset.
int32_t TakeAnswer(CMenuManager* menus)
{
    int32_t answer = menus->confirmAnswer;
    menus->confirmAnswer = 0;
    return answer;
}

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
    CStatsManager::GetInstance()->SetDurationsFrozen(true); // play times stop at the death
    BuildRoundStatsScreen(); // the end-of-level statistics in the upgrade menu
}

void CGameState::CheckLevelWon()
{
    if (!level || mode == GameMode::EndlessSlaughter || level->killed < level->script.totalEnemies)
        return;
    won = true;
    CStatsManager::GetInstance()->SetDurationsFrozen(true); // play times stop at the win
    RecordWin(mode, CurrentLevel, Facts(score, level, player), profiles->current);
    profiles->Save();
    BuildRoundStatsScreen(); // the end-of-level statistics in the upgrade menu
}

void CGameState::HandleInput()
{
    if (!menus || !input)
        return;
    CGamepad* pad = CGamepad::GetInstance();
    if (endMenuOpen || paused)
    {
        if (input->KeyPressed(kKeyReturn) || input->MouseButtonPressed(0) || pad->IsAPressed())
            HandleMenuCommand(menus->GetActivatedNodeName());
    }
    if (endMenuOpen)
        return;
    CGameConfig* config = CGameConfig::GetInstance();
    bool pauseKey = input->KeyPressed(config->pause) || pad->IsStartPressed() || input->KeyPressed(config->menuBack);
    CMenu* confirm = menus->MenuOfType(MENU_CONFIRM);
    if (!pauseKey || (confirm && confirm->active))
        return;
    if (!paused)
    {
        paused = true;
        if (sound)
            sound->SetMusicVolume(ConfiguredMusicVolume() * 0.5f);
        menus->OpenMenu(MENU_PAUSE);
        return;
    }
    // Only the pause menu's top page closes it; on a sub-page the key is the menu's. Without a
    // pause menu (its file did not load) the key simply resumes.
    const CMenuNode* selected = menus->selector ? menus->selector->selected : nullptr;
    if (!menus->MenuOfType(MENU_PAUSE) || (selected && selected->parent && selected->parent->GetName() == "Root"))
        Unpause();
}

void CGameState::RenderEndMessages(float dt)
{
    if (endMenuOpen || !menus)
        return;
    if (won)
    {
        if (wonTimer > 0.0f && !paused)
            wonTimer -= dt;
        if (wonTimer <= 0.0f)
        {
            if (mode == GameMode::Campaign)
            {
                if (CurrentLevel >= 5)
                {
                    OpenShop(menus);
                    CurrentLevel = 1;
                    nextState = StateMenu;
                }
                else
                    OpenEndMenu(menus, endMenuOpen, nextState);
            }
            else
            {
                if (g_askPlayAgain)
                {
                    AskYesNo(menus, "Would you like to play again?", kEndQuestionY);
                    g_askPlayAgain = false;
                }
                if (int32_t answer = TakeAnswer(menus))
                {
                    g_askPlayAgain = true;
                    if (answer > 0)
                        OpenEndMenu(menus, endMenuOpen, nextState);
                    else
                        nextState = StateMenu;
                }
            }
        }
        float alpha = wonTimer > 0.0f ? wonTimer / kBannerSeconds : 0.0f;
        renderer->DrawText(VictoryBannerText(paused, CurrentLevel), kBannerX, kBannerY, kBannerSize, 1.0f, 1.0f, 1.0f,
                           alpha, true, false);
        return;
    }
    if (!lost)
        return;
    if (!deathShown)
    {
        deathShown = true;
        return;
    }
    const bool endless = mode == GameMode::EndlessSlaughter;
    if (g_askRestart)
    {
        AskYesNo(menus, endless ? "Would you like to play again?" : "Would you like to restart?", kEndQuestionY);
        g_askRestart = false;
        if (menus->confirmAnswer == 0)
            return;
    }
    if (int32_t answer = TakeAnswer(menus))
    {
        if (endless)
        {
            profiles->current.points = score ? score->total : profiles->current.points;
            profiles->Save();
        }
        if (answer > 0)
            OpenEndMenu(menus, endMenuOpen, nextState);
        else
            nextState = StateMenu;
        g_askRestart = true;
    }
}

void CGameState::HandleMenuCommand(const std::string& name)
{
    if (name == "Exit")
    {
        if (sound)
            sound->SetMusicVolume(ConfiguredMusicVolume());
        nextState = StateMenu;
        profiles->Save();
    }
    else if (name == "NextLevel")
    {
        // The next campaign level; after a death or in quick play the same level again. The
        // loading screen starts the level CurrentLevel names when it comes from a level.
        if (mode == GameMode::Campaign && !lost)
            ++CurrentLevel;
        if (sound)
            sound->SetMusicVolume(ConfiguredMusicVolume());
        nextState = StateGame;
        profiles->Save();
    }
    else if (name == "Resume")
    {
        Unpause();
        // The click on the item must not reach the game as a shot.
        input->ReadDevices();
        CGamepad::GetInstance()->BeginFrame();
    }
}

void CGameState::Unpause()
{
    paused = false;
    if (sound)
        sound->SetMusicVolume(ConfiguredMusicVolume());
    if (menus)
        menus->CloseMenu(MENU_PAUSE);
}
