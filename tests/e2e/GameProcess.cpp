/*
 * Runs the game, its X server and its window manager as child processes and watches them from
 * outside through shell tools and screen captures. StartDisplay must come first, because the
 * display name it learns goes into the environment of each later child and command. The children
 * are forked into process groups of their own, and the destructor or a timed-out wait stops them.
 * What the game does is read back through its window caption, the pixels on the screen, its exit
 * status and a message log file. The free functions at the end make a separate run directory and
 * judge captures, captions and messages.
 */
#include "GameProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e
{
namespace
{
// Returns the child's pid, or -1 when the fork fails. A program that cannot be started is not seen
// here: the child then exits with 127, which only a later wait on the pid shows.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const char* dir,
            int keepFd = -1)
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    // Child: its own process group so the whole tree can be stopped, quiet output.
    setpgid(0, 0);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    if (!std::getenv("HK_E2E_VERBOSE"))
    {
        // Only standard output is silenced; standard error still reaches the test's log.
        dup2(devnull, 1);
    }
    // Descriptors inherited from the test are closed, so that a child does not hold a pipe open
    // after its owner closed it. keepFd is the one the program itself must write to.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            close(fd);
    // putenv keeps the pointer it is given, hence the copy made by strdup.
    for (const std::string& e : env)
        putenv(strdup(e.c_str()));
    if (dir && chdir(dir) != 0)
        _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// Asks the process to end, waits up to 2 seconds (40 polls of 50 ms), then kills it. It reaps the
// child and leaves pid at -1, so a second call does nothing.
void Stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    // A negative pid addresses the whole process group. The plain pid is signalled too, because
    // the child may not have reached setpgid yet.
    kill(-pid, SIGTERM);
    kill(pid, SIGTERM);
    for (int i = 0; i < 40; ++i)
    {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
        {
            pid = -1;
            return;
        }
        usleep(50000);
    }
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}
} // namespace

GameProcess::~GameProcess()
{
    // The game and the window manager are clients of the X server, so the server goes last.
    Stop(game);
    Stop(windowManager);
    Stop(xServer);
    if (!messageLog.empty())
        std::remove(messageLog.c_str());
}

bool GameProcess::StartDisplay(int w, int h)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::string geometry = std::to_string(w) + "x" + std::to_string(h) + "x24";
    // Xvfb picks a free display and writes its number and a line feed to the descriptor named
    // here, which is why Spawn must leave it open.
    xServer = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", geometry, "-nolisten", "tcp"},
                    {}, nullptr, fds[1]);
    // With the parent's write end closed, the read below sees end of file if Xvfb exits early
    // instead of waiting for the time-out.
    close(fds[1]);
    std::string number;
    struct pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0)
    {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty())
        return false;
    display = ":" + number;
    width = w;
    height = h;
    return true;
}

bool GameProcess::StartWindowManager()
{
    windowManager = Spawn({"openbox", "--sm-disable", "--config-file", HK_SOURCE_DIR "/tests/e2e/openbox-rc.xml"},
                          {"DISPLAY=" + display}, nullptr);
    // openbox announces itself by owning the window-manager selection of screen 0.
    return WaitFor(std::chrono::seconds(10),
                   [&] { return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; });
}

bool GameProcess::StartGame(const std::string& directory)
{
    // Each start gets a fresh log, so Messages never mixes in lines from an earlier game.
    if (!messageLog.empty())
        std::remove(messageLog.c_str());
    char path[] = "/tmp/hk-messagesXXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    messageLog = path;
    std::vector<std::string> env = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "HOLLOWKEEP_MESSAGE_LOG=" + messageLog,
                                    "HOLLOWKEEP_NO_VSYNC=1"};
    game = Spawn({HK_GAME_BINARY}, env, directory.c_str());
    return game > 0;
}

bool GameProcess::GameRunning()
{
    if (game <= 0)
        return false;
    return waitpid(game, nullptr, WNOHANG) == 0;
}

