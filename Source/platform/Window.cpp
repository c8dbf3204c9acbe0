/*
 * Keeps the game's one window and GL context, and turns SDL's event stream into a small queue of
 * window events that the game reads one at a time. CreateWindowAndContext fills the shared window
 * and context pointers, and nearly everything else checks them first, so calls made without a
 * window fail or do nothing. The focus flag is shared between window creation, event pumping and
 * the rest of the layer, which reaches it through plat::detail. Gamma goes to the window when
 * there is one and is otherwise held until the next window is created.
 */
#include "platform/Internal.h"
#include "platform/Platform.h"

#include <cstring>
#include <deque>

namespace plat
{
namespace
{
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
std::deque<WindowEvent> g_events;
std::string g_caption;
// True from the start and again after the window is destroyed; PeekEvent compares against it to
// queue only real changes of focus.
bool g_focused = true;

// A ramp set while there is no window: the screen's, which SDL can only reach through a window, so
// the next window shows it.
struct HeldRamp
{
    bool held = false;
    uint16_t ramp[3][256] = {};
} g_screenRamp;

// The driver's swap interval: SDL's call, or a test's; and the interval it took.
SwapIntervalSetter g_setSwapInterval = nullptr;
int g_swapInterval = 0;

// Needs a current GL context when SDL's own call is used. The interval is recorded only once it is
// accepted, so a refusal leaves the last accepted value standing.
bool TakeSwapInterval(int interval)
{
    const int result = g_setSwapInterval ? g_setSwapInterval(interval) : SDL_GL_SetSwapInterval(interval);
    if (result != 0)
        return false;
    g_swapInterval = interval;
    return true;
}

// The display's gamma hardware: SDL's window ramp, or a test's.
GammaReader g_readGamma = nullptr;
GammaWriter g_writeGamma = nullptr;

bool ReadWindowGamma(uint16_t ramp[3][256])
{
    if (g_readGamma)
        return g_readGamma(ramp);
    return SDL_GetWindowGammaRamp(g_window, ramp[0], ramp[1], ramp[2]) == 0;
}

bool WriteWindowGamma(const uint16_t ramp[3][256])
{
    if (g_writeGamma)
        return g_writeGamma(ramp);
    return SDL_SetWindowGammaRamp(g_window, ramp[0], ramp[1], ramp[2]) == 0;
}
} // namespace

namespace detail
{
SDL_Window* Window()
{
    return g_window;
}
void SetFocus(bool focused)
{
    g_focused = focused;
}
// Without a window the answer is true, so input can be read before one exists.
bool HasFocus()
{
    return g_window == nullptr || g_focused;
}
} // namespace detail

bool InitVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // Keeps a full-screen window from being minimised when it loses the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SDL keeps its handlers for interrupt and terminate signals, which arrive as SDL_QUIT and so
    // reach the game as a Quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

bool CanUseDisplayMode(int width, int height)
{
    if (!InitVideo())
        return false;
    // A failed query gives a negative count, so the loop is skipped and the mode counts as
    // unusable.
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height)
            return true;
    }
    return false;
}

// Callers must have checked g_window. The display mode is set on the window before the switch,
// because SDL_WINDOW_FULLSCREEN uses the mode stored there.
static bool SetFullScreenMode(int width, int height)
{
    SDL_DisplayMode want{}, got{};
    want.w = width;
    want.h = height;
    // SDL may answer with a larger mode: asked for 800 by 600 on a display whose only mode is 1024
    // by 768 it offers that one, and the size test turns it down.
    if (!SDL_GetClosestDisplayMode(0, &want, &got) || got.w != width || got.h != height)
        return false;
    if (SDL_SetWindowDisplayMode(g_window, &got) != 0)
        return false;
    return SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN) == 0;
}

