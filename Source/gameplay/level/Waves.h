// The placement of a new enemy and the one call through which waves put enemies into the world.
// The wave state itself lives in CLevel (Waves.cpp).
#pragma once

#include "engine/math/Math3D.h"

class CObjectManager;

// Position, forward and up of a new enemy (the layout of a Frame).
struct SpawnRequest
{
    Vec3 position{0.0f, 0.0f, 0.0f};
    Vec3 forward{0.0f, 0.0f, -1.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
};

// From a spawn point: position column 3, forward column 2, up column 1 when pointUp (Endless
// spawns), else straight up (wave spawns).
SpawnRequest SpawnRequestFromPoint(const Matrix4& point, bool pointUp);

// Hands the enemy to the object manager's live list; nothing without an object manager.
void SpawnWaveEnemy(CObjectManager* objects, int kind, const SpawnRequest& where);
