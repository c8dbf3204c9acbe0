// The application object and the loop pass, driven through the platform layer's event source and
// device buffers with a real window and GL context.
#include "app/Game.h"
#include "engine/app/GameConfig.h"
#include "engine/input/Gamepad.h"
#include "engine/render/TextureManager.h"
#include "records/AchievementManager.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "screens/menus/MenuManager.h"
#include "support/ContentMirror.h"
#include "support/TempWorkDir.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "app/Shell.h"
#include "engine/app/Timer.h"
#include "engine/render/VideoClip.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "screens/states/AbstractState.h"
#include "screens/states/IntroState.h"
#include "screens/states/LoadingScreen.h"
#include "screens/states/MenuState.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
int64_t g_now = 0;
int64_t ScriptedNow()
{
    return g_now;
}
constexpr int64_t kFrequency = 1000000;
// The frame counter is frozen between passes here, so the intro clips that Initialize plays run on a
// clock of their own that is past their end at its second reading.
double ClipsEndAtOnce()
{
    static double seconds = 0.0;
    return seconds += 1000.0;
}

std::vector<std::string> g_messages;
void RecordMessage(const std::string& text, const std::string& caption, plat::MessageIcon)
{
    g_messages.push_back(caption + "|" + text);
}

// A program state whose Execute answers from a script and counts its calls.
class ScriptedState : public CAbstractState
{
public:
    std::deque<int> codes;
    int executed = 0, exited = 0;
    int Enter() override { return 0; }
    int Execute() override
    {
        ++executed;
        if (codes.empty())
            return StateStay;
        int c = codes.front();
        codes.pop_front();
        return c;
    }
    int Exit() override
    {
        ++exited;
        return 0;
    }
};

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shell makes the game's own window: the one the tests before it share goes first.
        plat::DestroyWindowAndContext();
        g_messages.clear();
        g_now = 1000;
        plat::SetCounterSource(ScriptedNow, kFrequency);
        SetVideoClock(ClipsEndAtOnce);
        plat::SetMessageSink(RecordMessage);
        plat::SetInputLost(false);
        plat::ClearEvents();
    }
    void TearDown() override
    {
        shell::Teardown();
        plat::DestroyWindowAndContext();
        plat::ClearEvents();
        plat::SetMessageSink(nullptr);
        plat::SetCounterSource(nullptr, 0);
        SetVideoClock(nullptr);
    }
    // Start-up through the shell, then the first pass, which initialises the game.
    CGame* StartedGame()
    {
        EXPECT_TRUE(shell::Startup());
        EXPECT_TRUE(shell::LoopPass());
        EXPECT_TRUE(shell::State().appInitialised);
        return CGame::GetInstance();
    }
    static void Press(int code)
    {
        plat::InjectKey(code, true);
    }
    static void Release(int code)
    {
        plat::InjectKey(code, false);
    }
};
} // namespace

TEST_F(ShellTest, TheFirstActivePassInitialisesAndTicksButRunsNoFrame)
{
    ASSERT_TRUE(shell::Startup());
    EXPECT_FALSE(shell::State().appActive);
    g_now += 5 * kFrequency; // a slow start-up
    ASSERT_TRUE(shell::LoopPass());
    CGame* game = CGame::GetInstance();
    EXPECT_TRUE(shell::State().appActive);
    EXPECT_TRUE(shell::State().appInitialised);
    EXPECT_EQ(game->currentState, CIntroState::GetInstance());
    EXPECT_EQ(game->fpsFrameCount, 0);
    EXPECT_EQ(game->width, 1024);
    EXPECT_EQ(game->height, 768);
    EXPECT_FALSE(game->windowed);
    ASSERT_NE(CTimer::GetInstance()->counters, nullptr);
    EXPECT_EQ(CTimer::GetInstance()->frameRate, 0.0f) << "a frame loop runs, nothing measured yet";

    g_now += kFrequency / 100;
    ASSERT_TRUE(shell::LoopPass());
    EXPECT_EQ(game->fpsFrameCount, 1);
    // The start-up was swallowed: the frame is short (the switch to the menu that follows updates
    // the timer again inside its loading sequence, so the time left may be smaller still).
    EXPECT_LT(CTimer::GetInstance()->deltaSeconds, 0.02f);
    EXPECT_EQ(game->currentState, CMenuState::GetInstance());         // the intro hands over
}

