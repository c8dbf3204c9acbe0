// End-to-end fixture: an X server of the test's own (Xvfb on a free display), optionally a window
// manager, and the real game binary started in its run directory, driven by xdotool.
#pragma once

#include <chrono>
#include <string>
#include <vector>
#include <sys/types.h>

namespace e2e
{

class GameProcess
{
public:
    ~GameProcess();

    // Starts Xvfb with one screen of the given size; false when it cannot.
    bool StartDisplay(int width, int height);
    bool StartWindowManager();
    // Starts the game with the given working directory (the build's run directory by default).
    bool StartGame(const std::string& directory = HK_RUN_DIR);
    // Waits for the game to exit; returns its exit code, or -1000 on time-out (the game is killed).
    int WaitForExit(std::chrono::milliseconds timeout);
    bool GameRunning();

    // Runs a command on this display; returns what it printed (trailing line break removed).
    std::string Run(const std::string& command) const;
    // The game window's id as xdotool names it, "" until it exists.
    std::string GameWindow() const;
    // Polls until the game window exists.
    std::string WaitForWindow(std::chrono::milliseconds timeout) const;
    std::string Caption() const;
    // The whole screen as RGB bytes (width * height * 3), empty on failure.
    std::vector<unsigned char> CaptureScreen() const;
    // Sends keys through xdotool, e.g. "alt+Return".
    void Key(const std::string& keys) const;
    // Message boxes the game wrote instead of showing them ("caption|text" lines).
    std::vector<std::string> Messages() const;

    std::string display;
    int width = 0, height = 0;

private:
    pid_t xServer = -1, windowManager = -1, game = -1;
    std::string messageLog;
};

// Polls a condition every 50 ms until it holds or the time is up.
template <typename Fn> bool WaitFor(std::chrono::milliseconds timeout, Fn fn)
{
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        if (fn())
            return true;
        struct timespec ts{0, 50 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
    return fn();
}

// The messages less the reports of menu files that are not there (the concrete menus' files come
// with their own screens; until then the game runs without those menus).
std::vector<std::string> WithoutMissingMenuFiles(const std::vector<std::string>& messages);

// A run directory of the test's own: the build's content linked in, an empty profile folder, so
// the game sees no other test's profiles and its saves stay apart. "" when it cannot be made.
std::string MakeRunDirectory();

// Mean absolute difference of two captures, per channel value; 0 when they cannot be compared.
double MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

// The window caption the frame loop writes: the frame rate, not the game's name.
bool FrameRateCaption(const std::string& caption);

// The share of pixels whose colour changed by more than the threshold (sum over the channels).
double ChangedShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int threshold = 48);

// Counts pixels that are not black.
size_t LitPixels(const std::vector<unsigned char>& rgb);

} // namespace e2e
