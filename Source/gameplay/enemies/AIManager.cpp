#include "gameplay/enemies/AIManager.h"

#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/models/Model.h"
#include "gameplay/enemies/Abomination.h"
#include "gameplay/enemies/CrowdGrid.h"
#include "gameplay/enemies/ESkeleton.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/enemies/Ghoul.h"
#include "gameplay/enemies/Necromancer.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"

#include <algorithm>
#include <cmath>

CAIManager* CAIManager::s_instance = nullptr;
CPlayer* g_aiPlayer = nullptr;

namespace
{
// Below this squared distance two enemies count as one point for separation.
constexpr float kMinSeparationD2 = 0.0001f;
// The ghoul creeps at this part of its speed inside slowRadius.
constexpr float kCreepFactor = 0.3f;
// The Surgeon keeps this far beyond the crowd, away from the player.
constexpr float kKeepBack = 5.0f;
constexpr float kClaimFloor = -10.0f;
// A skeleton stands free when separation pushes it less than this.
constexpr float kCrowdedForce = 0.0001f;

float SphereRadius(const CBaseObject* o)
{
    return o && o->model ? o->model->sphere.radius : 0.0f;
}

float MaxS(const CEnemy* e)
{
    return e->speedFactor * e->maxSpeed * e->speedFactor2;
}

// The horizontal unit vector from a toward b; the fallback when b stands straight above or below a.
Vec3 FlatDirection(const Vec3& a, const Vec3& b, const Vec3& fallback)
{
    Vec3 d = Vec3Subtract(b, a);
    d.y = 0.0f;
    return Vec3NormalizedOr(d, fallback);
}

void Face(CEnemy* e, const Vec3& target)
{
    // Standing exactly above or below the target keeps the current heading.
    const Vec3 f = FlatDirection(e->frame.position, target, e->frame.forward);
    e->SetForward(f.x, f.y, f.z);
}

// Keeps heading and speed, then adds the forces as velocities.
void KeepHeading(CEnemy* e)
{
    e->velocity = Vec3Scale(e->frame.forward, e->currentSpeed);
}

// The player the game state handed the AI, else the object manager's.
CPlayer* Player()
{
    return g_aiPlayer ? g_aiPlayer : CObjectManager::GetInstance()->player;
}

// The list the context was given, else the object manager's live enemies.
const std::vector<CEnemy*>& Crowd(const CAIManager& ai)
{
    return ai.enemies ? *ai.enemies : CObjectManager::GetInstance()->liveEnemies;
}

CCollisionManager* Collisions()
{
    return CCollisionManager::GetInstance();
}

// Every think opens with this: an enemy in the air or stunned, or with no player to go for, only
// moves on as it was going. True when it did, and the think has nothing more to do.
bool OnlyDrifts(CEnemy* e)
{
    if (!e->airborne && !e->stunned && Player())
        return false;
    e->Move(false);
    return true;
}
} // namespace

CAIManager* CAIManager::GetInstance()
{
    if (!s_instance)
        s_instance = new CAIManager();
    return s_instance;
}

void CAIManager::DeleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void CAIManager::UpdateCentroid()
{
    centroid = {0.0f, 0.0f, 0.0f};
    int counted = 0;
    for (const CEnemy* e : Crowd(*this))
        if (!e->dead)
        {
            centroid = Vec3Add(centroid, e->frame.position);
            ++counted;
        }
    if (counted > 0)
        centroid = Vec3DivScalar(centroid, float(counted));
}

namespace
{
// One other enemy's part of the separation force on an enemy at p of half radius selfHalf.
inline void AddSeparation(Vec3& result, const CEnemy* self, const Vec3& p, float selfHalf, const CEnemy* o)
{
    if (o == self || o->dead)
        return;
    const Vec3& q = o->frame.position;
    const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
    float d2 = dx * dx + dy * dy + dz * dz;
    const float r = 0.5f * SphereRadius(o) + selfHalf;
    if (!(r * r > d2))
        return;
    Vec3 dir = Vec3Subtract(p, o->frame.position);
    dir.y = 0.0f;
    if (dir.x == 0.0f && dir.z == 0.0f)
    {
        // Two enemies on one spot part in a random direction.
        dir.x = float(GameRand()) / GAME_RAND_MAX * 2.0f - 1.0f;
        dir.z = float(GameRand()) / GAME_RAND_MAX * 2.0f - 1.0f;
        if (dir.x == 0.0f)
            dir.x += 0.0001f;
    }
    dir = Vec3NormalizedOr(dir, Vec3{1.0f, 0.0f, 0.0f});
    // Nearly coincident enemies would get a push of 1/d^4 without bound: the distance is
    // clamped so the push stays finite.
    d2 = std::max(d2, kMinSeparationD2);
    result = Vec3Add(result, Vec3DivScalar(dir, d2 * d2));
}
} // namespace

