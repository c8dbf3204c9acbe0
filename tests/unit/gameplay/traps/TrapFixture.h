// A small world for the trap tests: the object manager's lists, a player and enemies with models
// carrying only a collision sphere, the statistics reset, a fixed frame time and seeded rolls. No
// collision trees: objects that move fall freely and never land, so tests place them directly.
#pragma once

#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/models/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/effects/Effect.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Trap.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace traptest
{

// The enemy base with the base rules: TakeDamage takes the health, TryStun rolls the stun.
class TestEnemy : public CEnemy
{
  public:
    static inline EnemyClassData data{};
    const EnemyClassData& ClassData() const override { return data; }

  protected:
    const char* SlowedKey() const override { return "fWeapon.StasisMine.Zombies Duration Slowed"; }
};

// A trap that records every enemy the contact check reports.
class RecordingTrap : public CTrap
{
  public:
    std::vector<CBaseObject*> touched;
    void OnContact(CBaseObject* victim) override { touched.push_back(victim); }
};

class TrapWorld : public ::testing::Test
{
  public:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override
    {
        GameSrand(4242);
        CStatsManager::GetInstance()->ResetStats();
        CTimer::GetInstance()->deltaSeconds = kDt;
        CCollisionManager::GetInstance()->explosionsThisFrame = 0;
        CCollisionManager::trapCheckCursor = 0;
        enemyModel.sphere = {0.5f, {0.0f, 0.0f, 0.0f}};
        playerModel.sphere = {0.5f, {0.0f, 1.0f, 0.0f}};
    }

    void TearDown() override
    {
        CObjectManager* om = Objects();
        for (CTrap* t : om->traps)
        {
            t->Shutdown();
            delete t;
        }
        om->traps.clear();
        for (CEnemy* e : om->liveEnemies)
            delete e;
        om->liveEnemies.clear();
        for (CEffect* e : om->effects)
        {
            e->Shutdown();
            delete e;
        }
        om->effects.clear();
        delete om->player;
        om->player = nullptr;
        CTimer::Destroy();
    }

    static CObjectManager* Objects() { return CObjectManager::GetInstance(); }
    static float Stat(const char* key) { return CStatsManager::GetInstance()->GetSessionStat(key); }

    static Frame At(const Vec3& p)
    {
        return Frame{p, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}};
    }

    // A grounded enemy of the kind at p, in the live-enemy list.
    TestEnemy* AddEnemy(const Vec3& p, int32_t health = 1000, EnemyKind kind = EnemyKind::Zombie)
    {
        TestEnemy* e = new TestEnemy();
        e->frame = At(p);
        e->model = &enemyModel;
        e->health = health;
        e->enemyKind = kind;
        e->airborne = false;
        Objects()->liveEnemies.push_back(e);
        return e;
    }

    CPlayer* AddPlayer(const Vec3& p, int32_t health = 100)
    {
        CPlayer* player = new CPlayer();
        player->frame = At(p);
        player->model = &playerModel;
        player->health = health;
        player->maxHealth = health;
        Objects()->player = player;
        return player;
    }

    // A trap in the traps list with a collision sphere of its own (no Init: no library model).
    template <class T, class... Args> T* AddTrap(float radius, Vec3 centre, Args&&... args)
    {
        T* t = new T(std::forward<Args>(args)...);
        auto model = std::make_unique<CModel>();
        model->sphere = {radius, centre};
        t->model = model.get();
        trapModels.push_back(std::move(model));
        Objects()->traps.push_back(t);
        return t;
    }

    // Removes a trap from the list as the object manager does (shut down and deleted).
    void RemoveTrap(CTrap* t)
    {
        auto& list = Objects()->traps;
        list.erase(std::find(list.begin(), list.end(), t));
        t->Shutdown();
        delete t;
    }

    CModel enemyModel;
    CModel playerModel;
    std::vector<std::unique_ptr<CModel>> trapModels;
};

} // namespace traptest