// Fails if a window already exists. A failure after the window was made destroys it and clears
// g_window, so the call can be tried again. The title must not be null, as it is copied into a
// std::string.
bool CreateWindowAndContext(const WindowDesc& desc)
{
    if (g_window || !InitVideo())
        return false;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Hidden until the mode, context and gamma are in place.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    g_window = SDL_CreateWindow(desc.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                                desc.height, flags);
    if (!g_window)
        return false;
    if (!desc.windowed && !SetFullScreenMode(desc.width, desc.height))
    {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        return false;
    }
    g_context = SDL_GL_CreateContext(g_window);
    if (!g_context)
    {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(g_window, g_context);
    // Adaptive sync shows a late frame at once instead of holding it a whole refresh; where the
    // driver has no adaptive sync, plain sync. Without it a fast frame loop tears and spins. A
    // driver that refuses both leaves the swap as it was, which is harmless.
    g_swapInterval = 0;
    // With vsync, -1 is tried first and 1 only if that is refused; without it, 0 is the only
    // request. If all are refused, SwapInterval reports the 0 set above.
    if (!desc.vsync || !TakeSwapInterval(-1))
        TakeSwapInterval(desc.vsync ? 1 : 0);
    g_caption = desc.title;
    if (g_screenRamp.held)
    {
        WriteWindowGamma(g_screenRamp.ramp);
        g_screenRamp.held = false;
    }
    SDL_ShowWindow(g_window);
    SDL_RaiseWindow(g_window);
    SDL_SetWindowInputFocus(g_window);
    // A bare X server sends no focus event to a new window, so the layer reports the first
    // activation itself; a real focus event that follows changes nothing.
    g_focused = true;
    PostEvent({EventType::Activated, 0, 0});
    return true;
}

bool HasWindow()
{
    return g_window != nullptr;
}

int SwapInterval()
{
    // The stored interval outlives its context, so it is reported only while a context exists.
    return g_context ? g_swapInterval : 0;
}

void SetSwapIntervalSetter(SwapIntervalSetter setter)
{
    g_setSwapInterval = setter;
}

void* WindowHandle()
{
    return g_window;
}

bool LeaveFullScreen()
{
    return g_window && SDL_SetWindowFullscreen(g_window, 0) == 0;
}

bool EnterFullScreen(int width, int height)
{
    return g_window && SetFullScreenMode(width, height);
}

bool MakeWindowed(int width, int height)
{
    if (!g_window)
        return false;
    // Full screen has to end first, since the border, size and position below belong to the
    // windowed state.
    if ((SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) && SDL_SetWindowFullscreen(g_window, 0) != 0)
        return false;
    SDL_SetWindowBordered(g_window, SDL_TRUE);
    SDL_SetWindowSize(g_window, width, height);
    SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return true;
}

bool IsFullScreen()
{
    return g_window && (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool MakeCurrentAndFocus()
{
    if (!g_window || !g_context || SDL_GL_MakeCurrent(g_window, g_context) != 0)
        return false;
    SDL_ShowWindow(g_window);
    SDL_RaiseWindow(g_window);
    SDL_SetWindowInputFocus(g_window);
    return true;
}

void DestroyWindowAndContext()
{
    // The context goes before the window it was created on. The caption and queued events are
    // kept.
    if (g_context)
        SDL_GL_DeleteContext(g_context);
    if (g_window)
        SDL_DestroyWindow(g_window);
    g_context = nullptr;
    g_window = nullptr;
    g_focused = true;
}

void SetCaption(const char* text)
{
    // Kept even without a window, though the next window created replaces it with its own title.
    g_caption = text ? text : "";
    if (g_window)
        SDL_SetWindowTitle(g_window, g_caption.c_str());
}

std::string Caption()
{
    return g_caption;
}

void SwapBuffers()
{
    if (g_window && g_context)
        SDL_GL_SwapWindow(g_window);
}

void SetCursorVisible(bool visible)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void MinimiseWindow()
{
    if (g_window)
        SDL_MinimizeWindow(g_window);
}

void RestoreWindowAt(int x, int y, int width, int height)
{
    if (!g_window)
        return;
    SDL_RestoreWindow(g_window);
    if (!(SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN))
    {
        SDL_SetWindowSize(g_window, width, height);
        SDL_SetWindowPosition(g_window, x, y);
    }
}

void WindowSize(int& width, int& height)
{
    width = height = 0;
    if (g_window)
        SDL_GetWindowSize(g_window, &width, &height);
}

bool GetGammaRamp(uint16_t ramp[3][256])
{
    if (g_window)
        return ReadWindowGamma(ramp);
    if (!g_screenRamp.held)
        return false;
    // The size is taken from the held array, 3 * 256 * 2 = 1536 bytes; the parameter is only a
    // pointer, and its sizeof would be a pointer's.
    std::memcpy(ramp, g_screenRamp.ramp, sizeof g_screenRamp.ramp);
    return true;
}

bool SetGammaRamp(const uint16_t ramp[3][256])
{
    if (g_window)
        return WriteWindowGamma(ramp);
    if (!InitVideo())
        return false;
    std::memcpy(g_screenRamp.ramp, ramp, sizeof g_screenRamp.ramp);
    g_screenRamp.held = true;
    return true;
}

void SetGammaDevice(GammaReader read, GammaWriter write)
{
    g_readGamma = read;
    g_writeGamma = write;
}

bool PeekEvent(WindowEvent& event)
{
    if (SDL_WasInit(SDL_INIT_EVENTS))
    {
        SDL_Event e;
        // Empties SDL's whole queue on each call although only one event is returned; the others
        // wait in g_events for later calls, in order.
        while (SDL_PollEvent(&e))
        {
            if (detail::RouteInputEvent(e))
                continue;
            // The window ID test drops events still queued for a window that has since been
            // destroyed.
            if (e.type == SDL_QUIT)
                g_events.push_back({EventType::Quit, 0, 0});
            else if (e.type == SDL_WINDOWEVENT && g_window && e.window.windowID == SDL_GetWindowID(g_window))
            {
                switch (e.window.event)
                {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // After creation the flag is already true, so SDL's own first focus event adds
                    // no second Activated. A loss followed by a gain gives Deactivated, then
                    // Activated.
                    if (!g_focused)
                        g_events.push_back({EventType::Activated, 0, 0});
                    g_focused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (g_focused)
                        g_events.push_back({EventType::Deactivated, 0, 0});
                    detail::SetFocus(false);
                    break;
                // SDL sends this for size changes made by the program as well as by the user;
                // data1 is the width and data2 the height.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    g_events.push_back({EventType::Size, e.window.data1, e.window.data2});
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    g_events.push_back({EventType::Quit, 0, 0});
                    break;
                default:
                    break;
                }
            }
        }
    }
    if (g_events.empty())
        return false;
    event = g_events.front();
    g_events.pop_front();
    return true;
}

void PostEvent(const WindowEvent& event)
{
    g_events.push_back(event);
}

// An unread first Activated is dropped too, and a later focus gain does not replace it while
// g_focused is still true.
void ClearEvents()
{
    g_events.clear();
    detail::ResetInput();
}

} // namespace plat