Vec3 Separation(const CAIManager& ai, CEnemy* self)
{
    Vec3 result{0.0f, 0.0f, 0.0f};
    const float selfHalf = 0.5f * SphereRadius(self);
    const Vec3 p = self->frame.position;
    const std::vector<CEnemy*>& crowd = Crowd(ai);
    // During the object manager's pass the grid hands over only the enemies that can be within
    // reach, in the crowd's order, so the sum is the one of the whole crowd to the bit.
    const CCrowdGrid* grid = CCrowdGrid::Active();
    if (grid && grid->Serves(crowd))
    {
        static std::vector<const CEnemy*> near;
        grid->Near(p, selfHalf, near);
        for (const CEnemy* o : near)
            AddSeparation(result, self, p, selfHalf, o);
        return result;
    }
    // Every other enemy is looked at, so the test of the distance is written out in the
    // function above: the library's vector calls cost more than the rest of the loop for the
    // many that are far.
    for (const CEnemy* o : crowd)
        AddSeparation(result, self, p, selfHalf, o);
    return result;
}

Vec3 ArriveForce(CEnemy* self, CBaseObject* target)
{
    if (!target)
        return {0.0f, 0.0f, 0.0f};
    Vec3 to = Vec3Subtract(target->frame.position, self->frame.position);
    to.y = 0.0f;
    const float dist = Vec3Length(to);
    const float r = SphereRadius(target);
    const float gap = dist - r;
    const float maxS = MaxS(self);
    // Full speed until within 2r of the target's surface, then slowing to 0 at the surface.
    const float speed = r > 0.0f ? std::min(maxS, maxS * gap / (2.0f * r)) : maxS;
    const Vec3 heading = dist > 0.0f ? Vec3DivScalar(to, dist) : Vec3{0.0f, 0.0f, 0.0f};
    const Vec3 desired = Vec3Scale(heading, speed);
    return Vec3Subtract(desired, Vec3Scale(self->frame.forward, self->currentSpeed));
}

Vec3 FleeForce(CEnemy* self)
{
    if (!Player())
        return {0.0f, 0.0f, 0.0f};
    const Vec3 toward = FlatDirection(self->frame.position, Player()->frame.position, self->frame.forward);
    return Vec3Scale(toward, -MaxS(self));
}

void ZombieThink(CEnemy* e)
{
    if (OnlyDrifts(e))
        return;
    const CAIManager& ai = *CAIManager::GetInstance();
    const Vec3 sep = Separation(ai, e);
    const Vec3 arrive = ArriveForce(e, Player());
    KeepHeading(e);
    e->AddVelocity(sep);
    e->AddVelocity(arrive);
    e->Move(false);
    Face(e, Player()->frame.position);
    if (Collisions()->TouchesPlayer(e))
        e->Attack(Player());
}

void GhoulThink(CEnemy* e)
{
    if (OnlyDrifts(e))
        return;
    CGhoul* g = static_cast<CGhoul*>(e);
    const EnemyClassData& data = CGhoul::classData;
    const float d2 = Vec3DistanceSquared(e->frame.position, Player()->frame.position);
    const CAIManager& ai = *CAIManager::GetInstance();
    const Vec3 sep = Separation(ai, e);
    const Vec3 arrive = ArriveForce(e, Player());
    KeepHeading(e);
    e->AddVelocity(sep);
    e->AddVelocity(arrive);
    const float slow2 = data.slowRadius * data.slowRadius;
    if (d2 < slow2)
    {
        const float kept = e->speedFactor2;
        e->speedFactor2 = kCreepFactor;
        e->Move(false);
        e->speedFactor2 = kept;
    }
    else
        e->Move(false);
    Face(e, Player()->frame.position);
    if (slow2 < d2 && d2 < data.leapRange * data.leapRange)
        g->TryLeap(Player());
    if (Collisions()->TouchesPlayer(e))
        e->Attack(Player());
}

void AbominationThink(CEnemy* e)
{
    CAbomination* a = static_cast<CAbomination*>(e);
    if (OnlyDrifts(e))
    {
        e->maxSpeed = 1.0f;
        a->charging = false;
        a->chargeSoundPlayed = false;
        a->chargeCooldown = 0.0f;
        return;
    }
    if (a->fuseLit)
        return;
    if (Collisions()->TouchesPlayer(e))
    {
        a->LightFuse();
        return;
    }
    const Vec3 playerPos = Player()->frame.position;
    if (!a->charging && a->chargeCooldown <= 0.0f)
    {
        const float dist = std::sqrt(Vec3DistanceSquared(e->frame.position, playerPos));
        // The plain distance stands where a squared one is asked for, as the charge was tuned.
        if (Collisions()->HasLineOfSight(Segment{e->frame.position, playerPos}, dist))
        {
            a->SetCharging(true);
            const Vec3 dir = FlatDirection(e->frame.position, playerPos, e->frame.forward);
            e->AddVelocity(Vec3Scale(dir, e->maxSpeed * 2.0f));
            e->SetForward(dir.x, dir.y, dir.z);
        }
    }
    if (!a->charging)
    {
        const CAIManager& ai = *CAIManager::GetInstance();
        const Vec3 sep = Separation(ai, e);
        const Vec3 arrive = ArriveForce(e, Player());
        KeepHeading(e);
        e->AddVelocity(sep);
        e->AddVelocity(arrive);
        e->Move(false);
        Face(e, playerPos);
        return;
    }
    if (Vec3Dot(Vec3Subtract(playerPos, e->frame.position), e->frame.forward) >= 0.0f)
    {
        e->AddVelocity(Vec3Scale(e->frame.forward, e->maxSpeed));
        e->Move(false);
        return;
    }
    // Past the player: brake until nearly still, then the charge is over.
    const float dt = CTimer::GetInstance()->deltaSeconds;
    e->velocity = Vec3Scale(e->GetLastVelocity(), 1.0f - std::min(1.0f, 0.75f * dt));
    e->Move(false);
    if (e->currentSpeed < 1.0f)
    {
        a->charging = false;
        a->chargeSoundPlayed = false;
        a->chargeCooldown = CAbomination::classData.chargeCooldown;
        e->maxSpeed = 1.0f;
    }
}

