/*
 * Plays two clips as the state is entered, then asks for the main menu on its first Execute; Exit
 * has nothing to free.
 */
#include "screens/states/IntroState.h"

#include "engine/render/Renderer.h"

CIntroState* CIntroState::GetInstance()
{
    static CIntroState state;
    return &state;
}

int CIntroState::Enter()
{
    GetRenderer()->PlayVideo("Resource\\Videos\\Blank.avi");
    GetRenderer()->PlayVideo("Resource\\Videos\\StudioLogo.avi");
    return 0;
}

int CIntroState::Execute()
{
    return StateMenu;
}

int CIntroState::Exit()
{
    return 0;
}
