// A level in the real game: a new profile's campaign starts the Courtyard through the state switch,
// the room is drawn with the player and the HUD, the pause key stops and resumes it, and the game
// leaves cleanly from inside the level.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

TEST(GameStateE2E, TheCampaignsFirstLevelPlaysAndLeavesCleanly)
{
    e2e::GameProcess game;
    ASSERT_TRUE(game.StartDisplay(1024, 768));
    ASSERT_TRUE(game.StartWindowManager());
    ASSERT_TRUE(game.StartGame());
    ASSERT_FALSE(game.WaitForWindow(15s).empty());
    ASSERT_TRUE(e2e::WaitFor(40s, [&] { return e2e::FrameRateCaption(game.Caption()); })) << "the menu never started";
    // A profile of its own ("New", a typed name), then Campaign, its level select and Start, and
    // Continue once the level has loaded.
    std::string name = "leveler";
    for (int v = int(getpid()), k = 0; k < 2; ++k, v /= 26)
        name += char('a' + v % 26);
    const std::string profile = std::string(HK_RUN_DIR) + "/Resource/Data/Profiles/" + name;
    auto press = [&](const char* key, std::chrono::milliseconds settle) {
        game.Key(key);
        std::this_thread::sleep_for(settle);
    };
    std::this_thread::sleep_for(1s);
    press("Return", 1000ms);
    game.Run("xdotool type --delay 120 " + name);
    press("Return", 2000ms);
    press("Return", 1000ms);
    press("Return", 700ms);
    std::vector<unsigned char> menu;
    ASSERT_TRUE(e2e::WaitFor(3s, [&] { menu = game.CaptureScreen(); return !menu.empty(); }));
    press("Return", 14000ms);
    game.Key("Return");
    // The level loads (the whole content of a level under the sanitisers takes a while), then the
    // room stands where the title was.
    std::vector<unsigned char> room;
    bool inLevel = e2e::WaitFor(60s, [&] {
        room = game.CaptureScreen();
        return e2e::MeanDifference(room, menu) > 20.0;
    });
    ASSERT_TRUE(inLevel) << "the screen never left the menu";
    EXPECT_TRUE(game.GameRunning());

    // Frames keep coming: the zombies of the first wave walk in, so the picture changes.
    std::vector<unsigned char> later;
    EXPECT_TRUE(e2e::WaitFor(30s, [&] {
        later = game.CaptureScreen();
        return e2e::MeanDifference(later, room) > 1.0;
    })) << "the level's picture never changed";

    // Pause and resume; the game is still there.
    game.Key("p");
    game.Key("p");
    EXPECT_TRUE(game.GameRunning());
    game.Key("alt+F4");
    EXPECT_EQ(game.WaitForExit(20s), 0);
    EXPECT_TRUE(game.Messages().empty()) << game.Messages().front();
    std::filesystem::remove(profile + ".hkp");
    std::filesystem::remove(profile + ".ini");
}
