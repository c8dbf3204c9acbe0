// Stand-ins for the trap and projectile contacts of the collision manager so the world builds on
// its own. traps/TrapCollisions.cpp replaces this file.
#include "gameplay/level/CollisionManager.h"

void CCollisionManager::CheckTraps() {}
void CCollisionManager::CheckRocketProximity(CRocket*) {}
