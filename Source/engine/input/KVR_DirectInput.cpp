/*
 * Opens the keyboard, mouse and controllers through the plat layer and copies their state and
 * buffered events into public members once per read. Initialize has to succeed first; ReadDevices
 * then refreshes everything, and queries such as KeyPressed and GetTypedChar look only at the
 * stored copies, so they give the same answer until the next read. Typed characters take a longer
 * path: key events are translated in order, queued, and released one per keyboard buffer read.
 * Shutdown closes the devices and drops the queue.
 */
#include "engine/input/KVR_DirectInput.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>

namespace
{

struct KeyNamePair
{
    int code;
    const char* name;
};

// Stored option files name keys by these texts, so every pair stays exactly as it is, odd ones
// included ("/" for 0x2B, "\" for 0x35, "Left Windoes Key").
const KeyNamePair kKeyNameTable[CKVR_DirectInput::kKeyNameCount] = {
    {0x01, "Escape"}, {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"}, {0x07, "6"},
    {0x08, "7"}, {0x09, "8"}, {0x0A, "9"}, {0x0B, "0"}, {0x0C, "Minus"}, {0x0D, "Equals"},
    {0x0E, "Back"}, {0x0F, "Tab"}, {0x10, "Q"}, {0x11, "W"}, {0x12, "E"}, {0x13, "R"}, {0x14, "T"},
    {0x15, "Y"}, {0x16, "U"}, {0x17, "I"}, {0x18, "O"}, {0x19, "P"}, {0x1A, "["}, {0x1B, "]"},
    {0x1C, "Return"}, {0x1D, "Left Control"}, {0x1E, "A"}, {0x1F, "S"}, {0x20, "D"}, {0x21, "F"},
    {0x22, "G"}, {0x23, "H"}, {0x24, "J"}, {0x25, "K"}, {0x26, "L"}, {0x27, ";"}, {0x28, "'"},
    {0x29, "~"}, {0x2A, "Left Shift"}, {0x2B, "/"}, {0x2C, "Z"}, {0x2D, "X"}, {0x2E, "C"},
    {0x2F, "V"}, {0x30, "B"}, {0x31, "N"}, {0x32, "M"}, {0x33, ","}, {0x34, "."}, {0x35, "\\"},
    {0x36, "Right Shift"}, {0x37, "*"}, {0x38, "Left Menu"}, {0x39, "Space"}, {0x3A, "Caps Lock"},
    {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"}, {0x3F, "F5"}, {0x40, "F6"}, {0x41, "F7"},
    {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"}, {0x45, "Num lock"}, {0x46, "Scroll Lock"},
    {0x47, "Numpad 7"}, {0x48, "Numpad 8"}, {0x49, "Numpad 9"}, {0x4A, "Numpad -"}, {0x4B, "Numpad 4"},
    {0x4C, "Numpad 5"}, {0x4D, "Numpad 6"}, {0x4E, "Add"}, {0x4F, "Numpad 1"}, {0x50, "Numpad 2"},
    {0x51, "Numpad 3"}, {0x52, "Numpad 0"}, {0x53, "Numpad ."}, {0x56, "OEM 102"}, {0x57, "F11"},
    {0x58, "F12"}, {0x64, "F13"}, {0x65, "F14"}, {0x66, "F15"}, {0x70, "Kana"}, {0x73, "Abnt C1"},
    {0x79, "Convert"}, {0x7B, "No Convert"}, {0x7D, "Yen"}, {0x7E, "Abnt C2"}, {0x8D, "Numpad ="},
    {0x90, "Previous Track"}, {0x91, "@"}, {0x92, ":"}, {0x93, "Underline"}, {0x94, "Kanji"},
    {0x95, "Stop"}, {0x96, "Ax"}, {0x97, "Unlabeled"}, {0x99, "Next Track"}, {0x9C, "Numpad Enter"},
    {0x9D, "Right Control"}, {0xA0, "Mute"}, {0xA1, "Calculator Button"}, {0xA2, "Play/Pause"},
    {0xA4, "Media Stop"}, {0xAE, "Volume Down"}, {0xB0, "Volume Up"}, {0xB2, "Web Home"},
    {0xB3, "Numpad Comma"}, {0xB5, "Numpad /"}, {0xB7, "Print Screen"}, {0xB8, "Right Menu"},
    {0xC5, "Pause"}, {0xC7, "Home"}, {0xC8, "Arrow Up"}, {0xC9, "Prior"}, {0xCB, "Arrow Left"},
    {0xCD, "Arrow Right"}, {0xCF, "End"}, {0xD0, "Arrow Down"}, {0xD1, "Next"}, {0xD2, "Insert"},
    {0xD3, "Delete"}, {0xDB, "Left Windoes Key"}, {0xDC, "Right Windows Key"}, {0xDD, "Applications"},
    {0xDE, "Power"}, {0xDF, "Sleep"}, {0xE3, "Wake"}, {0xE5, "Web Search"}, {0xE6, "Web Favorites"},
    {0xE7, "Web Refresh"}, {0xE8, "Web Stop"}, {0xE9, "Web Forward"}, {0xEA, "Web Back"},
    {0xEB, "My Computer"}, {0xEC, "Mail"}, {0xED, "Media Select"},
};

const char* const kCaption = "CKVR_DirectInput Error";
constexpr int kJoystickRange = 1024;
constexpr int kJoystickDeadZone = 1000;

} // namespace

CKVR_DirectInput::CKVR_DirectInput()
{
    // Both maps come from the one table, so a name stored from keyName leads back to the same code
    // through keyCode. The table must have exactly kKeyNameCount rows: a missing one would be
    // zero-filled, and its null name cannot be made into a std::string.
    for (const KeyNamePair& p : kKeyNameTable)
    {
        keyName.emplace(p.code, p.name);
        keyCode.emplace(p.name, p.code);
    }
}

CKVR_DirectInput::~CKVR_DirectInput()
{
    Shutdown();
}

CKVR_DirectInput* CKVR_DirectInput::GetInstance()
{
    // Built on the first call and destroyed at program exit, where the destructor runs Shutdown
    // once more.
    static CKVR_DirectInput input;
    return &input;
}

void CKVR_DirectInput::Warn(const char* text) const
{
    plat::ShowMessage(text, kCaption, plat::MessageIcon::Warning);
}

bool CKVR_DirectInput::Initialize(void* window, void* instance)
{
    // directInput turns true as soon as the keyboard step starts, even if a later step fails.
    // Devices opened before the failure stay open, so Shutdown has to run before Initialize can be
    // tried again.
    if (directInput)
    {
        Warn("DirectInput has already been initialized");
        return false;
    }
    hwnd = window;
    hinstance = instance;
    exclusive = true;
    if (!InitKeyboard())
    {
        Warn("Failed to Initialize the Keyboard");
        return false;
    }
    if (!InitMouse())
    {
        Warn("Failed to Initialize the Mouse");
        return false;
    }
    if (!InitJoysticks())
    {
        Warn("Failed to Initialize the Joystick");
        return false;
    }
    return true;
}

bool CKVR_DirectInput::InitKeyboard()
{
    if (keyboardDevice)
    {
        Warn("DirectInput Keyboard has already been initialized");
        return false;
    }
    directInput = true;
    if (!plat::OpenKeyboard())
    {
        Warn("No Keyboard Found.");
        return false;
    }
    keyboardDevice = true;
    // The result is not needed here, because the reads acquire the device again each time.
    plat::Acquire();
    return true;
}

bool CKVR_DirectInput::InitMouse()
{
    if (mouseDevice)
    {
        Warn("DirectInput Mouse has already been Initialized.");
        return false;
    }
    directInput = true;
    if (!plat::OpenMouse())
    {
        Warn("Mouse not Found.");
        return false;
    }
    mouseDevice = true;
    plat::Acquire();
    return true;
}

bool CKVR_DirectInput::InitJoysticks()
{
    if (!joysticks.empty())
    {
        Warn("DirectInput joysicks have already been initialized");
        return false;
    }
    directInput = true;
    // Having no controller is not an error: a count of 0 leaves the list empty and the function
    // still returns true.
    int count = plat::JoystickCount();
    for (int i = 0; i < count; ++i)
    {
        int device = plat::OpenJoystick(i);
        if (device < 0)
            break; // the devices found so far stay
        JoystickRecord record;
        // A longer name is cut to 259 characters; snprintf always writes the terminator.
        std::snprintf(record.productName, sizeof record.productName, "%s", plat::JoystickName(i).c_str());
        record.device = device;
        joysticks.push_back(record);
    }
    joysticksPresent = !joysticks.empty();
    return true;
}

void CKVR_DirectInput::Shutdown()
{
    if (joysticksPresent)
    {
        for (JoystickRecord& j : joysticks)
        {
            plat::CloseJoystick(j.device);
            j.device = -1;
        }
        joysticks.clear();
    }
    // The flags guard the closes, so a second call, such as the destructor's after an explicit
    // Shutdown, closes nothing twice.
    if (mouseDevice)
        plat::CloseMouse();
    if (keyboardDevice)
        plat::CloseKeyboard();
    mouseDevice = keyboardDevice = false;
    directInput = false;
    // Characters still waiting are dropped, so they cannot turn up as input after a new
    // Initialize.
    typedChars.clear();
    frameChar = 0;
}

bool CKVR_DirectInput::ReadKeyboard()
{
    if (!keyboardDevice)
        return false;
    std::memset(keys, 0, sizeof keys);
    plat::Acquire();
    if (plat::ReadKeyboardState(keys) == plat::DeviceResult::InputLost)
    {
        // Lost input reads as every key up, not as keys stuck down. The read still counts as a
        // success if the device can be acquired again.
        std::memset(keys, 0, sizeof keys);
        return plat::Acquire();
    }
    return true;
}

bool CKVR_DirectInput::ReadKeyboardBuffer()
{
    if (!keyboardDevice)
        return false;
    plat::Acquire();
    // Goes in as the room in the array and is used afterwards as the number of events. The array
    // is blanked as well, so an entry that was not written lacks the 0x80 bit and cannot pass for
    // a press.
    keyEventCount = kBufferSize;
    std::fill(std::begin(keyEvents), std::end(keyEvents), plat::DeviceEvent{});
    const bool lost = plat::ReadKeyboardEvents(keyEvents, keyEventCount) == plat::DeviceResult::InputLost;
    // Runs even when input was lost, so the queue still moves on by one character. It uses keys,
    // which is why ReadKeyboard has to come before this in a frame.
    TakeTypedChars();
    if (lost)
        return plat::Acquire();
    return true;
}

bool CKVR_DirectInput::ReadMouse()
{
    if (!mouseDevice)
        return false;
    plat::Acquire();
    // Reset first, so that last frame's movement and buttons are not taken for new ones when the
    // read fails.
    mouseState = plat::MouseState{};
    if (plat::ReadMouseState(mouseState) == plat::DeviceResult::InputLost)
        return plat::Acquire();
    return true;
}

bool CKVR_DirectInput::ReadMouseBuffer()
{
    if (!mouseDevice)
        return false;
    plat::Acquire();
    mouseEventCount = kBufferSize;
    std::fill(std::begin(mouseEvents), std::end(mouseEvents), plat::DeviceEvent{});
    if (plat::ReadMouseEvents(mouseEvents, mouseEventCount) == plat::DeviceResult::InputLost)
        return plat::Acquire();
    return true;
}

bool CKVR_DirectInput::ReadJoysticks()
{
    if (!joysticksPresent)
        return false;
    for (JoystickRecord& j : joysticks)
    {
        if (j.device < 0)
            continue;
        bool polled = plat::PollJoystick(j.device);
        // Cleared even when the poll failed, so an absent controller shows the default state and
        // not its last one.
        j.state = plat::JoystickState{};
        if (polled)
        {
            // A failed read after a good poll ends the whole pass with false, unlike a failed
            // poll, which is handled below and returns true.
            if (!plat::ReadJoystick(j.device, kJoystickRange, kJoystickDeadZone, j.state))
                return false;
            j.unplugged = false;
            continue;
        }
        // The controller went away: mark it, try it again at once and on later frames; the
        // devices after it wait for the next frame.
        plat::JoystickAcquire acquired = plat::AcquireJoystick(j.device);
        if (!j.unplugged && acquired == plat::JoystickAcquire::Unplugged)
            j.unplugged = true;
        // On the frame the loss is noticed this is a second attempt straight after the first. If
        // it succeeds, the mark is gone again before anyone sees it.
        if (j.unplugged && plat::AcquireJoystick(j.device) == plat::JoystickAcquire::Ok)
            j.unplugged = false;
        return true;
    }
    return true;
}

bool CKVR_DirectInput::ReadDevices()
{
    // The && stops at the first failure, so the devices after it keep the data of their previous
    // read. ReadKeyboard must stay ahead of ReadKeyboardBuffer, which relies on fresh keys.
    return ReadKeyboard() && ReadKeyboardBuffer() && ReadMouse() && ReadMouseBuffer() && ReadJoysticks();
}

bool CKVR_DirectInput::KeyPressed(int code) const
{
    // Looks at events, not at the held state, so a key pressed and released between two reads
    // still counts, though KeyDown no longer shows it. The 0x80 bit tells a press from a release.
    for (uint32_t i = 0; i < keyEventCount && i < kBufferSize; ++i)
        if (keyEvents[i].offset == uint32_t(code) && (keyEvents[i].data & 0x80))
            return true;
    return false;
}

bool CKVR_DirectInput::MouseButtonPressed(int button) const
{
    for (uint32_t i = 0; i < mouseEventCount && i < kBufferSize; ++i)
        if (mouseEvents[i].offset == plat::kMouseButtonOffset + uint32_t(button) && (mouseEvents[i].data & 0x80))
            return true;
    return false;
}

int CKVR_DirectInput::FirstBufferedKey() const
{
    // Gives the lowest code, not the earliest press: if 0x1E and then 0x10 went down in one frame,
    // the result is 0x10. 0 means that no key did.
    for (int code = 0; code < 256; ++code)
        if (KeyPressed(code))
            return code;
    return 0;
}

void CKVR_DirectInput::TakeTypedChars()
{
    // The modifiers of the translation follow the events; one without an event this frame stands
    // as the held state says (which also mends an event lost to a full buffer).
    static constexpr uint32_t kModifiers[] = {0x2A, 0x36, 0x1D, 0x9D};
    // Events are replayed in order so that each key meets the modifiers of its own moment. For
    // Shift down, A down, Shift up within one frame, win32Keys[0x2A] is 0x80 while 0x1E is
    // translated and 0 afterwards. The held state, read with Shift already up, would lose the
    // capital; hence a modifier that has events is not copied from it.
    const uint32_t count = std::min(keyEventCount, kBufferSize);
    for (uint32_t code : kModifiers)
    {
        bool evented = false;
        for (uint32_t i = 0; i < count && !evented; ++i)
            evented = keyEvents[i].offset == code;
        if (!evented)
            win32Keys[code] = keys[code];
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const plat::DeviceEvent& e = keyEvents[i];
        // win32Keys has 256 entries, so a larger offset would write past its end.
        if (e.offset >= 256)
            continue;
        if (!(e.data & 0x80))
        {
            win32Keys[e.offset] = 0;
            continue;
        }
        // The key's own entry is set only after the translation, so the call sees the keys as they
        // stood just before this press.
        const char c = plat::TypedCharForKey(e.offset, win32Keys);
        win32Keys[e.offset] = 0x80;
        // 0 stands for a key without a character. When the queue is full the newest characters are
        // lost and the older ones keep their order.
        if (c != 0 && typedChars.size() < kTypedCharsKept)
            typedChars.push_back(c);
    }
    // With "ab" typed between two reads, this call hands out a and the next one b, even if no new
    // event has come by then.
    frameChar = 0;
    if (!typedChars.empty())
    {
        frameChar = typedChars.front();
        typedChars.pop_front();
    }
}

std::string CKVR_DirectInput::GetKeyName(int code) const
{
    auto it = keyName.find(code);
    return it == keyName.end() ? std::string() : it->second;
}

std::string GetKeyName(const CKVR_DirectInput* input, int code)
{
    // A null input and an unknown code both give an empty label, so a caller cannot tell them
    // apart.
    return input ? input->GetKeyName(code) : std::string();
}
