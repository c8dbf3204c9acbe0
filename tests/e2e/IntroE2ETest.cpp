// The intro clips play in the game window before the menu, and a typed key skips the long one.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace std::chrono_literals;

TEST(IntroE2E, TheStudioClipShowsBeforeTheMenu)
{
    e2e::GameProcess game;
    ASSERT_TRUE(game.StartDisplay(1024, 768));
    ASSERT_TRUE(game.StartWindowManager());
    ASSERT_TRUE(game.StartGame());
    ASSERT_FALSE(game.WaitForWindow(15s).empty());
    // The title splash shows at start-up and again in the menu; in between the black clip and the
    // studio logo play. Some capture taken before the menu counts frames must differ from the splash.
    std::vector<std::vector<unsigned char>> shots;
    bool menu = false;
    auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end && !(menu = e2e::FrameRateCaption(game.Caption())))
    {
        std::vector<unsigned char> shot = game.CaptureScreen();
        if (e2e::LitPixels(shot) > 0)
            shots.push_back(std::move(shot));
    }
    ASSERT_TRUE(menu) << "the menu never started";
    ASSERT_FALSE(shots.empty()) << "nothing but black showed before the menu";
    std::vector<unsigned char> splash;
    e2e::WaitFor(3s, [&] { splash = game.CaptureScreen(); return !splash.empty(); });
    double most = 0;
    for (const auto& shot : shots)
        most = std::max(most, e2e::MeanDifference(shot, splash));
    EXPECT_GT(most, 10.0) << "no capture during the intro differed from the splash";
    // Escape takes the profile menu's selection to "Quit", Return quits.
    game.Key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.Key("Return");
    EXPECT_EQ(game.WaitForExit(10s), 0);
}
