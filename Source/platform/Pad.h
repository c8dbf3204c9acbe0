// The game pad as the game expects it from XInput: controller 0 only, button masks, triggers 0 to
// 255, sticks signed 16-bit with y up. Backed by the first SDL game controller, hot-plugged; a
// replaceable state source lets tests script the pad frame by frame.
#pragma once

#include <cstdint>
#include <functional>

// Button masks, the bits of PadGamepad::wButtons.
constexpr uint16_t PAD_DPAD_UP = 0x0001;
constexpr uint16_t PAD_DPAD_DOWN = 0x0002;
constexpr uint16_t PAD_DPAD_LEFT = 0x0004;
constexpr uint16_t PAD_DPAD_RIGHT = 0x0008;
constexpr uint16_t PAD_START = 0x0010;
constexpr uint16_t PAD_BACK = 0x0020;
constexpr uint16_t PAD_LEFT_THUMB = 0x0040;
constexpr uint16_t PAD_RIGHT_THUMB = 0x0080;
constexpr uint16_t PAD_LEFT_SHOULDER = 0x0100;
constexpr uint16_t PAD_RIGHT_SHOULDER = 0x0200;
constexpr uint16_t PAD_A = 0x1000;
constexpr uint16_t PAD_B = 0x2000;
constexpr uint16_t PAD_X = 0x4000;
constexpr uint16_t PAD_Y = 0x8000;

struct PadGamepad
{
    uint16_t wButtons;
    uint8_t bLeftTrigger;  // 0 to 255
    uint8_t bRightTrigger; // 0 to 255
    int16_t sThumbLX;      // -32768 to 32767, right positive
    int16_t sThumbLY;      // up positive
    int16_t sThumbRX;
    int16_t sThumbRY;
};

struct PadState
{
    uint32_t dwPacketNumber; // changes whenever the state read differs from the previous read
    PadGamepad Gamepad;
};

// Reads the current state of a controller. Only controller 0 exists. True when it is attached;
// false with state all zeros otherwise. The first call starts SDL's game-controller subsystem.
bool PadGetState(int controller, PadState& state);

// Where PadGetState takes its answer from. Tests install a scripted source; an empty function puts
// the SDL controller back.
using PadStateSource = std::function<bool(int controller, PadState& state)>;
void PadSetStateSource(PadStateSource source);

// Closes the controller and releases the SDL subsystem if PadGetState started it.
void PadShutdown();