namespace
{
// The swap intervals asked of a scripted driver, and which ones it takes.
std::vector<int> g_intervalsAsked;
bool g_takesAdaptive = true, g_takesSync = true;
int ScriptedSwapInterval(int interval)
{
    g_intervalsAsked.push_back(interval);
    const bool taken = interval == 0 || (interval == -1 && g_takesAdaptive) || (interval == 1 && g_takesSync);
    return taken ? 0 : -1;
}
} // namespace

TEST_F(ShellTest, TheWindowAsksForAdaptiveSyncThenSyncAndTestsTurnItOff)
{
    struct Case
    {
        const char* variable; // HOLLOWKEEP_NO_VSYNC; null: not set
        bool adaptive, sync;  // what the driver takes
        std::vector<int> asked;
        int interval;
    };
    const Case cases[] = {
        {nullptr, true, true, {-1}, -1},   // a player's game on a driver with adaptive sync
        {nullptr, false, true, {-1, 1}, 1}, // no adaptive sync: plain sync
        {"", false, false, {-1, 1}, 0},     // a driver that takes neither: unthrottled
        {"1", true, true, {0}, 0},          // tests and benchmarks
    };
    const char* set = std::getenv("HOLLOWKEEP_NO_VSYNC");
    const std::string kept = set ? set : "";
    plat::SetSwapIntervalSetter(ScriptedSwapInterval);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.variable ? c.variable : "(unset)") + (c.adaptive ? " adaptive" : "") +
                     (c.sync ? " sync" : ""));
        if (c.variable)
            setenv("HOLLOWKEEP_NO_VSYNC", c.variable, 1);
        else
            unsetenv("HOLLOWKEEP_NO_VSYNC");
        g_intervalsAsked.clear();
        g_takesAdaptive = c.adaptive;
        g_takesSync = c.sync;
        ASSERT_TRUE(plat::CreateWindowAndContext({"sync", 1024, 768, true, shell::WantsVsync()}));
        EXPECT_EQ(g_intervalsAsked, c.asked);
        EXPECT_EQ(plat::SwapInterval(), c.interval);
        plat::DestroyWindowAndContext();
    }
    plat::SetSwapIntervalSetter(nullptr);
    if (set)
        setenv("HOLLOWKEEP_NO_VSYNC", kept.c_str(), 1);
    else
        unsetenv("HOLLOWKEEP_NO_VSYNC");
}

TEST_F(ShellTest, AltF4WinsOverAltEnter)
{
    CGame* game = StartedGame();
    Press(kKeyLeftAlt);
    Press(kKeyReturn);
    Press(kKeyF4);
    EXPECT_FALSE(game->Main());
    EXPECT_FALSE(game->windowed);
}

TEST_F(ShellTest, AltEnterTogglesOncePerPressAndEndsTheFrame)
{
    CGame* game = StartedGame();
    ScriptedState state;
    game->currentState = &state;
    Press(kKeyRightAlt); // right Alt works too
    Press(kKeyReturn);
    EXPECT_TRUE(game->Main());
    EXPECT_TRUE(game->windowed);
    EXPECT_FALSE(CGameConfig::GetInstance()->fullScreen);
    EXPECT_EQ(state.executed, 0);
    // Still held: no second toggle, and the frame runs.
    EXPECT_TRUE(game->Main());
    EXPECT_TRUE(game->windowed);
    EXPECT_EQ(state.executed, 1);
    Release(kKeyReturn);
    Press(kKeyReturn);
    EXPECT_TRUE(game->Main());
    EXPECT_FALSE(game->windowed);
    EXPECT_TRUE(CGameConfig::GetInstance()->fullScreen);
    Release(kKeyReturn);
    Release(kKeyRightAlt);
    game->currentState = nullptr;
}

TEST_F(ShellTest, AQuickChordSplitAcrossFramesStillCounts)
{
    CGame* game = StartedGame();
    ScriptedState state;
    game->currentState = &state;
    Press(kKeyLeftAlt);
    ASSERT_TRUE(game->Main());
    EXPECT_FALSE(game->windowed);
    // Return goes down and both keys come up before the next read.
    Press(kKeyReturn);
    Release(kKeyReturn);
    Release(kKeyLeftAlt);
    ASSERT_TRUE(game->Main());
    EXPECT_TRUE(game->windowed);
    // A whole Alt+F4 inside one frame quits.
    Press(kKeyLeftAlt);
    Press(kKeyF4);
    Release(kKeyF4);
    Release(kKeyLeftAlt);
    EXPECT_FALSE(game->Main());
    game->currentState = nullptr;
}

