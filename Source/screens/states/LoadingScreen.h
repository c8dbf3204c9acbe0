// The loading screen: performs every switch between program states.
#pragma once

class CAbstractState;

class CLoadingScreen
{
public:
    float progress = 0.0f;
    bool gameLoading = false;
    float fade = 1.0f;

    static CLoadingScreen* GetInstance();
    static void Destroy();

    // Switches from `current` for a StateCode; returns the new current state.
    CAbstractState* ChangeState(CAbstractState* current, int code);
    void Release();

    // Sets the fields every state switch starts from.
    void ResetForSwitch();

private:
    static CLoadingScreen* s_instance;
};
