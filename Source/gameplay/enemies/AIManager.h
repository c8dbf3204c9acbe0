// The enemies' AI context: the live enemies that separation and the centroid look at, their
// centroid, and the player the enemies arrive at and flee from; with the steering forces and one
// AI function per kind. The game state sets it up at level start and deletes it at exit.
#pragma once

#include "engine/math/Math3D.h"

#include <vector>

class CBaseObject;
class CEnemy;
class CPlayer;

class CAIManager
{
  public:
    // Creates the context on first use.
    static CAIManager* GetInstance();
    static void DeleteInstance();

    // The object manager's liveEnemies.
    std::vector<CEnemy*>* enemies = nullptr;
    Vec3 centroid{0.0f, 0.0f, 0.0f};

    // Mean position of the living entries; (0, 0, 0) when none.
    void UpdateCentroid();

  private:
    static CAIManager* s_instance;
};

// The player the enemies steer by.
extern CPlayer* g_aiPlayer;

Vec3 Separation(const CAIManager& ai, CEnemy* self);
Vec3 ArriveForce(CEnemy* self, CBaseObject* target);
Vec3 FleeForce(CEnemy* self);

void ZombieThink(CEnemy* e);
void GhoulThink(CEnemy* e);
void AbominationThink(CEnemy* e);
void SkeletonThink(CEnemy* e);
void NecromancerThink(CEnemy* e);
