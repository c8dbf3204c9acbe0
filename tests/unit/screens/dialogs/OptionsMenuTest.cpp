// The option widgets with the game's Options.xml: toggles and bars into the configuration, the
// restore buttons, the key capture refusing keys already bound, what the page shows of an option
// file read, and the Full Screen switch asking for the window mode.
#include "engine/app/GameConfig.h"
#include "engine/sound/SoundDeviceSeam.h"
#include "engine/sound/SoundManager.h"
#include "platform/KeyCodes.h"
#include "screens/dialogs/ConfirmMenu.h"
#include "screens/dialogs/OptionsMenu.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSelector.h"
#include "support/TestFiles.h"
#include "unit/screens/dialogs/DialogFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

using namespace dialogtest;

namespace
{
// Fixture for the options page, which the tests update directly instead of through the manager. A
// test selects a node, scripts a key and runs one update, then compares three things that have to
// agree: the configuration, the node's text and the bar's value.
class OptionsTest : public DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The key capture shows its refusal in this box, so it has to be loaded too.
        ASSERT_NE(LoadGameMenu("Confirm.xml", MENU_CONFIRM), nullptr);
        const int i = m->LoadMenuFile(std::string(HK_RUN_DIR) + "/Resource/Data/Menu/Options.xml", MENU_OPTIONS);
        ASSERT_GE(i, 0);
        options = static_cast<COptionsMenu*>(m->menus[size_t(i)]);
        // The page moves from the menu list to optionsMenu; with the slot left filled, the manager
        // would hold the same pointer in two places.
        m->menus[size_t(i)] = nullptr;
        m->optionsMenu = options;
        options->SetActive(true);
        config = CGameConfig::GetInstance();
    }
    // Selects the node and runs one options frame with the key pressed.
    void PressOn(const char* node, int key)
    {
        // The node is selected directly, so a test does not depend on where the arrow keys would
        // lead on the page.
        m->selector->Select(options->GetNode(node));
        Input f;
        f.pressed = {key};
        Script(f);
        options->Update();
    }
    // Reads the option text as the profile's option file is read.
    void Read(const std::string& text)
    {
        // The temporary stream is closed at the end of this statement, so the text is fully
        // written before the file is opened for reading. Binary mode on both sides keeps the line
        // ends as they are.
        std::ofstream("Tester.ini", std::ios::binary) << text;
        FILE* f = std::fopen("Tester.ini", "rb");
        ASSERT_NE(f, nullptr);
        config->LoadIniFrom(f);
        std::fclose(f);
    }
    std::string Shown(const char* node) { return options->GetNode(node)->GetText(); }
    // The cast is unchecked: the name has to be that of a progress bar in the menu file.
    float BarValue(const char* node) { return static_cast<CMenuProgressBar*>(options->GetNode(node))->value; }
    // Returns what CaptureKeyBinding says: false once the key has been dealt with, be it bound,
    // refused or cancelled, and true while the capture still waits.
    bool Capture(const char* bindNode, int key)
    {
        m->selector->Select(options->GetNode(bindNode));
        Input f;
        f.pressed = {key};
        Script(f);
        return options->CaptureKeyBinding();
    }
    COptionsMenu* options = nullptr;
    CGameConfig* config = nullptr;
};
} // namespace

TEST_F(OptionsTest, TogglesFlipTheConfigurationAndTheirLabel)
{
    // Each node is paired with a pointer to its configuration flag, so one loop can read and
    // compare them all.
    const struct
    {
        const char* node;
        bool CGameConfig::*flag;
    } toggles[] = {{"ShowFPSBool", &CGameConfig::showFps}, {"FullScreenBool", &CGameConfig::fullScreen},
                   {"BloomBool", &CGameConfig::bloom},     {"MuteBool", &CGameConfig::mute},
                   {"InvertXBool", &CGameConfig::invertX}, {"InvertYBool", &CGameConfig::invertY}};
    for (const auto& t : toggles)
    {
        // The value is read first, so the check holds whichever way the flag starts: true has to
        // become false with the label "No", and false has to become true with "Yes".
        const bool before = config->*t.flag;
        PressOn(t.node, kKeyReturn);
        EXPECT_EQ(config->*t.flag, !before) << t.node;
        EXPECT_EQ(options->GetNode(t.node)->GetText(), before ? "No" : "Yes") << t.node;
    }
    PressOn("RestoreVideoDefaults", kKeyReturn);
    PressOn("RestoreSoundDefaults", kKeyReturn);
    PressOn("RestoreGeneralDefaults", kKeyReturn);
    // Between them the three buttons restore all six flags: full screen and bloom to on, the other
    // four to off.
    EXPECT_FALSE(config->showFps || config->mute || config->invertX || config->invertY);
    EXPECT_TRUE(config->fullScreen && config->bloom);
    EXPECT_EQ(options->GetNode("MuteBool")->GetText(), "No");
}

