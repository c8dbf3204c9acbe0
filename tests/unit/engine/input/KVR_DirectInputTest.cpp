#include "engine/input/KVR_DirectInput.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_messages;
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
        g_messages.clear();
        plat::SetMessageSink(RecordMessage);
        plat::SetInputLost(false);
        ASSERT_TRUE(input->Initialize(nullptr, nullptr));
    }
    void TearDown() override
    {
        input->Shutdown();
        plat::SetMessageSink(nullptr);
        plat::SetInputLost(false);
    }
    void Frame() { input->ReadDevices(); }
};
} // namespace

TEST(KeyNames, TableHasEveryPairBothWays)
{
    const CKVR_DirectInput& in = *CKVR_DirectInput::GetInstance();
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
    EXPECT_EQ(in->keyName.size(), 144u);
}

TEST_F(InputTest, PressAndReleaseInOneFrameIsPressedButNotHeld)
{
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
    EXPECT_FALSE(input->KeyPressed(0x11));
    EXPECT_TRUE(input->KeyDown(0x11));
    plat::InjectKey(0x11, false);
    Frame();
    EXPECT_FALSE(input->KeyDown(0x11));
}

TEST_F(InputTest, OnlyTenBufferedEventsAreDeliveredPerFrame)
{
    for (int code = 0x10; code < 0x10 + 12; ++code)
        plat::InjectKey(code, true);
    Frame();
    EXPECT_EQ(input->keyEventCount, 10u);
    EXPECT_TRUE(input->KeyPressed(0x10 + 9));
    EXPECT_FALSE(input->KeyPressed(0x10 + 10)); // lost, not delayed
    Frame();
    EXPECT_EQ(input->keyEventCount, 0u);
    EXPECT_TRUE(input->KeyDown(0x10 + 11)); // the held state still knows
}

TEST_F(InputTest, FirstBufferedKeyIsTheLowestCodePressedThisFrame)
{
    Frame();
    EXPECT_EQ(input->FirstBufferedKey(), 0);
    plat::InjectKey(0x30, true);
    plat::InjectKey(0x12, true);
    plat::InjectKey(0x05, false);
    Frame();
    EXPECT_EQ(input->FirstBufferedKey(), 0x12);
}

TEST_F(InputTest, TypedCharIsTheLastKeyThatTypes)
{
    struct Case
    {
        std::vector<std::pair<int, bool>> events;
        char expected;
    };
    const Case cases[] = {
        {{{0x1E, true}, {0x30, true}}, 'b'},               // two keys: the second one
        {{{0x2A, true}, {0x2A, false}, {0x1E, true}}, 'a'}, // Shift types nothing, nor lasts
        {{{0x2A, true}, {0x1E, true}}, 'A'},               // Shift held: capital
        {{{0x2A, true}, {0x02, true}}, '!'},
        {{{0x1C, true}}, 13}, {{{0x0E, true}}, 8}, {{{0x0F, true}}, 9}, {{{0x01, true}}, 27},
        {{{0x3B, true}}, 0},                               // F1 types nothing
        {{{0x1E, false}}, 0},                              // releases type nothing
        {{{0x39, true}}, ' '},
    };
    for (const Case& c : cases)
    {
        for (const auto& [code, down] : c.events)
            plat::InjectKey(code, down);
        Frame();
        EXPECT_EQ(input->GetTypedChar(), c.expected);
        for (const auto& [code, down] : c.events)
            if (down)
                plat::InjectKey(code, false);
        Frame();
    }
}

TEST_F(InputTest, MouseMotionIsRelativeAndButtonsAreBuffered)
{
    plat::InjectMouseMotion(5, -3);
    plat::InjectMouseMotion(2, 1);
    plat::InjectMouseButton(1, true);
    Frame();
    EXPECT_EQ(input->mouseState.lX, 7);
    EXPECT_EQ(input->mouseState.lY, -2);
    EXPECT_TRUE(input->MouseButtonPressed(1));
    EXPECT_FALSE(input->MouseButtonPressed(0));
    EXPECT_EQ(input->mouseState.rgbButtons[1], 0x80);
    Frame();
    EXPECT_EQ(input->mouseState.lX, 0);
    EXPECT_FALSE(input->MouseButtonPressed(1));
    EXPECT_EQ(input->mouseState.rgbButtons[1], 0x80);
    plat::InjectMouseButton(1, false);
}

TEST_F(InputTest, WithoutControllersTheJoystickReadReportsFalse)
{
    EXPECT_FALSE(input->joysticksPresent);
    EXPECT_FALSE(input->ReadJoysticks());
    EXPECT_FALSE(input->ReadDevices());
    EXPECT_TRUE(input->ReadKeyboard());
}

TEST_F(InputTest, LostInputFailsTheReadAndKeepsTheEvents)
{
    plat::InjectKey(0x20, true);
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
    EXPECT_FALSE(input->Initialize(nullptr, nullptr));
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], "CKVR_DirectInput Error|DirectInput has already been initialized");
    input->Shutdown();
    EXPECT_TRUE(input->Initialize(nullptr, nullptr));
}

TEST_F(InputTest, ReadsFailWithoutDevices)
{
    input->Shutdown();
    EXPECT_FALSE(input->ReadKeyboard());
    EXPECT_FALSE(input->ReadKeyboardBuffer());
    EXPECT_FALSE(input->ReadMouse());
    EXPECT_FALSE(input->ReadMouseBuffer());
}
