// The player in a generated room, driven as the game drives it: real content from the run
// directory, scripted keyboard and mouse through the platform's injection seams, a scripted pad,
// a fixed step of 1/60 s, and the seeded generator. One flat floor and one wall to the north.
#pragma once

#include "gl/RendererFixture.h"

#include "engine/app/GameConfig.h"
#include "engine/app/Random.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/GameSession.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "platform/Pad.h"
#include "platform/Platform.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "records/Upgrades.h"

#include <cmath>

namespace gltest
{

class PlayerScenario : public RendererTest
{
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override
    {
        RendererTest::SetUp();
        GameSrand(7);
        PadSetStateSource([this](int controller, PadState& state) {
            if (controller != 0)
                return false;
            state.Gamepad = pad;
            return true;
        });
        input = CKVR_DirectInput::GetInstance();
        ASSERT_TRUE(input->Initialize(nullptr, nullptr));
        CGameSession::GetInstance().won = false;
        CGameSession::GetInstance().mode = GameMode::Campaign;
        CurrentLevel = 1;
        CStatsManager::GetInstance()->SetDurationsFrozen(false);
        CStatsManager::GetInstance()->ResetStats();
        CProfileManager* profiles = CProfileManager::GetInstance();
        if (!profiles->upgrades)
            profiles->upgrades = new CUpgrades();
        profiles->upgrades->RefundAll();

        CObjectManager::GetInstance()->Load(GameMode::Campaign);
        CLevel* level = CLevel::GetInstance();
        level->groundTriangles = {Tri({-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}), Tri({-40, 0, -40}, {40, 0, 40}, {40, 0, -40})};
        level->wallTriangles = {Tri({-40, -1, -20}, {40, -1, -20}, {0, 10, -20})};
        CCollisionManager::GetInstance()->Build();
    }

    void TearDown() override
    {
        CObjectManager::DestroyInstance(); // deletes the player and the libraries
        CCollisionManager::GetInstance()->Destroy();
        CLevel::DestroyInstance();
        input->Shutdown();
        CGamepad::Destroy();
        PadSetStateSource(nullptr);
        RendererTest::TearDown();
    }

    static CTriangle Tri(Vec3 a, Vec3 b, Vec3 c)
    {
        CTriangle t{a, b, c, {0, 0, 0}};
        t.ComputeNormal();
        return t;
    }

    // Makes the weapons of these kinds owned before the player is created.
    void Own(std::initializer_list<WeaponKind> kinds)
    {
        for (WeaponKind k : kinds)
            CProfileManager::GetInstance()->upgrades->GetEntry(int(k)).available = true;
    }

    // The player created as the level loader does, standing on the floor at the origin.
    CPlayer* Spawn()
    {
        player = new CPlayer();
        player->Init();
        player->frame.position = {0.0f, 0.0f, 0.0f};
        CObjectManager::GetInstance()->player = player;
        Frames(2); // lands and settles
        return player;
    }

    // One game frame: input reads, the pad's frame start, then the player's update.
    void Frame()
    {
        CTimer::GetInstance()->deltaSeconds = kStep;
        input->ReadDevices();
        CGamepad::GetInstance()->BeginFrame();
        player->Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Whole world frames after the player's input: every object, then the contacts.
    void World(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            CTimer::GetInstance()->deltaSeconds = kStep;
            input->ReadDevices();
            CGamepad::GetInstance()->BeginFrame();
            CObjectManager::GetInstance()->Update();
            CCollisionManager::GetInstance()->UpdateFrame();
        }
    }
    void Hold(int code, bool down) { plat::InjectKey(uint32_t(code), down); }
    // A key or button pressed and let go within one frame.
    void Tap(int code)
    {
        plat::InjectKey(uint32_t(code), true);
        plat::InjectKey(uint32_t(code), false);
        Frame();
    }
    void Click(int button)
    {
        plat::InjectMouseButton(button, true);
        plat::InjectMouseButton(button, false);
        Frame();
    }
    float Stat(const char* key) { return CStatsManager::GetInstance()->GetSessionStat(key); }
    CGameConfig* Config() { return CGameConfig::GetInstance(); }

    CKVR_DirectInput* input = nullptr;
    CPlayer* player = nullptr;
    PadGamepad pad{};
};

} // namespace gltest
