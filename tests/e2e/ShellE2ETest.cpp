// The real game binary on an X server of its own, driven as a player would drive it.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// Stricter than e2e::FrameRateCaption: "59.9" has its point at 2 and a length of 4, so it passes.
// "60", ".5" and "1.2.3" all fail the length or position test.
bool IsFrameRate(const std::string& caption)
{
    // Digits, a point and one decimal, as "%.1f" writes it.
    size_t dot = caption.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 2 != caption.size())
        return false;
    for (size_t i = 0; i < caption.size(); ++i)
        if (i != dot && !std::isdigit(static_cast<unsigned char>(caption[i])))
            return false;
    return true;
}

// Gives each test a game that has already reached its frame loop. The game member's destructor
// stops all the processes after the test, also when an assertion ended it early.
class GameE2E : public ::testing::Test
{
protected:
    e2e::GameProcess game;
    std::string window;

    // The order matters: the display carries the window manager and the game, and the window id is
    // needed by the queries below. A fatal failure here makes the framework skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(game.StartDisplay(1024, 768));
        ASSERT_TRUE(game.StartWindowManager());
        ASSERT_TRUE(game.StartGame());
        window = game.WaitForWindow(15s);
        ASSERT_FALSE(window.empty()) << "the game window never appeared";
        // The two intro clips (0.2 s and 1.5 s) play before the frame loop starts its frames.
        ASSERT_TRUE(e2e::WaitFor(30s, [&] { return IsFrameRate(game.Caption()); })) << game.Caption();
    }
    // The window's state is asked for anew on each call, so these helpers can be polled while a
    // switch is under way.
    std::string WindowState() const { return game.Run("xprop -id " + window + " _NET_WM_STATE"); }
    bool FullScreen() const { return WindowState().find("_NET_WM_STATE_FULLSCREEN") != std::string::npos; }
    std::string Geometry() const { return game.Run("xdotool getwindowgeometry " + window); }
};
} // namespace

TEST_F(GameE2E, StartsWithTheSplashAndShowsTheFrameRate)
{
    EXPECT_TRUE(e2e::WaitFor(3s, [&] { return IsFrameRate(game.Caption()); })) << game.Caption();
    std::vector<unsigned char> screen = game.CaptureScreen();
    ASSERT_FALSE(screen.empty());
    // More than half of the 786432 pixels must be lit, that is over 393216.
    EXPECT_GT(e2e::LitPixels(screen), screen.size() / 3 / 2) << "the splash should fill the screen";
    EXPECT_TRUE(FullScreen());
    game.Key("alt+F4");
    EXPECT_EQ(game.WaitForExit(5s), 0);
    EXPECT_TRUE(e2e::WithoutMissingMenuFiles(game.Messages()).empty());
}

TEST_F(GameE2E, AltEnterSwitchesToADecoratedWindowAndBack)
{
    ASSERT_TRUE(e2e::WaitFor(5s, [&] { return IsFrameRate(game.Caption()); }));
    ASSERT_TRUE(FullScreen());
    game.Key("alt+Return");
    ASSERT_TRUE(e2e::WaitFor(3s, [&] { return !FullScreen(); })) << WindowState();
    EXPECT_NE(Geometry().find("1024x768"), std::string::npos) << Geometry();
    // The window manager framed it: a title bar sits above the client area.
    std::string frame = game.Run("xprop -id " + window + " _NET_FRAME_EXTENTS");
    // The '=' shows that the property exists at all. Without this check, an empty answer would
    // pass the next one, which only rules out a frame of zero width on all sides.
    EXPECT_NE(frame.find("="), std::string::npos) << frame;
    EXPECT_EQ(frame.find("= 0, 0, 0, 0"), std::string::npos) << frame;
    EXPECT_TRUE(game.GameRunning());

    game.Key("alt+Return");
    EXPECT_TRUE(e2e::WaitFor(3s, [&] { return FullScreen(); })) << WindowState();
    EXPECT_TRUE(e2e::WaitFor(3s, [&] { return IsFrameRate(game.Caption()); }));
    game.Key("alt+F4");
    EXPECT_EQ(game.WaitForExit(5s), 0);
    EXPECT_TRUE(e2e::WithoutMissingMenuFiles(game.Messages()).empty());
}

TEST_F(GameE2E, LosingTheFocusPauses)
{
    ASSERT_TRUE(e2e::WaitFor(5s, [&] { return IsFrameRate(game.Caption()); }));
    game.Run("xdotool windowminimize " + window);
    // The caption is the signal in both directions: a fixed text while paused, and the frame rate
    // again once frames are counted.
    EXPECT_TRUE(e2e::WaitFor(3s, [&] { return game.Caption() == "Hollow Keep - Paused"; })) << game.Caption();
    game.Run("xdotool windowactivate " + window);
    EXPECT_TRUE(e2e::WaitFor(4s, [&] { return IsFrameRate(game.Caption()); })) << game.Caption();
    game.Key("alt+F4");
    EXPECT_EQ(game.WaitForExit(5s), 0);
}

