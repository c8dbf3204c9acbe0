// A player's whole evening, in a run directory of the test's own: the intro skipped, a profile
// created by typing its name, an option changed, a campaign level chosen in the level select and
// started through the loading screen, the HUD, pause and resume, the level left; a one-zombie
// custom game lost, the restart question answered Yes, the shop, the main menu, the credits and
// quit. Then the game is started again: the profile is chosen from the list and the option is
// still changed. Each step must change the picture on screen; the profile's files must hold the
// option and the statistics of the levels played.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "key : value" lines of a profile file.
std::map<std::string, float> ProfileValues(const std::string& text)
{
    std::map<std::string, float> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t colon = line.rfind(" : ");
        if (colon != std::string::npos)
            values[line.substr(0, colon)] = std::strtof(line.c_str() + colon + 3, nullptr);
    }
    return values;
}

// How a step must differ from the one before: most steps change much of the screen (mean
// difference per byte), a changed label only a few hundred pixels.
enum class Change
{
    Screen,
    Label
};

class Walkthrough : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        runDir = e2e::MakeRunDirectory();
        ASSERT_FALSE(runDir.empty());
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(runDir, error);
    }

    std::string ProfilePath(const std::string& name, const char* extension) const
    {
        return runDir + "/Resource/Data/Profiles/" + name + extension;
    }

    // Presses a key and gives the game time to answer.
    void Press(const std::string& key, std::chrono::milliseconds settle = 700ms)
    {
        game.Key(key);
        std::this_thread::sleep_for(settle);
    }

    void PressTimes(const std::string& key, int times)
    {
        for (int i = 0; i < times; ++i)
            Press(key);
    }

    void StartAndSkipTheIntro()
    {
        ASSERT_TRUE(game.StartGame(runDir));
        ASSERT_FALSE(game.WaitForWindow(15s).empty());
        // Escape skips the studio clip; the frame loop's caption shows once the profile menu runs.
        std::this_thread::sleep_for(3s);
        Press("Escape");
        ASSERT_TRUE(e2e::WaitFor(30s, [&] { return e2e::FrameRateCaption(game.Caption()); })) << game.Caption();
        std::this_thread::sleep_for(1s);
    }

    // The screen of this step, which must differ from the one before; returned for comparisons.
    std::vector<unsigned char> Shot(const char* what, Change change = Change::Screen)
    {
        std::vector<unsigned char> now;
        const bool changed = e2e::WaitFor(5s, [&] {
            now = game.CaptureScreen();
            if (now.empty())
                return false;
            if (last.empty())
                return true;
            return change == Change::Screen ? e2e::MeanDifference(now, last) > 3.0 : e2e::ChangedShare(now, last) > 0.0002;
        });
        EXPECT_TRUE(changed) << "step " << step << " (" << what << ") did not change the screen";
        EXPECT_GT(e2e::LitPixels(now), now.size() / 3 / 4) << what << " is mostly black";
        if (const char* dir = std::getenv("HK_E2E_SHOTS"))
            if (FILE* f = std::fopen((std::string(dir) + "/step" + std::to_string(step) + ".ppm").c_str(), "wb"))
            {
                std::fprintf(f, "P6 %d %d 255\n", game.width, game.height);
                std::fwrite(now.data(), 1, now.size(), f);
                std::fclose(f);
            }
        last = now;
        ++step;
        return now;
    }

    // Waits until most of the screen moves between two looks: the camera circling the fallen player.
    bool WaitForTheDeath(std::chrono::seconds timeout)
    {
        return e2e::WaitFor(timeout, [&] {
            std::vector<unsigned char> a = game.CaptureScreen();
            std::this_thread::sleep_for(300ms);
            std::vector<unsigned char> b = game.CaptureScreen();
            return e2e::ChangedShare(a, b) > 0.25;
        });
    }

    // Escape takes the selection to Quit, Return quits (a key lost while a menu was still opening
    // is pressed again).
    void Quit()
    {
        bool ended = false;
        for (int attempt = 0; attempt < 3 && !ended; ++attempt)
        {
            Press("Escape", 1000ms);
            Press("Return", 0ms);
            ended = e2e::WaitFor(8s, [&] { return game.GameWindow().empty(); });
        }
        EXPECT_EQ(game.WaitForExit(10s), 0);
        EXPECT_TRUE(e2e::WithoutMissingMenuFiles(game.Messages()).empty());
    }

    std::string runDir;
    e2e::GameProcess game;
    std::vector<unsigned char> last;
    int step = 0;
};
} // namespace

