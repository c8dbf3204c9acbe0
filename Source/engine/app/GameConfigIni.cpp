// The profile's option file: the options as text in five sections, one "Label: value" line per
// option. The reader goes strictly by line position; the labels are for people and never read.
#include "engine/app/GameConfig.h"

#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/app/ProfileFiles.h"
#include "engine/app/TextStream.h"
#include "engine/sound/SoundManager.h"
#include "platform/Files.h"
#include "platform/Platform.h"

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
    Sensitivity, // a float shown with one decimal
    Gamma,       // the gamma option; applied to the ramp at once
    Volume,      // a volume in percent; applied to the sounds at once
    MenuKey,     // a menu key binding by key name
    GameKey,     // a game key binding by key name
    PadMask,     // a pad binding by XInput mask; written, never read back
};

struct IniLine
{
    Kind kind;
    const char* label;
    bool CGameConfig::*flag;
    float CGameConfig::*real;
    int32_t CGameConfig::*integer;
    bool shown;          // the Options menu shows it: the read hook is told of it
    ShownOption option;  // which, when shown
    bool music;          // a Volume line: the music volume rather than the effects volume
};

constexpr IniLine Blank()
{
    return {Kind::Blank, "", nullptr, nullptr, nullptr, false, ShownOption::ShowFps, false};
}
constexpr IniLine Section(const char* name)
{
    return {Kind::Section, name, nullptr, nullptr, nullptr, false, ShownOption::ShowFps, false};
}
constexpr IniLine YesNo(const char* label, bool CGameConfig::*flag, ShownOption option)
{
    return {Kind::YesNo, label, flag, nullptr, nullptr, true, option, false};
}
constexpr IniLine Sensitivity(const char* label, float CGameConfig::*real, ShownOption option)
{
    return {Kind::Sensitivity, label, nullptr, real, nullptr, true, option, false};
}
constexpr IniLine Volume(const char* label, int32_t CGameConfig::*integer, ShownOption option, bool music)
{
    return {Kind::Volume, label, nullptr, nullptr, integer, true, option, music};
}
constexpr IniLine GameKey(const char* label, int32_t CGameConfig::*integer, ShownOption option)
{
    return {Kind::GameKey, label, nullptr, nullptr, integer, true, option, false};
}
constexpr IniLine Unshown(Kind kind, const char* label, int32_t CGameConfig::*integer)
{
    return {kind, label, nullptr, nullptr, integer, false, ShownOption::ShowFps, false};
}

// Every line after the first two (the profile's title line and an empty line), in file order.
const IniLine kLines[] = {
    Section("General"),
    YesNo("Show FPS", &CGameConfig::showFps, ShownOption::ShowFps),
    YesNo("Full Screen", &CGameConfig::fullScreen, ShownOption::FullScreen),
    YesNo("Bloom", &CGameConfig::bloom, ShownOption::Bloom),
    YesNo("Invert X", &CGameConfig::invertX, ShownOption::InvertX),
    YesNo("Invert Y", &CGameConfig::invertY, ShownOption::InvertY),
    Sensitivity("X Sensitivity", &CGameConfig::sensitivityX, ShownOption::SensitivityX),
    Sensitivity("Y Sensitivity", &CGameConfig::sensitivityY, ShownOption::SensitivityY),
    Blank(),
    Section("Video"),
    {Kind::Gamma, "Gamma", nullptr, nullptr, nullptr, true, ShownOption::Gamma, false},
    Blank(),
    Section("Sound"),
    Volume("Music Volume", &CGameConfig::musicVolume, ShownOption::MusicVolume, true),
    Volume("SfX Volume", &CGameConfig::sfxVolume, ShownOption::SfxVolume, false),
    YesNo("Mute", &CGameConfig::mute, ShownOption::Mute),
    Blank(),
    Section("Keyboard"),
    Unshown(Kind::MenuKey, "Menu Up", &CGameConfig::menuUp),
    Unshown(Kind::MenuKey, "Menu Down", &CGameConfig::menuDown),
    Unshown(Kind::MenuKey, "Menu Left", &CGameConfig::menuLeft),
    Unshown(Kind::MenuKey, "Menu Right", &CGameConfig::menuRight),
    GameKey("Move Up", &CGameConfig::moveUp, ShownOption::MoveUp),
    GameKey("Move Back", &CGameConfig::moveBack, ShownOption::MoveBack),
    GameKey("Move Left", &CGameConfig::moveLeft, ShownOption::MoveLeft),
    GameKey("Move Right", &CGameConfig::moveRight, ShownOption::MoveRight),
    GameKey("Jump", &CGameConfig::jump, ShownOption::Jump),
    GameKey("Drop Trap", &CGameConfig::dropTrap, ShownOption::DropTrap),
    GameKey("Reload", &CGameConfig::reload, ShownOption::Reload),
    GameKey("Switch Gun", &CGameConfig::switchGun, ShownOption::SwitchGun),
    GameKey("Switch Melee", &CGameConfig::switchMelee, ShownOption::SwitchMelee),
    GameKey("Switch Trap", &CGameConfig::switchTrap, ShownOption::SwitchTrap),
    Section("XInput"),
    Unshown(Kind::PadMask, "A", &CGameConfig::padA),
    Unshown(Kind::PadMask, "B", &CGameConfig::padB),
    Unshown(Kind::PadMask, "X", &CGameConfig::padX),
    Unshown(Kind::PadMask, "Y", &CGameConfig::padY),
    Unshown(Kind::PadMask, "Left Bumper", &CGameConfig::padLeftBumper),
    Unshown(Kind::PadMask, "Right Bumper", &CGameConfig::padRightBumper),
    Unshown(Kind::PadMask, "Start", &CGameConfig::padStart),
    Unshown(Kind::PadMask, "Back", &CGameConfig::padBack),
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
            this->*line.flag = value == "Yes";
            break;
        case Kind::Sensitivity:
        {
            // Kept to the bar's range, so the page shows what the next save writes.
            float v = ToFloat(value);
            v = std::isnan(v) ? kMinSensitivity : std::clamp(v, kMinSensitivity, kMaxSensitivity);
            this->*line.real = v;
            break;
        }
        case Kind::Gamma:
            // Read as atoi does, then kept to what the bar can set, so the page shows what is saved.
            gamma = static_cast<uint16_t>(std::clamp(ParseInt32(value), kMinGamma, kMaxGamma));
            break;
        case Kind::Volume:
            this->*line.integer = std::clamp(ParseInt32(value), kMinVolume, kMaxVolume);
            break;
        case Kind::MenuKey:
            this->*line.integer = KeyCodeFromName(input, value);
            break;
        case Kind::GameKey:
        {
            int code = KeyCodeFromName(input, value);
            this->*line.integer = code;
            boundKeys[code] = true;
            break;
        }
        default:
            break;
        }
        // The page is told first, then the ramp and the sounds take the value.
        if (line.shown && s_optionRead)
            s_optionRead(*this, line.option, value);
        if (line.kind == Kind::Gamma)
            SetGamma(gamma);
        else if (line.kind == Kind::Volume)
        {
            const float fraction = static_cast<float>(this->*line.integer) / 100.0f;
            if (line.music)
                CSoundManager::GetInstance()->SetMusicVolume(fraction);
            else
                CSoundManager::GetInstance()->SetSfxVolume(fraction);
        }
    }
}
