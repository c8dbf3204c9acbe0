// The profile's option file: the options as text in five sections, one "Label: value" line per
// option. The reader goes strictly by line position; the labels are for people and never read.
#include "engine/app/GameConfig.h"

#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/app/ProfileFiles.h"
#include "engine/sound/SoundManager.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "engine/app/TextStream.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
constexpr const char* kSectionRule = "----------";

enum class Kind
{
    Blank,       // an empty line
    Section,     // a section name and the rule under it
    YesNo,       // a bool shown as "Yes" or "No"
    Sensitivity, // a float shown with one decimal, with its bar and value label
    Gamma,       // the gamma option, with its bar and value label; applied to the ramp at once
    Volume,      // a volume in percent, with its bar and value label; applied to the sounds at once
    MenuKey,     // a menu key binding by key name
    GameKey,     // a game key binding by key name, with its two Options labels
    PadMask,     // a pad binding by XInput mask; written, never read back
};

struct IniLine
{
    Kind kind;
    const char* label;
    bool CGameConfig::*flag;
    float CGameConfig::*real;
    int32_t CGameConfig::*integer;
    const char* widget;  // the Yes/No label or the bar, or a key's Text label
    const char* widget2; // the value label, or a key's Bind label
    bool music;          // a Volume line: the music volume rather than the effects volume
};

constexpr IniLine Blank()
{
    return {Kind::Blank, "", nullptr, nullptr, nullptr, nullptr, nullptr, false};
}
constexpr IniLine Section(const char* name)
{
    return {Kind::Section, name, nullptr, nullptr, nullptr, nullptr, nullptr, false};
}
constexpr IniLine YesNo(const char* label, bool CGameConfig::*flag, const char* widget)
{
    return {Kind::YesNo, label, flag, nullptr, nullptr, widget, nullptr, false};
}
constexpr IniLine Sensitivity(const char* label, float CGameConfig::*real, const char* bar, const char* text)
{
    return {Kind::Sensitivity, label, nullptr, real, nullptr, bar, text, false};
}
constexpr IniLine Volume(const char* label, int32_t CGameConfig::*integer, const char* bar, const char* text,
                         bool music)
{
    return {Kind::Volume, label, nullptr, nullptr, integer, bar, text, music};
}
constexpr IniLine Key(Kind kind, const char* label, int32_t CGameConfig::*integer, const char* text = nullptr,
                      const char* bind = nullptr)
{
    return {kind, label, nullptr, nullptr, integer, text, bind, false};
}

// Every line after the first two (the profile's title line and an empty line), in file order.
const IniLine kLines[] = {
    Section("General"),
    YesNo("Show FPS", &CGameConfig::showFps, "ShowFPSBool"),
    YesNo("Full Screen", &CGameConfig::fullScreen, "FullScreenBool"),
    YesNo("Bloom", &CGameConfig::bloom, "BloomBool"),
    YesNo("Invert X", &CGameConfig::invertX, "InvertXBool"),
    YesNo("Invert Y", &CGameConfig::invertY, "InvertYBool"),
    Sensitivity("X Sensitivity", &CGameConfig::sensitivityX, "SensitivityXBar", "SensitivityXValue"),
    Sensitivity("Y Sensitivity", &CGameConfig::sensitivityY, "SensitivityYBar", "SensitivityYValue"),
    Blank(),
    Section("Video"),
    {Kind::Gamma, "Gamma", nullptr, nullptr, nullptr, "GammaBar", "GammaText", false},
    Blank(),
    Section("Sound"),
    Volume("Music Volume", &CGameConfig::musicVolume, "MusicVolumeBar", "MusicVolumeText", true),
    Volume("SfX Volume", &CGameConfig::sfxVolume, "SfxVolumeBar", "SfxVolumeText", false),
    YesNo("Mute", &CGameConfig::mute, "MuteBool"),
    Blank(),
    Section("Keyboard"),
    Key(Kind::MenuKey, "Menu Up", &CGameConfig::menuUp),
    Key(Kind::MenuKey, "Menu Down", &CGameConfig::menuDown),
    Key(Kind::MenuKey, "Menu Left", &CGameConfig::menuLeft),
    Key(Kind::MenuKey, "Menu Right", &CGameConfig::menuRight),
    Key(Kind::GameKey, "Move Up", &CGameConfig::moveUp, "MoveForwardKeyboardText", "MoveForwardKeyboardBind"),
    Key(Kind::GameKey, "Move Back", &CGameConfig::moveBack, "MoveBackKeyboardText", "MoveBackKeyboardBind"),
    Key(Kind::GameKey, "Move Left", &CGameConfig::moveLeft, "MoveLeftKeyboardText", "MoveLeftKeyboardBind"),
    Key(Kind::GameKey, "Move Right", &CGameConfig::moveRight, "MoveRightKeyboardText",
        "MoveRightKeyboardBind"),
    Key(Kind::GameKey, "Jump", &CGameConfig::jump, "JumpKeyboardText", "JumpKeyboardBind"),
    Key(Kind::GameKey, "Drop Trap", &CGameConfig::dropTrap, "UseTrapKeyboardText", "UseTrapKeyboardBind"),
    Key(Kind::GameKey, "Reload", &CGameConfig::reload, "ReloadKeyboardText", "ReloadKeyboardBind"),
    Key(Kind::GameKey, "Switch Gun", &CGameConfig::switchGun, "SwitchGunKeyboardText",
        "SwitchGunKeyboardBind"),
    Key(Kind::GameKey, "Switch Melee", &CGameConfig::switchMelee, "SwitchMeleeKeyboardText",
        "SwitchMeleeKeyboardBind"),
    Key(Kind::GameKey, "Switch Trap", &CGameConfig::switchTrap, "SwitchTrapKeyboardText",
        "SwitchTrapKeyboardBind"),
    Section("XInput"),
    Key(Kind::PadMask, "A", &CGameConfig::padA),
    Key(Kind::PadMask, "B", &CGameConfig::padB),
    Key(Kind::PadMask, "X", &CGameConfig::padX),
    Key(Kind::PadMask, "Y", &CGameConfig::padY),
    Key(Kind::PadMask, "Left Bumper", &CGameConfig::padLeftBumper),
    Key(Kind::PadMask, "Right Bumper", &CGameConfig::padRightBumper),
    Key(Kind::PadMask, "Start", &CGameConfig::padStart),
    Key(Kind::PadMask, "Back", &CGameConfig::padBack),
    Blank(),
};

