// The profile's option file: what the writer writes, byte for byte, and what the reader takes
// back into the configuration and the sound volumes, and what it tells the option read hook.
#include "engine/app/GameConfig.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/sound/SoundManager.h"
#include "support/TempWorkDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
const char* const kDefaultFile = "Alice's Configuration File\n"
                                 "\n"
                                 "General\n"
                                 "----------\n"
                                 "Show FPS: No\n"
                                 "Full Screen: Yes\n"
                                 "Bloom: Yes\n"
                                 "Invert X: No\n"
                                 "Invert Y: No\n"
                                 "X Sensitivity: 0.5\n"
                                 "Y Sensitivity: 0.5\n"
                                 "\n"
                                 "Video\n"
                                 "----------\n"
                                 "Gamma: 128\n"
                                 "\n"
                                 "Sound\n"
                                 "----------\n"
                                 "Music Volume: 50\n"
                                 "SfX Volume: 50\n"
                                 "Mute: No\n"
                                 "\n"
                                 "Keyboard\n"
                                 "----------\n"
                                 "Menu Up: Arrow Up\n"
                                 "Menu Down: Arrow Down\n"
                                 "Menu Left: Arrow Left\n"
                                 "Menu Right: Arrow Right\n"
                                 "Move Up: W\n"
                                 "Move Back: S\n"
                                 "Move Left: A\n"
                                 "Move Right: D\n"
                                 "Jump: Space\n"
                                 "Drop Trap: Left Shift\n"
                                 "Reload: R\n"
                                 "Switch Gun: 1\n"
                                 "Switch Melee: 2\n"
                                 "Switch Trap: 3\n"
                                 "XInput\n"
                                 "----------\n"
                                 "A: 4096\n"
                                 "B: 8192\n"
                                 "X: 16384\n"
                                 "Y: 32768\n"
                                 "Left Bumper: 256\n"
                                 "Right Bumper: 512\n"
                                 "Start: 16\n"
                                 "Back: 32\n"
                                 "\n";

// Relative to the working directory, and tied to the name "Alice" that Load passes to LoadIni.
const char* const kIniHostPath = "Resource/Data/Profiles/Alice.ini";

// The default file with one line (1-based) replaced.
std::string WithLine(int number, const std::string& text)
{
    return testfiles::ReplaceLine(kDefaultFile, number, text);
}

// The default file up to and including line `lines`, then the given tail.
std::string FirstLines(int lines, const std::string& tail = "")
{
    // Each pass moves `end` just past the next line end, so 0 lines gives the tail alone. `lines`
    // must not exceed the line ends in the file: a failed find gives npos, and npos + 1 wraps to
    // 0, which would start the count over.
    std::string file = kDefaultFile;
    size_t end = 0;
    for (int i = 0; i < lines; ++i)
        end = file.find('\n', end) + 1;
    return file.substr(0, end) + tail;
}

// The configuration and the sound manager are single shared instances, so the fixture destroys
// them around each test. A test then starts from the defaults and sees nothing that an earlier one
// loaded.
class GameConfigIniTest : public ::testing::Test
{
  protected:
    // Clears an instance that a test outside this fixture may have left, before the first Config()
    // call makes a new one.
    void SetUp() override { CGameConfig::Destroy(); }
    void TearDown() override
    {
        // The pad keeps the configuration it was made with: both go together.
        CGamepad::Destroy();
        // Loading also sets volumes on the sound manager, so it has to go as well or the next test
        // would start with them.
        CGameConfig::Destroy();
        CSoundManager::Destroy();
    }
    // Asks for the instance on each call, so it stays right after a Destroy in the middle of a
    // test. A reference kept from before the Destroy does not.
    static CGameConfig& Config() { return *CGameConfig::GetInstance(); }
    // Writes an option file for Alice and reads it into the configuration.
    static void Load(const std::string& text)
    {
        // The file is replaced but the configuration is not reset: options the reader does not
        // reach keep what they held before. Many tests set a value first and use this to tell
        // "read" from "left alone".
        WriteHostFile(kIniHostPath, text);
        Config().LoadIni("Alice");
    }

    // As a fixture member it is built before SetUp and goes after TearDown. The folder listings
    // below, which expect exactly one file, count on no other test's files being there.
    TempWorkDir dir;
};
} // namespace

