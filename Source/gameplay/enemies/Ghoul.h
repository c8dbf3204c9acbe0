// The least form of this enemy kind the world code builds against; the enemies' own header
// replaces it.
#pragma once

#include "gameplay/enemies/Enemy.h"

class CGhoul : public CEnemy
{
  public:
    CGhoul() { enemyKind = EnemyKind::Ghoul; }
    static void LoadClassData(GameMode /*mode*/) {}
};
