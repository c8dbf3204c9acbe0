#include "screens/states/MenuState.h"

#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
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
    r->DrawText("Hollow Keep: C for the credits, Escape to quit", 512.0f, 60.0f, 24.0f, 1.0f, 1.0f, 1.0f, 1.0f, true, true);
    // Pending achievement pop-ups over the menu.
    CAchievementManager::GetInstance()->Render();
    r->End2D();
    CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
    if (input->KeyPressed(0x2E)) // C
        return StateCredits;
    return input->KeyPressed(0x01) ? StateQuit : StateStay;
}

int CMenuState::Exit()
{
    return 0;
}