TEST_F(GameConfigIniTest, DefaultsAreWrittenByteForByteAndTheFolderIsMade)
{
    // The same text is checked twice, once as built in memory and once as it lies on disk, so a
    // difference between the two shows which step changed it.
    EXPECT_EQ(Config().IniText("Alice"), kDefaultFile);
    ASSERT_TRUE(Config().SaveIni("Alice"));
    EXPECT_EQ(ReadHostFile(kIniHostPath), kDefaultFile);
    // Written through a temporary file that is gone afterwards.
    EXPECT_EQ(FolderNames("Resource/Data/Profiles"), std::vector<std::string>{"Alice.ini"});
    // Saving again replaces the file whole.
    Config().showFps = true;
    ASSERT_TRUE(Config().SaveIni("Alice"));
    EXPECT_EQ(ReadHostFile(kIniHostPath), WithLine(5, "Show FPS: Yes"));
}

TEST_F(GameConfigIniTest, EverySavedOptionReadsBack)
{
    CGameConfig& c = Config();
    // Each value set here differs from its default, so an option that was not saved or not read
    // back would show up as the default after the reload.
    c.showFps = true;
    c.fullScreen = false;
    c.bloom = false;
    c.invertX = true;
    c.invertY = true;
    c.sensitivityX = 0.8f;
    // 0.25 is exact in binary and lies halfway between 0.2 and 0.3. Printing with one decimal
    // rounds the tie to the even digit, so 0.2 is saved and the second decimal is lost for good.
    c.sensitivityY = 0.25f;
    c.gamma = 200;
    c.musicVolume = 30;
    c.sfxVolume = 70;
    c.mute = true;
    // The menu keys take the codes of W, S, A and D while the move keys take the arrows, the
    // reverse of the defaults, so mixing up the two groups on reading cannot pass.
    c.menuUp = 0x11, c.menuDown = 0x1F, c.menuLeft = 0x1E, c.menuRight = 0x20;
    c.moveUp = 0xC8, c.moveBack = 0xD0, c.moveLeft = 0xCB, c.moveRight = 0xCD;
    c.jump = 0x1C, c.dropTrap = 0x36, c.reload = 0x10, c.switchGun = 0x05;
    c.switchMelee = 0x06, c.switchTrap = 0x07;
    ASSERT_TRUE(c.SaveIni("Alice"));
    const std::string saved = ReadHostFile(kIniHostPath);
    EXPECT_NE(saved.find("Y Sensitivity: 0.2\n"), std::string::npos) << "one decimal, C rounding";
    EXPECT_NE(saved.find("Move Up: Arrow Up\n"), std::string::npos);

    // Drops the instance that `c` refers to, so `c` must not be used from here on. The new one
    // holds defaults, and what differs from them must have come from the file.
    CGameConfig::Destroy();
    CGameConfig& r = Config();
    // The file says "A: 4096", so a reader that took the pad lines would overwrite this 1.
    r.padA = 1; // the pad masks are written, never read back
    r.LoadIni("Alice");
    EXPECT_TRUE(r.showFps);
    EXPECT_FALSE(r.fullScreen);
    EXPECT_FALSE(r.bloom);
    EXPECT_TRUE(r.invertX);
    EXPECT_TRUE(r.invertY);
    EXPECT_FLOAT_EQ(r.sensitivityX, 0.8f);
    EXPECT_FLOAT_EQ(r.sensitivityY, 0.2f);
    EXPECT_EQ(r.gamma, 200);
    EXPECT_EQ(r.musicVolume, 30);
    EXPECT_EQ(r.sfxVolume, 70);
    EXPECT_TRUE(r.mute);
    const int keys[] = {r.menuUp,   r.menuDown,  r.menuLeft,    r.menuRight, r.moveUp,
                        r.moveBack, r.moveLeft,  r.moveRight,   r.jump,      r.dropTrap,
                        r.reload,   r.switchGun, r.switchMelee, r.switchTrap};
    const int expected[] = {0x11, 0x1F, 0x1E, 0x20, 0xC8, 0xD0, 0xCB,
                            0xCD, 0x1C, 0x36, 0x10, 0x05, 0x06, 0x07};
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(keys[i], expected[i]) << "binding " << i;
    // The ten game keys are marked bound; the menu keys are not.
    std::map<int, bool> bound;
    for (int code : {0xC8, 0xD0, 0xCB, 0xCD, 0x1C, 0x36, 0x10, 0x05, 0x06, 0x07})
        bound[code] = true;
    // Comparing the whole map also fails on extra entries, such as a menu key marked as bound.
    EXPECT_EQ(r.boundKeys, bound);
    EXPECT_EQ(r.padA, 1);
    // The option counts from 0 to 100 and the sound manager from 0 to 1, so 30 arrives as 0.3.
    EXPECT_FLOAT_EQ(CSoundManager::GetInstance()->musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(CSoundManager::GetInstance()->sfxVolume, 0.7f);
}

TEST_F(GameConfigIniTest, OnlyAnExactYesIsYesAfterLeadingBlanks)
{
    // Blanks before the value are skipped, tabs and vertical tabs included, but one after it
    // counts as part of the text: "Yes " is not "Yes". Letter case matters too, and whatever is
    // not an exact match reads as No.
    const std::pair<const char*, bool> cases[] = {
        {"Show FPS: Yes", true},    {"Show FPS: Yes ", false}, {"Show FPS:  Yes", true},
        {"Show FPS:\t\vYes", true}, {"Show FPS: yes", false},  {"Show FPS: YES", false},
        {"Show FPS:Yes", true},     {"Show FPS: No", false},   {"Show FPS: ", false},
        {"Show FPS: Yess", false},
    };
    for (const auto& [line, expected] : cases)
    {
        // Starts from the opposite value, so a line that was skipped rather than read fails the
        // case.
        Config().showFps = !expected;
        Load(WithLine(5, line));
        EXPECT_EQ(Config().showFps, expected) << '"' << line << '"';
    }
}

TEST_F(GameConfigIniTest, LabelsAreIgnoredAndLinesGoByPosition)
{
    Load(WithLine(5, "Foo: Yes"));
    EXPECT_TRUE(Config().showFps);
    // The Bloom line moved up one place is read as Full Screen's value, and the Full Screen line
    // moved down as Bloom's.
    std::string swapped = WithLine(6, "Bloom: No");
    swapped = swapped.replace(swapped.find("Bloom: Yes"), 10, "Full Screen: Yes");
    // Both start opposite to what their positions in the file give them.
    Config().fullScreen = true;
    Config().bloom = false;
    Load(swapped);
    EXPECT_FALSE(Config().fullScreen);
    EXPECT_TRUE(Config().bloom);
}

TEST_F(GameConfigIniTest, AKeyNameOutsideTheTableReadsAsCodeZero)
{
    Load(WithLine(29, "Move Up: Hyperspace"));
    EXPECT_EQ(Config().moveUp, 0);
    // Code 0 is marked bound like a real key; at() would throw if the entry were missing.
    EXPECT_TRUE(Config().boundKeys.at(0));

    // A binding to a code without a name is written with an empty name and reads back as 0.
    CGameConfig::Destroy();
    Config().jump = 0xFF;
    ASSERT_TRUE(Config().SaveIni("Alice"));
    EXPECT_EQ(ReadHostFile(kIniHostPath), WithLine(33, "Jump: "));
    // A real key again, so the 0 expected below has to come from the empty name in the file.
    Config().jump = 0x39;
    Config().LoadIni("Alice");
    EXPECT_EQ(Config().jump, 0);
    EXPECT_EQ(Config().moveBack, 0x1F) << "the lines after it still read";
}

TEST_F(GameConfigIniTest, AnEmptyValueReadsAsZeroAndReadingGoesOn)
{
    Config().gamma = 77;
    Config().musicVolume = 9;
    Load(WithLine(15, "Gamma:"));
    EXPECT_EQ(Config().gamma, 0);
    EXPECT_EQ(Config().musicVolume, 50);
    Config().sensitivityX = 0.9f;
    // Nothing but blanks after the colon leaves an empty value once they are skipped, and that
    // reads as 0 too.
    Load(WithLine(10, "X Sensitivity: \t"));
    EXPECT_FLOAT_EQ(Config().sensitivityX, 0.0f);
    EXPECT_FLOAT_EQ(Config().sensitivityY, 0.5f);
}

TEST_F(GameConfigIniTest, AFileThatEndsEarlyKeepsEverythingReadBeforeAndLeavesTheRest)
{
    // One cut-off file and what should have been taken from it. Options past the cut must still
    // hold the values set in the loop.
    struct Case
    {
        std::string file;
        bool fpsRead;   // line 5, value No
        bool gammaRead; // line 15, value 128
        int musicAfter; // the music volume afterwards (line 19)
    };
    // A line counts once its colon is there. "Music Vol" leaves the volume at 7, "Music Volume:"
    // sets it to 0 and "Music Volume: 4" sets it to 4, even though the file stops right after the
    // digit.
    const Case cases[] = {
        {FirstLines(15), true, true, 7},
        {FirstLines(18, "Music Vol"), true, true, 7},       // cut inside the label
        {FirstLines(18, "Music Volume:"), true, true, 0},   // the line is there, its value empty
        {FirstLines(18, "Music Volume: 4"), true, true, 4}, // the last value needs no line end
        {FirstLines(14, "Gamma"), true, false, 7},
        {FirstLines(3), false, false, 7},
        {"", false, false, 7},
    };
    for (const Case& c : cases)
    {
        // A new configuration for each case, so nothing read from the previous file can stand in
        // for a value this one lacks. The reference is taken after the Destroy for the same reason
        // as above.
        CGameConfig::Destroy();
        CGameConfig& config = Config();
        config.showFps = true;
        config.gamma = 99;
        config.musicVolume = 7;
        config.sfxVolume = 8;
        config.moveUp = 0x30;
        Load(c.file);
        // The file says No and the flag starts true, so it turns false exactly when the line was
        // read.
        EXPECT_EQ(config.showFps, !c.fpsRead) << c.file;
        EXPECT_EQ(config.gamma, c.gammaRead ? 128 : 99) << c.file;
        EXPECT_EQ(config.musicVolume, c.musicAfter) << c.file;
        EXPECT_EQ(config.sfxVolume, 8) << c.file;
        EXPECT_EQ(config.moveUp, 0x30) << c.file;
    }
}

TEST_F(GameConfigIniTest, AnOverlongValueEndsReadingThere)
{
    const std::string fits(63 - 1, '7'); // with the blank after the colon: 63 characters
    Config().sensitivityX = 0.1f;
    // "0." and 60 sevens make 62 characters, and the blank after the colon makes 63, the longest
    // value that is still read.
    Load(WithLine(10, "X Sensitivity: 0." + fits.substr(2)));
    EXPECT_NEAR(Config().sensitivityX, 0.7777f, 1e-3f);

    CGameConfig::Destroy();
    Config().bloom = false;
    Config().sensitivityX = 0.1f;
    Config().gamma = 99;
    Load(WithLine(10, "X Sensitivity: 0." + fits));
    EXPECT_TRUE(Config().bloom) << "read before the long line";
    EXPECT_FLOAT_EQ(Config().sensitivityX, 0.1f);
    EXPECT_EQ(Config().gamma, 99);

    // A label longer than 63 characters before its colon fails the same way.
    Load(WithLine(15, std::string(64, 'G') + ": 5"));
    // The 5 was not taken: the 64 characters before the colon already ended the reading.
    EXPECT_EQ(Config().gamma, 99);
}

TEST_F(GameConfigIniTest, CarriageReturnLineEndsReadLikePlainOnes)
{
    // Turns each line end into a carriage return and a line feed and leaves the rest alone.
    std::string crlf;
    for (char ch : std::string(WithLine(5, "Show FPS: Yes")))
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    Config().moveUp = 0;
    Load(crlf);
    EXPECT_TRUE(Config().showFps);
    EXPECT_EQ(Config().moveUp, 0x11);
    EXPECT_EQ(Config().switchTrap, 0x04);
}

namespace
{
// A copy of the state at the moment of one hook call. The load goes on afterwards and changes the
// configuration and the sounds, so looking at them later could not show the order of the steps.
struct HeardOption
{
    ShownOption option;
    std::string asRead;
    uint16_t gamma; // what the configuration held when told
    int32_t musicVolume;
    float soundMusicVolume; // what the sounds had been given by then
};
// Global because the hook is a free function that is handed no object of the test's own to record
// into.
std::vector<HeardOption> g_heard;

void Hear(const CGameConfig& c, ShownOption option, const std::string& asRead)
{
    g_heard.push_back({option, asRead, c.gamma, c.musicVolume, CSoundManager::GetInstance()->musicVolume});
}

// Registers the recording hook for one test and puts back the one it replaced afterwards.
struct Listening
{
    // SetOptionReadHook returns the hook it replaces, which is kept for the destructor. The list
    // is cleared here, so each test starts with nothing heard.
    Listening() : previous(CGameConfig::SetOptionReadHook(Hear)) { g_heard.clear(); }
    // Runs even when an ASSERT leaves the test early, so the recording hook does not stay on for
    // later tests.
    ~Listening() { CGameConfig::SetOptionReadHook(previous); }
    OptionReadHook previous;
};
} // namespace

TEST_F(GameConfigIniTest, TheReadHookHearsEachShownOptionInFileOrderWithItsTextAsRead)
{
    Listening listening;
    std::string file = WithLine(29, "Move Up: Hyperspace");
    // The replacements keep the number of lines, since options are found by position. Two blanks
    // before 300 and one after 0.75 show what "as read" means: leading blanks are gone from the
    // text, a trailing one stays.
    file = file.replace(file.find("Gamma: 128"), 10, "Gamma:  300");
    file = file.replace(file.find("X Sensitivity: 0.5"), 18, "X Sensitivity: 0.75 ");
    file = file.replace(file.find("Music Volume: 50"), 16, "Music Volume: 80");
    // A volume unlike the 0.8 in the file, so the hook's copy tells whether the sounds had been
    // updated yet.
    CSoundManager::GetInstance()->SetMusicVolume(0.1f);
    Load(file);
    // In file order, since the checks below pick entries by index: 7 is Gamma and 8 is Music
    // Volume. An unknown key name is passed on as written, although the binding itself becomes 0.
    const std::pair<ShownOption, const char*> expected[] = {
        {ShownOption::ShowFps, "No"},       {ShownOption::FullScreen, "Yes"},
        {ShownOption::Bloom, "Yes"},        {ShownOption::InvertX, "No"},
        {ShownOption::InvertY, "No"},       {ShownOption::SensitivityX, "0.75 "},
        {ShownOption::SensitivityY, "0.5"}, {ShownOption::Gamma, "300"},
        {ShownOption::MusicVolume, "80"},   {ShownOption::SfxVolume, "50"},
        {ShownOption::Mute, "No"},          {ShownOption::MoveUp, "Hyperspace"},
        {ShownOption::MoveBack, "S"},       {ShownOption::MoveLeft, "A"},
        {ShownOption::MoveRight, "D"},      {ShownOption::Jump, "Space"},
        {ShownOption::DropTrap, "Left Shift"}, {ShownOption::Reload, "R"},
        {ShownOption::SwitchGun, "1"},      {ShownOption::SwitchMelee, "2"},
        {ShownOption::SwitchTrap, "3"},
    };
    ASSERT_EQ(g_heard.size(), std::size(expected)) << "the menu keys and the pad masks are not shown";
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(g_heard[i].option, expected[i].first) << i;
        EXPECT_EQ(g_heard[i].asRead, expected[i].second) << i;
    }
    // The text heard is "300", but the option stops at 256. A listener thus gets both what the
    // file said and what was made of it.
    EXPECT_EQ(g_heard[7].gamma, 256) << "the configuration holds the kept value when the hook hears it";
    EXPECT_EQ(g_heard[8].musicVolume, 80);
    EXPECT_FLOAT_EQ(g_heard[8].soundMusicVolume, 0.1f) << "told before the sounds take the value";
    EXPECT_FLOAT_EQ(CSoundManager::GetInstance()->musicVolume, 0.8f);

    // A file that ends early tells only of the lines it had.
    g_heard.clear();
    // Seven lines end with Bloom, so Show FPS, Full Screen and Bloom are the three options heard.
    Load(FirstLines(7));
    ASSERT_EQ(g_heard.size(), 3u);
    EXPECT_EQ(g_heard[2].option, ShownOption::Bloom);
    g_heard.clear();
    Config().LoadIni("Nobody");
    EXPECT_TRUE(g_heard.empty()) << "a missing file tells nothing";
}

