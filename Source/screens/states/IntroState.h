// The intro: its entry plays the two intro clips, then it hands over to the main menu.
#pragma once

#include "screens/states/AbstractState.h"

class CIntroState : public CAbstractState
{
public:
    static CIntroState* GetInstance();
    int Enter() override;
    int Execute() override;
    int Exit() override;
};