// The result is a signed exit code: a game that returns -1 has status 255, which the cast turns
// back into -1. Death by a signal gives -2000 less the signal number, so signal 11 gives -2011.
// -1000 also stands for a game that was not running.
int GameProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (game <= 0)
        return -1000;
    int status = 0;
    bool done = WaitFor(timeout, [&] { return waitpid(game, &status, WNOHANG) == game; });
    if (!done)
    {
        Stop(game);
        return -1000;
    }
    game = -1;
    if (WIFEXITED(status))
        return static_cast<signed char>(WEXITSTATUS(status));
    return -2000 - (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Blocks until the command closes its output. The text goes through the shell, so callers must
// quote for it. An empty result can mean a failed command as well as one that printed nothing.
std::string GameProcess::Run(const std::string& command) const
{
    std::string full = "DISPLAY=" + display + " " + command + " 2>/dev/null";
    FILE* f = popen(full.c_str(), "r");
    if (!f)
        return "";
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    pclose(f);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

std::string GameProcess::GameWindow() const
{
    std::string ids = Run("xdotool search --classname HollowKeep");
    size_t nl = ids.find('\n');
    return nl == std::string::npos ? ids : ids.substr(0, nl);
}

std::string GameProcess::WaitForWindow(std::chrono::milliseconds timeout) const
{
    std::string id;
    // The condition stores each lookup in id, so after a time-out id is simply empty.
    WaitFor(timeout, [&] { return !(id = GameWindow()).empty(); });
    return id;
}

std::string GameProcess::Caption() const
{
    std::string id = GameWindow();
    return id.empty() ? "" : Run("xdotool getwindowname " + id);
}

std::vector<unsigned char> GameProcess::CaptureScreen() const
{
    std::string full = "DISPLAY=" + display + " import -window root -depth 8 rgb:- 2>/dev/null";
    FILE* f = popen(full.c_str(), "r");
    std::vector<unsigned char> data;
    if (!f)
        return data;
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        data.insert(data.end(), buf, buf + n);
    pclose(f);
    // A partial picture is dropped, so callers can index by width and height: at 1024 by 768 a
    // capture is exactly 2359296 bytes or empty.
    if (data.size() != size_t(width) * height * 3)
        data.clear();
    return data;
}

void GameProcess::Key(const std::string& keys) const
{
    Run("xdotool key --clearmodifiers " + keys);
}

// A log that cannot be opened gives an empty list, the same as a game that reported nothing.
std::vector<std::string> GameProcess::Messages() const
{
    std::vector<std::string> lines;
    FILE* f = std::fopen(messageLog.c_str(), "r");
    if (!f)
        return lines;
    char buf[1024];
    while (std::fgets(buf, sizeof buf, f))
    {
        std::string line = buf;
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    std::fclose(f);
    return lines;
}

std::string MakeRunDirectory()
{
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/hk-runXXXXXX";
    if (!mkdtemp(pattern))
        return "";
    const fs::path root = pattern, content = fs::path(HK_RUN_DIR) / "Resource";
    // Resource and Resource/Data are folders of their own; everything in them but the profiles
    // is a link to the build's content. Each step's error is kept: a later success clears the code.
    bool ok = true;
    std::error_code error;
    // Links each entry of folder into the directory into, except the one named kept, which the
    // caller has made as a real folder. If the folder cannot be read the loop body never runs, and
    // the check after it records the error.
    auto link = [&](const fs::path& folder, const fs::path& into, const char* kept) {
        for (const fs::directory_entry& e : fs::directory_iterator(folder, error))
            if (e.path().filename() != kept)
            {
                fs::create_symlink(e.path(), into / e.path().filename(), error);
                ok = ok && !error;
            }
        ok = ok && !error;
    };
    fs::create_directories(root / "Resource" / "Data" / "Profiles", error);
    ok = !error;
    link(content, root / "Resource", "Data");
    link(content / "Data", root / "Resource" / "Data", "Profiles");
    if (!ok)
    {
        // remove_all deletes the links themselves and does not follow them, so the build's content
        // stays.
        fs::remove_all(root, error);
        return "";
    }
    return root.string();
}

// Captures of (0, 0, 0) and (30, 0, 0) differ by 30 over 3 values, which gives 10. Empty or
// unequal captures give 0, so a failed capture reads as "no change".
double MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size() || a.empty())
        return 0;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

// A loose test: "60.0" passes, while "Hollow Keep - Paused" fails for want of a point and for the
// name.
bool FrameRateCaption(const std::string& c)
{
    return !c.empty() && c.find('.') != std::string::npos && c.find("Hollow") == std::string::npos;
}

// The threshold itself does not count as changed: with 48, a pixel that moves by 16 in each
// channel is unchanged, and one that moves by 17, 16 and 16 (49) is changed.
double ChangedShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int threshold)
{
    if (a.size() != b.size() || a.size() < 3)
        return 0.0;
    size_t changed = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
    {
        const int d = std::abs(int(a[i]) - int(b[i])) + std::abs(int(a[i + 1]) - int(b[i + 1])) +
                      std::abs(int(a[i + 2]) - int(b[i + 2]));
        if (d > threshold)
            ++changed;
    }
    return double(changed) / double(a.size() / 3);
}

// Near-black counts as black: (8, 8, 8) is dark, (9, 0, 0) is lit.
size_t LitPixels(const std::vector<unsigned char>& rgb)
{
    size_t lit = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (rgb[i] > 8 || rgb[i + 1] > 8 || rgb[i + 2] > 8)
            ++lit;
    return lit;
}

} // namespace e2e

std::vector<std::string> e2e::WithoutMissingMenuFiles(const std::vector<std::string>& messages)
{
    // A report is its first line and the source lines that follow it: "At Line:", "At Position:"
    // and the (empty) source text.
    std::vector<std::string> kept;
    bool inMissing = false;
    for (const std::string& m : messages)
    {
        // A '|' marks the first line of a report and decides for the lines after it, which carry
        // no '|' and share its fate until the next report.
        if (m.find('|') != std::string::npos)
            inMissing = m.find("XML Parse Error") != std::string::npos && m.find("cannot be opened") != std::string::npos;
        if (!inMissing)
            kept.push_back(m);
    }
    return kept;
}
