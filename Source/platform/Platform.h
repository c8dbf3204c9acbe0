// The whole contract between the game and the operating system, in one header. The game keeps the
// shape of a Windows program (one window, a message per loop pass, DirectInput-style devices); this
// layer gives it those services on Linux through SDL2. Nothing outside Source/platform includes SDL.
#pragma once

#include <cstdint>
#include <string>

namespace plat
{

// ---- Message boxes -------------------------------------------------------------------------------
enum class MessageIcon
{
    Error,
    Warning,
    Information,
};

// Every message box of the game goes through here. The sink decides how it is shown: by default an
// SDL message box; tests install their own so nothing ever blocks them.
using MessageSink = void (*)(const std::string& text, const std::string& caption, MessageIcon icon);
void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon);
// Installs a sink; null restores the default one.
void SetMessageSink(MessageSink sink);

// ---- Performance counter -------------------------------------------------------------------------
int64_t CounterFrequency();
int64_t CounterNow();
// Test seam: a scripted clock. Null `now` restores the real counter.
void SetCounterSource(int64_t (*now)(), int64_t frequency);

// ---- Display, window and GL context --------------------------------------------------------------
// Starts SDL's video (and event) subsystem; safe to call repeatedly. False when no display can be had.
bool InitVideo();
// Checks that the display can run the game's full-screen mode (exact size). This is the check the
// game's start-up makes before it creates its window.
bool CanUseDisplayMode(int width, int height);

struct WindowDesc
{
    const char* title;
    int width, height;
    bool windowed;
    // Swaps wait for the display: adaptive sync where the driver has it, else plain sync.
    // Off, the swap returns at once and the loop runs as fast as it can (benchmarks, tests).
    bool vsync = false;
};

// Creates the one game window with a compatibility-profile GL context (double buffered RGBA,
// 16 depth bits requested, 8 stencil bits) and makes the context current. The window is shown and
// given the input focus; the layer then reports its first activation itself.
bool CreateWindowAndContext(const WindowDesc& desc);
bool HasWindow();
// The swap interval the driver took for the context: 0 none, 1 sync, -1 adaptive sync.
int SwapInterval();
// For tests: what asks the driver for a swap interval (SDL's call when null); it returns 0 when
// the driver takes the interval, as SDL_GL_SetSwapInterval does.
using SwapIntervalSetter = int (*)(int interval);
void SetSwapIntervalSetter(SwapIntervalSetter setter);
// The game window as an opaque handle (the game's window and device-context fields); null when none.
void* WindowHandle();
// Full screen <-> window on the same window, so the one GL context and every GL object survive.
// Leaving full screen drops the display mode; entering it sets the game's mode again.
bool LeaveFullScreen();
bool EnterFullScreen(int width, int height);
// A decorated window whose client area is width by height, centred on the screen.
bool MakeWindowed(int width, int height);
bool IsFullScreen();
// Makes the context current on the window again (after a mode change) and gives it the focus.
bool MakeCurrentAndFocus();
void DestroyWindowAndContext();
void SetCaption(const char* text);
std::string Caption();
void SwapBuffers();
void SetCursorVisible(bool visible);
void MinimiseWindow();
// Restores a minimised window and places its top-left corner at (x, y) with the given size
// (a windowed game window only; a full-screen window keeps the mode's size).
void RestoreWindowAt(int x, int y, int width, int height);
void WindowSize(int& width, int& height);

// Gamma ramps: three tables of 256 entries (red, green, blue). False when the display refuses.
// Without a window the ramp is the screen's: it is kept and shown by the next window (SDL reaches
// the display's gamma through a window); false only when there is no display at all.
bool GetGammaRamp(uint16_t ramp[3][256]);
bool SetGammaRamp(const uint16_t ramp[3][256]);
// Test seam: the display's gamma hardware behind a window, in place of SDL's (nulls restore it).
using GammaReader = bool (*)(uint16_t ramp[3][256]);
using GammaWriter = bool (*)(const uint16_t ramp[3][256]);
void SetGammaDevice(GammaReader read, GammaWriter write);

// ---- Window events ---------------------------------------------------------------------------------
enum class EventType
{
    None,
    Quit,
    Activated,
    Deactivated,
    Size,
};

struct WindowEvent
{
    EventType type = EventType::None;
    int width = 0, height = 0;
};

