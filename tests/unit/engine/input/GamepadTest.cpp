#include "engine/input/Gamepad.h"
#include "engine/app/GameConfig.h"
#include "engine/input/KVR_DirectInput.h"
#include "unit/engine/input/PadScript.h"

#include <gtest/gtest.h>

namespace
{
using GamepadTest = PadScriptTest;

TEST_F(GamepadTest, CreatedOnceWithItsNamesAndDeadZone)
{
    CGamepad* p = CGamepad::GetInstance();
    EXPECT_EQ(CGamepad::GetInstance(), p);
    EXPECT_EQ(p->config, CGameConfig::GetInstance());
    EXPECT_EQ(p->input, CKVR_DirectInput::GetInstance());
    EXPECT_EQ(p->deadZone, 8269);
    EXPECT_TRUE(p->pressedThisFrame.none());
    for (bool h : p->held)
        EXPECT_FALSE(h);
    const std::map<int, std::string> names = {
        {1, "DPad Up"},       {2, "DPad Down"},        {4, "DPad Left"},     {8, "DPad Right"},
        {16, "Start"},        {32, "Back"},            {64, "LeftThumbPress"}, {128, "RightThumbPress"},
        {256, "Left Bumper"}, {512, "Right Bumper"},   {4096, "A"},          {8192, "B"},
        {16384, "X"},         {32768, "Y"},
    };
    EXPECT_EQ(p->buttonNames, names);
}

TEST_F(GamepadTest, APressIsReportedOncePerPressToEveryReaderOfItsFrame)
{
    CGamepad* p = CGamepad::GetInstance();
    pad.wButtons = PAD_A;
    p->BeginFrame();
    EXPECT_TRUE(p->IsAPressed());
    EXPECT_TRUE(p->IsAPressed()); // a later reader in the same frame
    EXPECT_TRUE(p->IsAPressed());
    for (int frame = 2; frame <= 3; ++frame)
    {
        p->BeginFrame();
        EXPECT_FALSE(p->IsAPressed()) << "frame " << frame << ", still held";
    }
    pad.wButtons = 0;
    p->BeginFrame();
    EXPECT_FALSE(p->IsAPressed()); // seen up: the memory clears
    pad.wButtons = PAD_A;
    p->BeginFrame();
    EXPECT_TRUE(p->IsAPressed()); // a new press
}

TEST_F(GamepadTest, LevelQueriesReportEveryHeldFrame)
{
    CGamepad* p = CGamepad::GetInstance();
    pad.wButtons = PAD_DPAD_DOWN;
    for (int frame = 0; frame < 3; ++frame)
    {
        p->BeginFrame();
        EXPECT_TRUE(p->IsDownPressed(false)) << frame;
        EXPECT_TRUE(p->IsDownPressed(true)) << frame; // the press bit set by the level query
    }
    p->BeginFrame();
    EXPECT_FALSE(p->IsDownPressed(true)); // held, and no level query set the bit this frame
    pad.wButtons = 0;
    p->BeginFrame();
    EXPECT_FALSE(p->IsDownPressed(false));
}

TEST_F(GamepadTest, ALevelQuerySeenPressLeavesHeldSetUntilAnEdgeQuerySeesItUp)
{
    CGamepad* p = CGamepad::GetInstance();
    pad.wButtons = PAD_DPAD_UP;
    p->BeginFrame();
    EXPECT_TRUE(p->IsUpPressed(false));
    pad.wButtons = 0; // released with no edge query watching
    p->BeginFrame();
    EXPECT_FALSE(p->IsUpPressed(false));
    pad.wButtons = PAD_DPAD_UP; // the next press is swallowed by the stale memory
    p->BeginFrame();
    EXPECT_FALSE(p->IsUpPressed(true));
    p->BeginFrame();
    EXPECT_FALSE(p->IsUpPressed(true));
    pad.wButtons = 0;
    p->BeginFrame();
    EXPECT_FALSE(p->IsUpPressed(true)); // seen up now
    pad.wButtons = PAD_DPAD_UP;
    p->BeginFrame();
    EXPECT_TRUE(p->IsUpPressed(true));
}

TEST_F(GamepadTest, EachQueryReadsItsOwnBinding)
{
    CGamepad* p = CGamepad::GetInstance();
    CGameConfig* config = CGameConfig::GetInstance();
    // The bumpers' bindings are stored right first; each query must read its own.
    pad.wButtons = PAD_LEFT_SHOULDER;
    p->BeginFrame();
    EXPECT_TRUE(p->IsLeftBumperPressed());
    EXPECT_FALSE(p->IsRightBumperPressed());

    // One mask bound to two actions: both report, each with its own memory.
    config->padA = PAD_X;
    config->padB = PAD_X;
    pad.wButtons = PAD_X;
    p->BeginFrame();
    EXPECT_TRUE(p->IsAPressed());
    EXPECT_TRUE(p->IsBPressed());
    EXPECT_TRUE(p->IsXPressed());
    EXPECT_FALSE(p->IsYPressed());
    p->BeginFrame();
    EXPECT_FALSE(p->IsAPressed());
    pad.wButtons = 0;
    p->BeginFrame();
    EXPECT_FALSE(p->IsAPressed()); // only A has seen the release
    pad.wButtons = PAD_X;
    p->BeginFrame();
    EXPECT_TRUE(p->IsAPressed());
    EXPECT_FALSE(p->IsBPressed()); // B never saw X up
}

TEST_F(GamepadTest, EveryActionQueryAndItsPressBit)
{
    CGamepad* p = CGamepad::GetInstance();
    pad.wButtons = 0xFFFF;
    pad.bLeftTrigger = 1; // any value above 0 counts
    pad.bRightTrigger = 255;
    p->BeginFrame();
    EXPECT_TRUE(p->IsUpPressed(true));
    EXPECT_TRUE(p->IsDownPressed(true));
    EXPECT_TRUE(p->IsLeftPressed(true));
    EXPECT_TRUE(p->IsRightPressed(true));
    EXPECT_TRUE(p->IsAPressed());
    EXPECT_TRUE(p->IsBPressed());
    EXPECT_TRUE(p->IsXPressed());
    EXPECT_TRUE(p->IsYPressed());
    EXPECT_TRUE(p->IsLeftBumperPressed());
    EXPECT_TRUE(p->IsRightBumperPressed());
    EXPECT_TRUE(p->IsStartPressed());
    EXPECT_TRUE(p->IsLeftTriggerPressed());
    EXPECT_TRUE(p->IsRightTriggerPressed());
    for (int bit = 0; bit < 15; ++bit)
        EXPECT_EQ(p->pressedThisFrame[bit], bit != 11 && bit != 14) << "bit " << bit;
    p->BeginFrame();
    EXPECT_TRUE(p->pressedThisFrame.none());

    // Triggers at 0 are up; nothing else unrelated fires them.
    pad = {};
    pad.wButtons = 0xFFFF;
    p->BeginFrame();
    EXPECT_FALSE(p->IsLeftTriggerPressed());
    EXPECT_FALSE(p->IsRightTriggerPressed());
}

TEST_F(GamepadTest, FirstPressedButtonFollowsItsOrder)
{
    CGamepad* p = CGamepad::GetInstance();
    CGameConfig::GetInstance()->padA = PAD_B; // bindings play no part
    const struct
    {
        uint16_t buttons;
        int expected;
    } cases[] = {
        {PAD_A | PAD_DPAD_UP, 0x1000},
        {PAD_LEFT_THUMB, 0x0040},
        {0, 0},
        {PAD_RIGHT_THUMB | PAD_LEFT_THUMB, 0x0040},
        {PAD_BACK | PAD_START, 0x0010},
        {PAD_DPAD_RIGHT | PAD_BACK, 0x0008},
        {PAD_DPAD_UP | PAD_RIGHT_SHOULDER, 0x0200},
        {PAD_RIGHT_SHOULDER | PAD_LEFT_SHOULDER, 0x0100},
        {PAD_LEFT_SHOULDER | PAD_Y, 0x8000},
        {PAD_Y | PAD_X | PAD_B, 0x2000},
        {PAD_RIGHT_THUMB, 0x0080},
    };
    for (const auto& c : cases)
    {
        pad.wButtons = c.buttons;
        EXPECT_EQ(p->FirstPressedButton(), c.expected) << std::hex << c.buttons;
    }
    EXPECT_TRUE(p->pressedThisFrame.none());
}

TEST_F(GamepadTest, WithoutAControllerNothingIsDown)
{
    connected = false;
    pad.wButtons = 0xFFFF; // what a disconnected source holds must not leak through
    pad.bLeftTrigger = pad.bRightTrigger = 255;
    CGamepad* p = CGamepad::GetInstance();
    p->BeginFrame();
    EXPECT_FALSE(p->IsUpPressed(false));
    EXPECT_FALSE(p->IsDownPressed(true));
    EXPECT_FALSE(p->IsLeftPressed(false));
    EXPECT_FALSE(p->IsRightPressed(true));
    EXPECT_FALSE(p->IsAPressed());
    EXPECT_FALSE(p->IsBPressed());
    EXPECT_FALSE(p->IsXPressed());
    EXPECT_FALSE(p->IsYPressed());
    EXPECT_FALSE(p->IsLeftBumperPressed());
    EXPECT_FALSE(p->IsRightBumperPressed());
    EXPECT_FALSE(p->IsStartPressed());
    EXPECT_FALSE(p->IsLeftTriggerPressed());
    EXPECT_FALSE(p->IsRightTriggerPressed());
    EXPECT_EQ(p->FirstPressedButton(), 0);
    EXPECT_EQ(p->state.Gamepad.sThumbRX, 0);
}

// A test's tear-down (or anything else) may destroy the configuration while the pad lives on: the
// pad then reads the bindings of the configuration made after it, never the freed one.
TEST_F(GamepadTest, APadThatOutlivesItsConfigurationReadsTheNextOne)
{
    CGamepad* p = CGamepad::GetInstance();
    CGameConfig::Destroy();
    CGameConfig* fresh = CGameConfig::GetInstance();
    fresh->padA = PAD_Y;
    fresh->padUp = PAD_B;
    pad.wButtons = PAD_Y | PAD_B;
    p->BeginFrame();
    EXPECT_TRUE(p->IsAPressed());
    EXPECT_TRUE(p->IsUpPressed(false));
    EXPECT_EQ(p->config, fresh);
    pad.wButtons = PAD_A;
    p->BeginFrame();
    EXPECT_FALSE(p->IsAPressed()); // A is no longer bound to the A action
}
} // namespace
