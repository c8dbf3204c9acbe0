// The single game pad (controller 0), polled on demand: every query reads the controller afresh
// and answers one question about one bound action, reporting a press once per press with a
// per-frame memory so that several readers in a frame all see it. Created on first use; CGame's
// shutdown destroys it.
#pragma once

#include "platform/Pad.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <string>

class CGameConfig;
class CKVR_DirectInput;

// Indexes held and pressedThisFrame.
enum class GamepadAction : int
{
    Up = 0,
    Down,
    Left,
    Right,
    A,
    B,
    X,
    Y,
    LeftBumper,
    RightBumper,
    Start,
    Back, // bound and stored, never queried
    LeftTrigger,
    RightTrigger,
    Count
};

class CGamepad
{
public:
    static constexpr int kActionCount = static_cast<int>(GamepadAction::Count);
    // The thumb-stick dead zone of the whole game: a stick value counts only when its magnitude is
    // strictly greater.
    static constexpr int32_t kDeadZone = 8269;

    CGameConfig* config;      // fetched at creation, and again by every bound query
    CKVR_DirectInput* input;  // stored at creation; no pad operation uses it
    bool held[kActionCount];  // seen down by the action's queries and not yet seen up
    PadState state;           // the controller state last read
    int32_t deadZone;
    std::bitset<15> pressedThisFrame; // went down this frame; cleared by BeginFrame
    std::map<int, std::string> buttonNames;

    static CGamepad* GetInstance();
    // Deletes the pad (CGame's shutdown) and releases the controller.
    static void Destroy();
    static bool Exists() { return s_instance != nullptr; }
    ~CGamepad();

    // Clears the pressed-this-frame bits: once per frame after the input reads, and once per pass
    // of every loop that runs outside the frame.
    void BeginFrame();

    // Zeroes state and reads controller 0 into it. Every query does this first; the stick readers
    // (camera, player) call it themselves.
    void RefreshState();

    // The direction queries report every frame the button is held when edgeOnly is false.
    bool IsUpPressed(bool edgeOnly);
    bool IsDownPressed(bool edgeOnly);
    bool IsLeftPressed(bool edgeOnly);
    bool IsRightPressed(bool edgeOnly);
    bool IsAPressed();
    bool IsBPressed();
    bool IsXPressed();
    bool IsYPressed();
    bool IsLeftBumperPressed();
    bool IsRightBumperPressed();
    bool IsStartPressed();
    // A trigger counts as down at any value above 0.
    bool IsLeftTriggerPressed();
    bool IsRightTriggerPressed();

    // The mask of the first button down in the order A, B, X, Y, left and right bumper, DPad up,
    // down, left, right, Start, Back, left and right thumb; 0 when none. Ignores bindings and the
    // press memory (any button skips a video or the credits).
    int FirstPressedButton();

private:
    CGamepad();
    CGamepad(const CGamepad&) = delete;
    CGamepad& operator=(const CGamepad&) = delete;

    // Reads the binding from the live configuration, then the controller.
    bool ButtonQuery(GamepadAction action, int32_t CGameConfig::*binding, bool edgeOnly);
    bool Query(GamepadAction action, bool down, bool edgeOnly);

    static CGamepad* s_instance;
};