TEST_F(GameConfigIniTest, ValuesOutsideTheOptionsRangesAreKeptToThemAndSavedSo)
{
    struct Case
    {
        int line;
        const char* text;
        const char* savedLine; // in the next save
    };
    // Gamma is held to 0 to 256, the volumes to 0 to 100 and the sensitivities to 0 to 1.
    // Not-a-number compares false against both bounds, so it needs a rule of its own and ends as
    // 0. 1e39 is beyond the largest float, yet ends at the upper bound.
    const Case cases[] = {
        {15, "Gamma: 9999999", "Gamma: 256\n"},
        {15, "Gamma: -40", "Gamma: 0\n"},
        {15, "Gamma: 65600", "Gamma: 256\n"}, // not its low 16 bits (64)
        {19, "Music Volume: 99999999999", "Music Volume: 100\n"},
        {19, "Music Volume: 2147483647", "Music Volume: 100\n"},
        {20, "SfX Volume: -3", "SfX Volume: 0\n"},
        {20, "SfX Volume: 101", "SfX Volume: 100\n"},
        {10, "X Sensitivity: 7.5", "X Sensitivity: 1.0\n"},
        {11, "Y Sensitivity: -0.25", "Y Sensitivity: 0.0\n"},
        {11, "Y Sensitivity: nan", "Y Sensitivity: 0.0\n"},
        {10, "X Sensitivity: 1e39", "X Sensitivity: 1.0\n"},
        // Values inside the ranges are taken as they are.
        {15, "Gamma: 256", "Gamma: 256\n"},
        {19, "Music Volume: 0", "Music Volume: 0\n"},
        {10, "X Sensitivity: 0.25", "X Sensitivity: 0.2\n"},
    };
    for (const Case& c : cases)
    {
        // The configuration is shared by the cases, but each file is complete, so it sets all the
        // options these cases look at again.
        Load(WithLine(c.line, c.text));
        const std::string saved = Config().IniText("Alice");
        // The expected text ends with the line end, so "Gamma: 0" cannot match the start of a
        // longer number.
        EXPECT_NE(saved.find(c.savedLine), std::string::npos) << c.text << " saved as:\n" << saved;
    }
    Load(WithLine(19, "Music Volume: 2147483647"));
    EXPECT_FLOAT_EQ(CSoundManager::GetInstance()->musicVolume, 1.0f) << "the sound gets the kept value too";
}

