// The program states the frame loop drives (intro, main menu, game, credits).
#pragma once

// What a state's Execute asks the shell to do next.
enum StateCode
{
    StateStay = 0,
    StateMenu = 1,
    StateGame = 2,
    StateCredits = 3,
    StateIntro = 4,
    StateQuit = 5,
};

class CAbstractState
{
public:
    virtual ~CAbstractState() = default;
    virtual int Enter() = 0;
    // Updates and draws one frame; returns a StateCode.
    virtual int Execute() = 0;
    virtual int Exit() = 0;
};