TEST_F(Walkthrough, AnEveningFromANewProfileToQuitAndBackAgain)
{
    if (!std::filesystem::exists(std::string(HK_RUN_DIR) + "/Resource/Data/Menu/EnterText.xml"))
        GTEST_SKIP() << "the name-entry menu is not built yet: no profile can be created by typing";
    const std::string name = "walker";
    ASSERT_TRUE(game.StartDisplay(1024, 768));
    ASSERT_TRUE(game.StartWindowManager());
    StartAndSkipTheIntro();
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

    // Options -> Sound: the first option of the page is Mute; Return turns it on.
    PressTimes("Down", 3);
    Press("Return", 1000ms);
    Shot("options");
    Press("Down");
    Press("Return", 1000ms);
    const std::vector<unsigned char> muteOff = Shot("sound options", Change::Label);
    Press("Return", 1000ms);
    const std::vector<unsigned char> muteOn = Shot("mute turned on", Change::Label);
    Press("Escape");
    Press("Escape", 1000ms);

    // Up from Options to Campaign -> the level select -> its Start.
    PressTimes("Up", 3);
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
    // Pause again and leave: Up from Resume wraps to "Leave the level".
    Press("Escape", 1000ms);
    Press("Up");
    Press("Return", 6000ms);
    Shot("back in the main menu");

    // Custom Game with its defaults: one wave of one zombie in the Courtyard. Up from the level
    // choice goes to Start.
    PressTimes("Down", 2);
    Press("Return", 1000ms);
    Shot("custom game");
    Press("Up");
    Press("Return", 1000ms);
    Shot("loading the custom game");
    std::this_thread::sleep_for(12s);
    Press("Return", 3000ms);
    Shot("the custom game");
    // The player stands still; the zombie comes and kills him.
    ASSERT_TRUE(WaitForTheDeath(180s)) << "the player did not die";
    std::this_thread::sleep_for(3s);
    Shot("the restart question");
    // No is selected first; Left takes Yes, which opens the shop.
    Press("Left");
    Press("Return", 2000ms);
    Shot("the shop");
    // Escape takes the shop's selection to its Quit, which leaves for the main menu.
    Press("Escape");
    Press("Return", 6000ms);
    Shot("main menu after the level");

    // Up from Campaign wraps to Quit, then Change Profile, then Credits.
    PressTimes("Up", 3);
    Press("Return", 3000ms);
    Shot("credits");
    Press("space", 6000ms);
    Shot("main menu after the credits");
    Quit();

    // What the evening left in the profile: the option, the death, the time in both levels.
    EXPECT_NE(ReadFile(ProfilePath(name, ".ini")).find("Mute: Yes"), std::string::npos);
    std::map<std::string, float> stats = ProfileValues(ReadFile(ProfilePath(name, ".hkp")));
    EXPECT_EQ(stats["nPlayer.Times Killed"], 1.0f);
    EXPECT_EQ(stats["nLevels.Courtyard.Times Died"], 1.0f);
    EXPECT_EQ(stats["nEnemy.Zombie.Times Killed Player"], 1.0f);
    EXPECT_GT(stats["fQuickplay.Custom.Duration Played"], 10.0f);
    EXPECT_GT(stats["fLevels.Courtyard.Duration Played"], stats["fQuickplay.Custom.Duration Played"])
        << "the campaign visit and the custom game both count as time in the Courtyard";

    // Again: the profile is the second slide of the list; the option is still on.
    StartAndSkipTheIntro();
    Shot("profile menu again");
    Press("Right", 1000ms);
    Shot("the profile chosen", Change::Label);
    Press("Return", 2000ms);
    Shot("main menu again");
    PressTimes("Down", 3);
    Press("Return", 1000ms);
    Press("Down");
    Press("Return", 1000ms);
    const std::vector<unsigned char> again = Shot("sound options again");
    EXPECT_LT(e2e::ChangedShare(again, muteOn), 0.0002) << "the Sound page looks as it did with Mute on";
    EXPECT_GT(e2e::ChangedShare(again, muteOff), 0.0002) << "and not as it did with Mute off";
    Press("Escape");
    Press("Escape", 1000ms);
    Quit();
    EXPECT_NE(ReadFile(ProfilePath(name, ".ini")).find("Mute: Yes"), std::string::npos);
}
