/*
 * Owns the objects of a level through lists of raw pointers: it creates or adopts them, updates
 * them once per frame and deletes them. Load fills the model and animation libraries and then the
 * class data that points into them, and has to run before anything is spawned. Update handles live
 * enemies, dead enemies, traps, orbs, the player and effects in that order. ClearAll undoes it
 * all, objects before libraries, and leaves the manager ready for another Load.
 */
#include "gameplay/world/ObjectManager.h"

#include "engine/models/AnimationManager.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameSession.h"
#include "gameplay/effects/Effect.h"
#include "gameplay/enemies/Abomination.h"
#include "gameplay/enemies/ESkeleton.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/enemies/Ghoul.h"
#include "gameplay/enemies/Necromancer.h"
#include "gameplay/enemies/Zombie.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/Trap.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/weapons/Sword.h"
#include "gameplay/world/HealthOrb.h"
#include "records/StatsManager.h"

CObjectManager* CObjectManager::s_instance = nullptr;

CObjectManager* CObjectManager::GetInstance()
{
    if (!s_instance)
        s_instance = new CObjectManager();
    return s_instance;
}

void CObjectManager::DestroyInstance()
{
    if (!s_instance)
        return;
    // Done while s_instance is still set: an object that calls GetInstance during its Shutdown
    // then reaches this manager instead of creating a second one.
    s_instance->ClearAll();
    delete s_instance;
    s_instance = nullptr;
}

const char* SpawnStatKey(int enemyKind)
{
    // The order has to match the switch in SpawnEnemy; index 4, the necromancer there, counts
    // under the Surgeon key.
    static const char* const keys[] = {
        "nEnemy.Zombie.Total Spawned",   "nEnemy.Ghoul.Total Spawned",   "nEnemy.Abomination.Total Spawned",
        "nEnemy.Skeleton.Total Spawned", "nEnemy.Surgeon.Total Spawned",
    };
    return enemyKind >= 0 && enemyKind < 5 ? keys[enemyKind] : nullptr;
}

void CObjectManager::Load(GameMode mode)
{
    auto progress = [](float p) {
        if (loadProgress)
            loadProgress(p);
    };
    progress(0.0f);
    renderer = GetRenderer();
    models = CModelManager::GetInstance();
    // The lists are loaded before the class data below, whose pointers lead into these libraries.
    models->LoadModelList(kModelListPath);
    progress(0.3f);
    animations = CAnimationManager::GetInstance();
    progress(0.4f);
    animations->LoadList(kAnimationListPath);

    CZombie::LoadClassData(mode);
    CAbomination::LoadClassData(mode);
    CGhoul::LoadClassData(mode);
    CESkeleton::LoadClassData(mode);
    CNecromancer::LoadClassData(mode);
    CPlayer::LoadClassData(mode);
    CPistol::LoadClassData();
    CSpikeTrap::LoadClassData();
    CHealthOrb::LoadClassData();
    // Only forgets the pointer; deleting a player is the work of ClearAll.
    player = nullptr;
}

void CObjectManager::SpawnEnemy(int enemyKind, std::vector<CEnemy*>& list, const SpawnRequest& where)
{
    CEnemy* enemy = nullptr;
    switch (enemyKind)
    {
    case 0: enemy = new CZombie(); break;
    case 1: enemy = new CGhoul(); break;
    case 2: enemy = new CAbomination(); break;
    case 3: enemy = new CESkeleton(); break;
    case 4: enemy = new CNecromancer(); break;
    // An unknown kind leaves before anything is allocated or counted, so the stat key below is
    // never null.
    default: return;
    }
    enemy->enemyKind = EnemyKind(enemyKind);
    CStatsManager::GetInstance()->AddStat(SpawnStatKey(enemyKind), 1.0f);
    enemy->Init();
    // Placed after Init, so that a model instance made there receives the spawn matrix too, and
    // before FindZone, so that the position is already set when the zone is looked up.
    enemy->SetFrame(Frame{where.position, where.forward, where.up});
    enemy->SetSpawnPoint(where);
    enemy->FindZone();
    list.push_back(enemy);
}

void CObjectManager::AddEffect(CEffect* effect)
{
    if (!effect)
        return;
    // From here the list owns the effect; Update deletes it once it is no longer alive.
    effects.push_back(effect);
    // Before the first Load the renderer member may still be unset, hence the fallback.
    CRenderer* r = renderer ? renderer : GetRenderer();
    effect->AddToScene(r->scene);
}

void CObjectManager::SpawnHealthOrb(const Frame& where, int healAmount)
{
    CHealthOrb* orb = new CHealthOrb();
    orb->healAmount = healAmount;
    // The frame comes first because Init copies it into the glow.
    orb->SetFrame(where);
    orb->Init();
    healthOrbs.push_back(orb);
}