TEST_F(ShellTest, StateCodesDecideWhatFollows)
{
    CGame* game = StartedGame();
    ScriptedState state;
    CLoadingScreen* loading = CLoadingScreen::GetInstance();
    state.codes = {StateStay, 9, StateQuit};
    game->currentState = &state;

    loading->progress = 0.5f;
    EXPECT_TRUE(game->Main());
    EXPECT_EQ(loading->progress, 0.5f); // 0 stays without a switch

    EXPECT_TRUE(game->Main());
    EXPECT_EQ(loading->progress, 0.0f); // 9 went to the switch, which keeps the state
    EXPECT_EQ(game->currentState, &state);

    loading->progress = 0.5f;
    EXPECT_FALSE(game->Main()); // 5 quits without a switch
    EXPECT_EQ(loading->progress, 0.5f);
    EXPECT_EQ(game->currentState, &state);
    EXPECT_EQ(state.exited, 0);
    game->currentState = nullptr;
}

TEST_F(ShellTest, TheInputChainStopsAtTheFirstFailingRead)
{
    CGame* game = StartedGame();
    CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
    Press(kKeyD);
    ASSERT_TRUE(game->Main());
    EXPECT_TRUE(input->KeyPressed(kKeyD));

    plat::SetInputLost(true);
    plat::InjectMouseButton(0, true);
    ASSERT_TRUE(game->Main());
    EXPECT_TRUE(input->KeyPressed(kKeyD));        // last frame's events kept
    EXPECT_FALSE(input->MouseButtonPressed(0));  // the mouse was not read

    plat::SetInputLost(false);
    ASSERT_TRUE(game->Main());
    EXPECT_FALSE(input->KeyPressed(kKeyD));
    EXPECT_TRUE(input->MouseButtonPressed(0));
    Release(kKeyD);
    plat::InjectMouseButton(0, false);
}

TEST_F(ShellTest, TheCaptionShowsTheFrameRateAfterMoreThanASecond)
{
    CGame* game = StartedGame();
    ScriptedState state;
    game->currentState = &state;
    std::string before = plat::Caption();
    // Steps of 1/16 s add up exactly in floats.
    for (int i = 0; i < 16; ++i)
    {
        g_now += kFrequency / 16;
        ASSERT_TRUE(game->Main());
    }
    EXPECT_EQ(plat::Caption(), before); // exactly one second is not more than one
    g_now += kFrequency / 16;
    ASSERT_TRUE(game->Main());
    EXPECT_EQ(plat::Caption(), "16.0");
    EXPECT_NEAR(game->fps, 16.0f, 1e-3f);
    EXPECT_EQ(CTimer::GetInstance()->frameRate, game->fps) << "where the game state's display reads it";
    EXPECT_EQ(game->fpsFrameCount, 0);
    game->currentState = nullptr;
}

TEST_F(ShellTest, TheCaptionCountsSlowFramesOverTheTimeThatPassed)
{
    CGame* game = StartedGame();
    ScriptedState state;
    game->currentState = &state;
    // Eight frames a second, each past the step's cap: the game steps 1/15 s, the caption reads 8.
    for (int i = 0; i < 9; ++i)
    {
        g_now += kFrequency / 8;
        ASSERT_TRUE(game->Main());
        EXPECT_NEAR(CTimer::GetInstance()->deltaSeconds, CTimer::kMaxDelta, 1e-6f);
    }
    EXPECT_EQ(plat::Caption(), "8.0");
    EXPECT_NEAR(game->fps, 8.0f, 1e-3f);
    game->currentState = nullptr;
}

TEST_F(ShellTest, DeactivationPausesAndReactivationSwallowsThePause)
{
    CGame* game = StartedGame();
    ScriptedState state;
    game->currentState = &state;
    shell::HandleEvent({plat::EventType::Deactivated, 0, 0});
    EXPECT_FALSE(shell::State().appActive);
    EXPECT_EQ(plat::Caption(), "Hollow Keep - Paused");
    ASSERT_TRUE(shell::LoopPass()); // paused: no frame
    EXPECT_EQ(state.executed, 0);

    g_now += 30 * kFrequency;
    shell::HandleEvent({plat::EventType::Activated, 0, 0});
    EXPECT_TRUE(shell::State().appActive);
    g_now += kFrequency / 50;
    ASSERT_TRUE(game->Main());
    EXPECT_NEAR(CTimer::GetInstance()->deltaSeconds, 0.02f, 1e-5f);
    EXPECT_EQ(state.executed, 1);
    game->currentState = nullptr;
}