TEST_F(GameE2E, EscapeAloneInTheProfileMenuDoesNotQuit)
{
    ASSERT_TRUE(e2e::WaitFor(5s, [&] { return IsFrameRate(game.Caption()); }));
    // Escape takes the selection to "Quit", Return activates it.
    game.Key("Escape");
    // Here the time-out is the wanted outcome: -1000 means the game was still running after 2
    // seconds. WaitForExit has stopped it by then, so the test needs no closing keys.
    EXPECT_EQ(game.WaitForExit(2s), -1000) << "Escape alone must not quit";
}

TEST(GameE2EQuit, EscapeThenReturnInTheProfileMenuEndsTheProgram)
{
    e2e::GameProcess game;
    ASSERT_TRUE(game.StartDisplay(1024, 768));
    ASSERT_TRUE(game.StartWindowManager());
    ASSERT_TRUE(game.StartGame());
    ASSERT_FALSE(game.WaitForWindow(15s).empty());
    ASSERT_TRUE(e2e::WaitFor(30s, [&] { return IsFrameRate(game.Caption()); })) << game.Caption();
    game.Key("Escape");
    // The pause gives the game frames in which to move the selection before Return acts on it.
    std::this_thread::sleep_for(500ms);
    game.Key("Return");
    EXPECT_EQ(game.WaitForExit(8s), 0);
}

// Starts the game without the fixture, whose SetUp needs a 1024 by 768 screen and a running frame
// loop. No window manager is needed, since the game is expected to end by itself.
TEST(GameE2EDisplay, AScreenWithoutTheGamesModeIsReportedAndExitsMinusOne)
{
    e2e::GameProcess game;
    ASSERT_TRUE(game.StartDisplay(800, 600));
    ASSERT_TRUE(game.StartGame());
    EXPECT_EQ(game.WaitForExit(10s), -1);
    std::vector<std::string> messages = game.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // The caption comes before the '|', so this message box has an empty one.
    EXPECT_EQ(messages[0], "|Cannot change to selected desktop resolution.");
}

TEST_F(GameE2E, PrintScreenWritesAPictureOfTheScreen)
{
    ASSERT_TRUE(e2e::WaitFor(5s, [&] { return IsFrameRate(game.Caption()); }));
    std::string folder = std::string(HK_RUN_DIR) + "/Screenshots";
    // The listing from before the key press is what tells a new picture from those left by earlier
    // runs.
    std::string before = game.Run("ls " + folder);
    game.Key("Print");
    std::string added;
    ASSERT_TRUE(e2e::WaitFor(5s, [&] {
        // With -t the newest file is listed first, so only the first line has to be compared.
        std::string now = game.Run("ls -t " + folder);
        std::string newest = now.substr(0, now.find('\n'));
        if (!newest.empty() && before.find(newest) == std::string::npos)
            added = newest;
        return !added.empty();
    })) << "no new file in " << folder;
    // A 24-bit picture of the whole window: what the screen shows (the first menu).
    std::vector<unsigned char> screen;
    // The screen is captured after the picture was written, so the two show different moments and
    // are compared below by their mean difference, not byte for byte.
    ASSERT_TRUE(e2e::WaitFor(5s, [&] { screen = game.CaptureScreen(); return !screen.empty(); }));
    std::string path = folder + "/" + added;
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> file;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        file.insert(file.end(), buf, buf + n);
    std::fclose(f);
    // The file is removed before the checks on its content, so a failed check leaves no picture
    // behind.
    std::remove(path.c_str());
    // 18 bytes of header and 3 bytes for each pixel make 2359314 bytes. The row arithmetic below
    // relies on this exact size.
    ASSERT_EQ(file.size(), 18u + 1024u * 768u * 3u);
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file[16], 24);
    // The file's rows (bottom-up unless its descriptor says top-down) in blue, green, red, turned
    // into the screen's top-down red, green, blue.
    const bool topDown = (file[17] & 0x20) != 0;
    std::vector<unsigned char> pixels(screen.size());
    for (size_t y = 0; y < 768; ++y)
    {
        // For a bottom-up file, screen row 0 is file row 767, which starts at byte 18 + 767 * 3072
        // = 2356242. The index 2 - c then swaps blue and red within each pixel.
        const unsigned char* row = file.data() + 18 + (topDown ? y : 767 - y) * 1024 * 3;
        for (size_t x = 0; x < 1024; ++x)
            for (size_t c = 0; c < 3; ++c)
                pixels[(y * 1024 + x) * 3 + c] = row[x * 3 + 2 - c];
    }
    // At least a tenth of the screen must be lit, or two nearly black pictures would match and
    // prove nothing.
    ASSERT_GT(e2e::LitPixels(screen), screen.size() / 3 / 10) << "the first menu should show something";
    double sum = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        sum += std::abs(int(pixels[i]) - int(screen[i]));
    // The limit is an average of 6 out of 255 per channel value, which leaves room for small
    // changes on the screen but not for swapped channels or flipped rows in a varied picture.
    EXPECT_LT(sum / double(pixels.size()), 6.0) << "the picture is not the screen";
    game.Key("alt+F4");
    EXPECT_EQ(game.WaitForExit(5s), 0);
}