void CObjectManager::RemoveHealthOrb(int index)
{
    if (index < 0 || size_t(index) >= healthOrbs.size())
        return;
    CHealthOrb* orb = healthOrbs[size_t(index)];
    orb->Shutdown();
    delete orb;
    // Later orbs move down by one index, so a caller walking the list must look at the same index
    // again after a removal.
    healthOrbs.erase(healthOrbs.begin() + index);
}

void CObjectManager::Update()
{
    // The separation force of each enemy looks up its neighbours in the grid while this pass
    // runs; the grid is told of every enemy the pass is done with.
    crowdGrid.Begin(liveEnemies);
    // The index advances only when nothing is erased. With A, B, C and B dead at index 1, erasing
    // B puts C at index 1, and the next pass handles it.
    for (size_t i = 0; i < liveEnemies.size();)
    {
        CEnemy* enemy = liveEnemies[i];
        if (enemy->dead)
        {
            crowdGrid.Passed(enemy, true);
            // An enemy moved here still gets its update this frame, from the loop over the dead
            // below. One that dies during its own update stays in the live list until the next
            // frame.
            deadEnemies.push_back(enemy);
            liveEnemies.erase(liveEnemies.begin() + long(i));
            continue;
        }
        enemy->Update();
        crowdGrid.Passed(enemy, false);
        ++i;
    }
    crowdGrid.End();
    for (size_t i = 0; i < deadEnemies.size();)
    {
        CEnemy* enemy = deadEnemies[i];
        // An enemy that is no longer dead goes back to the live list. That loop has already run,
        // so its next update comes in the following frame.
        if (!enemy->dead)
        {
            liveEnemies.push_back(enemy);
            deadEnemies.erase(deadEnemies.begin() + long(i));
            continue;
        }
        enemy->Update();
        ++i;
    }
    for (size_t i = 0; i < traps.size();)
    {
        CTrap* trap = traps[i];
        // Fired rockets sit in this list as well; returning -1 is how an object here asks to be
        // removed and deleted.
        if (trap->Update() == -1)
        {
            trap->Shutdown();
            delete trap;
            traps.erase(traps.begin() + long(i));
            continue;
        }
        ++i;
    }
    // By index: an orb's update may not change the list, but the size is read anew regardless.
    for (size_t i = 0; i < healthOrbs.size(); ++i)
        healthOrbs[i]->Update();
    if (player)
        player->Update();
    for (size_t i = 0; i < effects.size();)
    {
        CEffect* effect = effects[i];
        if (effect->alive)
        {
            effect->Update();
            ++i;
            continue;
        }
        CRenderer* r = renderer ? renderer : GetRenderer();
        // The render node is removed while the effect, which holds its id, still exists.
        if (r->scene)
            r->scene->RemoveEffect(effect->renderId);
        effect->Shutdown();
        delete effect;
        effects.erase(effects.begin() + long(i));
    }
}

namespace
{
template <typename T> void ShutDownAll(std::vector<T*>& list)
{
    // Taken out of the list first, so a Shutdown that looks at the lists sees them consistent.
    std::vector<T*> objects;
    objects.swap(list);
    for (T* object : objects)
    {
        object->Shutdown();
        delete object;
    }
}
} // namespace

void CObjectManager::ClearAll()
{
    ShutDownAll(liveEnemies);
    ShutDownAll(deadEnemies);
    ShutDownAll(traps);
    ShutDownAll(healthOrbs);
    ShutDownAll(effects);
    if (player)
    {
        CPlayer* p = player;
        // Cleared before the Shutdown, so code that asks the manager for the player during it
        // finds none rather than one half taken down.
        player = nullptr;
        p->Shutdown();
        delete p;
    }
    // The engine's libraries are created once and never destroyed; emptying them is what lets the
    // next Load start from nothing.
    if (models)
        models->Clear();
    if (animations)
        animations->Clear();
    // With both pointers null, a second ClearAll without a Load in between skips the libraries.
    models = nullptr;
    animations = nullptr;
    // The class data of every kind goes with the libraries it points into: a level started
    // without reading a kind's file again then finds nothing rather than freed models and clips.
    CPlayer::classData.ForgetLibraries();
    for (EnemyClassData* d : {&CZombie::classData, &CGhoul::classData, &CAbomination::classData,
                              &CESkeleton::classData, &CNecromancer::classData})
        d->ForgetLibraries();
    for (WeaponClassData* d : {&CKnife::classData, &CBat::classData, &CSword::classData, &CPistol::classData,
                               &CShotgun::classData, &CRocketLauncher::classData})
        d->ForgetLibraries();
}
