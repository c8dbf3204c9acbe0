// The walkthroughs' fixture: a run directory of the test's own, the game under its own X server,
// keys pressed with time to answer, and a picture of each step that must differ from the last.
#pragma once

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace walkthrough
{
using namespace std::chrono_literals;

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "key : value" lines of a profile file.
inline std::map<std::string, float> ProfileValues(const std::string& text)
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

    // "New" selected in the profile list: the name entry opens and the typed name makes the
    // profile, whose two files appear; the main menu follows.
    void CreateProfile(const std::string& name)
    {
        Press("Return", 1000ms);
        Shot("name entry");
        game.Run("xdotool type --delay 120 " + name);
        std::this_thread::sleep_for(500ms);
        Press("Return", 2000ms);
        EXPECT_TRUE(e2e::WaitFor(5s, [&] {
            return std::filesystem::exists(ProfilePath(name, ".hkp")) &&
                   std::filesystem::exists(ProfilePath(name, ".ini"));
        })) << "the profile files of " << name << " did not appear";
        Shot("main menu");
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
} // namespace walkthrough
