#include "gameplay/enemies/Enemy.h"

#include "engine/math/Geometry.h"
#include "gameplay/level/Level.h"

void CEnemy::FindZone()
{
    UpdateBounds();
    zone = nullptr;
    for (CZone& z : CLevel::GetInstance()->zones)
        if (AABBsOverlap(z.box, collisionData.bounds))
        {
            zone = &z;
            return;
        }
}
