// The process's spine: start-up, the frame loop's pass, window events and the full-screen toggle.
// main() is Run(); the pieces are separate so tests can drive the loop pass by pass.
#pragma once

#include "platform/Platform.h"

namespace shell
{

struct ShellState
{
    bool appActive = false;
    bool appInitialised = false;
    bool recreatingWindow = false;
    bool rememberedWindowed = false;
    int exitCode = 0;
};

ShellState& State();

// Whether the game window waits for the display at each swap: yes, unless the environment sets
// HOLLOWKEEP_NO_VSYNC to something (benchmarks and tests run the loop unthrottled).
bool WantsVsync();

// Display mode, window and GL context, renderer start-up with the splash, the one seeding of the
// random generator, the application object. Returns true to enter the loop; otherwise `exitCode`
// holds what the process returns.
bool Startup();
// One pass of the frame loop; false when the loop ends.
bool LoopPass();
// What a window event does to the shell.
void HandleEvent(const plat::WindowEvent& event);
// CGame's shutdown and deletion.
void Teardown();
// The whole program; returns the process exit code.
int Run();

// The two halves of the full-screen toggle.
void DestroyGameWindow(bool oldWindowed);
void CreateGameWindow(bool windowed);

} // namespace shell
