// A level played without a person: the real game state on a real GL context, stepped with a fixed
// frame time from a fixed seed, with a scripted player that stands at its start and either fights
// (kills the nearest live enemy at a fixed pace and is healed every frame) or gives up (does
// nothing, so the enemies kill it). Used by the gameplay GL tests and by the frame benchmark.
#pragma once

#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "records/AchievementManager.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuNode.h"
#include "screens/menus/MenuSelector.h"
#include "screens/states/GameState.h"
#include "screens/states/LoadingScreen.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace levelrun
{

// The step every run takes: 30 frames a game second.
constexpr float kStep = 1.0f / 30.0f;

// The game's message boxes (a menu file that did not load, say) are written to stderr, never shown:
// a modal box would wait for a click nobody gives.
inline void PrintMessage(const std::string& text, const std::string& caption, plat::MessageIcon)
{
    std::fprintf(stderr, "message: %s: %s\n", caption.c_str(), text.c_str());
}

enum class Script
{
    Fight,  // kill the nearest live enemy every killEvery frames; healed every frame
    GiveUp, // stand still and take every hit
};

// Brings up what the game's start-up brings up for a level (the renderer must already be
// initialised on the current context): silent sound, the statistics, the achievements and a profile
// of the runner's own, which Finish deletes.
inline void StartServices(const char* profileName)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    plat::SetMessageSink(PrintMessage);
    CSoundManager::GetInstance()->Init(50.0f, 50.0f);
    CAchievementManager::GetInstance()->BuildTable();
    CStatsManager::GetInstance()->ResetStats();
    CProfileManager* profiles = CProfileManager::GetInstance();
    profiles->Init();
    profiles->Delete(profileName);
    profiles->Create(profileName);
}

// Also takes down the loading screen, the menu manager the level's start made and the medals, as
// the game's shutdown does: they hold the renderer and the textures of this context, which the
// test's end destroys.
inline void StopServices(const char* profileName)
{
    CLoadingScreen::Destroy();
    CMenuManager::Destroy();
    CProfileManager::GetInstance()->Delete(profileName);
    // As the game's shutdown: the medal textures go before the renderer, and with them the
    // texture manager's records of them, which a later renderer would otherwise find.
    if (CAchievementManager::Exists())
    {
        CAchievementManager::GetInstance()->ReleaseTextures();
        delete CAchievementManager::GetInstance();
    }
    CSoundManager::GetInstance()->Shutdown();
    CSoundManager::Destroy();
    plat::SetMessageSink(nullptr);
}

class CLevelRun
{
  public:
    Script script = Script::Fight;
    int killEvery = 20; // frames between two kills while fighting
    int frames = 0;
    int lastCode = 0;
    int32_t mostAlive = 0; // the most enemies alive at once during the run

    CGameState& game = CGameState::GetInstance();

    void Start(GameMode mode, int level, uint32_t seed, const CustomGameSettings* custom = nullptr)
    {
        GameSrand(seed);
        GetRenderer()->ResetLevel();
        CTimer::GetInstance()->deltaSeconds = kStep;
        game.Init(mode, level, custom);
        frames = 0;
    }

    // One frame of the scripted player and the game; the game's state code.
    int Step(bool draw)
    {
        ScriptedPlayer();
        CTimer::GetInstance()->deltaSeconds = kStep;
        lastCode = game.Frame(draw);
        ++frames;
        if (game.objects)
            mostAlive = std::max<int32_t>(mostAlive, static_cast<int32_t>(game.objects->liveEnemies.size()));
        return lastCode;
    }

    // One frame in which the key (a DirectInput code) went down.
    int StepWithKey(int code, bool draw)
    {
        CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
        input->keyEvents[0] = {};
        input->keyEvents[0].offset = uint32_t(code);
        input->keyEvents[0].data = 0x80;
        input->keyEventCount = 1;
        int result = Step(draw);
        input->keyEventCount = 0;
        return result;
    }

    // Steps until won or lost or the frame limit; true when the level ended.
    bool RunToEnd(int frameLimit, int drawEvery = 0)
    {
        while (!game.won && !game.lost && frames < frameLimit)
            Step(drawEvery > 0 && frames % drawEvery == 0);
        return game.won || game.lost;
    }

    // The open confirm box, or null.
    CMenu* OpenConfirm() const
    {
        CMenu* confirm = game.menus ? game.menus->MenuOfType(MENU_CONFIRM) : nullptr;
        return confirm && confirm->active ? confirm : nullptr;
    }

    // Answers the open confirm box as a player does: selects Yes or No and presses Return. False
    // when no confirm box is open or it has no such button.
    bool AnswerConfirm(bool yes, bool draw = false)
    {
        CMenu* confirm = OpenConfirm();
        CMenuNode* button = confirm ? confirm->GetNode(yes ? "ConfirmYes" : "ConfirmNo") : nullptr;
        if (!button || !game.menus->selector)
            return false;
        game.menus->selector->Select(button);
        StepWithKey(kKeyReturn, draw);
        return OpenConfirm() == nullptr;
    }

    void Finish()
    {
        game.Exit();
        GetRenderer()->ResetLevel();
    }

  private:
    void ScriptedPlayer()
    {
        CPlayer* player = game.objects ? game.objects->player : nullptr;
        if (!player || game.won || game.lost)
            return;
        if (script == Script::GiveUp)
            return;
        if (player->health < player->maxHealth)
            player->SetHealth(player->maxHealth, true);
        if (frames % killEvery != 0)
            return;
        CEnemy* nearest = nullptr;
        float best = 1e30f;
        for (CEnemy* e : game.objects->liveEnemies)
        {
            if (e->dead || e->health <= 0)
                continue;
            Vec3 d = Vec3Subtract(e->frame.position, player->frame.position);
            float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
            if (d2 < best)
            {
                best = d2;
                nearest = e;
            }
        }
        if (nearest)
            nearest->TakeDamage(nearest->health, false);
    }
};

} // namespace levelrun