// The Mute toggle reaches the sound output at once (its books alone would only refuse new sounds).
TEST_F(OptionsTest, MuteSilencesTheListenerAndItsRestoreHearsAgain)
{
    // The last argument, 0, keeps a driver already set in the environment; otherwise OpenAL gets
    // its null output, which needs no sound device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    CSoundManager* sound = CSoundManager::GetInstance();
    ASSERT_TRUE(sound->Init(50.0f, 50.0f));
    ASSERT_TRUE(CSoundManager::HasAudio());
    // Asks OpenAL itself rather than the configuration. The start value of -1 keeps a failed read
    // from passing for silence, which is 0.
    auto listenerGain = [] {
        float g = -1.0f;
        alGetListenerf(AL_GAIN, &g);
        return g;
    };
    // PressOn toggles, so the sequence below needs a known start.
    config->mute = false;
    PressOn("MuteBool", kKeyReturn);
    EXPECT_TRUE(config->mute);
    EXPECT_EQ(listenerGain(), 0.0f);
    PressOn("MuteBool", kKeyReturn);
    EXPECT_FLOAT_EQ(listenerGain(), CSoundManager::kListenerGain);
    // Muted once more, so that the restore button has something to undo.
    PressOn("MuteBool", kKeyReturn);
    PressOn("RestoreSoundDefaults", kKeyReturn);
    EXPECT_FALSE(config->mute);
    EXPECT_FLOAT_EQ(listenerGain(), CSoundManager::kListenerGain);
    // The sound manager is a singleton, so it is destroyed here instead of being left running for
    // the next test.
    CSoundManager::Destroy();
}

TEST_F(OptionsTest, BarsSetTheirValueAndLabelWhileSelected)
{
    // Volumes are cut to a whole percent, not rounded: 0.999 gives 99. Gamma runs to 256, so 0.5
    // gives 128, and the sensitivities are shown with two decimals, so 0.2 reads "0.20".
    const struct
    {
        const char* bar;
        float value;
        const char* label;
        const char* text;
    } cases[] = {{"MusicVolumeBar", 0.5f, "MusicVolumeText", "50"}, {"MusicVolumeBar", 0.999f, "MusicVolumeText", "99"},
                 {"SfxVolumeBar", 0.25f, "SfxVolumeText", "25"},     {"GammaBar", 1.0f, "GammaText", "256"},
                 {"GammaBar", 0.5f, "GammaText", "128"},             {"SensitivityXBar", 0.75f, "SensitivityXValue", "0.75"},
                 {"SensitivityYBar", 0.2f, "SensitivityYValue", "0.20"}};
    for (const auto& c : cases)
    {
        auto* bar = dynamic_cast<CMenuProgressBar*>(options->GetNode(c.bar));
        ASSERT_NE(bar, nullptr) << c.bar;
        bar->SetValue(c.value);
        m->selector->Select(bar);
        // No key is scripted: a selected bar hands its value on in an ordinary update.
        Script({});
        options->Update();
        EXPECT_EQ(options->GetNode(c.label)->GetText(), c.text) << c.bar << " " << c.value;
    }
    // The last case for each bar is the one that stays: gamma ends on 0.5 after 1.0, and the music
    // on 0.999 after 0.5.
    EXPECT_EQ(config->gamma, 128);
    EXPECT_EQ(config->musicVolume, 99);
    EXPECT_EQ(config->sfxVolume, 25);
    EXPECT_FLOAT_EQ(config->sensitivityX, 0.75f);
}

