// A small world for the enemies without GL: a flat 100 by 100 floor, a player standing on it,
// a plain body model (the collision sphere every enemy takes: radius 1 at (0, 1, 0)), clips of a
// fixed length with no tracks, and class data set by hand. Enemies are spawned through the object
// manager and stepped at 60 frames a second, as the game state does.
#pragma once

#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/models/Animation.h"
#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameSession.h"
#include "gameplay/enemies/AIManager.h"
#include "gameplay/enemies/Abomination.h"
#include "gameplay/enemies/ESkeleton.h"
#include "gameplay/enemies/Ghoul.h"
#include "gameplay/enemies/Necromancer.h"
#include "gameplay/enemies/Zombie.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/HealthOrb.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Sets up one shared world per test from singletons and static class data, and takes it apart
// again in TearDown, since that state outlives the fixture object. A test moves the player with
// PlacePlayer, adds enemies with Spawn or Place, may call Land to get spawned ones onto the floor,
// and then advances time with Step. The enemy list belongs to the object manager; the AI manager
// only points at it, so new enemies are seen by both at once.
class EnemyWorld : public ::testing::Test
{
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override
    {
        // A fixed seed makes the random rolls repeat from run to run.
        GameSrand(7);
        CStatsManager::GetInstance()->CommitSession(); // this test's run starts from zero
        // Step doesn't touch the timer, so 60 steps make one second of game time unless a test
        // changes this.
        CTimer::GetInstance()->deltaSeconds = kStep;
        CGameSession::GetInstance().mode = GameMode::Campaign;
        CGameSession::GetInstance().won = false;
        CurrentLevel = 1;
        if (!GetRenderer()->scene)
            GetRenderer()->scene = new CScene();
        CLevel* level = CLevel::GetInstance();
        // Two triangles share the diagonal from (-50, -50) to (50, 50). Both are wound so that (v1
        // - v0) x (v2 - v0) points up, which makes them ground and not ceiling.
        CTriangle a{{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {}}, b{{-50, 0, -50}, {50, 0, 50}, {50, 0, -50}, {}};
        a.ComputeNormal();
        b.ComputeNormal();
        level->groundTriangles = {a, b};
        // Build takes no mesh, so the triangles must already be in the level.
        CCollisionManager::GetInstance()->Build();
        // The maximum is zeroed along with the chance because a missed roll raises the chance by a
        // step up to that maximum.
        CHealthOrb::classData.baseDropChance = CHealthOrb::classData.dropChance = 0.0f;
        CHealthOrb::classData.maxDropChance = 0.0f;

        CModelManager* models = CModelManager::GetInstance();
        body = new CModel();
        body->sphere = {1.0f, {0.0f, 1.0f, 0.0f}};
        enragedBody = new CModel();
        models->models["body1"] = body;
        models->models["body_enraged"] = enragedBody;
        playerBody = new CModel();
        playerBody->sphere = {1.0f, {0.0f, 1.0f, 0.0f}};
        models->models["player_body"] = playerBody;

        // The loop goes over the addresses of the members, so it fills the fixture's own pointers.
        // Each clip lasts one second, the length of 60 steps.
        for (CAnimation** clip : {&idle, &walk, &attack, &die, &leap, &rez})
        {
            *clip = new CAnimation();
            (*clip)->duration = 1.0f;
        }
        // SetClassData resets the whole struct, so a type's own values have to follow its call.
        // The abomination, for example, goes from the common damage of 10 to 100.
        SetClassData(CZombie::classData, "walk");
        CZombie::classData.modelName = "body";
        CZombie::classData.variantCount = 1;
        SetClassData(CGhoul::classData, "crawl");
        CGhoul::classData.modelName = "body1";
        CGhoul::classData.slowRadius = 2.0f;
        CGhoul::classData.leapRange = 8.0f;
        CGhoul::classData.leapCooldown = 3.0f;
        SetClassData(CESkeleton::classData, "walk");
        CESkeleton::classData.model = body;
        CESkeleton::classData.fleeRadius = 4.0f;
        CESkeleton::classData.throwRange = 12.0f;
        SetClassData(CAbomination::classData, "walk");
        CAbomination::classData.modelName = "body1";
        CAbomination::classData.damage = 100;
        CAbomination::classData.chargeSpeed = 6.0f;
        CAbomination::classData.chargeCooldown = 4.0f;
        CAbomination::classData.blastRadius = 5.0f;
        CAbomination::classData.attackInterval = 1.0f;
        SetClassData(CNecromancer::classData, "walk");
        CNecromancer::classData.model = body;
        CNecromancer::classData.enragedModel = enragedBody;
        CNecromancer::classData.health = 200;
        CNecromancer::classData.resurrectRange = 1.5f;
        CNecromancer::classData.resurrectCooldown = 5.0f;

        objects = CObjectManager::GetInstance();
        player = new CPlayer();
        player->model = playerBody;
        player->health = 100;
        player->maxHealth = 100;
        player->airborne = false;
        objects->player = player;
        g_aiPlayer = player;
        // This is a pointer to the object manager's list, not a copy, so it must not be used once
        // that manager is destroyed.
        CAIManager::GetInstance()->enemies = &objects->liveEnemies;
    }

    void TearDown() override
    {
        // Goes first, while the models, clips and class data that its objects point at still
        // exist.
        CObjectManager::DestroyInstance(); // enemies, traps, effects and the player
        CModelManager::GetInstance()->Clear();
        // The class data lists the same clip under several names and doesn't own it, so each clip
        // is deleted once here.
        for (CAnimation* clip : {idle, walk, attack, die, leap, rez})
            delete clip;
        // The class data is static and still holds pointers to the deleted clips; resetting it
        // keeps them from reaching the next test.
        for (EnemyClassData* d : {&CZombie::classData, &CGhoul::classData, &CESkeleton::classData,
                                  &CAbomination::classData, &CNecromancer::classData})
            *d = EnemyClassData{};
        CGhoul::ghoulMoanTimer = 0.0f;
        CAIManager::DeleteInstance();
        g_aiPlayer = nullptr;
        CCollisionManager::GetInstance()->Destroy();
        CLevel::DestroyInstance();
        GetRenderer()->scene->Clear();
        delete GetRenderer()->scene;
        // SetUp makes a scene only when this is null, so a stale pointer here would be used by the
        // next test.
        GetRenderer()->scene = nullptr;
    }

    // Gives a type the common baseline. The walk clip goes under the name the type uses for it,
    // such as "crawl" for the ghoul, and ResolveEnemyClips runs only after the aliases are filled
    // in.
    void SetClassData(EnemyClassData& d, const char* walkAlias)
    {
        d = EnemyClassData{};
        d.aliases = {{"default", idle}, {"idle", idle}, {walkAlias, walk}, {"attack", attack},
                     {"attack1", attack}, {"attack2", attack}, {"leap", leap}, {"rez", rez}, {"die", die}};
        ResolveEnemyClips(d, walkAlias);
        d.health = 100;
        d.damage = 10;
        d.attackInterval = 1.5f;
        d.maxSpeed = 2.0f;
        d.attackRange = 1.0f;
        d.score = 10;
    }

    // Changes only the position; the player keeps its facing.
    void PlacePlayer(const Vec3& at)
    {
        player->frame.position = at;
        player->SetFrame(player->frame);
    }

    // T must be the class that belongs to kind, because the static_cast checks nothing. The result
    // is the last entry of the list, where the object manager has just put the new enemy.
    template <class T>
    T* Spawn(EnemyKind kind, const Vec3& at, const Vec3& forward = {0.0f, 0.0f, -1.0f})
    {
        objects->SpawnEnemy(int(kind), objects->liveEnemies, SpawnRequest{at, forward, {0.0f, 1.0f, 0.0f}});
        return static_cast<T*>(objects->liveEnemies.back());
    }

    // A bare zombie with the body model at a spot, for the steering forces (not initialised, no
    // think of its own).
    CZombie* Place(const Vec3& at)
    {
        auto* z = new CZombie();
        z->model = body;
        z->frame.position = at;
        objects->liveEnemies.push_back(z); // deleted with the object manager
        return z;
    }

    // A new enemy starts in the air and lands on its first frame; this lets it land, standing still.
    void Land()
    {
        for (CEnemy* e : objects->liveEnemies)
            if (e->airborne)
            {
                // The enemy's own think is swapped out for a single update and put back, so
                // landing doesn't start a chase or an attack.
                EnemyThinkFn think = e->think;
                e->think = [](CEnemy* en) { en->Move(false); };
                e->Update();
                e->think = think;
            }
    }

    // One game frame of what the enemies take part in.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Comes before the objects move, so the centroid reflects where the enemies stood at
            // the end of the previous frame.
            CAIManager::GetInstance()->UpdateCentroid();
            objects->Update();
        }
    }

    // Ignores height: from (0, 0, 0) to (3, 5, 4) it gives 5.
    float FlatDistance(const Vec3& a, const Vec3& b)
    {
        const float dx = a.x - b.x, dz = a.z - b.z;
        return std::sqrt(dx * dx + dz * dz);
    }

    CObjectManager* objects = nullptr;
    CPlayer* player = nullptr;
    CModel* body = nullptr;
    CModel* enragedBody = nullptr;
    CModel* playerBody = nullptr;
    // Owned by the fixture; the class data only borrows them.
    CAnimation *idle = nullptr, *walk = nullptr, *attack = nullptr, *die = nullptr, *leap = nullptr, *rez = nullptr;
};
