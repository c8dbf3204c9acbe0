// The input wrapper: keyboard, mouse and game controllers read once per frame, with the program's
// key-name table in both directions (the vocabulary of stored key bindings). One static object for
// the whole run; CGame initialises it for its window and reads it every frame.
#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct JoystickRecord
{
    char productName[260] = {};
    bool unplugged = false;
    plat::JoystickState state;
    int device = -1;
};

class CKVR_DirectInput
{
public:
    static constexpr int kKeyNameCount = 144;
    static constexpr uint32_t kBufferSize = plat::kDeviceBufferSize;

    bool directInput = false;
    bool keyboardDevice = false;
    bool mouseDevice = false;
    plat::DeviceEvent keyEvents[kBufferSize] = {};
    plat::DeviceEvent mouseEvents[kBufferSize] = {};
    bool exclusive = false;
    bool joysticksPresent = false;
    char errorText[128] = {};
    void* hwnd = nullptr;
    void* hinstance = nullptr;
    std::map<int, std::string> keyName;
    std::map<std::string, int> keyCode;
    uint8_t keys[256] = {};
    // The keys as they stood at the latest buffered event: Shift and Ctrl at the moment a key
    // went down, not when the frame read them.
    uint8_t win32Keys[256] = {};
    // Characters typed but not yet handed out, oldest first; at most kTypedCharsKept.
    static constexpr size_t kTypedCharsKept = 32;
    std::deque<char> typedChars;
    char frameChar = 0; // this frame's character (GetTypedChar), 0 for none
    plat::MouseState mouseState;
    uint32_t keyEventCount = 0;
    uint32_t mouseEventCount = 0;
    std::vector<JoystickRecord> joysticks;

    CKVR_DirectInput();
    virtual ~CKVR_DirectInput();

    // The one static wrapper of the program.
    static CKVR_DirectInput* GetInstance();

    bool Initialize(void* window, void* instance);
    void Shutdown();

    bool ReadKeyboard();
    bool ReadKeyboardBuffer();
    bool ReadMouse();
    bool ReadMouseBuffer();
    bool ReadJoysticks();
    // The five reads in order, stopping at the first failure; true when all succeed.
    bool ReadDevices();

    bool KeyDown(int code) const { return code >= 0 && code < 256 && (keys[code] & 0x80) != 0; }
    bool KeyPressed(int code) const;
    bool MouseButtonPressed(int button) const;
    // This frame's typed character: one a frame, in the order typed, however many keys went
    // down between two reads.
    char GetTypedChar() const { return frameChar; }
    // Translates this frame's key-down events into characters behind those not yet handed out,
    // and takes the next one as this frame's. ReadKeyboardBuffer calls it after each read.
    void TakeTypedChars();
    int FirstBufferedKey() const;

    // The display name of a key code, "" for a code the table does not hold (nothing is added).
    std::string GetKeyName(int code) const;

private:
    bool InitKeyboard();
    bool InitMouse();
    bool InitJoysticks();
    void Warn(const char* text) const;
};

// The display name of a key code (the menus' key labels).
std::string GetKeyName(const CKVR_DirectInput* input, int code);
