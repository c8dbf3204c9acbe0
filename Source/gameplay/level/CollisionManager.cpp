/*
 * Answers contact questions with two triangle trees, one for walls and one for ground, and with
 * world spheres for objects. Build must run after the level's triangle lists are filled; until
 * then moves are free and the ground test fails. A move gathers nearby wall leaves, finds the
 * earliest contact of the swept sphere, stops just short of it and calls itself with the remaining
 * slide or bounce. UpdateFrame reports the explosion count, then handles traps and orbs. Line of
 * sight reads the level's wall list directly and does not need the trees.
 */
#include "gameplay/level/CollisionManager.h"

#include "engine/app/Random.h"
#include "engine/math/Geometry.h"
#include "engine/models/Model.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/enemies/Abomination.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/CollisionTree.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Trap.h"
#include "gameplay/world/BaseObject.h"
#include "gameplay/world/HealthOrb.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// Leaf lists reused by the move and ground queries, so a frame's queries allocate nothing once
// they have grown.
std::vector<CTreeNodeData*>& QueryScratch()
{
    // The one list is shared, so each query clears it first, and its contents last only until the
    // next move or ground test.
    static std::vector<CTreeNodeData*> leaves;
    return leaves;
}

AABB Union(const AABB& a, const AABB& b)
{
    // AABB takes its maximum corner first, then its minimum.
    return {{std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)},
            {std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)}};
}

AABB Moved(const AABB& a, const Vec3& d)
{
    return {Vec3Add(a.max, d), Vec3Add(a.min, d)};
}

BoundingSphere ModelSphere(const CBaseObject* object)
{
    return object->model ? object->model->sphere : BoundingSphere{0.0f, {0.0f, 0.0f, 0.0f}};
}
} // namespace

CCollisionManager* CCollisionManager::GetInstance()
{
    static CCollisionManager manager;
    return &manager;
}

CCollisionManager::~CCollisionManager()
{
    Destroy();
}

void CCollisionManager::Build()
{
    // Frees the trees of the level before, so Build can be called again without leaking them.
    Destroy();
    explosionsThisFrame = 0;
    CLevel* level = CLevel::GetInstance();
    walls = new CCollisionTree(level->wallTriangles);
    ground = new CCollisionTree(level->groundTriangles);
}

void CCollisionManager::Destroy()
{
    delete walls;
    walls = nullptr;
    delete ground;
    ground = nullptr;
}

void CCollisionManager::UpdateFrame()
{
    // Reported before the reset; explosions counted later in this call or before the next one go
    // into the next report.
    CStatsManager::GetInstance()->SetStat("nPlayer.Largest Explosion Chain", float(explosionsThisFrame), true);
    explosionsThisFrame = 0;
    CheckTraps();
    PickUpOrbs();
}

BoundingSphere CCollisionManager::TransformSphere(const BoundingSphere& local, const Matrix4& frame)
{
    return {local.radius, TransformPoint(frame, local.centre)};
}

BoundingSphere CCollisionManager::WorldSphere(const CBaseObject* object)
{
    return TransformSphere(ModelSphere(object), FrameToMatrix(object->frame));
}