TEST_F(OptionsTest, KeyCaptureBindsFreeKeysRefusesBoundOnesAndEscapeCancels)
{
    // The defaults give a known set of bound keys, with W on moving up and Space on jumping.
    PressOn("RestoreKeyboardDefaults", kKeyReturn);
    EXPECT_EQ(config->moveUp, kKeyW);
    EXPECT_TRUE(config->boundKeys[kKeyW]);

    // W belongs to moving up, so the capture ends with the message and without a change.
    EXPECT_FALSE(Capture("JumpKeyboardBind", kKeyW));
    ASSERT_TRUE(m->MenuOfType(MENU_CONFIRM)->active);
    EXPECT_EQ(m->MenuOfType(MENU_CONFIRM)->GetNode("ConfirmText")->GetText(), "Sorry, that key is already bound!");
    EXPECT_EQ(config->jump, kKeySpace) << "nothing changes";
    m->CloseMenu(MENU_CONFIRM);

    EXPECT_FALSE(Capture("MoveForwardKeyboardBind", kKeyEscape));
    EXPECT_EQ(config->moveUp, kKeyW) << "Escape at a gameplay prompt keeps the binding";

    // Binding K has to do three things together: store the new key, mark it as bound and free W.
    // If W stayed marked, no action could take it again.
    EXPECT_FALSE(Capture("MoveForwardKeyboardBind", kKeyK));
    EXPECT_EQ(config->moveUp, kKeyK);
    EXPECT_FALSE(config->boundKeys[kKeyW]) << "the old key is free again";
    EXPECT_TRUE(config->boundKeys[kKeyK]);
    EXPECT_EQ(options->GetNode("MoveForwardKeyboardText")->GetText(), GetKeyName(CKVR_DirectInput::GetInstance(), kKeyK));
    // The same request that was refused above now succeeds, which shows that the capture goes by
    // the freed mark.
    EXPECT_FALSE(Capture("JumpKeyboardBind", kKeyW));
    EXPECT_EQ(config->jump, kKeyW) << "a key no longer used can be bound again";

    // Without a typed character the capture keeps waiting.
    m->selector->Select(options->GetNode("ReloadKeyboardBind"));
    // An empty frame returns true, so the prompt stays open until a key comes.
    Script({});
    EXPECT_TRUE(options->CaptureKeyBinding());
}

TEST_F(OptionsTest, EveryWidgetRoundTripsThroughTheOptionFile)
{
    PressOn("ShowFPSBool", kKeyReturn);
    PressOn("InvertYBool", kKeyReturn);
    auto* music = static_cast<CMenuProgressBar*>(options->GetNode("MusicVolumeBar"));
    // SetValue moves only the bar; the update below, with the bar selected, carries the 30 percent
    // into the configuration.
    music->SetValue(0.3f);
    m->selector->Select(music);
    Script({});
    options->Update();
    EXPECT_FALSE(Capture("MoveForwardKeyboardBind", kKeyK));
    // The text is taken before the restore buttons run, so it holds the changed values.
    const std::string text = config->IniText("Tester");

    // Back to the defaults, so that whatever is found changed after Read can only have come from
    // the text.
    PressOn("RestoreVideoDefaults", kKeyReturn);
    PressOn("RestoreSoundDefaults", kKeyReturn);
    PressOn("RestoreGeneralDefaults", kKeyReturn);
    PressOn("RestoreKeyboardDefaults", kKeyReturn);
    EXPECT_EQ(options->GetNode("ShowFPSBool")->GetText(), "No");
    Read(text);
    EXPECT_TRUE(config->showFps);
    EXPECT_TRUE(config->invertY);
    EXPECT_EQ(config->musicVolume, 30);
    EXPECT_EQ(config->moveUp, kKeyK);
    EXPECT_EQ(options->GetNode("ShowFPSBool")->GetText(), "Yes");
    EXPECT_EQ(options->GetNode("InvertYBool")->GetText(), "Yes");
    EXPECT_EQ(options->GetNode("MusicVolumeText")->GetText(), "30");
    // The configuration keeps the volume as a whole percent, so the bar may come back up to one
    // step of 0.01 away.
    EXPECT_NEAR(music->value, 0.3f, 0.01f);
    EXPECT_EQ(options->GetNode("MoveForwardKeyboardText")->GetText(), GetKeyName(CKVR_DirectInput::GetInstance(), kKeyK));
}

