/*
 * Checks that PadGetState delivers a controller's state in the XInput layout, from either of two
 * origins. PadTest installs a function as the state source, which lets a test script the values.
 * SdlPadTest leaves that out and attaches a virtual SDL controller, sets its buttons and axes, and
 * reads them back through the same call. Source, pad layer and SDL subsystem outlive a single test
 * body, so the fixtures undo them in TearDown.
 */
#include "platform/Pad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class PadTest : public ::testing::Test
{
protected:
    // The source goes first: a scripted lambda may hold references to locals of the test body,
    // which are gone by now, so it must not be called again.
    void TearDown() override
    {
        PadSetStateSource(nullptr);
        PadShutdown();
    }
};

TEST_F(PadTest, ScriptedSourceIsReadFrameByFrame)
{
    // The values are buttons, left and right trigger, then left X, left Y, right X and right Y.
    // The second entry uses the ends of the ranges, so a value narrowed or clamped on the way
    // would show.
    std::vector<PadGamepad> script = {
        {PAD_A, 0, 0, 0, 0, 0, 0},
        {PAD_A | PAD_DPAD_UP, 255, 1, -32768, 32767, 100, -100},
    };
    size_t frame = 0;
    int askedFor = -1;
    // Captures by reference, so changing frame below is enough to move the script on without
    // installing a new source.
    PadSetStateSource([&](int controller, PadState& state) {
        askedFor = controller;
        state.dwPacketNumber = static_cast<uint32_t>(frame);
        state.Gamepad = script[frame];
        return true;
    });
    PadState s;
    ASSERT_TRUE(PadGetState(0, s));
    EXPECT_EQ(askedFor, 0);
    EXPECT_EQ(s.Gamepad.wButtons, PAD_A);
    frame = 1;
    ASSERT_TRUE(PadGetState(0, s));
    EXPECT_EQ(s.Gamepad.wButtons, PAD_A | PAD_DPAD_UP);
    EXPECT_EQ(s.Gamepad.bLeftTrigger, 255);
    EXPECT_EQ(s.Gamepad.bRightTrigger, 1);
    EXPECT_EQ(s.Gamepad.sThumbLX, -32768);
    EXPECT_EQ(s.Gamepad.sThumbRY, -100);
    EXPECT_EQ(s.dwPacketNumber, 1u);
}

TEST_F(PadTest, AMissingPadReadsAsZeros)
{
    // A source that reports no pad but scribbles first: the caller still gets zeros.
    PadSetStateSource([](int, PadState& state) {
        state.Gamepad.wButtons = 0xFFFF;
        state.Gamepad.sThumbRX = 1234;
        return false;
    });
    PadState s;
    // Fills the struct with a non-zero pattern, so a byte that PadGetState leaves alone is
    // noticed. The comparison below covers the whole struct, dwPacketNumber included.
    std::memset(&s, 0x5A, sizeof s);
    EXPECT_FALSE(PadGetState(0, s));
    PadState zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&s, &zero, sizeof s), 0);
}

// The real SDL path, with SDL's virtual game controller standing in for a pad.
class SdlPadTest : public PadTest
{
protected:
    // Virtual devices can be attached only while the joystick subsystem is up. SDL counts these
    // starts, so this one is matched by the quit in TearDown.
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }

    // The order matters: the joystick is closed while SDL still runs, then the base class shuts
    // the pad layer down, and the subsystem is released last. Detach does nothing if the test
    // attached no device.
    void TearDown() override
    {
        Detach();
        PadTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // Adds a virtual controller with the full set of axes and buttons and no hats, so the D-pad
    // arrives as four buttons. The handle opened here serves to set values. A failed ASSERT leaves
    // this helper but not the calling test.
    void Attach()
    {
        deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(deviceIndex));
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }

    // Closes the handle before removing the device. Both members are reset, so TearDown can call
    // this again after a test has already detached, and a later Attach starts afresh.
    void Detach()
    {
        if (joystick)
        {
            SDL_JoystickClose(joystick);
            joystick = nullptr;
        }
        if (deviceIndex >= 0)
        {
            SDL_JoystickDetachVirtual(deviceIndex);
            deviceIndex = -1;
        }
    }

    // Buttons are numbered as in SDL's controller enum. The new value reaches readers at SDL's
    // next joystick update; the tests ask for none themselves, so PadGetState has to see to it.
    void Button(SDL_GameControllerButton b, bool down)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0), 0);
    }

    void Axis(SDL_GameControllerAxis a, int16_t value)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, a, value), 0);
    }

    // -1 means that no device is attached; 0 is a valid index.
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlPadTest, NoControllerGivesZerosAndFalse)
{
    PadState s;
    std::memset(&s, 0x5A, sizeof s);
    EXPECT_FALSE(PadGetState(0, s));
    EXPECT_EQ(s.Gamepad.wButtons, 0);
    EXPECT_EQ(s.Gamepad.sThumbLY, 0);
    EXPECT_EQ(s.dwPacketNumber, 0u);
}

