// The least form of this enemy kind the world code builds against; the enemies' own header
// replaces it.
#pragma once

#include "gameplay/enemies/Enemy.h"

class CESkeleton : public CEnemy
{
  public:
    CESkeleton() { enemyKind = EnemyKind::Skeleton; }
    static void LoadClassData(GameMode /*mode*/) {}
};
