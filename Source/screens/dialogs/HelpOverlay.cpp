/*
 * Shows the help for as long as F1 is held, in a loop of its own that keeps the caller waiting.
 * The menu manager reaches the loop through an installed hook. One frame is kept as the backdrop,
 * the text lines are filled once from the game's situation, and then each pass draws the help over
 * that picture and reads the input again. Window events that arrive meanwhile are collected and
 * posted back at the end.
 */
#include "screens/dialogs/HelpOverlay.h"

#include "engine/app/Timer.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "gameplay/level/Level.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSelector.h"
#include "screens/states/GameState.h"

#include <cstdio>
#include <vector>

// The order matters: the kept picture covers the whole screen, so the help has to be drawn after
// it.
void DrawHelpPicture(CMenu& help)
{
    CRenderer* r = GetRenderer();
    r->Begin2D();
    // The back buffer holds nothing defined after a swap: the frozen picture is the kept one.
    r->DrawKeptFrame();
    help.Update();
    help.Render();
    r->End2D();
}

namespace
{
const char* const kAllWeapons = "Tip: Be sure to make use of all your weapon types!";
const char* const kPauseTip = "Tip: You can pause the game to change options and view controls with the Escape key.";
const char* const kSurvive = "Objective: Survive while you defeat all the zombies in this level.";

// The enemy and floor tips of each campaign level.
const char* const kLevelTips[5][2] = {
    {"Tip: Zombies are slow, but there will be a lot of them, so be careful!",
     "Tip: Sand will slow you and enemies down when moved through."},
    {"Tip: Ghouls will leap at you from far away, and they attack fast, watch out!",
     "Tip: Ice will cause you to slide around, making it harder to avoid enemies."},
    {"Tip: Abominations will try to blow up near you, so stay away!",
     "Tip: Heat grates will set you on fire, so watch your step."},
    {"Tip: Skeletons will throw bones at you with deadly accuracy, try to dodge them.",
     "Tip: The colored tiles in the Test Chamber can be Sand, Ice, or Fire, be wary of them."},
    {"Tip: Surgeons will try to raise their fallen comrades, but will get mad if you interrupt them.",
     "Tip: The darkness can hide enemies in the distance, including Surgeons... hunt them down!"},
};

void DefaultPass(CMenu& help)
{
    DrawHelpPicture(help);
    plat::SwapBuffers();
    // Needed for the loop to end: its condition looks at the key state, and nothing else in the
    // loop reads the keyboard. A pass installed through the hook has to do the same.
    CKVR_DirectInput::GetInstance()->ReadDevices();
}

HelpPassFn s_pass = DefaultPass;

bool AltF4Pressed(const CKVR_DirectInput* in)
{
    bool alt = false, f4 = false;
    // The count is checked against the buffer size as well, so no entry behind the array is read.
    for (uint32_t i = 0; i < in->keyEventCount && i < CKVR_DirectInput::kBufferSize; ++i)
    {
        const plat::DeviceEvent& e = in->keyEvents[i];
        // Bit 0x80 marks a key going down; releases are skipped.
        if (!(e.data & 0x80))
            continue;
        alt = alt || e.offset == uint32_t(kKeyLeftAlt);
        f4 = f4 || e.offset == uint32_t(kKeyF4);
    }
    return alt && f4;
}

HelpSituation CurrentSituation()
{
    HelpSituation s;
    CGameState& game = CGameState::GetInstance();
    s.levelRunning = game.active;
    s.mode = int32_t(game.mode);
    s.level = CurrentLevel;
    // Outside a running level the wave fields keep their defaults, and FillHelpTexts does not use
    // them then.
    if (s.levelRunning)
    {
        CLevel* level = CLevel::GetInstance();
        s.wave = level->wave;
        s.numWaves = level->GetSpawnScript().numWaves;
    }
    return s;
}
} // namespace

void SetHelpPassHook(HelpPassFn pass)
{
    // Null brings the default pass back, so s_pass can be called without a test.
    s_pass = pass ? pass : DefaultPass;
}

