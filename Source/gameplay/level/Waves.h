// The placement of a wave's new enemy. The wave state itself lives in CLevel (Waves.cpp).
#pragma once

#include "gameplay/world/ObjectManager.h"

// From a spawn point: position column 3, forward column 2, up column 1 when pointUp (Endless
// spawns), else straight up (wave spawns).
SpawnRequest SpawnRequestFromPoint(const Matrix4& point, bool pointUp);
