// Stand-ins for the hit resolution of the collision manager so the world builds on its own.
// weapons/HitResolution.cpp replaces this file.
#include "gameplay/level/CollisionManager.h"

void CCollisionManager::FirePistol(const Ray&, int, bool) {}
bool CCollisionManager::HitTestMeshes(CEnemy*, const Ray&, bool&) { return false; }
bool CCollisionManager::MeleeHit(const CFrustum&, int, CBat*, CKnife*) { return false; }
void CCollisionManager::FireShotgun(const CFrustum&, int) {}
