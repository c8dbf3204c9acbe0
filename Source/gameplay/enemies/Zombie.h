// The least form of this enemy kind the world code builds against; the enemies' own header
// replaces it.
#pragma once

#include "gameplay/enemies/Enemy.h"

class CZombie : public CEnemy
{
  public:
    CZombie() { enemyKind = EnemyKind::Zombie; }
    static void LoadClassData(GameMode /*mode*/) {}
};
