// The least form of this enemy kind the world code builds against; the enemies' own header
// replaces it.
#pragma once

#include "gameplay/enemies/Enemy.h"

class CNecromancer : public CEnemy
{
  public:
    CNecromancer() { enemyKind = EnemyKind::Surgeon; }
    static void LoadClassData(GameMode /*mode*/) {}
};
