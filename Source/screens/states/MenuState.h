// The main-menu program state: the profile menu (choose, create, delete a profile) and, with a
// profile active, the main menu with its level select, quick-play modes, custom game, options,
// shop, statistics and medals. Its commands are the names of the activated menu nodes.
#pragma once

#include "gameplay/GameSession.h"
#include "screens/states/AbstractState.h"

#include <cstdint>
#include <string>

class CKVR_DirectInput;
class CMenuManager;
class CProfileManager;
class CRenderer;
class CSoundManager;

class CMenuState : public CAbstractState
{
  public:
    static CMenuState* GetInstance();
    int Enter() override;
    int Execute() override;
    int Exit() override;

    // Executes one activated menu node; deleteKey: the Delete key rather than Enter or a click.
    void HandleCommand(const std::string& nodeName, bool deleteKey);
    // Copies the custom-game widgets into `custom`.
    void ReadCustomSettings();
    // Rebuilds the profile menu's list: "New", then every profile on disk.
    void FillProfileList();

    CMenuManager* menus = nullptr;
    int32_t musicId = 0;
    int32_t changeOptSfxId = 0;
    CRenderer* renderer = nullptr;
    CKVR_DirectInput* input = nullptr;
    CSoundManager* sound = nullptr;
    CProfileManager* profiles = nullptr;
    int32_t returnCode = 0;
    float idleTimer = 0.0f;
    int32_t blackoutTexture = 0;
    float fadeAlpha = 1.0f;
    bool deleteProfilePending = false;
    GameMode gameMode = GameMode::Campaign;
    int32_t level = 0;
    CustomGameSettings custom{1, 1, 1, 1.0f, 1.0f, nullptr};
    bool enabledKinds[5] = {false, false, false, false, false};
};
