/*
 * Tests the input wrapper and the key tables behind it. A test injects events into the platform
 * layer, calls Frame to read the devices once, then queries the wrapper. The wrapper is a
 * singleton, so the fixture must pair Initialize with Shutdown around each test and reset the
 * platform's message sink, lost-input flag and lock keys. The name and key table tests need no
 * Initialize and use no fixture. The joystick fixture adds a virtual SDL controller, which has to
 * be attached before Initialize for the wrapper to find it.
 */
#include "engine/input/KVR_DirectInput.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_messages;
// Joins caption and text with a bar so that one comparison checks both; the icon is dropped.
void RecordMessage(const std::string& text, const std::string& caption, plat::MessageIcon)
{
    g_messages.push_back(caption + "|" + text);
}

class InputTest : public ::testing::Test
{
protected:
    CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();

    void SetUp() override
    {
        // Cleared before Initialize, so a test that counts messages sees just those of its own
        // run.
        g_messages.clear();
        plat::SetMessageSink(RecordMessage);
        plat::SetInputLost(false);
        // Fails if the wrapper is still initialized, so it relies on the previous test's Shutdown.
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(input->Initialize(nullptr, nullptr));
    }
    void TearDown() override
    {
        // Runs while the sink is still set, so a message raised by shutting down would go to the
        // recorder. Without this call the next Initialize would be refused.
        input->Shutdown();
        plat::SetMessageSink(nullptr);
        plat::SetInputLost(false);
        plat::SetLockKeys(false, false);
    }
    // The result is dropped on purpose: ReadDevices returns false when no controller is present,
    // though keyboard and mouse have been read.
    void Frame() { input->ReadDevices(); }
};
} // namespace

TEST(KeyNames, TableHasEveryPairBothWays)
{
    const CKVR_DirectInput& in = *CKVR_DirectInput::GetInstance();
    // Equal sizes and a successful lookup for each pair make the tables exact inverses. Two codes
    // sharing a name would fail below, because the name can lead back to just one of them.
    ASSERT_EQ(in.keyName.size(), 144u);
    ASSERT_EQ(in.keyCode.size(), 144u);
    for (const auto& [code, name] : in.keyName)
    {
        auto it = in.keyCode.find(name);
        ASSERT_NE(it, in.keyCode.end()) << name;
        EXPECT_EQ(it->second, code) << name;
    }
}