void CCollisionManager::CollideAndSlide(CBaseObject* object, Vec3 d, int depth)
{
    const BoundingSphere sphere = ModelSphere(object);
    // Only the position is added to the model sphere's centre, so the object's rotation plays no
    // part in a move.
    Vec3 centre = Vec3Add(object->frame.position, sphere.centre);
    const float r = sphere.radius;
    const float len = Vec3Length(d);
    if (!(len >= 0.00001f)) // also refuses a NaN displacement
        return;
    const Vec3 target = Vec3Add(centre, d);

    std::vector<CTreeNodeData*>& leaves = QueryScratch();
    leaves.clear();
    if (walls)
    {
        const AABB& bounds = object->collisionData.bounds;
        // Covers the bounds at both ends of the move, so walls between them are found too; the 0.1
        // margin below keeps walls that barely touch.
        AABB box = Union(bounds, Moved(bounds, d));
        box.max = Vec3AddScalar(box.max, 0.1f);
        box.min = Vec3SubtractScalar(box.min, 0.1f);
        walls->Query(box, walls->root, leaves);
    }
    if (leaves.empty())
    {
        object->frame.position = Vec3Subtract(target, sphere.centre);
        return;
    }

    // The length check above keeps this division away from zero.
    const Vec3 dirD = Vec3Scale(d, 1.0f / len);
    const Vec3 backD = Vec3Scale(dirD, -1.0f);
    bool taken = false;
    float nearest = 0.0f;
    Vec3 hitNormal{0.0f, 0.0f, 0.0f}, hitPoint{0.0f, 0.0f, 0.0f};
    for (const CTreeNodeData* leaf : leaves)
        for (const CTriangle& tri : leaf->triangles)
        {
            const Vec3 n = tri.normal;
            const Vec3 minusN = Vec3Normalized(Vec3Scale(n, -1.0f));
            const float planeDistance = RayPlaneDistance(tri.v0, n, centre, minusN);
            Vec3 planePoint;
            // A sphere already reaching the plane is projected straight onto it; otherwise its
            // foremost point towards the plane is carried along the move until it meets the plane.
            if (std::fabs(planeDistance) <= r)
                planePoint = Vec3Add(centre, Vec3Scale(minusN, planeDistance));
            else
            {
                const Vec3 sphereFront = Vec3Add(centre, Vec3Scale(minusN, r));
                planePoint = Vec3Add(sphereFront, Vec3Scale(dirD, RayPlaneDistance(tri.v0, n, sphereFront, dirD)));
            }
            // The plane may be met outside the triangle; then the nearest point on its edges is
            // the one the sphere can touch.
            const Vec3 contact =
                PointInTriangle(tri, planePoint) ? planePoint : ClosestPointOnTriangleEdges(tri.v0, tri.v1, tri.v2, planePoint);
            // Casts back from the contact to the sphere, which gives how far the sphere can travel
            // before touching that point.
            const float t = RaySphereDistance(contact, backD, centre, r);
            // Slightly negative distances still count, so a sphere resting against a wall is held
            // by it. Contacts beyond the move are ignored, and on a tie the first one found stays.
            if (t > -0.001f && t <= len && (!taken || t < nearest))
            {
                taken = true;
                nearest = t;
                hitNormal = n;
                hitPoint = contact;
            }
        }

    if (!taken)
    {
        object->frame.position = Vec3Subtract(target, sphere.centre);
        return;
    }

    // The slide plane's normal runs from the centre before the move to the contact. For moves of
    // a frame's length it lies close to the wall's own normal; only moves many times longer tilt
    // it enough to carry a walker away from the wall.
    const Vec3 slideNormal = Vec3Normalized(Vec3Subtract(hitPoint, centre));
    centre = Vec3Add(centre, Vec3Scale(dirD, nearest - kContactGap));
    // Stored before any further pass, so with depth 0 the object simply stops at the wall.
    object->frame.position = Vec3Subtract(centre, sphere.centre);

    // Meeting a wall ends an Abomination's charge.
    if (object->kind == ObjectKind::Enemy)
    {
        CEnemy* enemy = static_cast<CEnemy*>(object);
        if (enemy->enemyKind == EnemyKind::Abomination)
            static_cast<CAbomination*>(enemy)->SetCharging(false);
    }

    if (object->airborne)
    {
        const Vec3 v = object->GetVelocity();
        // Reflects the velocity about the wall, keeps a tenth of it and adds the normal as a push
        // away. With normal (1, 0, 0), velocity (-4, 0, 2) mirrors to (4, 0, 2) and becomes (1.4,
        // 0, 0.2).
        const Vec3 mirrored = Vec3Subtract(v, Vec3Scale(hitNormal, 2.0f * Vec3Dot(v, hitNormal)));
        const Vec3 newVelocity = Vec3Add(hitNormal, Vec3Scale(mirrored, 0.1f));
        object->acceleration = {0.0f, 0.0f, 0.0f};
        object->SetVelocity(newVelocity.x, newVelocity.y, newVelocity.z);
        if (depth != 0)
            CollideAndSlide(object, Vec3Scale(newVelocity, len - nearest), depth - 1);
    }
    else
    {
        // Drops the target onto the slide plane. With the plane at x = 1 and its normal along x, a
        // target of (1.2, 0, 0.5) gives s = -0.2 and moves to (1, 0, 0.5); the next pass covers
        // the way there from the contact.
        const float s = RayPlaneDistance(hitPoint, slideNormal, target, slideNormal);
        const Vec3 newTarget = Vec3Add(target, Vec3Scale(slideNormal, s));
        if (depth != 0)
            CollideAndSlide(object, Vec3Subtract(newTarget, hitPoint), depth - 1);
    }
}

