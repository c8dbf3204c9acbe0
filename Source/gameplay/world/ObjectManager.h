// The owner of every world object of a running level except the level geometry: the enemies
// (alive and dead), the traps and projectiles, the health orbs, the effect objects and the
// player. It loads a level's shared content (model and clip lists, the class data read once per
// level), spawns enemies and orbs, updates everything once per frame in a fixed order and frees
// it all at the end of the level. A process-wide singleton; the game state drives and deletes it.
#pragma once

#include "engine/math/Math3D.h"
#include "gameplay/enemies/CrowdGrid.h"

#include <cstdint>
#include <vector>

class CAnimationManager;
class CEffect;
class CEnemy;
class CHealthOrb;
class CModelManager;
class CPlayer;
class CRenderer;
class CTrap;
enum class GameMode : int32_t;

// Where a new enemy stands: the layout of a Frame.
struct SpawnRequest
{
    Vec3 position;
    Vec3 forward;
    Vec3 up;
};

class CObjectManager
{
  public:
    static constexpr const char* kModelListPath = "Resource\\Data\\Lists\\GameModels.txt";
    static constexpr const char* kAnimationListPath = "Resource\\Data\\Lists\\GameAnimations.txt";

    // Creates the manager with empty lists on first use.
    static CObjectManager* GetInstance();
    // ClearAll, then deletes the manager (the game state's exit); the next GetInstance makes a
    // fresh one. Harmless when there is none.
    static void DestroyInstance();

    // Loads the model list, the clip list and the class data read once per level; player := null.
    void Load(GameMode mode);
    // One enemy of EnemyKind 0 to 4 (zombie, ghoul, abomination, skeleton, Surgeon): counted,
    // initialised, placed and appended to list. Any other kind does nothing.
    void SpawnEnemy(int enemyKind, std::vector<CEnemy*>& list, const SpawnRequest& where);
    // Appends an effect its caller made and initialised, with its render node in its kind's
    // context.
    void AddEffect(CEffect* effect);
    void SpawnHealthOrb(const Frame& where, int healAmount);
    // Shuts down, deletes and erases the orb at that index; an index past the end does nothing.
    void RemoveHealthOrb(int index);
    // The per-frame update: live enemies, corpses, traps, orbs, the player, effects.
    void Update();
    // Shuts down and deletes every object, then empties the model and clip libraries and drops
    // every kind's class data pointers into them.
    // Harmless a second time.
    void ClearAll();

    std::vector<CEnemy*> liveEnemies; // owned
    std::vector<CEnemy*> deadEnemies; // owned; corpses until revived or the level ends
    std::vector<CTrap*> traps;        // owned; placed traps and flying projectiles
    std::vector<CHealthOrb*> healthOrbs; // owned
    std::vector<CEffect*> effects;    // owned
    CPlayer* player = nullptr;        // owned; set by the level loader
    CRenderer* renderer = nullptr;
    CModelManager* models = nullptr;
    CAnimationManager* animations = nullptr;
    // Where the live enemies stood when the update's pass over them began.
    CCrowdGrid crowdGrid;

    // Called with the loading progress (0 to 1) during Load when set; the loading screen draws it.
    static inline void (*loadProgress)(float progress) = nullptr;

  private:
    static CObjectManager* s_instance;
};

// The statistic counted when an enemy of that kind is spawned; null outside 0 to 4.
const char* SpawnStatKey(int enemyKind);
