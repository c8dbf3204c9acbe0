#include "app/Game.h"

#include "engine/app/GameConfig.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"
#include "engine/app/Timer.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "records/AchievementManager.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "screens/states/AbstractState.h"
#include "screens/states/IntroState.h"
#include "screens/states/LoadingScreen.h"
#include "screens/menus/MenuManager.h"

#include <cstdio>

CGame* CGame::s_instance = nullptr;

CGame* CGame::GetInstance()
{
    if (!s_instance)
        s_instance = new CGame();
    return s_instance;
}

bool CGame::Exists()
{
    return s_instance != nullptr;
}

void CGame::Destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

void CGame::Initialize(void* window, void* instance, bool isWindowed)
{
    windowed = isWindowed;
    // The Options menu's Full Screen switch asks through the configuration; the shell follows
    // `windowed` after the frame.
    CGameConfig::SetWindowModeHook([](bool wish) { CGame::GetInstance()->windowed = wish; });
    hwnd = window;
    hinstance = instance;
    width = 1024;
    height = 768;
    input = CKVR_DirectInput::GetInstance();
    input->Initialize(window, instance);
    renderer = GetRenderer();
    loadingScreen = CLoadingScreen::GetInstance();
    sound = CSoundManager::GetInstance();
    sound->Init(50.0f, 50.0f);
    // The configuration reads the desktop gamma ramp of our window, so it comes after hwnd is set.
    CGameConfig::GetInstance();
    CProfileManager::GetInstance()->Init();
    // Builds the achievement table and creates the statistics store.
    CAchievementManager::GetInstance()->BuildTable();

    CTimer* timer = CTimer::GetInstance();
    delete timer->counters;
    timer->counters = new TimerCounters{plat::CounterFrequency(), plat::CounterNow()};
    // From here on a frame loop runs: the game state's frame-rate display has a value to show.
    timer->frameRate = fps;

    // Enter the intro as the state switch does when there is no current state.
    CAchievementManager::GetInstance()->ClearPopups();
    loadingScreen->ResetForSwitch();
    renderer->ResetLevel();
    initialized = true;
    CIntroState::GetInstance()->Enter();
    currentState = CIntroState::GetInstance();
}

bool CGame::Main()
{
    // A menu the game cannot run without did not load (the player has been told which): end here
    // rather than show a screen that no key leaves.
    if (CMenuManager::Exists() && !CMenuManager::GetInstance()->missingRequiredMenu.empty())
        return false;
    CTimer* timer = CTimer::GetInstance();
    timer->Update();
    // The rate is frames over the time that really passed: the capped step would make a slow
    // game read 15 whatever it manages.
    fpsSeconds += timer->elapsedSeconds;
    fpsFrameCount += 1;

    // Each device only while the earlier ones read; the skipped ones keep last frame's data.
    input->ReadKeyboard() && input->ReadKeyboardBuffer() && input->ReadMouse() && input->ReadMouseBuffer() &&
        input->ReadJoysticks();
    CGamepad::GetInstance()->BeginFrame();

    if (input->KeyPressed(kKeyPrintScreen))
        renderer->Screenshot();

    // A key counts as held when it is down now or went down or up during this frame: a quick
    // chord can be pressed and released between two reads of a slow frame.
    const CKVR_DirectInput* in = input;
    auto held = [in](int code) {
        if (in->KeyDown(code))
            return true;
        for (uint32_t i = 0; i < in->keyEventCount && i < CKVR_DirectInput::kBufferSize; ++i)
            if (in->keyEvents[i].offset == uint32_t(code))
                return true;
        return false;
    };
    bool alt = held(kKeyLeftAlt) || held(kKeyRightAlt);
    if (alt && held(kKeyF4))
        return false;
    // One toggle per press of Return while Alt is held, however long the keys stay down.
    if (alt && input->KeyPressed(kKeyReturn))
    {
        windowed = !windowed;
        CGameConfig::GetInstance()->fullScreen = !windowed;
        return true;
    }

    renderer->bloomEnabled = CGameConfig::GetInstance()->bloom;

    if (fpsSeconds > 1.0f)
    {
        fps = float(fpsFrameCount) / fpsSeconds;
        timer->frameRate = fps;
        char caption[8];
        std::snprintf(caption, sizeof caption, "%.1f", fps);
        plat::SetCaption(caption);
        fpsSeconds = 0.0f;
        fpsFrameCount = 0;
    }

    if (!currentState)
        return true;
    int code = currentState->Execute();
    if (code == StateQuit)
        return false;
    if (code != StateStay)
        currentState = loadingScreen->ChangeState(currentState, code);
    return true;
}

void CGame::Shutdown()
{
    // Safe when Initialize never ran: only what exists is torn down, each thing once.
    if (currentState)
        currentState->Exit();
    currentState = nullptr;
    if (loadingScreen)
    {
        loadingScreen->Release();
        CLoadingScreen::Destroy();
        loadingScreen = nullptr;
    }
    CMenuManager::Destroy();
    if (sound)
    {
        sound->Shutdown();
        CSoundManager::Destroy();
        sound = nullptr;
    }
    if (CAchievementManager::Exists())
    {
        CAchievementManager* achievements = CAchievementManager::GetInstance();
        achievements->ReleaseTextures();
        delete achievements;
    }
    if (renderer)
    {
        renderer->Shutdown();
        DestroyRenderer();
        renderer = nullptr;
    }
    CTimer::Destroy();
    if (CProfileManager::Exists())
    {
        CProfileManager* profiles = CProfileManager::GetInstance();
        profiles->Save();
        profiles->Clear();
        delete profiles;
    }
    if (initialized)
    {
        CGameConfig::GetInstance()->RestoreRamp();
        CGameConfig::Destroy();
    }
    CGamepad::Destroy();
    if (CStatsManager::Exists())
        delete CStatsManager::GetInstance();
    if (input)
        input->Shutdown();
    initialized = false;
}
