/*
 * Checks the configuration's starting values, the gamma ramps it builds and sets on the screen,
 * and its lookup of key codes by name. The configuration is a single shared instance that reads
 * the desktop's ramp when it is made, so a test that cares about that ramp has to set it before
 * the first GetInstance call. SetGamma then replaces the ramp and RestoreRamp puts the one read at
 * the start back. The display tests also start and stop SDL's video, which outlasts a single test.
 */
#include "engine/app/GameConfig.h"
#include "engine/input/KVR_DirectInput.h"

#include "platform/KeyCodes.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

class GameConfigTest : public ::testing::Test
{
protected:
    // Each test gets a newly made configuration, and with it a new reading of the desktop ramp.
    void TearDown() override { CGameConfig::Destroy(); }
};

TEST_F(GameConfigTest, StartsWithTheDocumentedDefaults)
{
    const CGameConfig& c = *CGameConfig::GetInstance();
    EXPECT_EQ(c.input, CKVR_DirectInput::GetInstance());
    EXPECT_TRUE(c.boundKeys.empty());
    EXPECT_FALSE(c.showFps);
    EXPECT_TRUE(c.fullScreen);
    EXPECT_TRUE(c.bloom);
    EXPECT_FALSE(c.invertX);
    EXPECT_FALSE(c.invertY);
    EXPECT_FLOAT_EQ(c.sensitivityX, 0.5f);
    EXPECT_FLOAT_EQ(c.sensitivityY, 0.5f);
    EXPECT_EQ(c.musicVolume, 50);
    EXPECT_EQ(c.sfxVolume, 50);
    EXPECT_FALSE(c.mute);
    // The two arrays are matched by index, so a binding added to one needs its key at the same
    // place in the other; the failure message gives that index.
    const int keys[] = {c.menuAccept, c.menuBack,  c.menuUp,    c.menuDown,  c.menuLeft,    c.menuRight,
                        c.menuNext,   c.moveUp,    c.moveBack,  c.moveLeft,  c.moveRight,   c.jump,
                        c.dropTrap,   c.reload,    c.switchGun, c.switchMelee, c.switchTrap, c.pause};
    const int expectedKeys[] = {kKeyReturn, kKeyEscape, kKeyUp, kKeyDown, kKeyLeft,      kKeyRight,
                                kKeyTab,    kKeyW,      kKeyS,  kKeyA,    kKeyD,         kKeySpace,
                                kKeyLeftShift, kKeyR,   kKey1,  kKey2,    kKey3,         kKeyP};
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(keys[i], expectedKeys[i]) << "binding " << i;
    EXPECT_EQ(c.mouseButtons[0], 0);
    EXPECT_EQ(c.mouseButtons[1], 1);
    EXPECT_EQ(c.mouseButtons[2], 2);
    EXPECT_FLOAT_EQ(c.mouseLookX, 0.5f);
    EXPECT_FLOAT_EQ(c.mouseLookY, 0.5f);
    const int pads[] = {c.padUp, c.padDown, c.padLeft, c.padRight, c.padA, c.padB,
                        c.padX,  c.padY,    c.padRightBumper, c.padLeftBumper, c.padStart, c.padBack};
    const int expectedPads[] = {0x0001, 0x0002, 0x0004, 0x0008, 0x1000, 0x2000,
                                0x4000, 0x8000, 0x0200, 0x0100, 0x0010, 0x0020};
    for (size_t i = 0; i < std::size(pads); ++i)
        EXPECT_EQ(pads[i], expectedPads[i]) << "pad mask " << i;
    EXPECT_FLOAT_EQ(c.padLookX, 0.5f);
    EXPECT_FLOAT_EQ(c.padLookY, 0.5f);
    EXPECT_EQ(c.gamma, 128);
}

// The expected values fit index * (gamma + 128), capped at 65535. With gamma 256, index 170 gives
// 170 * 384 = 65280, while 171 gives 65664 and is cut to 65535.
TEST(GammaRamp, FollowsTheGammaValue)
{
    uint16_t ramp[3][256];
    struct Case
    {
        uint16_t gamma;
        int index;
        uint16_t expected;
    };
    const Case cases[] = {
        {128, 0, 0},     {128, 1, 256},   {128, 255, 65280}, // identity
        {0, 255, 32640}, {0, 100, 12800},                   // half of the identity
        {256, 170, 65280}, {256, 171, 65535}, {256, 255, 65535}, // saturates from 171 on
    };
    for (const Case& c : cases)
    {
        CGameConfig::BuildGammaRamp(c.gamma, ramp);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(ramp[channel][c.index], c.expected) << "gamma " << c.gamma << " index " << c.index;
    }
}

TEST_F(GameConfigTest, WithoutAWindowGammaIsTheScreensAndTheDesktopRampComesBack)
{
    // No window here: the ramps go to the screen, which the next window will show.
    uint16_t desktop[3][256], now[3][256];
    CGameConfig::BuildGammaRamp(40, desktop);
    // One odd entry in a single channel, so restoring a computed ramp, or one channel copied to
    // all three, would not match.
    desktop[2][7] = 1234; // the desktop's own curve, channels not alike
    ASSERT_TRUE(plat::SetGammaRamp(desktop));
    CGameConfig* config = CGameConfig::GetInstance(); // reads the desktop ramp
    ASSERT_TRUE(config->SetGamma(0));
    ASSERT_TRUE(plat::GetGammaRamp(now));
    EXPECT_EQ(now[0][255], 32640);
    // Gamma 0 gives index * 128, here 896, so the 1234 set above is gone until RestoreRamp.
    EXPECT_EQ(now[2][7], 7 * 128);
    config->RestoreRamp();
    ASSERT_TRUE(plat::GetGammaRamp(now));
    EXPECT_EQ(std::memcmp(now, desktop, sizeof now), 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(GameConfigTest, SetGammaWithoutADisplayReportsFailure)
{
    // SDL looks at SDL_VIDEODRIVER when video starts. If video were still running, the bad driver
    // name below would have no effect.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    EXPECT_FALSE(CGameConfig::GetInstance()->SetGamma(128));
    // A variable that was not set is removed again, since an empty one is not the same as none.
    if (driver)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

TEST(KeyCodeFromName, LooksUpWithoutAddingNames)
{
    CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
    // A lookup that inserts on a miss, as a map's operator[] does, would make the table grow with
    // each unknown name.
    size_t before = input->keyCode.size();
    EXPECT_EQ(CGameConfig::KeyCodeFromName(input, "Space"), 0x39);
    EXPECT_EQ(CGameConfig::KeyCodeFromName(input, "Left Windoes Key"), 0xDB);
    EXPECT_EQ(CGameConfig::KeyCodeFromName(input, "No Such Key"), 0);
    EXPECT_EQ(CGameConfig::KeyCodeFromName(input, "space"), 0); // names are exact
    EXPECT_EQ(input->keyCode.size(), before);
}