TEST_F(OptionsTest, ReadingAnOptionFileShowsWhatItReadOnThePage)
{
    // ReplaceLine finds a line by its number, so the numbers below are tied to the order in which
    // IniText writes the options. A line added there shifts those after it.
    const std::string defaults = config->IniText("Tester");
    std::string file = testfiles::ReplaceLine(defaults, 5, "Show FPS: Yes");
    // Lower case in the file is still shown as the label "No".
    file = testfiles::ReplaceLine(file, 7, "Bloom: no");
    file = testfiles::ReplaceLine(file, 10, "X Sensitivity: 0.75 ");
    // Beyond the top of 256, to show that the number, the bar and the label all follow the limited
    // value.
    file = testfiles::ReplaceLine(file, 15, "Gamma:  300");
    file = testfiles::ReplaceLine(file, 20, "SfX Volume: 20");
    file = testfiles::ReplaceLine(file, 29, "Move Up: Hyperspace");
    file = testfiles::ReplaceLine(file, 34, "Drop Trap: K");
    Read(file);
    EXPECT_EQ(Shown("ShowFPSBool"), "Yes");
    EXPECT_EQ(Shown("BloomBool"), "No");
    EXPECT_FLOAT_EQ(BarValue("SensitivityXBar"), 0.75f);
    EXPECT_EQ(Shown("SensitivityXValue"), "0.75") << "two decimals, as the bar writes it";
    EXPECT_EQ(config->gamma, 256);
    EXPECT_FLOAT_EQ(BarValue("GammaBar"), 1.0f);
    EXPECT_EQ(Shown("GammaText"), "256") << "the value kept, not the text read";
    EXPECT_FLOAT_EQ(BarValue("SfxVolumeBar"), 0.2f);
    EXPECT_EQ(Shown("SfxVolumeText"), "20");
    // A key row shows the name as the file spells it, even one the table lacks (it binds 0).
    EXPECT_EQ(config->moveUp, 0);
    EXPECT_EQ(Shown("MoveForwardKeyboardText"), "Hyperspace");
    EXPECT_EQ(Shown("MoveForwardKeyboardBind"), "Hyperspace");
    EXPECT_EQ(Shown("UseTrapKeyboardText"), "K");
    EXPECT_EQ(Shown("UseTrapKeyboardBind"), "K");

    // A file that ends early leaves the widgets of the lines it lacks as they were.
    options->GetNode("InvertXBool")->SetText("untouched");
    // A text that no option would produce, so any write to the label shows up.
    options->GetNode("GammaText")->SetText("untouched");
    Read(testfiles::ReplaceLine(defaults.substr(0, defaults.find("Invert X")), 5, "Show FPS: No"));
    EXPECT_EQ(Shown("ShowFPSBool"), "No");
    // The first file left this on "No", so the default line has been read again.
    EXPECT_EQ(Shown("BloomBool"), "Yes");
    EXPECT_EQ(Shown("InvertXBool"), "untouched");
    EXPECT_EQ(Shown("GammaText"), "untouched");
}