// Every value field holds at most this many characters (a 64-byte buffer with its terminator).
constexpr size_t kFieldChars = 63;

// Reads an option file the way a text-mode stream's getline does: CR LF reads as LF, a read ends
// at its delimiter (consumed) or at the end of the file, and a field longer than its bound, or a
// read that finds nothing at all, fails the reader for good.
class IniReader
{
  public:
    explicit IniReader(FILE* f) : file(f) {}

    // Up to delim, at most kFieldChars characters. With emptyAtEnd, the end of the file right
    // away reads as an empty field (a value line cut off just after its colon).
    bool Read(char delim, std::string& out, bool emptyAtEnd = false)
    {
        if (!Take(delim, &out, emptyAtEnd))
            return false;
        // The value is C text: it ends at a zero byte.
        out.resize(std::strlen(out.c_str()));
        return true;
    }

    // Skips a line that is read and ignored, whatever its length (the first line holds the
    // profile's name and may be longer than a value field).
    bool SkipLine() { return Take('\n', nullptr, false); }

  private:
    // Reads up to delim (consumed), keeping what it read in out, at most kFieldChars characters;
    // without out nothing is kept and the length is free.
    bool Take(char delim, std::string* out, bool emptyAtEnd)
    {
        if (out)
            out->clear();
        if (failed || atEnd)
            return Fail();
        bool tookAny = false;
        for (;;)
        {
            int c = Get();
            if (c == EOF)
            {
                atEnd = true;
                return tookAny || emptyAtEnd || Fail();
            }
            tookAny = true;
            if (c == static_cast<unsigned char>(delim))
                return true;
            if (!out)
                continue;
            if (out->size() >= kFieldChars)
                return Fail();
            out->push_back(static_cast<char>(c));
        }
    }

    bool Fail()
    {
        failed = true;
        return false;
    }
    int Get()
    {
        int c = std::fgetc(file);
        if (c == '\r')
        {
            int next = std::fgetc(file);
            if (next == '\n')
                return '\n';
            if (next != EOF)
                std::ungetc(next, file);
        }
        return c;
    }

    FILE* file;
    bool failed = false;
    bool atEnd = false;
};

const char* YesNoText(bool value)
{
    return value ? "Yes" : "No";
}

std::string TrimLeadingSpace(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t\r\n\v\f");
    return start == std::string::npos ? std::string() : text.substr(start);
}

// A real value as the C library's atof reads it, stored as a float.
// The ranges the Options page's bars offer: a bar runs from 0 to 1, a volume is a hundredth of
// the bar and a gamma value the bar times 256.
constexpr float kMinSensitivity = 0.0f, kMaxSensitivity = 1.0f;
constexpr int32_t kMinGamma = 0, kMaxGamma = 256;
constexpr int32_t kMinVolume = 0, kMaxVolume = 100;

float ToFloat(const std::string& value)
{
    return static_cast<float>(std::strtod(value.c_str(), nullptr));
}

// The Options menu's widgets by node name; absent widgets (or no Options menu) are skipped.
struct OptionWidgets
{
    const CMenu* menu;

    void SetText(const char* node, const std::string& text) const
    {
        if (!menu || !node)
            return;
        if (CMenuNode* n = menu->GetNode(node))
            n->SetText(text);
    }
    void SetBar(const char* node, float value) const
    {
        if (!menu || !node)
            return;
        if (auto* bar = dynamic_cast<CMenuProgressBar*>(menu->GetNode(node)))
            bar->SetValue(value);
    }
};
} // namespace