bool CCollisionManager::SnapToGround(CBaseObject* object)
{
    if (object->kind == ObjectKind::Effect || !ground)
        return false;
    const Vec3 p = object->frame.position;
    const Segment segment{Vec3Add(p, Vec3{0.0f, kGroundReach, 0.0f}), Vec3Add(p, Vec3{0.0f, -kGroundReach, 0.0f})};
    // The upper end has to be the segment's start, because it serves as the box's maximum corner.
    const AABB box{segment.start, segment.end};
    std::vector<CTreeNodeData*>& leaves = QueryScratch();
    leaves.clear();
    ground->Query(box, ground->root, leaves);
    bool found = false;
    Vec3 best{0.0f, 0.0f, 0.0f};
    for (const CTreeNodeData* leaf : leaves)
        for (const CTriangle& tri : leaf->triangles)
        {
            Vec3 hit;
            // The highest hit wins, so of two floors within reach the object lands on the upper
            // one.
            if (SegmentTriangle(tri, segment, hit) && (!found || hit.y >= best.y))
            {
                found = true;
                best = hit;
            }
        }
    if (!found)
        return false;
    // With ground at 1.5 below a position at 2, an airborne object keeps falling, while a walking
    // one is pulled down to it. The airborne flag itself is not changed here.
    if (best.y + kContactGap < p.y && object->airborne)
        return false;
    object->frame.position = best;
    return true;
}

bool CCollisionManager::HasLineOfSight(const Segment& segment, float maxDistanceSquared) const
{
    for (const CTriangle& tri : CLevel::GetInstance()->wallTriangles)
    {
        Vec3 hit;
        // Compares squared distances: a wall 5 units away blocks a maximum of 36 but not one of
        // 16.
        if (SegmentTriangle(tri, segment, hit) && Vec3DistanceSquared(hit, segment.start) < maxDistanceSquared)
            return false;
    }
    return true;
}

bool CCollisionManager::TouchesPlayer(CEnemy* enemy) const
{
    const CPlayer* player = CObjectManager::GetInstance()->player;
    if (!enemy || enemy->dead || !player)
        return false;
    return SpheresIntersect(WorldSphere(enemy), WorldSphere(player));
}

void CCollisionManager::QueryRadius(const BoundingSphere& sphere, std::vector<CBaseObject*>& out) const
{
    CObjectManager* objects = CObjectManager::GetInstance();
    if (objects->player && SpheresIntersect(WorldSphere(objects->player), sphere))
        out.push_back(objects->player);
    // An enemy marked dead is passed over even while it is still in the list.
    for (CEnemy* enemy : objects->liveEnemies)
        if (!enemy->dead && SpheresIntersect(WorldSphere(enemy), sphere))
            out.push_back(enemy);
    for (CTrap* trap : objects->traps)
        if (SpheresIntersect(WorldSphere(trap), sphere))
            out.push_back(trap);
}

void CCollisionManager::PickUpOrbs()
{
    CObjectManager* objects = CObjectManager::GetInstance();
    std::vector<CHealthOrb*>& orbs = objects->healthOrbs;
    CPlayer* player = objects->player;
    if (orbs.empty() || !player)
        return;
    // With 45 orbs, a start at index 40 and no pickups, one frame tests 40 to 44 and then 0 to 24.
    const int count = std::min(int(orbs.size()), kOrbsPerFrame);
    const BoundingSphere pickup{kOrbPickupRadius, WorldSphere(player).centre};
    for (int i = 0; i < count; ++i)
    {
        if (pickupIndex < 0 || size_t(pickupIndex) >= orbs.size())
            pickupIndex = 0;
        // Pickups shorten the list during the loop, so it can run empty before count is reached.
        if (orbs.empty())
            return;
        CHealthOrb* orb = orbs[size_t(pickupIndex)];
        if (SpheresIntersect(WorldSphere(orb), pickup))
        {
            // Healing stops at the maximum: 90 of 100 plus 25 gives 100. Health already above the
            // maximum is not cut down, and the orb is used up in either case.
            if (player->health <= player->maxHealth)
                player->SetHealth(std::min(player->health + orb->healAmount, player->maxHealth), false);
            CSoundManager::GetInstance()->Play(CHealthOrb::classData.pickupSound, 0.0, 0.0, 0.0);
            objects->RemoveHealthOrb(pickupIndex);
        }
        pickupIndex += 1;
    }
}

void CCollisionManager::RollOrbDrop(CEnemy* enemy)
{
    HealthOrbClassData& orb = CHealthOrb::classData;
    const float roll = float(GameRand()) / float(GAME_RAND_MAX);
    if (roll <= orb.dropChance)
    {
        CObjectManager* objects = CObjectManager::GetInstance();
        const int maxHealth = objects->player ? objects->player->maxHealth : 0;
        // The fraction is cut off: a maximum of 150 at a factor of 0.25 heals 37. Without a player
        // the orb heals 0.
        const int heal = int(float(maxHealth) * orb.healFactor);
        objects->SpawnHealthOrb(enemy->frame, heal);
        orb.dropChance = orb.baseDropChance;
    }
    else if (orb.dropChance < orb.maxDropChance)
        orb.dropChance += kDropChanceStep;
}
