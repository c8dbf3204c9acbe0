#include "screens/states/LoadingScreen.h"

#include "engine/render/Renderer.h"
#include "gameplay/GameState.h"
#include "records/AchievementManager.h"
#include "screens/states/AbstractState.h"
#include "screens/states/CreditState.h"
#include "screens/states/IntroState.h"
#include "screens/states/MenuState.h"

CLoadingScreen* CLoadingScreen::s_instance = nullptr;

CLoadingScreen* CLoadingScreen::GetInstance()
{
    if (!s_instance)
        s_instance = new CLoadingScreen();
    return s_instance;
}

void CLoadingScreen::Destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

void CLoadingScreen::ResetForSwitch()
{
    progress = 0.0f;
    gameLoading = false;
    fade = 1.0f;
}

CAbstractState* CLoadingScreen::ChangeState(CAbstractState* current, int code)
{
    CAchievementManager::GetInstance()->ClearPopups();
    ResetForSwitch();
    switch (code)
    {
    case StateMenu:
    {
        if (current)
            current->Exit();
        // Leaving a level: its scenery nodes, camera, lights and contexts go with it.
        if (current == &CGameState::GetInstance())
            GetRenderer()->ResetLevel();
        CAbstractState* menu = CMenuState::GetInstance();
        menu->Enter();
        return menu;
    }
    case StateCredits:
    {
        GetRenderer()->ResetLevel();
        if (current)
            current->Exit();
        CAbstractState* credits = CCreditState::GetInstance();
        credits->Enter();
        return credits;
    }
    case StateIntro:
    {
        GetRenderer()->ResetLevel();
        if (current)
            current->Exit();
        CAbstractState* intro = CIntroState::GetInstance();
        intro->Enter();
        return intro;
    }
    case StateGame:
    {
        // The least game-loading sequence until the loading screen's own arrives: reset, leave the
        // old state, start the level chosen (CurrentLevel, the game state's mode) without the
        // loading pictures and music.
        gameLoading = true;
        GetRenderer()->ResetLevel();
        if (current)
            current->Exit();
        CGameState& game = CGameState::GetInstance();
        game.Init(game.mode, CurrentLevel, game.mode == GameMode::Custom ? &game.custom : nullptr);
        return &game;
    }
    default:
        // Any other code keeps the state.
        return current;
    }
}

void CLoadingScreen::Release() {}