TEST_F(OptionsTest, ValuesOutsideTheBarsRangesShowAsTheyAreKept)
{
    // Each value is brought to the nearer end of its range before it is shown. 65600 is 65536 +
    // 64, so a number cut to 16 bits would show 64 instead of 256. 99999999999 does not fit in 32
    // bits, 1e39 is more than a float can hold, and nan, which compares false with everything, has
    // to end up at 0.00. The last row lies within the range and stays as it is.
    const struct
    {
        int line;
        const char* text;
        const char* label;
        const char* shown;
    } cases[] = {
        {15, "Gamma: 9999999", "GammaText", "256"},
        {15, "Gamma: -40", "GammaText", "0"},
        {15, "Gamma: 65600", "GammaText", "256"},
        {19, "Music Volume: 99999999999", "MusicVolumeText", "100"},
        {20, "SfX Volume: -3", "SfxVolumeText", "0"},
        {20, "SfX Volume: 101", "SfxVolumeText", "100"},
        {10, "X Sensitivity: 7.5", "SensitivityXValue", "1.00"},
        {11, "Y Sensitivity: -0.25", "SensitivityYValue", "0.00"},
        {11, "Y Sensitivity: nan", "SensitivityYValue", "0.00"},
        {10, "X Sensitivity: 1e39", "SensitivityXValue", "1.00"},
        {10, "X Sensitivity: 0.25", "SensitivityXValue", "0.25"},
    };
    const std::string defaults = config->IniText("Tester");
    for (const auto& c : cases)
    {
        // Each case starts from the default text again, so only the one line differs.
        Read(testfiles::ReplaceLine(defaults, c.line, c.text));
        EXPECT_EQ(Shown(c.label), c.shown) << c.text;
    }
    for (const char* bar :
         {"GammaBar", "MusicVolumeBar", "SfxVolumeBar", "SensitivityXBar", "SensitivityYBar"})
        EXPECT_TRUE(BarValue(bar) >= 0.0f && BarValue(bar) <= 1.0f) << bar;
}

namespace
{
// The hook is a plain function without a context argument, so the requests are collected in a
// global, in the order they come.
std::vector<bool> g_windowWishes;
void RecordWish(bool windowed)
{
    g_windowWishes.push_back(windowed);
}
} // namespace

// The switch asks for the window the player chose; reading a file never changes the window.
TEST_F(OptionsTest, TheFullScreenSwitchAsksForTheWindowModeAndReadingAsksNothing)
{
    // The list is global, so it may hold requests from earlier.
    g_windowWishes.clear();
    const WindowModeHook previous = CGameConfig::SetWindowModeHook(RecordWish);
    // The requests expected below depend on where the switch starts.
    config->fullScreen = true;
    PressOn("FullScreenBool", kKeyReturn);
    PressOn("FullScreenBool", kKeyReturn);
    PressOn("FullScreenBool", kKeyReturn);
    PressOn("RestoreVideoDefaults", kKeyReturn);
    // True asks for a window, the opposite of the flag. Starting from full screen, the three
    // presses ask for window, full screen, window, and the restore button asks for full screen
    // again.
    EXPECT_EQ(g_windowWishes, (std::vector<bool>{true, false, true, false}));
    g_windowWishes.clear();
    // The restore has just set full screen, so this file does change the flag and the label, and
    // still no request may come.
    Read(testfiles::ReplaceLine(config->IniText("Tester"), 6, "Full Screen: No"));
    EXPECT_FALSE(config->fullScreen);
    EXPECT_EQ(Shown("FullScreenBool"), "No");
    EXPECT_TRUE(g_windowWishes.empty());
    // The earlier hook goes back in, so later tests do not write to this list.
    CGameConfig::SetWindowModeHook(previous);
}