TEST_F(SdlPadTest, ButtonsBecomeXInputMasks)
{
    Attach();
    struct Case
    {
        SDL_GameControllerButton button;
        uint16_t mask;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_START, PAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, PAD_LEFT_THUMB},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_A, PAD_A},
        {SDL_CONTROLLER_BUTTON_B, PAD_B},
        {SDL_CONTROLLER_BUTTON_X, PAD_X},
        {SDL_CONTROLLER_BUTTON_Y, PAD_Y},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0}, // XInput reports no guide button
    };
    // With nothing pressed no bit may be set; otherwise the exact comparisons below would be
    // worthless.
    PadState s;
    ASSERT_TRUE(PadGetState(0, s));
    EXPECT_EQ(s.Gamepad.wButtons, 0);
    // Each button is pressed alone and released before the next. The whole mask is compared, so a
    // wrong extra bit or one left over from the round before fails as well.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        Button(c.button, true);
        ASSERT_TRUE(PadGetState(0, s));
        EXPECT_EQ(s.Gamepad.wButtons, c.mask);
        Button(c.button, false);
    }
    // Two buttons held together must join their bits, not replace one another.
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    ASSERT_TRUE(PadGetState(0, s));
    EXPECT_EQ(s.Gamepad.wButtons, PAD_A | PAD_DPAD_UP);
}

TEST_F(SdlPadTest, SticksPointYUpAndTriggersAreBytes)
{
    Attach();
    struct StickCase
    {
        // The same value is put on all four stick axes. X passes through, while Y changes sign
        // because SDL counts downwards. -32768 has no positive partner in 16 bits, so it becomes
        // 32767 instead of wrapping back to -32768.
        int16_t sdl;
        int16_t x, y;
    } sticks[] = {
        {0, 0, 0}, {32767, 32767, -32767}, {-32768, -32768, 32767}, {16384, 16384, -16384}, {-1000, -1000, 1000},
    };
    for (const StickCase& c : sticks)
    {
        SCOPED_TRACE(c.sdl);
        Axis(SDL_CONTROLLER_AXIS_LEFTX, c.sdl);
        Axis(SDL_CONTROLLER_AXIS_LEFTY, c.sdl);
        Axis(SDL_CONTROLLER_AXIS_RIGHTX, c.sdl);
        Axis(SDL_CONTROLLER_AXIS_RIGHTY, c.sdl);
        PadState s;
        ASSERT_TRUE(PadGetState(0, s));
        EXPECT_EQ(s.Gamepad.sThumbLX, c.x);
        EXPECT_EQ(s.Gamepad.sThumbRX, c.x);
        EXPECT_EQ(s.Gamepad.sThumbLY, c.y);
        EXPECT_EQ(s.Gamepad.sThumbRY, c.y);
    }

    // The virtual device's raw trigger axis spans -32768 (released) to 32767 (full), which SDL
    // reports as 0 to 32767; the pad cuts that down to a byte.
    struct TriggerCase
    {
        // Raw 0 is the middle of the axis; SDL makes 16383 of it, and 16383 * 255 / 32767 with the
        // fraction dropped is 127. The last two rows stand on either side of the first step: 129
        // of 32767 gives 1, while 128 gives just under 1 and so 0.
        int16_t raw;
        uint8_t byte;
    } triggers[] = {
        {-32768, 0}, {32767, 255}, {0, 127}, {-32508, 1}, {-32510, 0},
    };
    for (const TriggerCase& c : triggers)
    {
        SCOPED_TRACE(c.raw);
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, c.raw);
        // The right trigger is kept at the opposite end when the left one is at either end, so
        // mixing up the two would fail.
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.raw == 32767 ? -32768 : 32767);
        PadState s;
        ASSERT_TRUE(PadGetState(0, s));
        EXPECT_EQ(s.Gamepad.bLeftTrigger, c.byte);
        EXPECT_EQ(s.Gamepad.bRightTrigger, c.raw == 32767 ? 0 : 255);
    }
}

TEST_F(SdlPadTest, PacketNumberChangesWithTheState)
{
    Attach();
    PadState first, same, changed;
    ASSERT_TRUE(PadGetState(0, first));
    ASSERT_TRUE(PadGetState(0, same));
    // Two reads with no input in between must agree. After the press only a different number is
    // asked for, not a particular step.
    EXPECT_EQ(same.dwPacketNumber, first.dwPacketNumber);
    Button(SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_TRUE(PadGetState(0, changed));
    EXPECT_NE(changed.dwPacketNumber, first.dwPacketNumber);
}

TEST_F(SdlPadTest, ControllerIsHotPlugged)
{
    PadState s;
    EXPECT_FALSE(PadGetState(0, s)); // nothing attached yet: the subsystem is up, no pad
    Attach();
    Button(SDL_CONTROLLER_BUTTON_X, true);
    ASSERT_TRUE(PadGetState(0, s));
    EXPECT_EQ(s.Gamepad.wButtons, PAD_X);
    // Button X is still held when the pad goes away, yet the next read must show no buttons. After
    // the second Attach only Y may appear, so nothing is carried over from the first device.
    Detach();
    EXPECT_FALSE(PadGetState(0, s));
    EXPECT_EQ(s.Gamepad.wButtons, 0);
    Attach(); // plugged in again
    Button(SDL_CONTROLLER_BUTTON_Y, true);
    ASSERT_TRUE(PadGetState(0, s));
    EXPECT_EQ(s.Gamepad.wButtons, PAD_Y);
    EXPECT_FALSE(PadGetState(1, s)); // only controller 0 exists
}
} // namespace
