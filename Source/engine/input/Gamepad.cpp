/*
 * Answers whether a bound pad button or a trigger is down or newly pressed. The button queries go
 * through ButtonQuery, which turns the binding and the controller state into one yes or no for
 * Query; the triggers, which have no binding, call RefreshState and Query themselves. Query
 * remembers presses in held, until an edge query sees the release, and in pressedThisFrame, until
 * BeginFrame. Without BeginFrame between frames an old press would go on being reported.
 */
#include "engine/input/Gamepad.h"

#include "engine/app/GameConfig.h"
#include "engine/input/KVR_DirectInput.h"

#include <cstring>

CGamepad* CGamepad::s_instance = nullptr;

CGamepad::CGamepad()
    : config(CGameConfig::GetInstance()), input(CKVR_DirectInput::GetInstance()), held(), state(),
      deadZone(kDeadZone)
{
    buttonNames = {
        {PAD_DPAD_UP, "DPad Up"},
        {PAD_DPAD_DOWN, "DPad Down"},
        {PAD_DPAD_LEFT, "DPad Left"},
        {PAD_DPAD_RIGHT, "DPad Right"},
        {PAD_START, "Start"},
        {PAD_BACK, "Back"},
        {PAD_LEFT_THUMB, "LeftThumbPress"},
        {PAD_RIGHT_THUMB, "RightThumbPress"},
        {PAD_LEFT_SHOULDER, "Left Bumper"},
        {PAD_RIGHT_SHOULDER, "Right Bumper"},
        {PAD_A, "A"},
        {PAD_B, "B"},
        {PAD_X, "X"},
        {PAD_Y, "Y"},
    };
}

CGamepad::~CGamepad()
{
    PadShutdown();
}

CGamepad* CGamepad::GetInstance()
{
    if (!s_instance)
        s_instance = new CGamepad();
    return s_instance;
}

void CGamepad::Destroy()
{
    delete s_instance;
    // Cleared so that Exists answers false and a later GetInstance makes a new pad instead of
    // returning the deleted one.
    s_instance = nullptr;
}

void CGamepad::BeginFrame()
{
    // held stays as it is, so a button kept down into the next frame does not count as a new
    // press.
    pressedThisFrame.reset();
}

void CGamepad::RefreshState()
{
    std::memset(&state, 0, sizeof state);
    PadGetState(0, state); // a missing controller leaves the zeros: nothing is down
}

bool CGamepad::Query(GamepadAction action, bool down, bool edgeOnly)
{
    // With edgeOnly, a press in frame 1 sets both marks and returns true, and a second reader in
    // that frame gets true from pressedThisFrame. In frame 2, still down, the answer is false;
    // once a query sees the button up, held clears and the next press counts.
    int i = static_cast<int>(action);
    if (edgeOnly && held[i])
    {
        // Already reported: again to a later reader this frame, then not until seen up.
        if (pressedThisFrame[i])
            return true;
        if (!down)
            held[i] = false;
        return false;
    }
    if (!down)
        return false;
    held[i] = true;
    pressedThisFrame.set(i);
    return true;
}

bool CGamepad::ButtonQuery(GamepadAction action, int32_t CGameConfig::*binding, bool edgeOnly)
{
    // The configuration is fetched afresh: it may have been destroyed and made again since the
    // pad was created, and a kept pointer would read the freed one.
    config = CGameConfig::GetInstance();
    RefreshState();
    // The binding is a button mask: any one of its bits being down is enough, and a binding of 0
    // never reports.
    return Query(action, (state.Gamepad.wButtons & (config->*binding)) != 0, edgeOnly);
}

bool CGamepad::IsUpPressed(bool edgeOnly)
{
    return ButtonQuery(GamepadAction::Up, &CGameConfig::padUp, edgeOnly);
}

bool CGamepad::IsDownPressed(bool edgeOnly)
{
    return ButtonQuery(GamepadAction::Down, &CGameConfig::padDown, edgeOnly);
}

bool CGamepad::IsLeftPressed(bool edgeOnly)
{
    return ButtonQuery(GamepadAction::Left, &CGameConfig::padLeft, edgeOnly);
}

bool CGamepad::IsRightPressed(bool edgeOnly)
{
    return ButtonQuery(GamepadAction::Right, &CGameConfig::padRight, edgeOnly);
}

bool CGamepad::IsAPressed()
{
    return ButtonQuery(GamepadAction::A, &CGameConfig::padA, true);
}

bool CGamepad::IsBPressed()
{
    return ButtonQuery(GamepadAction::B, &CGameConfig::padB, true);
}

bool CGamepad::IsXPressed()
{
    return ButtonQuery(GamepadAction::X, &CGameConfig::padX, true);
}

bool CGamepad::IsYPressed()
{
    return ButtonQuery(GamepadAction::Y, &CGameConfig::padY, true);
}

bool CGamepad::IsLeftBumperPressed()
{
    return ButtonQuery(GamepadAction::LeftBumper, &CGameConfig::padLeftBumper, true);
}

bool CGamepad::IsRightBumperPressed()
{
    return ButtonQuery(GamepadAction::RightBumper, &CGameConfig::padRightBumper, true);
}

bool CGamepad::IsStartPressed()
{
    return ButtonQuery(GamepadAction::Start, &CGameConfig::padStart, true);
}

bool CGamepad::IsLeftTriggerPressed()
{
    RefreshState();
    return Query(GamepadAction::LeftTrigger, state.Gamepad.bLeftTrigger != 0, true);
}

bool CGamepad::IsRightTriggerPressed()
{
    RefreshState();
    return Query(GamepadAction::RightTrigger, state.Gamepad.bRightTrigger != 0, true);
}

int CGamepad::FirstPressedButton()
{
    // The order settles ties: with A and Start both down the result is PAD_A.
    static const int order[] = {PAD_A,          PAD_B,          PAD_X,         PAD_Y,
                                PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER, PAD_DPAD_UP, PAD_DPAD_DOWN,
                                PAD_DPAD_LEFT,  PAD_DPAD_RIGHT, PAD_START,     PAD_BACK,
                                PAD_LEFT_THUMB, PAD_RIGHT_THUMB};
    RefreshState();
    for (int mask : order)
        if (state.Gamepad.wButtons & mask)
            return mask;
    return 0;
}
