// The help overlay: while F1 is held the help menu is drawn over the frozen picture with the
// level's objective, tips and wave progress (or two menu tips outside a level), in a loop of its
// own inside the menu manager's Update. Installed on the manager when the help menu is made.
#pragma once

#include <cstdint>

class CMenu;
class CMenuManager;

// What the texts are made from.
struct HelpSituation
{
    bool levelRunning = false;
    int32_t mode = 0;  // the game mode of the running level
    int32_t level = 1; // the campaign level number, 1 to 5
    int32_t wave = 0;  // the current wave, 0-based
    int32_t numWaves = 0;
};

// Writes "HelpText1" to "HelpText6" of the help menu for the situation.
void FillHelpTexts(CMenu& help, const HelpSituation& situation);

// The manager's last step of Update: returns at once unless F1 is held.
void RunHelpOverlayLoop(CMenuManager& manager);

// Makes the manager call the overlay (done when the help menu is made).
void InstallHelpOverlay();

// One pass's picture, into the back buffer: the game's last frame (kept by the renderer) with the
// help menu over it.
void DrawHelpPicture(CMenu& help);

// One pass's drawing and input read: the help menu drawn over the last picture and the buffers
// swapped, then the input read again. Tests put a scripted pass in its place; null restores it.
using HelpPassFn = void (*)(CMenu& help);
void SetHelpPassHook(HelpPassFn pass);
