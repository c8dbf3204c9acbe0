/*
 * Runs the program from start-up to exit: Run calls Startup, repeats LoopPass until it returns
 * false, then tears down the game before the window and GL context. A pass handles at most one
 * window event, swaps buffers and, while the window is active, runs one game frame. The first
 * active pass initialises the game instead of drawing. The game only changes its `windowed` wish;
 * the shell compares that with rememberedWindowed after the frame and switches the mode there.
 */
#include "app/Shell.h"

#include "app/Game.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/app/Random.h"
#include "engine/render/Renderer.h"
#include "engine/app/Timer.h"

#include <cstdlib>
#include <ctime>

namespace shell
{
namespace
{
constexpr const char* kTitle = "Hollow Keep";
// CGame::Initialize and the renderer's start-up repeat this 1024 by 768 size as literals, so a
// change has to reach them too.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
const char* const kResolutionError = "Cannot change to selected desktop resolution.";
const char* const kToggleError = "The window failed to resize, please restart the application.";
const char* const kToggleCaption = "Fullscreen Toggle Error";

ShellState g_state;
bool g_quitPosted = false;

void ShowToggleError()
{
    plat::ShowMessage(kToggleError, kToggleCaption, plat::MessageIcon::Information);
}

// Only queues the event: the loop ends in the later pass that takes it from the queue, not at the
// point of failure.
void PostQuit()
{
    g_quitPosted = true;
    plat::PostEvent({plat::EventType::Quit, 0, 0});
}
} // namespace

bool WantsVsync()
{
    // Unset or empty keeps vsync on; any other text turns it off, even "0".
    const char* off = std::getenv("HOLLOWKEEP_NO_VSYNC");
    return !off || !*off;
}

ShellState& State()
{
    return g_state;
}

bool Startup()
{
    g_state = ShellState{};
    g_quitPosted = false;
    if (!plat::InitVideo() || !plat::CanUseDisplayMode(kWidth, kHeight))
    {
        plat::ShowMessage(kResolutionError, "", plat::MessageIcon::Error);
        g_state.exitCode = -1;
        return false;
    }
    if (!plat::CreateWindowAndContext({kTitle, kWidth, kHeight, false, WantsVsync()}))
    {
        g_state.exitCode = 0;
        return false;
    }
    // The renderer's start-up makes GL calls, so it has to follow the creation of the context.
    CRenderer* renderer = GetRenderer();
    renderer->deviceContext = plat::WindowHandle();
    renderer->Init();
    GameSrand(static_cast<uint32_t>(std::time(nullptr)));
    // Only creates the object; its services start in the first active pass.
    CGame::GetInstance();
    g_state.rememberedWindowed = false;
    return true;
}

void HandleEvent(const plat::WindowEvent& event)
{
    switch (event.type)
    {
    case plat::EventType::Size:
        // A minimised window reports 0 by 0, which must never reach the projection.
        if (event.width > 0 && event.height > 0)
            GetRenderer()->SetPerspective(event.width, event.height);
        break;
    case plat::EventType::Deactivated:
        // The loop keeps polling and swapping while inactive, which is how the later activation
        // event gets through.
        g_state.appActive = false;
        plat::SetCaption("Hollow Keep - Paused");
        plat::MinimiseWindow();
        plat::SetCursorVisible(true);
        break;
    case plat::EventType::Activated:
        g_state.appActive = true;
        if (CGame::Exists())
            CTimer::Tick(); // the pause is swallowed, not one long frame
        plat::RestoreWindowAt(0, 0, kWidth, kHeight);
        plat::SetCursorVisible(false);
        break;
    default:
        break;
    }
}

bool LoopPass()
{
    plat::WindowEvent event;
    // Further events wait for later passes, so a queued quit is reached only after those ahead of
    // it.
    if (plat::PeekEvent(event))
    {
        if (event.type == plat::EventType::Quit)
            return false;
        HandleEvent(event);
    }
    // The picture drawn in a frame is shown at the start of the next pass; when the help asked for
    // it, a copy stays for the help to be drawn over.
    if (g_state.appInitialised && g_state.appActive)
        GetRenderer()->KeepFrameIfAsked();
    plat::SwapBuffers();
    GetRenderer()->deviceContext = plat::WindowHandle();
    if (!g_state.appActive)
        return true;

    CGame* game = CGame::GetInstance();
    if (!g_state.appInitialised)
    {
        game->Initialize(plat::WindowHandle(), nullptr, false);
        CTimer::Tick(); // start-up is not a frame
        g_state.appInitialised = true;
        return true;
    }
    if (!game->Main())
        return false;

    // Both Alt+Return and the Options menu arrive here. Going from full screen to a window,
    // remembered is false and wished is true: the first call leaves full screen, the second makes
    // the window.
    if (game->windowed != g_state.rememberedWindowed)
    {
        g_state.recreatingWindow = true;
        DestroyGameWindow(g_state.rememberedWindowed);
        CreateGameWindow(game->windowed);
        g_state.rememberedWindowed = game->windowed;
        g_state.recreatingWindow = false;
    }
    return true;
}

void DestroyGameWindow(bool oldWindowed)
{
    // The window itself stays: the mode changes in place so the one GL context survives.
    if (!oldWindowed && !plat::LeaveFullScreen())
        ShowToggleError();
}

void CreateGameWindow(bool windowed)
{
    if (!windowed)
    {
        if (!plat::EnterFullScreen(kWidth, kHeight))
        {
            plat::ShowMessage(kResolutionError, "", plat::MessageIcon::Error);
            PostQuit();
            return;
        }
    }
    else if (!plat::MakeWindowed(kWidth, kHeight))
    {
        ShowToggleError();
        PostQuit();
        return;
    }
    // The context must be current again before SetPerspective issues GL calls.
    if (!plat::MakeCurrentAndFocus())
    {
        ShowToggleError();
        PostQuit();
        return;
    }
    CGame* game = CGame::GetInstance();
    GetRenderer()->SetPerspective(kWidth, kHeight);
    CKVR_DirectInput::GetInstance()->Shutdown();
    CKVR_DirectInput::GetInstance()->Initialize(game->hwnd, nullptr);
}

void Teardown()
{
    // GetInstance would create a game just to shut it down, hence the check.
    if (CGame::Exists())
    {
        CGame::GetInstance()->Shutdown();
        CGame::Destroy();
    }
    DestroyRenderer(); // also when the loop ended before the first active pass
}

int Run()
{
    if (!Startup())
    {
        plat::DestroyWindowAndContext();
        return g_state.exitCode;
    }
    while (LoopPass())
    {
    }
    // Deleting textures needs a live GL context, so the window goes last.
    Teardown();
    plat::DestroyWindowAndContext();
    return g_state.exitCode;
}

} // namespace shell