namespace
{
// The Options page as a player reaches it: hosted by the pause menu's "Options" node, the
// keyboard page opened, and every row's prompt driven through the manager's frames.
class KeyboardPageTest : public OptionsTest
{
  protected:
    // Takes the player's path: the pause menu, its Options node, then the page's KeyboardOptions
    // node. OpenSubmenu opens whatever is selected, so each Select has to come before it.
    void SetUp() override
    {
        OptionsTest::SetUp();
        ASSERT_NE(LoadGameMenu("PauseMenu.xml", MENU_PAUSE), nullptr);
        m->OpenMenu(MENU_PAUSE);
        SetDt(0.1f);
        Frame(0); // the frame a menu opens in leaves the selector alone
        CMenuSelector* sel = m->selector;
        sel->Select(m->MenuOfType(MENU_PAUSE)->GetNode("Options"));
        ASSERT_TRUE(sel->OpenSubmenu());
        sel->Select(options->GetNode("KeyboardOptions"));
        ASSERT_TRUE(sel->OpenSubmenu());
    }
    // Hides the base fixture's Frame, which takes an Input. Here 0 means a frame without a key.
    void Frame(int key)
    {
        Input f;
        if (key)
            f.pressed = {key};
        Script(f);
        m->Update();
    }
    // Return on the row's label opens its prompt, the prompt starts the capture, and the key
    // answers it. False when the row or its prompt is missing.
    bool Answer(const std::string& action, int key)
    {
        CMenuNode* text = options->GetNode(action + "KeyboardText");
        if (!text)
            return false;
        m->selector->Select(text);
        Frame(kKeyReturn);
        // Checked before the key is sent: without an open prompt the key would act on the page as
        // ordinary input.
        if (m->selector->selected != options->GetNode(action + "KeyboardBind"))
            return false;
        Frame(0); // the prompt is selected: the capture starts
        Frame(key);
        return true;
    }
};
} // namespace

TEST_F(KeyboardPageTest, EveryActionIsBoundThroughItsRowOfTheMenuFile)
{
    // The action is the first part of the row's node names, and the field is where its key has to
    // arrive; the two can differ, as with UseTrap and dropTrap. The rows build on each other
    // without a restore in between, so each key has to be free when its turn comes, or the capture
    // would refuse it.
    const struct
    {
        const char* action;
        int32_t CGameConfig::*field;
        int key;
    } rows[] = {
        {"MoveForward", &CGameConfig::moveUp, 0x25},  {"MoveBack", &CGameConfig::moveBack, 0x26},
        {"MoveLeft", &CGameConfig::moveLeft, 0x24},   {"MoveRight", &CGameConfig::moveRight, 0x23},
        {"Jump", &CGameConfig::jump, 0x22},           {"UseTrap", &CGameConfig::dropTrap, 0x21},
        {"Reload", &CGameConfig::reload, 0x14},       {"SwitchGun", &CGameConfig::switchGun, 0x05},
        {"SwitchMelee", &CGameConfig::switchMelee, 0x06}, {"SwitchTrap", &CGameConfig::switchTrap, 0x07},
        {"Pause", &CGameConfig::pause, 0x15},         {"Next", &CGameConfig::menuNext, 0x16},
        {"Select", &CGameConfig::menuAccept, 0x17},   {"Back", &CGameConfig::menuBack, 0x18},
        // Escape at a menu key's prompt is the key itself.
        {"Back", &CGameConfig::menuBack, kKeyEscape},
    };
    // Run once before the rows, so that they start from the default bindings.
    PressOn("RestoreKeyboardDefaults", kKeyReturn);
    CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
    for (const auto& row : rows)
    {
        const std::string action = row.action;
        ASSERT_TRUE(Answer(action, row.key)) << action << ": no row or no prompt in Options.xml";
        EXPECT_EQ(config->*row.field, row.key) << action;
        // Both the row's label and its prompt have to show the new name.
        EXPECT_EQ(options->GetNode(action + "KeyboardText")->GetText(), GetKeyName(in, row.key)) << action;
        EXPECT_EQ(options->GetNode(action + "KeyboardBind")->GetText(), GetKeyName(in, row.key)) << action;
        // The selection is back on the row's label, where Return opened the prompt.
        EXPECT_EQ(m->selector->selected, options->GetNode(action + "KeyboardText")) << action << ": the prompt closed";
        EXPECT_FALSE(m->keyCaptureActive) << action;
    }
    // Escape at a gameplay key's prompt closes it and keeps the binding.
    ASSERT_TRUE(Answer("MoveForward", kKeyEscape));
    // 0x25 is the key that the first row bound, and its name is the "K" expected below.
    EXPECT_EQ(config->moveUp, 0x25);
    EXPECT_EQ(options->GetNode("MoveForwardKeyboardText")->GetText(), "K");
    EXPECT_EQ(m->selector->selected, options->GetNode("MoveForwardKeyboardText"));
    EXPECT_FALSE(m->keyCaptureActive);
}