std::string CGameConfig::IniText(const std::string& name) const
{
    std::string text = name + "'s Configuration File\n\n";
    char number[64];
    for (const IniLine& line : kLines)
    {
        if (line.kind == Kind::Blank)
        {
            text += "\n";
            continue;
        }
        if (line.kind == Kind::Section)
        {
            text += line.label;
            text += "\n";
            text += kSectionRule;
            text += "\n";
            continue;
        }
        std::string value;
        switch (line.kind)
        {
        case Kind::YesNo:
            value = YesNoText(this->*line.flag);
            break;
        case Kind::Sensitivity:
            std::snprintf(number, sizeof number, "%.1f", static_cast<double>(this->*line.real));
            value = number;
            break;
        case Kind::Gamma:
            std::snprintf(number, sizeof number, "%d", static_cast<int>(gamma));
            value = number;
            break;
        case Kind::Volume:
        case Kind::PadMask:
            std::snprintf(number, sizeof number, "%d", static_cast<int>(this->*line.integer));
            value = number;
            break;
        case Kind::MenuKey:
        case Kind::GameKey:
            value = GetKeyName(input, this->*line.integer);
            break;
        default:
            break;
        }
        text += line.label;
        text += ": ";
        text += value;
        text += "\n";
    }
    return text;
}

bool CGameConfig::SaveIni(std::string name)
{
    if (!IsValidProfileName(name) || !EnsureProfileFolder())
        return false;
    return plat::WriteFileAtomically(ProfileFilePath(name, ".ini"), IniText(name));
}

void CGameConfig::LoadIni(std::string name)
{
    // The pad exists before any option is applied.
    CGamepad::GetInstance();
    if (!IsValidProfileName(name))
        return;
    const std::string path = ProfileFilePath(name, ".ini");
    std::unique_ptr<FILE, CloseFile> file(plat::OpenFile(path, "rb"));
    if (file)
        LoadIniFrom(file.get());
    else if (plat::IsNotRegularFile(path))
        plat::ShowMessage("The option file " + plat::NormalisePath(path) +
                              " is not a regular file (a folder, pipe or device is in its place) and was skipped.",
                          "Options Not Read", plat::MessageIcon::Warning);
}

void CGameConfig::LoadIniFrom(FILE* file)
{
    if (!file)
        return;
    const OptionWidgets widgets{CMenuManager::GetInstance()->optionsMenu};
    IniReader in(file);
    // The title line and the empty line after it.
    if (!in.SkipLine() || !in.SkipLine())
        return;
    std::string label, raw;
    for (const IniLine& line : kLines)
    {
        if (line.kind == Kind::Blank)
        {
            if (!in.SkipLine())
                return;
            continue;
        }
        if (line.kind == Kind::Section)
        {
            // The pad masks are written but never read back: reading ends with the keys.
            if (std::strcmp(line.label, "XInput") == 0)
                return;
            if (!in.SkipLine() || !in.SkipLine())
                return;
            continue;
        }
        // A read that fails (the file ended, a field is too long) ends reading: every value read
        // before it stands, and nothing after it is applied.
        if (!in.Read(':', label) || !in.Read('\n', raw, true))
            return;
        const std::string value = TrimLeadingSpace(raw);
        switch (line.kind)
        {
        case Kind::YesNo:
        {
            bool yes = value == "Yes";
            this->*line.flag = yes;
            widgets.SetText(line.widget, YesNoText(yes));
            break;
        }
        case Kind::Sensitivity:
        {
            // Kept to the bar's range, so the page shows what the next save writes.
            float v = ToFloat(value);
            v = std::isnan(v) ? kMinSensitivity : std::clamp(v, kMinSensitivity, kMaxSensitivity);
            this->*line.real = v;
            widgets.SetBar(line.widget, v);
            // Shown with two decimals, as the options menu writes it when the bar moves: the file
            // keeps one, and the page must not read "0.5" beside "0.50".
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(v));
            widgets.SetText(line.widget2, shown);
            break;
        }
        case Kind::Gamma:
        {
            // Read as atoi does, then kept to what the bar can set, so the page shows what is saved.
            const int32_t n = std::clamp(ParseInt32(value), kMinGamma, kMaxGamma);
            gamma = static_cast<uint16_t>(n);
            widgets.SetBar(line.widget, static_cast<float>(n) / 256.0f);
            widgets.SetText(line.widget2, std::to_string(n));
            SetGamma(gamma);
            break;
        }
        case Kind::Volume:
        {
            const int32_t n = std::clamp(ParseInt32(value), kMinVolume, kMaxVolume);
            this->*line.integer = n;
            float fraction = static_cast<float>(n) / 100.0f;
            widgets.SetBar(line.widget, fraction);
            widgets.SetText(line.widget2, std::to_string(n));
            if (line.music)
                CSoundManager::GetInstance()->SetMusicVolume(fraction);
            else
                CSoundManager::GetInstance()->SetSfxVolume(fraction);
            break;
        }
        case Kind::MenuKey:
            this->*line.integer = KeyCodeFromName(input, value);
            break;
        case Kind::GameKey:
        {
            int code = KeyCodeFromName(input, value);
            this->*line.integer = code;
            boundKeys[code] = true;
            widgets.SetText(line.widget, value);
            widgets.SetText(line.widget2, value);
            break;
        }
        default:
            break;
        }
    }
}
