// The collision manager's trap and projectile members: trap contacts with enemies, the stasis
// slow-down's end and stun pulse, bones against the player, and rocket proximity.
#include "engine/math/Geometry.h"
#include "engine/models/Model.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Bone.h"
#include "gameplay/traps/Rocket.h"
#include "gameplay/traps/StMine.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <algorithm>

namespace
{
constexpr float kStunSeconds = 1.0f;
// Enemies tested against the traps per frame; with more, each waits a few frames for its turn.
constexpr size_t kEnemiesPerFrame = 30;

// The object's world sphere; false for an object without a model (it touches nothing).
bool ModelSphere(const CBaseObject* o, BoundingSphere& out)
{
    if (!o->model)
        return false;
    out = CCollisionManager::TransformSphere(o->model->sphere, FrameToMatrix(o->frame));
    return true;
}

void EndSlowDown(CEnemy* e)
{
    e->speedFactor2 = 1.0f;
    e->trapIndex = -1;
}

// Bones against the player: a hit hurts the player and marks the bone for removal.
void CheckBones(CObjectManager* objects)
{
    CPlayer* player = objects->player;
    BoundingSphere playerSphere;
    if (!player || !ModelSphere(player, playerSphere))
        return;
    CStatsManager* stats = CStatsManager::GetInstance();
    for (CTrap* t : objects->traps)
    {
        CBone* bone = dynamic_cast<CBone*>(t);
        BoundingSphere boneSphere;
        if (!bone || !ModelSphere(bone, boneSphere) || !SpheresIntersect(playerSphere, boneSphere))
            continue;
        const bool wasDead = player->dead;
        const int32_t damage = CBone::classData.damage;
        if (!wasDead)
            stats->AddStat("nEnemy.Skeleton.Total Damage Done", float(damage));
        player->SetHealth(player->health - damage, false);
        if (player->health <= 0 && !wasDead)
            stats->AddStat("nEnemy.Skeleton.Times Killed Player", 1.0f);
        bone->hitPlayer = true;
    }
}
} // namespace

void CCollisionManager::CheckTraps()
{
    CObjectManager* objects = CObjectManager::GetInstance();
    auto& trapList = objects->traps;
    auto& live = objects->liveEnemies;
    // With no live enemy nothing is tested, bones neither. An empty traps list still takes the
    // enemies' turns, so an enemy whose trap has gone is released from its slow-down.
    if (live.empty())
        return;

    uint32_t& cursor = trapCheckCursor;
    const uint32_t tests = uint32_t(std::min(live.size(), kEnemiesPerFrame));
    for (uint32_t n = 0; n < tests; ++n)
    {
        if (cursor >= live.size())
            cursor = 0;
        CEnemy* e = live[cursor];
        BoundingSphere enemySphere;
        if (e->dead || !ModelSphere(e, enemySphere))
        {
            cursor += 1;
            continue;
        }
        // The enemy remembers the last trap it touched by its id. Each pass sets it to the last
        // trap touched in list order; a remembered trap that stands untouched ends the slow-down,
        // and so does one that is no longer in the list.
        bool touched = false;
        for (CTrap* t : trapList)
        {
            BoundingSphere trapSphere;
            if (ModelSphere(t, trapSphere) && SpheresIntersect(enemySphere, trapSphere))
            {
                t->OnContact(e);
                e->trapIndex = t->trapId;
                touched = true;
                if (t->trapKind == TrapKind::StasisMine && static_cast<CStMine*>(t)->pulse)
                    e->TryStun(kStunSeconds, CStMine::classData.stunPercent);
            }
            else if (e->trapIndex == t->trapId)
                EndSlowDown(e);
        }
        if (!touched && e->trapIndex != -1)
            EndSlowDown(e);
        cursor += 1;
    }
    CheckBones(objects);
}

void CCollisionManager::CheckRocketProximity(CRocket* rocket)
{
    BoundingSphere rocketSphere;
    if (!rocket || !ModelSphere(rocket, rocketSphere))
        return;
    for (CEnemy* e : CObjectManager::GetInstance()->liveEnemies)
    {
        BoundingSphere enemySphere;
        if (ModelSphere(e, enemySphere) && SpheresIntersect(enemySphere, rocketSphere))
        {
            Explode(rocket);
            return;
        }
    }
}
