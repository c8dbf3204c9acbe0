// The statistics each enemy kind counts under, typed once per kind so the kinds' operations share
// one routine for each count instead of spelling the keys out where they count.
#pragma once

#include "gameplay/enemies/Enemy.h"

struct EnemyKeys
{
    const char* timesAttacked;
    const char* timesMissed; // null for the abomination, whose blast has no miss
    const char* damageDone;
    const char* killedPlayer;
    // A kill of one of this kind.
    const char* playerKills; // the player's count ("nPlayer.Zombies Killed")
    const char* kindKills;   // the kind's own ("nEnemy.Zombie.Total Killed")
    const char* levelKills[5]; // per level, the first level first
    const char* livingKills;
    const char* abomKills; // only the abomination counts its kills in that mode; null for the others
    const char* endlessKills;
    const char* customKills;
};

const EnemyKeys& EnemyKeysOf(EnemyKind kind);
