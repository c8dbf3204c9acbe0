// The main-menu program state.
#pragma once

#include "screens/states/AbstractState.h"

// TEMPORARY: stands in for the XML-driven main menu until the menu screens are built.
class CMenuState : public CAbstractState
{
public:
    static CMenuState* GetInstance();
    int Enter() override;
    int Execute() override;
    int Exit() override;
};