TEST_F(ShellTest, AZeroSizeNeverReachesTheProjection)
{
    StartedGame();
    shell::HandleEvent({plat::EventType::Size, 0, 0});
    EXPECT_EQ(GetRenderer()->width, 1024);
    EXPECT_EQ(GetRenderer()->height, 768);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 768);
    shell::HandleEvent({plat::EventType::Size, 800, 600});
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
}

TEST_F(ShellTest, TheFullScreenToggleKeepsEveryGLObject)
{
    CGame* game = StartedGame();
    g_messages.clear(); // only the toggle's own messages count here
    ScriptedState state;
    game->currentState = &state;
    GLuint texture = 0, list = glGenLists(1);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glNewList(list, GL_COMPILE);
    glEndList();
    ASSERT_TRUE(plat::IsFullScreen());

    Press(kKeyLeftAlt);
    Press(kKeyReturn);
    ASSERT_TRUE(shell::LoopPass());
    Release(kKeyReturn);
    Release(kKeyLeftAlt);
    EXPECT_TRUE(game->windowed);
    EXPECT_FALSE(plat::IsFullScreen());
    int w = 0, h = 0;
    plat::WindowSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_TRUE(glIsList(list));
    EXPECT_TRUE(CKVR_DirectInput::GetInstance()->keyboardDevice); // devices made again

    Press(kKeyLeftAlt);
    Press(kKeyReturn);
    ASSERT_TRUE(shell::LoopPass());
    Release(kKeyReturn);
    Release(kKeyLeftAlt);
    EXPECT_FALSE(game->windowed);
    EXPECT_TRUE(plat::IsFullScreen());
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_TRUE(g_messages.empty());
    glDeleteTextures(1, &texture);
    glDeleteLists(list, 1);
    game->currentState = nullptr;
}

TEST(ShellShutdown, IsSafeWhenInitializeNeverRan)
{
    CGame* game = CGame::GetInstance();
    EXPECT_EQ(game->currentState, nullptr);
    EXPECT_EQ(game->renderer, nullptr);
    game->Shutdown();
    game->Shutdown();
    CGame::Destroy();
    EXPECT_FALSE(CGame::Exists());
}

namespace
{
// The shutdown, step by step: each seam the services call into records which services still exist
// at that moment.
std::vector<std::string> g_steps;
bool g_recording = false;
uint16_t g_desktopRamp[3][256];
uint16_t g_shownRamp[3][256];

std::string Services()
{
    CGame* game = CGame::GetInstance();
    std::string s;
    auto add = [&s](bool present, const char* name) {
        if (present)
            s += s.empty() ? name : std::string(" ") + name;
    };
    add(game->loadingScreen != nullptr, "loading");
    add(CMenuManager::Exists(), "menus");
    add(game->sound != nullptr, "sound");
    add(CAchievementManager::Exists(), "achievements");
    add(game->renderer != nullptr, "renderer");
    add(CTimer::Exists(), "timer");
    add(CProfileManager::Exists(), "profiles");
    add(CGameConfig::Exists(), "config");
    add(CGamepad::Exists(), "pad");
    add(CStatsManager::Exists(), "stats");
    add(CKVR_DirectInput::GetInstance()->keyboardDevice, "input");
    return s;
}

std::string SavedPoints()
{
    std::ifstream in("Resource/Data/Profiles/Order.hkp");
    std::string name, points;
    in >> name >> points;
    return points;
}

bool ReadDesktopGamma(uint16_t ramp[3][256])
{
    std::memcpy(ramp, g_desktopRamp, sizeof g_desktopRamp);
    return true;
}

bool WriteGamma(const uint16_t ramp[3][256])
{
    std::memcpy(g_shownRamp, ramp, sizeof g_shownRamp);
    if (g_recording)
        g_steps.push_back("gamma" + std::string(std::memcmp(ramp, g_desktopRamp, sizeof g_desktopRamp) == 0
                                                     ? " (desktop)" : " (other)") +
                          ", saved points " + SavedPoints() + ": " + Services());
    return true;
}

uint32_t LoadAchievementTexture(const char* path)
{
    return GetRenderer()->LoadTexture(path, true, true);
}

void ReleaseAchievementTexture(uint32_t id)
{
    if (g_recording && (g_steps.empty() || g_steps.back().rfind("achievement", 0) != 0))
        g_steps.push_back("achievement textures: " + Services());
    GetTextureManager()->Release(id);
}

class RecordingState : public ScriptedState
{
public:
    int Exit() override
    {
        g_steps.push_back("state exit: " + Services());
        return ScriptedState::Exit();
    }
};
} // namespace

