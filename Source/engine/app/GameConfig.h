// The user's options for the running program: display and camera switches, volumes, gamma, key
// bindings (DirectInput key codes) and pad bindings (XInput button masks). Defaults sit beside each
// field; the profile's option file and the Options menu change them. Owned by CGame.
#pragma once

#include "platform/KeyCodes.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

class CKVR_DirectInput;
class CGameConfig;

// The options of the option file that the Options menu shows, in file order.
enum class ShownOption
{
    ShowFps,
    FullScreen,
    Bloom,
    InvertX,
    InvertY,
    SensitivityX,
    SensitivityY,
    Gamma,
    MusicVolume,
    SfxVolume,
    Mute,
    MoveUp,
    MoveBack,
    MoveLeft,
    MoveRight,
    Jump,
    DropTrap,
    Reload,
    SwitchGun,
    SwitchMelee,
    SwitchTrap,
};

// Told of each shown option the option-file reader has just stored: the configuration holds the
// value as kept (within its range) and asRead is the value's text as the file spells it, leading
// blanks dropped. The Options menu registers one so that its widgets show what was read.
using OptionReadHook = void (*)(const CGameConfig& config, ShownOption option, const std::string& asRead);
// Asks for a window mode, windowed or full screen (the Options menu's Full Screen switch). The
// application registers one that makes it the mode the window follows after the frame.
using WindowModeHook = void (*)(bool windowed);

class CGameConfig
{
public:
    CKVR_DirectInput* input = nullptr;
    std::map<int, bool> boundKeys;
    bool showFps = false;
    bool fullScreen = true;
    bool bloom = true;
    bool invertX = false;
    bool invertY = false;
    float sensitivityX = 0.5f;
    float sensitivityY = 0.5f;
    int32_t musicVolume = 50;
    int32_t sfxVolume = 50;
    bool mute = false;
    int32_t menuAccept = kKeyReturn;
    int32_t menuBack = kKeyEscape;
    int32_t menuUp = kKeyUp;
    int32_t menuDown = kKeyDown;
    int32_t menuLeft = kKeyLeft;
    int32_t menuRight = kKeyRight;
    int32_t menuNext = kKeyTab;
    int32_t moveUp = kKeyW;
    int32_t moveBack = kKeyS;
    int32_t moveLeft = kKeyA;
    int32_t moveRight = kKeyD;
    int32_t jump = kKeySpace;
    int32_t dropTrap = kKeyLeftShift;
    int32_t reload = kKeyR;
    int32_t switchGun = kKey1;
    int32_t switchMelee = kKey2;
    int32_t switchTrap = kKey3;
    int32_t pause = kKeyP;
    int32_t mouseButtons[3] = {0, 1, 2};
    float mouseLookX = 0.5f;
    float mouseLookY = 0.5f;
    int32_t padUp = 0x0001;
    int32_t padDown = 0x0002;
    int32_t padLeft = 0x0004;
    int32_t padRight = 0x0008;
    int32_t padA = 0x1000;
    int32_t padB = 0x2000;
    int32_t padX = 0x4000;
    int32_t padY = 0x8000;
    int32_t padRightBumper = 0x0200;
    int32_t padLeftBumper = 0x0100;
    int32_t padStart = 0x0010;
    int32_t padBack = 0x0020;
    float padLookX = 0.5f;
    float padLookY = 0.5f;
    uint16_t gamma = 128; // 128 is the identity ramp
    uint16_t savedRamp[3][256] = {};
    // False when the desktop ramp could not be read at creation: there is nothing to restore then.
    bool savedRampValid = false;

    static CGameConfig* GetInstance();
    static void Destroy();
    static bool Exists() { return s_instance != nullptr; }

    // Builds the ramp for a gamma value (0 to 256) and sets it; false when the display refuses.
    bool SetGamma(uint16_t gamma);
    // Puts back the desktop ramp read at creation (program exit).
    void RestoreRamp();
    // The code of a key name from the input wrapper's table; 0 for a name it does not hold.
    static int KeyCodeFromName(const CKVR_DirectInput* input, const std::string& name);

    // The profile's option file, "Resource\Data\Profiles\<name>.ini" (GameConfigIni.cpp). The name
    // must be a valid profile name; any other name touches no file.
    // Writes the options; false when the file could not be written whole (the old file then stays).
    bool SaveIni(std::string name);
    // Reads the options into the configuration, the gamma ramp and the volumes, telling the option
    // read hook of each shown option as it goes. A missing file changes nothing.
    void LoadIni(std::string name);
    // The option file's text for a profile name, as SaveIni writes it.
    std::string IniText(const std::string& name) const;
    // Reads an option file from an open stream, as LoadIni does after opening it.
    void LoadIniFrom(FILE* file);

    // The ramp SetGamma sets for a gamma value: entry i is i * (gamma + 128), at most 65535.
    static void BuildGammaRamp(uint16_t gamma, uint16_t ramp[3][256]);

    // The hooks outlive the configuration (null: nobody is told, nothing asked). Each setter gives
    // back the hook it replaces.
    static OptionReadHook SetOptionReadHook(OptionReadHook hook);
    static WindowModeHook SetWindowModeHook(WindowModeHook hook);
    // Passes the wish to the window mode hook, if one is registered.
    static void AskWindowMode(bool windowed);

private:
    CGameConfig();
    static CGameConfig* s_instance;
    static OptionReadHook s_optionRead;
    static WindowModeHook s_windowMode;
};
