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
    r->DrawText("Hollow Keep", 512.0f, 84.0f, 24.0f, 1.0f, 1.0f, 1.0f, 1.0f, true, false);
    r->DrawText("Return: the Courtyard   C: the credits   Escape: quit", 512.0f, 50.0f, 20.0f, 1.0f, 1.0f, 1.0f,
                1.0f, true, false);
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
    if (input->KeyPressed(0x2E)) // C
        return StateCredits;
    return input->KeyPressed(0x01) ? StateQuit : StateStay;
}

int CMenuState::Exit()
{
    return 0;
}
