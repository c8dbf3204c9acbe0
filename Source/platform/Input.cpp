// Keyboard, mouse and joysticks in the shape of DirectInput devices: held state by key code and
// small event buffers that the game empties once per frame.
#include "platform/Internal.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat
{
namespace
{

struct ScancodeToKey
{
    SDL_Scancode scancode;
    uint8_t code;
};

// SDL scancodes to DirectInput key codes. The game's key names use the DirectInput numbering, so
// stored bindings keep working whatever the physical keyboard is. Codes of keys that no Linux
// keyboard reports (0x7E Abnt C2, 0x93 Underline, 0x96 Ax, 0x97 Unlabeled, 0xE3 Wake) have no entry.
const ScancodeToKey kKeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_KP_EQUALS, 0x8D}, {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_KP_AT, 0x91}, {SDL_SCANCODE_KP_COLON, 0x92}, {SDL_SCANCODE_LANG2, 0x94},
    {SDL_SCANCODE_STOP, 0x95}, {SDL_SCANCODE_AUDIONEXT, 0x99}, {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_AUDIOMUTE, 0xA0}, {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1}, {SDL_SCANCODE_AUDIOPLAY, 0xA2}, {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE}, {SDL_SCANCODE_VOLUMEUP, 0xB0}, {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3}, {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_SYSREQ, 0xB7}, {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE}, {SDL_SCANCODE_SLEEP, 0xDF}, {SDL_SCANCODE_AC_SEARCH, 0xE5},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6}, {SDL_SCANCODE_AC_REFRESH, 0xE7}, {SDL_SCANCODE_AC_STOP, 0xE8},
    {SDL_SCANCODE_AC_FORWARD, 0xE9}, {SDL_SCANCODE_AC_BACK, 0xEA}, {SDL_SCANCODE_COMPUTER, 0xEB},
    {SDL_SCANCODE_MAIL, 0xEC}, {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// A result of 0 means the key has no code, and KeyEvent drops it.
uint8_t CodeForScancode(SDL_Scancode sc)
{
    for (const ScancodeToKey& k : kKeyTable)
        if (k.scancode == sc)
            return k.code;
    return 0;
}

// The first row wins where two scancodes share a code: 0xA0 gives SDL_SCANCODE_AUDIOMUTE and 0xB7
// SDL_SCANCODE_PRINTSCREEN, so going to a code and back may end at another scancode.
SDL_Scancode ScancodeForCode(uint32_t code)
{
    for (const ScancodeToKey& k : kKeyTable)
        if (k.code == code)
            return k.scancode;
    return SDL_SCANCODE_UNKNOWN;
}

// A device's event buffer: what does not fit before the next read is lost.
struct EventBuffer
{
    DeviceEvent events[kDeviceBufferSize];
    uint32_t count = 0;

    // A full buffer keeps its oldest events and drops the new one, so a release can be missing
    // here although the held state shows it.
    void Push(uint32_t offset, uint32_t data)
    {
        if (count < kDeviceBufferSize)
            events[count++] = {offset, data};
    }
    // Gives the oldest events first and moves the rest to the front. With 5 stored and max 2,
    // events 0 and 1 go out, 2 to 4 move to places 0 to 2, and count becomes 3.
    uint32_t Take(DeviceEvent* out, uint32_t max)
    {
        uint32_t n = std::min(max, count);
        std::copy(events, events + n, out);
        std::copy(events + n, events + count, events);
        count -= n;
        return n;
    }
};

// Keyboard and mouse state in one place. The held bytes tell what is down now, the buffers what
// changed since the last read, and the same events feed both. hadFocus starts true, so a first
// check without focus counts as a loss and clears them.
struct Devices
{
    bool keyboardOpen = false, mouseOpen = false;
    bool inputLost = false;
    bool hadFocus = true;
    uint8_t held[256] = {};
    EventBuffer keyEvents, mouseEvents;
    MouseState mouse;
};

Devices g_dev;

// The gate for keyboard and mouse reads and for Acquire. A loss of focus is noticed here, not when
// it happens, and the clearing is done once, on the first call after it. inputLost also blocks
// reads but leaves the stored state alone.
bool InputAvailable()
{
    bool focus = detail::HasFocus();
    if (!focus && g_dev.hadFocus)
    {
        // Whatever was held when the focus went is released as far as the game knows.
        std::memset(g_dev.held, 0, sizeof g_dev.held);
        std::memset(g_dev.mouse.rgbButtons, 0, sizeof g_dev.mouse.rgbButtons);
        g_dev.keyEvents.count = g_dev.mouseEvents.count = 0;
    }
    g_dev.hadFocus = focus;
    return focus && !g_dev.inputLost;
}

// The held table follows the key even while the keyboard is closed; only the event buffer needs it
// open. Code 0 is the lookup's answer for an unknown key, and codes above 255 would fall outside
// the table.
void KeyEvent(uint32_t code, bool down)
{
    if (code == 0 || code > 255)
        return;
    g_dev.held[code] = down ? 0x80 : 0;
    if (g_dev.keyboardOpen)
        g_dev.keyEvents.Push(code, down ? 0x80 : 0);
}

// SDL numbers the middle button before the right one, while the order here is left, right, middle.
// The -1 for other buttons makes ButtonEvent ignore them.
int ButtonIndex(uint8_t sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

void ButtonEvent(int button, bool down)
{
    if (button < 0 || button > 7)
        return;
    g_dev.mouse.rgbButtons[button] = down ? 0x80 : 0;
    if (g_dev.mouseOpen)
        g_dev.mouseEvents.Push(kMouseButtonOffset + button, down ? 0x80 : 0);
}

// Adds movement up until ReadMouseState takes it. Movement makes no buffered event, and nothing is
// counted while the mouse is closed.
void MotionEvent(int dx, int dy, int wheel)
{
    if (!g_dev.mouseOpen)
        return;
    g_dev.mouse.lX += dx;
    g_dev.mouse.lY += dy;
    g_dev.mouse.lZ += wheel;
}

// The unshifted character of a key on a US keyboard.
SDL_Keycode UsLayoutKey(SDL_Scancode sc)
{
    // Letters and the digits 1 to 9 run in the same order in scancodes and keycodes, so an offset
    // is enough: SDL_SCANCODE_C is two past A and gives SDLK_c. As a scancode 0 follows 9, but as
    // a character it comes before 1, so it has its own case below.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return SDLK_a + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return SDLK_1 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_KP_DIVIDE && sc <= SDL_SCANCODE_KP_PERIOD)
        return SDL_SCANCODE_TO_KEYCODE(sc);
    switch (sc)
    {
    case SDL_SCANCODE_0: return SDLK_0;
    case SDL_SCANCODE_SPACE: return SDLK_SPACE;
    case SDL_SCANCODE_MINUS: return SDLK_MINUS;
    case SDL_SCANCODE_EQUALS: return SDLK_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET: return SDLK_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return SDLK_RIGHTBRACKET;
    case SDL_SCANCODE_BACKSLASH: return SDLK_BACKSLASH;
    case SDL_SCANCODE_SEMICOLON: return SDLK_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return SDLK_QUOTE;
    case SDL_SCANCODE_GRAVE: return SDLK_BACKQUOTE;
    case SDL_SCANCODE_COMMA: return SDLK_COMMA;
    case SDL_SCANCODE_PERIOD: return SDLK_PERIOD;
    case SDL_SCANCODE_SLASH: return SDLK_SLASH;
    default: return SDL_GetKeyFromScancode(sc);
    }
}

} // namespace

namespace detail
{
// Clears the held state and waiting events but leaves the devices open and the focus and lost
// flags as they are.
void ResetInput()
{
    std::memset(g_dev.held, 0, sizeof g_dev.held);
    g_dev.keyEvents.count = g_dev.mouseEvents.count = 0;
    g_dev.mouse = MouseState{};
}

// True means the event belongs to input, even when it changes nothing, as with a key repeat; false
// leaves it to the caller.
bool RouteInputEvent(const SDL_Event& e)
{
    switch (e.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Held keys repeat in the system queue; the game wants the press once.
        if (!e.key.repeat)
            KeyEvent(CodeForScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        return true;
    case SDL_MOUSEMOTION:
        MotionEvent(e.motion.xrel, e.motion.yrel, 0);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        ButtonEvent(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        return true;
    case SDL_MOUSEWHEEL:
        // Each wheel step counts 120 in lZ, so a turn of -2 adds -240.
        MotionEvent(0, 0, e.wheel.y * 120);
        return true;
    // Taken but not used, since TypedCharForKey works out characters from key codes.
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        return true;
    default:
        return false;
    }
}
} // namespace detail

// Drops waiting events but keeps the held table, so a key that is already down still reads as
// down.
bool OpenKeyboard()
{
    g_dev.keyboardOpen = true;
    g_dev.keyEvents.count = 0;
    return true;
}

// Unlike the keyboard, the mouse starts from a cleared state: old motion is gone, and a button
// already down reads as up until its next press.
bool OpenMouse()
{
    g_dev.mouseOpen = true;
    g_dev.mouseEvents.count = 0;
    g_dev.mouse = MouseState{};
    // Relative motion as a mouse device gives it, with the pointer kept inside the window.
    if (detail::Window())
        SDL_SetRelativeMouseMode(SDL_TRUE);
    return true;
}

void CloseKeyboard()
{
    g_dev.keyboardOpen = false;
    g_dev.keyEvents.count = 0;
}

void CloseMouse()
{
    g_dev.mouseOpen = false;
    g_dev.mouseEvents.count = 0;
    if (detail::Window())
        SDL_SetRelativeMouseMode(SDL_FALSE);
}

bool KeyboardOpen()
{
    return g_dev.keyboardOpen;
}

bool MouseOpen()
{
    return g_dev.mouseOpen;
}

// Claims nothing: it reports whether the focus and lost-input test passes now, and can be true
// while both devices are closed.
bool Acquire()
{
    return InputAvailable();
}

// A closed device is reported before lost input, and keys is written only when the result is Ok.
DeviceResult ReadKeyboardState(uint8_t keys[256])
{
    if (!g_dev.keyboardOpen)
        return DeviceResult::NotAcquired;
    if (!InputAvailable())
        return DeviceResult::InputLost;
    std::memcpy(keys, g_dev.held, 256);
    return DeviceResult::Ok;
}

// count goes in as the room in events and comes out as the number copied. Failures set it to 0, so
// a loop over count does nothing then. Events that do not fit stay for the next call.
DeviceResult ReadKeyboardEvents(DeviceEvent* events, uint32_t& count)
{
    if (!g_dev.keyboardOpen)
    {
        count = 0;
        return DeviceResult::NotAcquired;
    }
    if (!InputAvailable())
    {
        count = 0;
        return DeviceResult::InputLost;
    }
    count = g_dev.keyEvents.Take(events, count);
    return DeviceResult::Ok;
}

// Reading uses up the motion but not the buttons: moves of 3 and 4 give lX 7, and the next read
// gives 0 while a held button still shows 0x80.
DeviceResult ReadMouseState(MouseState& state)
{
    if (!g_dev.mouseOpen)
        return DeviceResult::NotAcquired;
    if (!InputAvailable())
        return DeviceResult::InputLost;
    state = g_dev.mouse;
    g_dev.mouse.lX = g_dev.mouse.lY = g_dev.mouse.lZ = 0;
    return DeviceResult::Ok;
}

DeviceResult ReadMouseEvents(DeviceEvent* events, uint32_t& count)
{
    if (!g_dev.mouseOpen)
    {
        count = 0;
        return DeviceResult::NotAcquired;
    }
    if (!InputAvailable())
    {
        count = 0;
        return DeviceResult::InputLost;
    }
    count = g_dev.mouseEvents.Take(events, count);
    return DeviceResult::Ok;
}

// Gives the character a key types, or 0 for none. Return, Backspace, Tab and Escape are settled
// first; other codes go back through the table to an SDL key, and then keypad, Ctrl, letters and
// shifted signs are tried in that order. Shift and Ctrl come from the caller's keys, not the live
// held table, so they match the state the caller read.
char TypedCharForKey(uint32_t code, const uint8_t keys[256])
{
    switch (code)
    {
    case kKeyReturn:
    case kKeyPadEnter:
        return 13;
    case kKeyBackspace:
        return 8;
    case kKeyTab:
        return 9;
    case kKeyEscape:
        return 27;
    default:
        break;
    }
    SDL_Scancode sc = ScancodeForCode(code);
    if (sc == SDL_SCANCODE_UNKNOWN)
        return 0;
    // The key of the user's layout; without a video subsystem, the US layout.
    SDL_Keycode key = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyFromScancode(sc) : SDLK_UNKNOWN;
    if (key == SDLK_UNKNOWN)
        key = UsLayoutKey(sc);
    bool shift = (keys[kKeyLeftShift] & 0x80) || (keys[kKeyRightShift] & 0x80);
    bool ctrl = (keys[kKeyLeftControl] & 0x80) || (keys[kKeyRightControl] & 0x80);
    // The lock states are the keyboard's own toggles, kept by SDL whether or not a window exists.
    SDL_Keymod mods = SDL_GetModState();
    bool caps = (mods & KMOD_CAPS) != 0;
    bool numLock = (mods & KMOD_NUM) != 0;
    switch (key)
    {
    // Without Num Lock the keypad's digits and point are cursor keys, which type nothing.
    case SDLK_KP_0: case SDLK_KP_1: case SDLK_KP_2: case SDLK_KP_3: case SDLK_KP_4:
    case SDLK_KP_5: case SDLK_KP_6: case SDLK_KP_7: case SDLK_KP_8: case SDLK_KP_9:
        // SDLK_KP_1 to SDLK_KP_9 are consecutive, so keypad 7 gives 6 + 1 = 7. SDLK_KP_0 follows
        // the 9 and would give 10, hence its own branch.
        return numLock ? char('0' + (key == SDLK_KP_0 ? 0 : key - SDLK_KP_1 + 1)) : 0;
    case SDLK_KP_PERIOD: return numLock ? '.' : 0;
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PLUS: return '+';
    default: break;
    }
    // Only printable ASCII goes on, so cursor keys, function keys and accented letters type
    // nothing. This also keeps c from being 0, which strchr below would find at the end of its
    // string.
    if (key < 32 || key > 126)
        return 0;
    char c = char(key);
    if (ctrl)
    {
        // Ctrl with a letter types its control code (Ctrl+A is 1, Ctrl+Z 26); with the brackets
        // and backslash the codes 27 to 29; with anything else but Space, nothing.
        if (c >= 'a' && c <= 'z')
            return char(c - 'a' + 1);
        switch (c)
        {
        case '[': return 27;
        case '\\': return 28;
        case ']': return 29;
        case ' ': return ' ';
        default: return 0;
        }
    }
    // Shift and Caps Lock cancel out: either alone gives the capital, both together the small
    // letter. Caps Lock affects letters only.
    if (c >= 'a' && c <= 'z')
        return (shift != caps) ? char(c - 'a' + 'A') : c;
    if (!shift)
        return c;
    static const char kPlain[] = "1234567890-=[];'`\\,./";
    static const char kShifted[] = "!@#$%^&*()_+{}:\"~|<>?";
    // The strings run in parallel, so a place in one picks the sign in the other: ';' at 14
    // becomes ':'. An edit must keep their length and order equal. A character outside the list,
    // such as Space, comes back unchanged.
    const char* at = std::strchr(kPlain, c);
    return at ? kShifted[at - kPlain] : c;
}

// Takes the same path as a real key, so the range check, the open flag and the buffer limit apply
// here too.
void InjectKey(uint32_t code, bool down)
{
    KeyEvent(code, down);
}

void InjectMouseMotion(int dx, int dy, int wheel)
{
    MotionEvent(dx, dy, wheel);
}

void InjectMouseButton(int button, bool down)
{
    ButtonEvent(button, down);
}

void SetInputLost(bool lost)
{
    g_dev.inputLost = lost;
}

// Replaces only the Num Lock and Caps Lock bits of SDL's modifier state, which TypedCharForKey
// reads; Shift and the other modifiers stay.
void SetLockKeys(bool numLock, bool capsLock)
{
    int mods = SDL_GetModState() & ~(KMOD_NUM | KMOD_CAPS);
    if (numLock)
        mods |= KMOD_NUM;
    if (capsLock)
        mods |= KMOD_CAPS;
    SDL_SetModState(SDL_Keymod(mods));
}

uint32_t KeyCodeForScancode(int scancode)
{
    return CodeForScancode(SDL_Scancode(scancode));
}

int ScancodeForKeyCode(uint32_t code)
{
    return int(ScancodeForCode(code));
}

// ---- Joysticks ------------------------------------------------------------------------------------
namespace
{
// A handle is an index into this list. Closing sets the slot to null instead of erasing it, so the
// other handles keep pointing at their own joysticks.
std::vector<SDL_Joystick*> g_joysticks;
bool g_joystickReadsFail = false;

bool JoystickSubsystem()
{
    return SDL_WasInit(SDL_INIT_JOYSTICK) || SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

SDL_Joystick* JoystickAt(int handle)
{
    if (handle < 0 || size_t(handle) >= g_joysticks.size())
        return nullptr;
    return g_joysticks[handle];
}

// A handle whose device is unplugged does not count, since only an attached joystick can be in
// use.
bool HeldByAHandle(SDL_JoystickID id)
{
    for (SDL_Joystick* j : g_joysticks)
        if (j && SDL_JoystickGetAttached(j) && SDL_JoystickInstanceID(j) == id)
            return true;
    return false;
}
} // namespace

int JoystickCount()
{
    if (!JoystickSubsystem())
        return 0;
    return std::max(0, SDL_NumJoysticks());
}

std::string JoystickName(int index)
{
    if (!JoystickSubsystem())
        return "";
    const char* name = SDL_JoystickNameForIndex(index);
    return name ? name : "";
}

// index is a place in SDL's current device list, which changes as devices come and go. The result
// is a handle of our own: the first empty slot, or a new one at the end.
int OpenJoystick(int index)
{
    if (!JoystickSubsystem())
        return -1;
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j)
        return -1;
    for (size_t i = 0; i < g_joysticks.size(); ++i)
        if (!g_joysticks[i])
        {
            g_joysticks[i] = j;
            return int(i);
        }
    g_joysticks.push_back(j);
    return int(g_joysticks.size() - 1);
}

void CloseJoystick(int handle)
{
    SDL_Joystick* j = JoystickAt(handle);
    if (!j)
        return;
    SDL_JoystickClose(j);
    g_joysticks[handle] = nullptr;
}

// The update refreshes all open joysticks. ReadJoystick does not update by itself, so poll first
// to get fresh values.
bool PollJoystick(int handle)
{
    SDL_Joystick* j = JoystickAt(handle);
    if (!j)
        return false;
    SDL_JoystickUpdate();
    return SDL_JoystickGetAttached(j) == SDL_TRUE;
}

JoystickAcquire AcquireJoystick(int handle)
{
    SDL_Joystick* j = JoystickAt(handle);
    if (!j)
        return JoystickAcquire::Unplugged;
    SDL_JoystickUpdate();
    if (SDL_JoystickGetAttached(j))
        return JoystickAcquire::Ok;
    // A controller that comes back is a new device to SDL: take the first attached one of the
    // same kind that no handle holds, so the handle (and the game's record) carries on.
    SDL_JoystickGUID guid = SDL_JoystickGetGUID(j);
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
    {
        SDL_JoystickGUID other = SDL_JoystickGetDeviceGUID(i);
        // Controllers of the same model can share a GUID, so the instance ID tells whether this
        // one already serves another handle.
        if (std::memcmp(&other, &guid, sizeof guid) != 0 || HeldByAHandle(SDL_JoystickGetDeviceInstanceID(i)))
            continue;
        // The new device is opened before the old one is closed. If no candidate opens, the slot
        // keeps the old joystick, and a later call can compare its GUID again.
        SDL_Joystick* back = SDL_JoystickOpen(i);
        if (!back)
            continue;
        SDL_JoystickClose(j);
        g_joysticks[handle] = back;
        return JoystickAcquire::Ok;
    }
    return JoystickAcquire::Unplugged;
}

bool ReadJoystick(int handle, int range, int deadZone, JoystickState& state)
{
    // The reset comes before the checks, so a failed read leaves the defaults and not the previous
    // reading.
    state = JoystickState{};
    SDL_Joystick* j = JoystickAt(handle);
    if (!j || !SDL_JoystickGetAttached(j) || g_joystickReadsFail)
        return false;
    // Counts are capped at 8 axes, 128 buttons and 4 hats; places the device does not fill keep
    // their defaults.
    int axes = std::min(SDL_JoystickNumAxes(j), 8);
    for (int a = 0; a < axes; ++a)
    {
        int raw = SDL_JoystickGetAxis(j, a);
        // With range 1000, a raw 16384 gives 500; with deadZone 1000, sizes below 100 then become
        // 0 while 100 itself stays. SDL's lowest raw value is -32768, so a range of 32767 gives
        // -32768 and needs the clamp to end at -32767.
        int v = raw * range / 32767;
        // The dead zone is in ten-thousandths of the range, as the device was set up with.
        if (std::abs(v) * 10000 < deadZone * range)
            v = 0;
        state.axes[a] = std::clamp(v, -range, range);
    }
    int buttons = std::min(SDL_JoystickNumButtons(j), 128);
    for (int b = 0; b < buttons; ++b)
        state.buttons[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
    int hats = std::min(SDL_JoystickNumHats(j), 4);
    for (int h = 0; h < hats; ++h)
        state.hats[h] = SDL_JoystickGetHat(j, h);
    return true;
}

// Affects ReadJoystick alone; polling and acquiring still report the real device.
void SetJoystickReadsFail(bool fail)
{
    g_joystickReadsFail = fail;
}

} // namespace plat
