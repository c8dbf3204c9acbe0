// A player's whole evening: the intro skipped, a profile created by typing its name, a campaign
// level chosen in the level select and started through the loading screen, the HUD, pause and
// resume, the level left for the main menu, the credits, and quit. Each step must change the
// picture on screen; the profile's two files must appear under the typed name.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace
{
double Difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size() || a.empty())
        return 0;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

bool FrameRateCaption(const std::string& c)
{
    return !c.empty() && c.find('.') != std::string::npos && c.find("Hollow") == std::string::npos;
}

std::string ProfilePath(const std::string& name, const char* extension)
{
    return std::string(HK_RUN_DIR) + "/Resource/Data/Profiles/" + name + extension;
}

class Walkthrough : public ::testing::Test
{
  protected:
    e2e::GameProcess game;
    std::vector<unsigned char> last;
    int step = 0;

    // Presses a key and gives the game time to answer.
    void Press(const std::string& key, std::chrono::milliseconds settle = 700ms)
    {
        game.Key(key);
        std::this_thread::sleep_for(settle);
    }

    // The screen of this step, which must differ from the one before.
    void Shot(const char* what)
    {
        std::vector<unsigned char> now;
        ASSERT_TRUE(e2e::WaitFor(5s, [&] {
            now = game.CaptureScreen();
            return !now.empty() && (last.empty() || Difference(now, last) > 1.0);
        })) << "step " << step << " (" << what << ") did not change the screen";
        EXPECT_GT(e2e::LitPixels(now), now.size() / 3 / 4) << what << " is mostly black";
        last = std::move(now);
        ++step;
    }
};
} // namespace

TEST_F(Walkthrough, ProfileLevelPauseMenuCreditsAndQuit)
{
    if (!std::filesystem::exists(std::string(HK_RUN_DIR) + "/Resource/Data/Menu/EnterText.xml"))
        GTEST_SKIP() << "the name-entry menu is not built yet: no profile can be created by typing";
    // A name of letters only, different for every run.
    std::string name = "walker";
    for (int v = int(getpid()), k = 0; k < 3; ++k, v /= 26)
        name += char('a' + v % 26);
    std::filesystem::remove(ProfilePath(name, ".hkp"));
    std::filesystem::remove(ProfilePath(name, ".ini"));

    ASSERT_TRUE(game.StartDisplay(1024, 768));
    ASSERT_TRUE(game.StartWindowManager());
    ASSERT_TRUE(game.StartGame());
    ASSERT_FALSE(game.WaitForWindow(15s).empty());
    // Escape skips the studio clip; the frame loop's caption shows once the profile menu runs.
    std::this_thread::sleep_for(3s);
    Press("Escape");
    ASSERT_TRUE(e2e::WaitFor(30s, [&] { return FrameRateCaption(game.Caption()); })) << game.Caption();
    std::this_thread::sleep_for(1s);
    Shot("profile menu");

    // "New" is the first slide: the name entry opens, the typed name makes the profile.
    Press("Return", 1000ms);
    Shot("name entry");
    game.Run("xdotool type --delay 120 " + name);
    std::this_thread::sleep_for(500ms);
    Press("Return", 2000ms);
    EXPECT_TRUE(e2e::WaitFor(5s, [&] {
        return std::filesystem::exists(ProfilePath(name, ".hkp")) && std::filesystem::exists(ProfilePath(name, ".ini"));
    })) << "the profile files of " << name << " did not appear";
    Shot("main menu");

    // Campaign -> the level select -> its Start.
    Press("Return", 1000ms);
    Shot("level select");
    Press("Return");
    Press("Return", 1000ms);
    // The loading screen: the level picture with its trail, then the loading menu.
    Shot("loading screen");
    std::this_thread::sleep_for(12s);
    Press("Return", 3000ms);
    Shot("the level with its HUD");

    Press("Escape", 1000ms);
    Shot("pause menu");
    Press("Escape", 1000ms);
    Shot("resumed");
    // Pause again and leave: Up from Resume wraps to the last item.
    Press("Escape", 1000ms);
    Press("Up");
    Press("Return", 6000ms);
    Shot("back in the main menu");

    // Up from Campaign wraps to Quit, then Change Profile, then Credits.
    Press("Up");
    Press("Up");
    Press("Up");
    Press("Return", 3000ms);
    Shot("credits");
    Press("space", 4000ms);
    Shot("main menu after the credits");

    Press("Escape");
    Press("Return", 0ms);
    EXPECT_EQ(game.WaitForExit(15s), 0);
    EXPECT_TRUE(e2e::WithoutMissingMenuFiles(game.Messages()).empty());
    std::filesystem::remove(ProfilePath(name, ".hkp"));
    std::filesystem::remove(ProfilePath(name, ".ini"));
}