void SkeletonThink(CEnemy* e)
{
    if (OnlyDrifts(e))
        return;
    const EnemyClassData& data = CESkeleton::classData;
    const Vec3 playerPos = Player()->frame.position;
    const float d2 = Vec3DistanceSquared(e->frame.position, playerPos);
    const float dist = std::sqrt(d2);
    const CAIManager& ai = *CAIManager::GetInstance();
    const Vec3 sep = Separation(ai, e);
    const Vec3 arrive = ArriveForce(e, Player());
    const Vec3 flee = FleeForce(e);
    if (dist < data.fleeRadius)
    {
        e->AddVelocity(sep);
        e->AddVelocity(flee);
    }
    else if (dist < data.throwRange && Collisions()->HasLineOfSight(Segment{e->frame.position, playerPos}, d2))
    {
        if (Vec3Length(sep) <= kCrowdedForce)
            e->Attack(Player());
        else
            e->AddVelocity(sep);
    }
    else
    {
        KeepHeading(e);
        e->AddVelocity(arrive);
        e->AddVelocity(sep);
    }
    e->Move(false);
    Face(e, playerPos);
}

void NecromancerThink(CEnemy* e)
{
    if (OnlyDrifts(e))
        return;
    CNecromancer* n = static_cast<CNecromancer*>(e);
    const EnemyClassData& data = CNecromancer::classData;
    const CAIManager& ai = *CAIManager::GetInstance();
    // With a class health of 0 (no file read) the ratio is 0 and the Surgeon fights.
    const float ratio = data.health > 0 ? float(e->health) / float(data.health) : 0.0f;
    if (ratio > 0.5f)
    {
        if (CEnemy* c = n->claimedCorpse)
        {
            if (c->removed || !c->dead || c->frame.position.y < kClaimFloor)
            {
                n->claimedCorpse = nullptr;
                e->Move(false);
                return;
            }
            const float reach = data.resurrectRange + 0.1f;
            if (Vec3DistanceSquared(c->frame.position, e->frame.position) < reach * reach)
            {
                c->claimed = false;
                n->Resurrect();
                e->Move(false);
                return;
            }
            const Vec3 sep = Separation(ai, e);
            const Vec3 arrive = ArriveForce(e, c);
            Face(e, c->frame.position);
            KeepHeading(e);
            e->AddVelocity(arrive);
            e->AddVelocity(sep);
            e->Move(false);
            return;
        }
        std::vector<CEnemy*>& corpses = CObjectManager::GetInstance()->deadEnemies;
        if (n->resurrectCooldown <= 0.0f && !corpses.empty())
        {
            for (CEnemy* c : corpses)
                if (c->enemyKind != EnemyKind::Surgeon && c->enemyKind != EnemyKind::Abomination && !c->removed &&
                    !c->claimed && c->frame.position.y > kClaimFloor)
                {
                    n->claimedCorpse = c;
                    c->claimed = true;
                    break;
                }
            e->Move(false);
            return;
        }
        const Vec3 away = Vec3NormalizedOr(Vec3Subtract(ai.centroid, Player()->frame.position), e->frame.forward);
        const Vec3 goal = Vec3Add(ai.centroid, Vec3Scale(away, kKeepBack));
        const Vec3 sep = Separation(ai, e);
        Face(e, goal);
        KeepHeading(e);
        e->AddVelocity(sep);
        e->AddVelocity(Vec3Scale(e->frame.forward, e->maxSpeed));
        e->Move(false);
        return;
    }
    if (!n->enraged)
    {
        n->Enrage();
        e->Move(false);
        return;
    }
    if (Collisions()->TouchesPlayer(e))
    {
        e->Attack(Player());
        e->Move(false);
        return;
    }
    const Vec3 sep = Separation(ai, e);
    const Vec3 arrive = ArriveForce(e, Player());
    Face(e, Player()->frame.position);
    KeepHeading(e);
    e->AddVelocity(sep);
    e->AddVelocity(arrive);
    e->Move(false);
}
