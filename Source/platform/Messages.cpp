#include "platform/Platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace plat
{
namespace
{

// The game shows a box and waits for it. When the variable below names a file, the boxes are
// written there instead: the end-to-end tests run the real binary and must never block on a box.
void DefaultSink(const std::string& text, const std::string& caption, MessageIcon icon)
{
    if (const char* log = std::getenv("HOLLOWKEEP_MESSAGE_LOG"); log && *log)
    {
        if (FILE* f = std::fopen(log, "a"))
        {
            std::fprintf(f, "%s|%s\n", caption.c_str(), text.c_str());
            std::fclose(f);
        }
        return;
    }
    Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                   : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                  : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.empty() ? "Hollow Keep" : caption.c_str(), text.c_str());
}

MessageSink g_sink = DefaultSink;

} // namespace

void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon)
{
    g_sink(text, caption, icon);
}

void SetMessageSink(MessageSink sink)
{
    g_sink = sink ? sink : DefaultSink;
}

// ---- Performance counter -------------------------------------------------------------------------
namespace
{
int64_t (*g_counterNow)() = nullptr;
int64_t g_counterFrequency = 0;
} // namespace

int64_t CounterFrequency()
{
    return g_counterNow ? g_counterFrequency : static_cast<int64_t>(SDL_GetPerformanceFrequency());
}

int64_t CounterNow()
{
    return g_counterNow ? g_counterNow() : static_cast<int64_t>(SDL_GetPerformanceCounter());
}

void SetCounterSource(int64_t (*now)(), int64_t frequency)
{
    g_counterNow = now;
    g_counterFrequency = frequency;
}

} // namespace plat
