// The program state in which a level is played: the loading screen starts a level through Init,
// the frame loop calls Execute once per frame until it returns a code other than 0, and the state
// switch calls Exit when the game is left. There is one game state object for the whole run; each
// level start reuses it. The end of a level, pause and the in-game menus are in GameStateEnd.cpp.
#pragma once

#include "gameplay/GameSession.h"
#include "screens/states/AbstractState.h"

#include <cstdint>
#include <string>

class CAIManager;
class CCamera;
class CCollisionManager;
class CHUD;
class CKVR_DirectInput;
class CLevel;
class CMenuManager;
class CObjectManager;
class CPlayer;
class CProfileManager;
class CRenderer;
class CScoreKeeper;
class CSoundManager;

// The music and ambience files of a level; any other level takes level 1's.
const char* LevelMusicPath(int32_t level);
const char* LevelAmbiencePath(int32_t level);

class CGameState : public CAbstractState
{
  public:
    // The run's one game state object; never null, never deleted.
    static CGameState& GetInstance();

    // Starts a level; custom is null for every mode but Custom. 0 when the level can be played;
    // kLevelUnreadable when a content file it needs did not read whole: `unreadFile` names it, and
    // the level must not be played (Exit then counts and saves nothing).
    static constexpr int kLevelUnreadable = -1;
    int Init(GameMode mode, int level, const CustomGameSettings* custom);
    // The level is started through Init instead.
    int Enter() override { return 0; }
    // One frame; returns a StateCode.
    int Execute() override;
    // The frame with or without its drawing: the headless level runs and the update benchmark
    // step the world without paying for a picture nobody sees.
    int Frame(bool draw);
    // Ends the level: statistics committed, objects and level freed, profile saved. 0.
    int Exit() override;

    void UpdateWorld();
    void UpdateCamera(float dt);
    void Render(float dt);

    // End of level, pause and the in-game menus (GameStateEnd.cpp).
    void HandleInput();
    void CheckLevelWon();
    void CheckPlayerDead();
    void RenderEndMessages(float dt);
    void HandleMenuCommand(const std::string& name);
    void Unpause();

    // True while the level is being played: not paused, no end menu, neither won nor lost.
    bool Playing() const { return !paused && !endMenuOpen && !won && !lost; }

    CRenderer* renderer = nullptr;
    CCamera* camera = nullptr; // created by Init, owned by the scene
    CPlayer* player = nullptr;
    CHUD* hud = nullptr; // owned
    CObjectManager* objects = nullptr;
    CSoundManager* sound = nullptr;
    CScoreKeeper* score = nullptr;
    CCollisionManager* collision = nullptr;
    CAIManager* ai = nullptr;
    CKVR_DirectInput* input = nullptr;
    CLevel* level = nullptr;
    CProfileManager* profiles = nullptr;
    CMenuManager* menus = nullptr;
    bool endMenuOpen = false;
    bool paused = false;
    int32_t nextState = 0; // StateCode; what Execute returns
    float wonTimer = 5.0f; // seconds left of the victory banner
    bool lost = false;     // the player has died; cleared when a level starts
    int musicId = -1;
    int ambienceId = -1;
    // The session's values under the game state's own names: one value each, which the world reads
    // through CGameSession without seeing the program state.
    GameMode& mode = CGameSession::GetInstance().mode;
    CustomGameSettings& custom = CGameSession::GetInstance().custom; // the last custom game's
    bool& won = CGameSession::GetInstance().won; // the level is won; cleared when a level starts
    bool active = false;       // from the first Execute to Exit
    std::string unreadFile;    // the content file the last Init could not read; empty when none

  private:
    CGameState() = default;
    // The frame of the death has been drawn: the restart question comes from the next frame on.
    bool deathShown = false;
};