// Picks up to six lines by situation. Lines left empty are written to their nodes too, which wipes
// what an earlier opening showed there.
void FillHelpTexts(CMenu& help, const HelpSituation& s)
{
    std::string texts[6];
    if (!s.levelRunning)
    {
        texts[0] = "Tip: Press Enter to select things in the menu.";
        texts[1] = "Tip: Press Escape to move backwards through menus.";
    }
    else if (s.mode == 0)
    {
        texts[0] = kSurvive;
        // Levels count from 1 and the table from 0: level 3 takes row 2. For a level outside the
        // table the two tip lines stay empty.
        if (s.level >= 1 && s.level <= 5)
        {
            texts[1] = kLevelTips[s.level - 1][0];
            texts[2] = kLevelTips[s.level - 1][1];
        }
        texts[3] = kAllWeapons;
        texts[4] = kPauseTip;
        char progress[64];
        // The wave counts from 0, so wave 2 of 10 reads "wave 3 of 10".
        std::snprintf(progress, sizeof progress, "Progress: You are on wave %i of %i.", s.wave + 1, s.numWaves);
        texts[5] = progress;
    }
    else
    {
        switch (s.mode)
        {
        case 1:
            texts[0] = "Objective: Defeat all zombies in this level, while not getting hit.";
            break;
        case 2:
            texts[0] = "Objective: Defeat all the Abominations in this level.";
            break;
        case 3:
            texts[0] = "Objective: Defeat as many zombies as you can.";
            break;
        default:
            texts[0] = kSurvive;
            break;
        }
        texts[1] = kAllWeapons;
        texts[2] = kPauseTip;
    }
    for (int i = 0; i < 6; ++i)
        if (CMenuNode* node = help.GetNode("HelpText" + std::to_string(i + 1)))
            node->SetText(texts[i]);
}

void RunHelpOverlayLoop(CMenuManager& manager)
{
    CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
    CMenu* help = manager.MenuOfType(MENU_HELP);
    CRenderer* renderer = GetRenderer();
    // With F1 up the kept picture is dropped, so the next press freezes a fresh one.
    if (!help || !in->KeyDown(kKeyF1))
    {
        renderer->ForgetKeptFrame();
        return;
    }
    // The back buffer holds nothing defined after a swap, and copying every frame would cost a
    // full-screen pass: the frame F1 goes down in is kept as it is finished, and the help opens
    // over it on the next frame, while F1 is still held.
    if (!renderer->FrameKept() && renderer->AskToKeepFrame())
        return;
    // Reached with a kept frame, or when the renderer declined to keep one; the help opens in both
    // cases.
    manager.OpenMenu(MENU_HELP);
    if (manager.selector)
        manager.selector->Deselect();
    // Filling the lines once is enough, because the loop does not advance the game.
    FillHelpTexts(*help, CurrentSituation());

    // Window events taken while the help is shown go back to the shell afterwards, in order: a
    // quit request (window close, Alt+F4) must reach it, and it also ends the help at once.
    std::vector<plat::WindowEvent> kept;
    bool quit = false;
    while (in->KeyDown(kKeyF1) && !quit)
    {
        if (AltF4Pressed(in))
            quit = true;
        plat::WindowEvent event;
        if (plat::PeekEvent(event))
        {
            // Posting an event back at once would let the next PeekEvent take it again, so they
            // wait until the loop is over.
            kept.push_back(event);
            if (event.type == plat::EventType::Quit)
                quit = true;
        }
        // Updated every pass, so the help animates in frame-sized steps and the time spent here
        // does not reach the game as one long step.
        CTimer::GetInstance()->Update();
        s_pass(*help);
        CGamepad::GetInstance()->BeginFrame();
    }
    for (const plat::WindowEvent& e : kept)
        plat::PostEvent(e);
    manager.CloseMenu(MENU_HELP);
    renderer->ForgetKeptFrame();
}

void InstallHelpOverlay()
{
    CMenuManager::SetHelpOverlay(RunHelpOverlayLoop);
}