// The Options menu's Full Screen switch asks through the configuration during a frame; the game
// takes the wish and the shell changes the window after that frame.
TEST_F(ShellTest, AWindowModeAskedDuringAFrameChangesTheWindowAfterIt)
{
    CGame* game = StartedGame();
    struct AskingState : ScriptedState
    {
        bool windowed = true;
        int Execute() override
        {
            CGameConfig::AskWindowMode(windowed);
            return ScriptedState::Execute();
        }
    } state;
    game->currentState = &state;
    ASSERT_TRUE(plat::IsFullScreen());
    ASSERT_TRUE(shell::LoopPass());
    EXPECT_TRUE(game->windowed);
    EXPECT_FALSE(plat::IsFullScreen());
    state.windowed = false;
    ASSERT_TRUE(shell::LoopPass());
    EXPECT_FALSE(game->windowed);
    EXPECT_TRUE(plat::IsFullScreen());
    game->currentState = nullptr;
}

TEST_F(ShellTest, ShutdownTearsTheServicesDownInItsOrderAndSavesTheProfile)
{
    g_steps.clear();
    CGameConfig::BuildGammaRamp(60, g_desktopRamp);
    g_desktopRamp[1][3] = 999;
    plat::SetGammaDevice(ReadDesktopGamma, WriteGamma);
    CAchievementManager::SetTextureHooks(LoadAchievementTexture, ReleaseAchievementTexture);
    CGame* game = StartedGame();
    {
        // The profile is saved into a folder of the test's own.
        TempWorkDir dir;
        ASSERT_TRUE(CProfileManager::GetInstance()->Create("Order"));
        CProfileManager::GetInstance()->Load("Order");
        ASSERT_TRUE(CProfileManager::GetInstance()->profileActive);
        CProfileManager::GetInstance()->current.points = 4321;
        ASSERT_TRUE(CGameConfig::GetInstance()->SetGamma(200));
        // The menus and the pad exist by the time a game can end.
        CMenuManager::GetInstance();
        CGamepad::GetInstance();
        RecordingState state;
        game->currentState = &state;

        g_recording = true;
        game->Shutdown();
        g_recording = false;
        EXPECT_EQ(state.exited, 1);
        g_steps.push_back("after: " + Services());
        const std::vector<std::string> expected = {
            "state exit: loading menus sound achievements renderer timer profiles config pad stats input",
            "achievement textures: achievements renderer timer profiles config pad stats input",
            "gamma (desktop), saved points 4321: config pad stats input",
            "after: ",
        };
        EXPECT_EQ(g_steps, expected);
    }
    EXPECT_EQ(std::memcmp(g_shownRamp, g_desktopRamp, sizeof g_shownRamp), 0);
    plat::SetGammaDevice(nullptr, nullptr);
    CAchievementManager::SetTextureHooks(nullptr, nullptr);
}

TEST_F(ShellTest, WithoutTheMainMenuOrTheProfileMenuTheGameSaysWhichFileAndEnds)
{
    for (const char* file : {"Resource/Data/Menu/MainMenu.xml", "Resource/Data/Menu/ProfileMenu.xml"})
    {
        SCOPED_TRACE(file);
        ContentMirror mirror;
        ASSERT_TRUE(mirror.Damage(file, Damage::Cut));
        g_messages.clear();
        CGame* game = StartedGame();
        EXPECT_FALSE(game->Main()) << "the game goes on without a menu it cannot run without";
        bool parseError = false, ending = false;
        for (const std::string& m : g_messages)
        {
            parseError = parseError || (m.rfind("XML Parse Error|", 0) == 0 && m.find(std::string("In File:\t") + file) != std::string::npos);
            ending = ending || (m.find(file) != std::string::npos && m.find("will close") != std::string::npos);
        }
        EXPECT_TRUE(parseError) << "the parse error names the file";
        EXPECT_TRUE(ending) << "the player is told the game ends";
        shell::Teardown();
        plat::DestroyWindowAndContext();
        plat::ClearEvents();
    }
}