TEST_F(GameConfigIniTest, AMissingFileChangesNothing)
{
    // Neither value is the default, so both clearing the options and resetting them to defaults
    // would be noticed.
    Config().showFps = true;
    Config().gamma = 3;
    Config().LoadIni("Nobody");
    EXPECT_TRUE(Config().showFps);
    EXPECT_EQ(Config().gamma, 3);
}

TEST_F(GameConfigIniTest, ALongestNameSavesAndLoads)
{
    // The title line is then longer than a value field; it is read and ignored whole.
    const std::string name(63, 'n');
    Config().showFps = true;
    ASSERT_TRUE(Config().SaveIni(name));
    // Flipped after saving, so the true expected below can only come from the file.
    Config().showFps = false;
    Config().LoadIni(name);
    EXPECT_TRUE(Config().showFps);
}

TEST_F(GameConfigIniTest, NamesThatAreNotProfileNamesTouchNoFile)
{
    // These files lie where "../secret" and "a b" would lead if the names were used as they are.
    // Both say Yes, so reading either would turn on showFps, which is off by default.
    WriteHostFile("Resource/Data/secret.ini", WithLine(5, "Show FPS: Yes"));
    WriteHostFile("Resource/Data/Profiles/a b.ini", WithLine(5, "Show FPS: Yes"));
    const char* names[] = {"",      "../secret", "..\\secret",       "a/b", "a b", ".", "..", "a\nb",
                           "a\x01", "x.ini",     "\xC3\xA9t\xC3\xA9"};
    for (const char* name : names)
    {
        EXPECT_FALSE(Config().SaveIni(name)) << name;
        Config().LoadIni(name);
        EXPECT_FALSE(Config().showFps) << name;
    }
    // One character past the longest name.
    EXPECT_FALSE(Config().SaveIni(std::string(64, 'n')));
    // The file put there by the test is still the only one, so no refused save left anything
    // behind in the folder.
    EXPECT_EQ(FolderNames("Resource/Data/Profiles"), std::vector<std::string>{"a b.ini"});
}

TEST_F(GameConfigIniTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    ASSERT_TRUE(Config().SaveIni("Alice"));
    Config().showFps = true;
    {
        // 64 bytes are far fewer than the file needs, so the write fails part of the way. The
        // block ends the limit before the checks below.
        FileSizeLimit full(64);
        EXPECT_FALSE(Config().SaveIni("Alice"));
    }
    // The old text still says "Show FPS: No": the target is not touched until the new file has
    // been written whole. The listing after it shows that the unfinished temporary file was
    // removed.
    EXPECT_EQ(ReadHostFile(kIniHostPath), kDefaultFile);
    EXPECT_EQ(FolderNames("Resource/Data/Profiles"), std::vector<std::string>{"Alice.ini"});
}
