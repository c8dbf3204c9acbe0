#include "platform/Pad.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace
{
PadStateSource g_source;
bool g_started = false;     // our reference on SDL's game-controller subsystem is held
bool g_startFailed = false; // tried once and failed: the pad stays absent for the run
SDL_GameController* g_controller = nullptr;
uint32_t g_packet = 0;
PadGamepad g_lastGamepad{};

struct ButtonMask
{
    SDL_GameControllerButton button;
    uint16_t mask;
};

const ButtonMask kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, PAD_START},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PAD_LEFT_THUMB},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_RIGHT_THUMB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_A, PAD_A},
    {SDL_CONTROLLER_BUTTON_B, PAD_B},
    {SDL_CONTROLLER_BUTTON_X, PAD_X},
    {SDL_CONTROLLER_BUTTON_Y, PAD_Y},
};

bool Start()
{
    if (g_started)
        return true;
    if (g_startFailed)
        return false;
    // XInput reads the pad whether or not the window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        std::fprintf(stderr, "Game pad unavailable: %s\n", SDL_GetError());
        g_startFailed = true;
        return false;
    }
    // The pad is polled, never taken from the event queue: the frame loop handles one event per
    // pass, and a stream of axis events would crowd out the window's own events.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    g_started = true;
    return true;
}

// The open controller, after dropping one that was unplugged and opening the first game controller
// when none is open.
SDL_GameController* Controller()
{
    SDL_GameControllerUpdate();
    if (g_controller && !SDL_GameControllerGetAttached(g_controller))
    {
        SDL_GameControllerClose(g_controller);
        g_controller = nullptr;
    }
    if (!g_controller)
    {
        int count = SDL_NumJoysticks();
        for (int i = 0; i < count && !g_controller; ++i)
            if (SDL_IsGameController(i))
                g_controller = SDL_GameControllerOpen(i);
    }
    return g_controller;
}

// SDL's sticks run -32768..32767 with y down; XInput's y is up. Negating -32768 would overflow.
int16_t FlipY(int16_t v)
{
    return v == -32768 ? static_cast<int16_t>(32767) : static_cast<int16_t>(-v);
}

// SDL's triggers run 0..32767; XInput's are a byte. Cut toward zero.
uint8_t TriggerByte(int16_t v)
{
    return v <= 0 ? 0 : static_cast<uint8_t>(v * 255 / 32767);
}

bool ReadSdlPad(int controller, PadState& state)
{
    std::memset(&state, 0, sizeof state);
    if (controller != 0 || !Start())
        return false;
    SDL_GameController* pad = Controller();
    if (!pad)
        return false;
    PadGamepad& g = state.Gamepad;
    for (const ButtonMask& b : kButtons)
        if (SDL_GameControllerGetButton(pad, b.button))
            g.wButtons |= b.mask;
    g.bLeftTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    g.bRightTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    g.sThumbLX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    g.sThumbLY = FlipY(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    g.sThumbRX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    g.sThumbRY = FlipY(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
    if (std::memcmp(&g, &g_lastGamepad, sizeof g) != 0)
    {
        ++g_packet;
        g_lastGamepad = g;
    }
    state.dwPacketNumber = g_packet;
    return true;
}
} // namespace

bool PadGetState(int controller, PadState& state)
{
    if (g_source)
    {
        std::memset(&state, 0, sizeof state);
        if (g_source(controller, state))
            return true;
        std::memset(&state, 0, sizeof state); // a missing pad reads as all zeros, whatever the source wrote
        return false;
    }
    return ReadSdlPad(controller, state);
}

void PadSetStateSource(PadStateSource source)
{
    g_source = std::move(source);
}

void PadShutdown()
{
    if (g_controller)
    {
        SDL_GameControllerClose(g_controller);
        g_controller = nullptr;
    }
    if (g_started)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        g_started = false;
    }
    g_startFailed = false;
}
