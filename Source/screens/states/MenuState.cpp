#include "screens/states/MenuState.h"

#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "gameplay/GameState.h"
#include "records/AchievementManager.h"

CMenuState* CMenuState::GetInstance()
{
    static CMenuState state;
    return &state;
}

int CMenuState::Enter()
{
    return 0;
}

int CMenuState::Execute()
{
    CRenderer* r = GetRenderer();
    r->BeginFrame();
    r->DrawTitle();
    r->Begin2D();
    r->DrawText("Hollow Keep: press Return to play the Courtyard, Escape to quit", 512.0f, 60.0f, 24.0f, 1.0f, 1.0f,
                1.0f, 1.0f, true, true);
    // Pending achievement pop-ups over the menu.
    CAchievementManager::GetInstance()->Render();
    r->End2D();
    CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
    // TEMPORARY stand-in for the main menu's "Start": Return plays level 1 of the campaign.
    if (input->KeyPressed(0x1C))
    {
        CurrentLevel = 1;
        CGameState::GetInstance().mode = GameMode::Campaign;
        return StateGame;
    }
    return input->KeyPressed(0x01) ? StateQuit : StateStay;
}

int CMenuState::Exit()
{
    return 0;
}
