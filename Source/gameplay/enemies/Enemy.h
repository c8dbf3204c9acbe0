// The base of the five enemy kinds. This is the least form the world code builds against; the
// enemies' own header replaces it with the full class.
#pragma once

#include "gameplay/world/BaseObject.h"
#include "gameplay/world/ObjectManager.h"

#include <cstdint>

class CPlayer;
struct CZone;
enum class GameMode : int32_t;

enum class EnemyKind : int32_t
{
    Zombie = 0,
    Ghoul = 1,
    Abomination = 2,
    Skeleton = 3,
    Surgeon = 4,
};

class CEnemy;
using EnemyThinkFn = void (*)(CEnemy*);

class CEnemy : public CBaseObject
{
  public:
    CEnemy() { kind = ObjectKind::Enemy; }

    virtual void Die(bool /*byPlayer*/) { dead = true; }
    virtual void Reset() { dead = false; }
    virtual void Attack(CPlayer* /*player*/) {}
    virtual void TakeDamage(int amount, bool /*noBlood*/) { health -= amount; }

    void SetSpawnPoint(const SpawnRequest& where) { spawnFrame = {where.position, where.forward, where.up}; }
    void FindZone();
    void TryStun(float /*duration*/, int /*percent*/) {}

    EnemyKind enemyKind = EnemyKind::Zombie;
    bool dead = false;
    int32_t health = 0;
    Frame spawnFrame{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}};
    int8_t burnTicks = 0;
    int32_t trapIndex = -1;
    CZone* zone = nullptr;
};