TEST(KeyNames, KeepTheOddNamesStoredFilesUse)
{
    const CKVR_DirectInput& in = *CKVR_DirectInput::GetInstance();
    // The names are kept as they are because stored bindings refer to them. 0x2B is named "/"
    // although the backslash key produces it, and 0x35 is the reverse. Correcting a spelling here
    // would orphan bindings saved under the old one.
    const std::pair<int, const char*> cases[] = {
        {0x2B, "/"},         {0x35, "\\"},           {0xDB, "Left Windoes Key"}, {0x38, "Left Menu"},
        {0xB8, "Right Menu"}, {0x0E, "Back"},         {0x29, "~"},                {0x4E, "Add"},
        {0x45, "Num lock"},  {0xA1, "Calculator Button"}, {0x01, "Escape"},      {0xED, "Media Select"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(in.GetKeyName(code), name) << std::hex << code;
}

TEST(KeyNames, UnknownCodesGiveAnEmptyNameWithoutGrowingTheTable)
{
    const CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
    EXPECT_EQ(GetKeyName(in, 0x54), "");
    EXPECT_EQ(GetKeyName(in, 0xFF), "");
    EXPECT_EQ(GetKeyName(in, -3), "");
    // A lookup that inserted missing entries would have added the three unknown codes and left
    // 147.
    EXPECT_EQ(in->keyName.size(), 144u);
}

// The codes of the name table that no Linux keyboard reports: they keep their names (stored
// bindings may name them) but no scancode produces them.
const std::set<int> kCodesWithoutKey = {0x7E, 0x93, 0x96, 0x97, 0xE3};

TEST(KeyTable, EveryNamedKeyALinuxKeyboardHasMapsBothWays)
{
    const CKVR_DirectInput& in = *CKVR_DirectInput::GetInstance();
    // Collects scancodes in a set, where a duplicate would vanish and show up as a smaller count:
    // 144 names less the 5 without a key must leave 139.
    std::set<int> reached;
    for (const auto& [code, name] : in.keyName)
    {
        int scancode = plat::ScancodeForKeyCode(uint32_t(code));
        if (kCodesWithoutKey.count(code))
        {
            // If one of these codes gains a key, this fails and the code has to leave the
            // exception set.
            EXPECT_EQ(scancode, SDL_SCANCODE_UNKNOWN) << name;
            continue;
        }
        ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << name << " has no key";
        EXPECT_EQ(plat::KeyCodeForScancode(scancode), uint32_t(code)) << name;
        reached.insert(scancode);
    }
    EXPECT_EQ(reached.size(), 144u - kCodesWithoutKey.size()); // no two codes share a key
    // Every scancode the table knows gives a named code (some keys have two scancodes).
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
    {
        // Zero means the scancode has no code. This direction checks just that a name exists, not
        // a round trip: Print Screen and SysReq both give 0xB7, and that code can lead back to
        // only one of them.
        uint32_t code = plat::KeyCodeForScancode(sc);
        if (code != 0)
        {
            EXPECT_EQ(in.keyName.count(int(code)), 1u) << SDL_GetScancodeName(SDL_Scancode(sc));
        }
    }
}

TEST(KeyTable, TheNamedKeyCodesAreTheKeysTheirNamesSay)
{
    // Each code the program names, held against the key it is read from and the name stored
    // bindings give it.
    const struct
    {
        // The constant under test. It is checked against both the scancode and the stored name, so
        // a wrong value cannot pass by agreeing with one table alone.
        int code;
        SDL_Scancode scancode;
        const char* name;
    } cases[] = {
        {kKeyEscape, SDL_SCANCODE_ESCAPE, "Escape"},
        {kKey1, SDL_SCANCODE_1, "1"},
        {kKey2, SDL_SCANCODE_2, "2"},
        {kKey3, SDL_SCANCODE_3, "3"},
        {kKeyBackspace, SDL_SCANCODE_BACKSPACE, "Back"},
        {kKeyTab, SDL_SCANCODE_TAB, "Tab"},
        {kKeyW, SDL_SCANCODE_W, "W"},
        {kKeyE, SDL_SCANCODE_E, "E"},
        {kKeyR, SDL_SCANCODE_R, "R"},
        {kKeyP, SDL_SCANCODE_P, "P"},
        {kKeyReturn, SDL_SCANCODE_RETURN, "Return"},
        {kKeyLeftControl, SDL_SCANCODE_LCTRL, "Left Control"},
        {kKeyA, SDL_SCANCODE_A, "A"},
        {kKeyS, SDL_SCANCODE_S, "S"},
        {kKeyD, SDL_SCANCODE_D, "D"},
        {kKeyK, SDL_SCANCODE_K, "K"},
        {kKeyLeftShift, SDL_SCANCODE_LSHIFT, "Left Shift"},
        {kKeyC, SDL_SCANCODE_C, "C"},
        {kKeyB, SDL_SCANCODE_B, "B"},
        {kKeyN, SDL_SCANCODE_N, "N"},
        {kKeyComma, SDL_SCANCODE_COMMA, ","},
        {kKeyRightShift, SDL_SCANCODE_RSHIFT, "Right Shift"},
        {kKeyLeftAlt, SDL_SCANCODE_LALT, "Left Menu"},
        {kKeySpace, SDL_SCANCODE_SPACE, "Space"},
        {kKeyF1, SDL_SCANCODE_F1, "F1"},
        {kKeyF4, SDL_SCANCODE_F4, "F4"},
        {kKeyPadEnter, SDL_SCANCODE_KP_ENTER, "Numpad Enter"},
        {kKeyRightControl, SDL_SCANCODE_RCTRL, "Right Control"},
        {kKeyPrintScreen, SDL_SCANCODE_PRINTSCREEN, "Print Screen"},
        {kKeyRightAlt, SDL_SCANCODE_RALT, "Right Menu"},
        {kKeyUp, SDL_SCANCODE_UP, "Arrow Up"},
        {kKeyLeft, SDL_SCANCODE_LEFT, "Arrow Left"},
        {kKeyRight, SDL_SCANCODE_RIGHT, "Arrow Right"},
        {kKeyDown, SDL_SCANCODE_DOWN, "Arrow Down"},
        {kKeyDelete, SDL_SCANCODE_DELETE, "Delete"},
    };
    const CKVR_DirectInput& in = *CKVR_DirectInput::GetInstance();
    for (const auto& c : cases)
    {
        EXPECT_EQ(plat::KeyCodeForScancode(c.scancode), uint32_t(c.code)) << c.name;
        EXPECT_EQ(in.GetKeyName(c.code), c.name) << std::hex << c.code;
    }
}

TEST(KeyTable, KeysThatAreEasilyConfusedLandOnTheirCodes)
{
    // The key positions of a PC keyboard, whatever their names say: 0x2B is the key beside
    // Return, 0x35 the one left of Right Shift, 0x56 the extra key of a 102-key board.
    const std::pair<SDL_Scancode, uint32_t> cases[] = {
        {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_SLASH, 0x35},     {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
        {SDL_SCANCODE_GRAVE, 0x29},     {SDL_SCANCODE_KP_ENTER, 0x9C},  {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_LALT, 0x38},      {SDL_SCANCODE_RALT, 0xB8},      {SDL_SCANCODE_RCTRL, 0x9D},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
        {SDL_SCANCODE_SYSREQ, 0xB7},    {SDL_SCANCODE_PAUSE, 0xC5},     {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
        {SDL_SCANCODE_LGUI, 0xDB},      {SDL_SCANCODE_APPLICATION, 0xDD}, {SDL_SCANCODE_PAGEUP, 0xC9},
        {SDL_SCANCODE_PAGEDOWN, 0xD1},  {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_F13, 0x64},
    };
    for (const auto& [scancode, code] : cases)
        EXPECT_EQ(plat::KeyCodeForScancode(scancode), code) << SDL_GetScancodeName(scancode);
    // Zero is the answer for no key, and also for a real key the table leaves out, such as F24.
    EXPECT_EQ(plat::KeyCodeForScancode(SDL_SCANCODE_UNKNOWN), 0u);
    EXPECT_EQ(plat::KeyCodeForScancode(SDL_SCANCODE_F24), 0u);
}

TEST_F(InputTest, PressAndReleaseInOneFrameIsPressedButNotHeld)
{
    // Both events arrive before the read. KeyPressed looks at the buffered events and still finds
    // the press; KeyDown looks at the state at the moment of the read, when the key is already up.
    plat::InjectKey(0x39, true);
    plat::InjectKey(0x39, false);
    Frame();
    EXPECT_TRUE(input->KeyPressed(0x39));
    EXPECT_FALSE(input->KeyDown(0x39));
    Frame();
    EXPECT_FALSE(input->KeyPressed(0x39));
}

TEST_F(InputTest, AHeldKeyCountsAsPressedOnlyInItsFirstFrame)
{
    plat::InjectKey(0x11, true);
    Frame();
    EXPECT_TRUE(input->KeyPressed(0x11));
    EXPECT_TRUE(input->KeyDown(0x11));
    Frame();
    // The key is still down but no new event came, so the press is over while the held state goes
    // on.
    EXPECT_FALSE(input->KeyPressed(0x11));
    EXPECT_TRUE(input->KeyDown(0x11));
    plat::InjectKey(0x11, false);
    Frame();
    EXPECT_FALSE(input->KeyDown(0x11));
}

TEST_F(InputTest, OnlyTenBufferedEventsAreDeliveredPerFrame)
{
    // Twelve presses, codes 0x10 to 0x1B. The first ten, up to 0x19, fit in one read; 0x1A and
    // 0x1B are the two that overflow.
    for (int code = 0x10; code < 0x10 + 12; ++code)
        plat::InjectKey(code, true);
    Frame();
    EXPECT_EQ(input->keyEventCount, 10u);
    EXPECT_TRUE(input->KeyPressed(0x10 + 9));
    EXPECT_FALSE(input->KeyPressed(0x10 + 10)); // lost, not delayed
    // An empty second read proves that the overflow was discarded and not queued for the next
    // frame.
    Frame();
    EXPECT_EQ(input->keyEventCount, 0u);
    EXPECT_TRUE(input->KeyDown(0x10 + 11)); // the held state still knows
}

TEST_F(InputTest, FirstBufferedKeyIsTheLowestCodePressedThisFrame)
{
    Frame();
    EXPECT_EQ(input->FirstBufferedKey(), 0);
    // 0x30 comes first but 0x12 wins, because the search goes by code and not by time. 0x05 is
    // lower still, but it is a release and does not count. Zero stands for no key.
    plat::InjectKey(0x30, true);
    plat::InjectKey(0x12, true);
    plat::InjectKey(0x05, false);
    Frame();
    EXPECT_EQ(input->FirstBufferedKey(), 0x12);
}

// The characters typed between two reads are handed out one a frame in the order typed, each
// with the Shift and Ctrl of its own moment.
TEST_F(InputTest, TypedCharsComeOneAFrameInTheOrderTyped)
{
    struct Case
    {
        std::vector<std::pair<int, bool>> events; // all before one read
        std::string expected;                     // the characters of the frames that follow
    };
    // Ctrl codes follow the letter's place in the alphabet: a gives 1, c gives 3, z gives 26
    // (0x1a), and the left bracket gives 0x1b. The literal "\x01" "b" is split because a hex
    // escape takes all the hex digits after it, so in one piece it would be the single character
    // 0x1b.
    const Case cases[] = {
        {{{0x1E, true}, {0x30, true}}, "ab"},                  // two keys in one frame: both, in order
        {{{0x2A, true}, {0x2A, false}, {0x1E, true}}, "a"},    // Shift types nothing, nor lasts
        {{{0x2A, true}, {0x1E, true}}, "A"},                   // Shift held: capital
        {{{0x2A, true}, {0x1E, true}, {0x2A, false}}, "A"},    // a quick Shift, let go before the read
        {{{0x1E, true}, {0x2A, true}, {0x30, true}}, "aB"},    // Shift taken at each key's moment
        {{{0x2A, true}, {0x02, true}}, "!"},
        {{{0x1C, true}}, "\r"}, {{{0x0E, true}}, "\b"}, {{{0x0F, true}}, "\t"}, {{{0x01, true}}, "\x1b"},
        {{{0x3B, true}}, ""},                                  // F1 types nothing
        {{{0x1E, false}}, ""},                                 // releases type nothing
        {{{0x39, true}}, " "},
        // Ctrl with a letter types its control code, either Ctrl key, Shift or not.
        {{{0x1D, true}, {0x1E, true}}, "\x01"},
        {{{0x1D, true}, {0x2C, true}}, "\x1a"},
        {{{0x9D, true}, {0x2E, true}}, "\x03"},
        {{{0x1D, true}, {0x2A, true}, {0x1E, true}}, "\x01"},
        {{{0x1D, true}, {0x1A, true}}, "\x1b"},
        {{{0x1D, true}, {0x02, true}}, ""}, // Ctrl with a digit types nothing
        {{{0x1D, true}, {0x1E, true}, {0x1D, false}, {0x30, true}}, "\x01" "b"},
        // Keypad digits type only with Num Lock on; its operators always.
        {{{0x47, true}}, ""},
        {{{0x53, true}}, ""},
        {{{0x37, true}}, "*"},
        {{{0x4A, true}}, "-"},
    };
    for (const Case& c : cases)
    {
        for (const auto& [code, down] : c.events)
            plat::InjectKey(code, down);
        std::string typed;
        // Two frames more than there are characters, so that a surplus or repeated character would
        // be caught. A case that expects nothing still runs two frames.
        for (size_t frame = 0; frame < c.expected.size() + 2; ++frame)
        {
            Frame();
            if (const char ch = input->GetTypedChar())
                typed += ch;
            // Keys are let go only after the first read, so the releases are not part of the batch
            // under test. This also means later characters come out with Shift or Ctrl already up
            // and must carry the modifiers of their own moment. It leaves the keys up for the next
            // case too.
            if (frame == 0)
                for (const auto& [code, down] : c.events)
                    if (down)
                        plat::InjectKey(code, false);
        }
        EXPECT_EQ(typed, c.expected) << "case " << (&c - cases);
    }
}

// A name typed faster than the frames: three keys (six events) between two reads, none lost.
TEST_F(InputTest, ANameTypedFastKeepsEveryLetter)
{
    const int letters[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17}; // a to i
    std::string typed;
    // Three letters go in at turns 0, 3 and 6 and one comes out each turn, so the queue runs empty
    // just as the next batch arrives. Nine turns are enough; the other six would show a repeat.
    // Each batch is six events, within the limit of ten per read.
    for (size_t i = 0; i < std::size(letters) + 6; ++i)
    {
        if (i % 3 == 0)
            for (size_t k = i; k < i + 3 && k < std::size(letters); ++k)
            {
                plat::InjectKey(uint32_t(letters[k]), true);
                plat::InjectKey(uint32_t(letters[k]), false);
            }
        Frame();
        if (const char ch = input->GetTypedChar())
            typed += ch;
    }
    EXPECT_EQ(typed, "abcdefghi");
    EXPECT_EQ(input->GetTypedChar(), 0) << "each character is handed out once";
}

TEST_F(InputTest, NumLockMakesTheKeypadTypeDigits)
{
    // The first flag is Num Lock, the second Caps Lock.
    plat::SetLockKeys(true, false);
    // Digits and the decimal point depend on Num Lock. The divide key is an operator and is here
    // to show that Num Lock does not change it.
    const std::pair<int, char> cases[] = {{0x47, '7'}, {0x52, '0'}, {0x4F, '1'}, {0x53, '.'}, {0xB5, '/'}};
    for (const auto& [code, expected] : cases)
    {
        plat::InjectKey(code, true);
        Frame();
        EXPECT_EQ(input->GetTypedChar(), expected) << std::hex << code;
        // The release gets a frame of its own, so the next key starts with nothing held.
        plat::InjectKey(code, false);
        Frame();
    }
    plat::SetLockKeys(false, true); // Caps Lock without Shift: capitals
    plat::InjectKey(0x1E, true);
    Frame();
    EXPECT_EQ(input->GetTypedChar(), 'A');
    plat::InjectKey(0x1E, false);
}

TEST_F(InputTest, MouseMotionIsRelativeAndButtonsAreBuffered)
{
    // Motions between two reads are summed: 5 + 2 = 7 across and -3 + 1 = -2 down.
    plat::InjectMouseMotion(5, -3);
    plat::InjectMouseMotion(2, 1);
    plat::InjectMouseButton(1, true);
    Frame();
    EXPECT_EQ(input->mouseState.lX, 7);
    EXPECT_EQ(input->mouseState.lY, -2);
    EXPECT_TRUE(input->MouseButtonPressed(1));
    EXPECT_FALSE(input->MouseButtonPressed(0));
    // The high bit, 0x80, marks a button that is down, as in DirectInput's state arrays.
    EXPECT_EQ(input->mouseState.rgbButtons[1], 0x80);
    // With no new input the motion falls back to zero instead of repeating. The button is no
    // longer newly pressed, but its state byte still shows it held.
    Frame();
    EXPECT_EQ(input->mouseState.lX, 0);
    EXPECT_FALSE(input->MouseButtonPressed(1));
    EXPECT_EQ(input->mouseState.rgbButtons[1], 0x80);
    // Lets the injected button go so that it is not still down in the next test.
    plat::InjectMouseButton(1, false);
}

TEST_F(InputTest, WithoutControllersTheJoystickReadReportsFalse)
{
    EXPECT_FALSE(input->joysticksPresent);
    EXPECT_FALSE(input->ReadJoysticks());
    // The joystick result decides the combined one, so false from ReadDevices does not mean the
    // keyboard failed. The next line shows that the keyboard still reads.
    EXPECT_FALSE(input->ReadDevices());
    EXPECT_TRUE(input->ReadKeyboard());
}

TEST_F(InputTest, LostInputFailsTheReadAndKeepsTheEvents)
{
    plat::InjectKey(0x20, true);
    // The key was queued before the loss. Both failing reads must leave it in the queue, so the
    // first buffered read after recovery still reports the press.
    plat::SetInputLost(true);
    EXPECT_FALSE(input->ReadKeyboard());
    EXPECT_FALSE(input->ReadKeyboardBuffer());
    plat::SetInputLost(false);
    ASSERT_TRUE(input->ReadKeyboardBuffer());
    EXPECT_TRUE(input->KeyPressed(0x20));
    plat::InjectKey(0x20, false);
}

TEST_F(InputTest, ASecondInitializeIsRefusedWithItsMessage)
{
    // SetUp has already initialized the wrapper, so this is the second call. It must fail with one
    // message and leave the wrapper in a state that Shutdown can end.
    EXPECT_FALSE(input->Initialize(nullptr, nullptr));
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], "CKVR_DirectInput Error|DirectInput has already been initialized");
    input->Shutdown();
    // Initialize works again after a Shutdown, and TearDown then has a live wrapper to close.
    EXPECT_TRUE(input->Initialize(nullptr, nullptr));
}

TEST_F(InputTest, ReadsFailWithoutDevices)
{
    // After this each read reports failure instead of using a released device. TearDown calls
    // Shutdown again, so a second call has to be harmless.
    input->Shutdown();
    EXPECT_FALSE(input->ReadKeyboard());
    EXPECT_FALSE(input->ReadKeyboardBuffer());
    EXPECT_FALSE(input->ReadMouse());
    EXPECT_FALSE(input->ReadMouseBuffer());
}

namespace
{
// A virtual controller of SDL's: real devices to the wrapper, plugged and unplugged at will.
class JoystickInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        // SDL counts subsystem starts, so this one is balanced by the quit in TearDown. It must
        // come before Plug, which needs the joystick subsystem running.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        Plug();
        InputTest::SetUp();
        ASSERT_EQ(input->joysticks.size(), 1u);
        ASSERT_TRUE(input->joysticksPresent);
    }
    // Undoes the set-up in reverse: the wrapper shuts down while the device still exists, then the
    // device is detached and the subsystem released. The failure switch is cleared first because
    // it is platform state that would outlast the test.
    void TearDown() override
    {
        plat::SetJoystickReadsFail(false);
        InputTest::TearDown();
        Unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    void Plug()
    {
        // Two axes, four buttons and no hats. The tests press buttons 1 and 2, so at least three
        // buttons are needed.
        deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        // Keep our own handle to set the virtual device's button.
        own = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(own, nullptr);
    }
    // Can be called with nothing attached, as happens when a test has already unplugged the device
    // before TearDown.
    void Unplug()
    {
        if (own)
            SDL_JoystickClose(own);
        own = nullptr;
        // Goes from the last index down, because detaching a device shifts the indices above it.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i))
                SDL_JoystickDetachVirtual(i);
        // Lets SDL process the removal now, so that the next read already sees the device gone.
        SDL_JoystickUpdate();
        deviceIndex = -1;
    }
    int deviceIndex = -1;
    // The test's own handle, separate from the wrapper's. Plug opens it and Unplug closes it.
    SDL_Joystick* own = nullptr;
};
} // namespace

TEST_F(JoystickInputTest, AGoodReadFillsTheStateAndAFailedReadFailsTheChain)
{
    ASSERT_EQ(SDL_JoystickSetVirtualButton(own, 2, 1), 0);
    EXPECT_TRUE(input->ReadJoysticks());
    EXPECT_EQ(input->joysticks[0].state.buttons[2], 0x80);
    EXPECT_FALSE(input->joysticks[0].unplugged);

    plat::SetJoystickReadsFail(true);
    // A present device that cannot be read is an error, and ReadDevices passes it on. A missing
    // device is treated differently in the next test.
    EXPECT_FALSE(input->ReadJoysticks());
    EXPECT_FALSE(input->ReadDevices());
    // The virtual button is still down, yet the state shows it up: a failed read leaves no stale
    // press behind.
    EXPECT_EQ(input->joysticks[0].state.buttons[2], 0); // zeroed before the read
    plat::SetJoystickReadsFail(false);
    EXPECT_TRUE(input->ReadJoysticks());
}

TEST_F(JoystickInputTest, AnUnpluggedControllerIsMarkedAndClearedWhenItComesBack)
{
    ASSERT_TRUE(input->ReadJoysticks());
    Unplug();
    EXPECT_TRUE(input->ReadJoysticks()); // going away ends nothing
    EXPECT_TRUE(input->joysticks[0].unplugged);
    // A second read without the device must neither fail nor lose the mark.
    EXPECT_TRUE(input->ReadJoysticks());
    EXPECT_TRUE(input->joysticks[0].unplugged);

    // A new virtual device, attached without another Initialize. The wrapper has to pick it up by
    // itself and reuse slot 0.
    Plug();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(own, 1, 1), 0);
    EXPECT_TRUE(input->ReadJoysticks());
    EXPECT_FALSE(input->joysticks[0].unplugged);
    EXPECT_TRUE(input->ReadJoysticks());
    EXPECT_FALSE(input->joysticks[0].unplugged);
    // Button 1 was set just on the new device, so finding it here proves that the slot no longer
    // reads the old handle.
    EXPECT_EQ(input->joysticks[0].state.buttons[1], 0x80); // the replugged device is read
}