// Pumps the system queue (keyboard and mouse events go to the input devices below) and takes at
// most one window event. False when none is waiting.
bool PeekEvent(WindowEvent& event);
// Adds an event to the window-event queue (the layer's own first activation; tests).
void PostEvent(const WindowEvent& event);
// Drops every queued window event and buffered input (tests; a fresh start).
void ClearEvents();

// ---- Keyboard and mouse, DirectInput style -------------------------------------------------------
// Keys are DirectInput key codes (DIK); a buffered event has the code (or mouse offset) and data
// bit 0x80 set for a press. The device buffers hold at most 10 events between reads, as the game's
// devices were set up with; events that do not fit are lost.
constexpr uint32_t kDeviceBufferSize = 10;
constexpr uint32_t kMouseButtonOffset = 12; // offset of button 0 in the mouse's event records

struct DeviceEvent
{
    uint32_t offset = 0;
    uint32_t data = 0;
};

struct MouseState
{
    int32_t lX = 0, lY = 0, lZ = 0;
    uint8_t rgbButtons[8] = {};
};

// Results of a device read, DirectInput style.
enum class DeviceResult
{
    Ok,
    InputLost,
    NotAcquired,
};

// Opening a device "acquires" it; while the window has no focus reads report InputLost.
bool OpenKeyboard();
bool OpenMouse();
void CloseKeyboard();
void CloseMouse();
bool KeyboardOpen();
bool MouseOpen();
bool Acquire();
// The held state of every key code (bit 0x80 = held).
DeviceResult ReadKeyboardState(uint8_t keys[256]);
// Takes up to `count` buffered keyboard events; `count` becomes the number delivered.
DeviceResult ReadKeyboardEvents(DeviceEvent* events, uint32_t& count);
// Relative motion since the last read and the held buttons.
DeviceResult ReadMouseState(MouseState& state);
DeviceResult ReadMouseEvents(DeviceEvent* events, uint32_t& count);

// The character a key-down of this code types with the current layout, the held Shift and Ctrl
// keys (`keys` is the game's held-key array) and the lock states, as the keyboard's character
// translation gives it: letters, digits and punctuation, Return 13, Backspace 8, Tab 9, Escape 27,
// Ctrl with a letter its control code 1 to 26; keypad digits only with Num Lock on; 0 when none.
char TypedCharForKey(uint32_t code, const uint8_t keys[256]);

// Test seams: real events put straight into the device buffers and the held state.
void InjectKey(uint32_t code, bool down);
void InjectMouseMotion(int dx, int dy, int wheel = 0);
void InjectMouseButton(int button, bool down);
// Makes the devices report lost input (as when another program takes them) until cleared.
void SetInputLost(bool lost);
// Sets the keyboard's Num Lock and Caps Lock toggles.
void SetLockKeys(bool numLock, bool capsLock);
// The one translation table between keyboard scancodes (USB usage numbers, as SDL numbers them)
// and key codes: 0 for a scancode the game has no code for, 0 (no key) for a code no Linux
// keyboard reports.
uint32_t KeyCodeForScancode(int scancode);
int ScancodeForKeyCode(uint32_t code);

// ---- Game controllers (joysticks) ---------------------------------------------------------------
struct JoystickState
{
    int32_t axes[8] = {};
    uint8_t buttons[128] = {};
    uint32_t hats[4] = {};
};

int JoystickCount();
// Name of the joystick at an index, "" when none.
std::string JoystickName(int index);
// Opens a joystick; returns a handle (>= 0) or -1.
int OpenJoystick(int index);
void CloseJoystick(int handle);
// Takes the device's new events; false when the controller is not attached (unplugged).
bool PollJoystick(int handle);
enum class JoystickAcquire
{
    Ok,
    Unplugged,
};
// Takes the controller again after it went away: a controller of the same kind plugged back in
// becomes this handle's device.
JoystickAcquire AcquireJoystick(int handle);
// The state after a poll: axes scaled to -range..range with the dead zone applied, as the game's
// controllers were set up. False (and a zero state) when the device cannot be read.
bool ReadJoystick(int handle, int range, int deadZone, JoystickState& state);
// Test seam: makes every joystick state read fail (a device that errors while attached).
void SetJoystickReadsFail(bool fail);

} // namespace plat

#include "platform/Files.h"
