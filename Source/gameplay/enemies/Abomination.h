// The least form of this enemy kind the world code builds against; the enemies' own header
// replaces it.
#pragma once

#include "gameplay/enemies/Enemy.h"

class CAbomination : public CEnemy
{
  public:
    CAbomination() { enemyKind = EnemyKind::Abomination; }
    static void LoadClassData(GameMode /*mode*/) {}
    void SetCharging(bool value) { charging = value; }
    bool charging = false;
};
