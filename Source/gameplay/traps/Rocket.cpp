/*
 * Aims a rocket once, flies it along that fixed line and resolves its blast. Init picks the aim
 * point from the camera and the start from the launcher, then builds the frame and the velocity.
 * In each Update, Fly moves the rocket first, and the tests for passing the aim point and for
 * nearby targets use the new position. More than one of these may call Explode in the same frame;
 * the exploded flag lets the first one through and makes Update return -1.
 */
#include "gameplay/traps/Rocket.h"

#include "engine/app/Timer.h"
#include "engine/math/Camera.h"
#include "engine/math/Geometry.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/effects/ExplosionEffect.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/ExMine.h"
#include "gameplay/traps/TrapRules.h"
#include "gameplay/traps/TrapTuning.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/weapons/Weapon.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float kSphereRadius = 0.3f;
constexpr float kTrailInterval = 0.05f; // seconds between smoke puffs
constexpr float kKnockBackSpeed = 6.0f;
constexpr float kKnockBackMinimumUp = 0.5f;
constexpr float kSelfDamageDivisor = 5.0f;
constexpr float kPi = 3.14159265358979f;

// The point the view looks at: the last crossing of the view segment with the walls, else with
// the ground, else the segment's far end.
Vec3 ViewAimPoint()
{
    // Without a scene or camera the view starts at the origin and looks along -z, so an aim point
    // is still found.
    Vec3 eye{0.0f, 0.0f, 0.0f}, look{0.0f, 0.0f, -1.0f};
    CScene* scene = GetRenderer()->scene;
    if (scene && scene->gameCamera)
    {
        eye = GetMatrixColumn(scene->gameCamera->transform, 3);
        look = Vec3NormalizedOr(GetMatrixColumn(scene->gameCamera->transform, 2), look);
    }
    // The far end lies along the view from the eye, not at the bare view vector near the origin.
    const Segment view{eye, Vec3Add(eye, Vec3Scale(look, CRocket::kAimDistance))};
    CLevel* level = CLevel::GetInstance();
    Vec3 crossing;
    if (SegmentHitsTriangles(level->wallTriangles, view, crossing))
        return crossing;
    if (SegmentHitsTriangles(level->groundTriangles, view, crossing))
        return crossing;
    return view.end;
}

// Where the rocket leaves the player's rocket launcher: the mouth of its tube (the player's
// position when it has none).
bool LauncherPosition(Vec3& out)
{
    CPlayer* player = CObjectManager::GetInstance()->player;
    if (!player)
        return false;
    out = player->frame.position;
    for (CWeapon* gun : player->guns)
        if (gun && gun->weaponKind == WeaponKind::RocketLauncher)
        {
            out = static_cast<const CRocketLauncher*>(gun)->MouthPosition();
            break;
        }
    return true;
}
} // namespace

CRocket::CRocket()
{
    trapKind = TrapKind::Rocket;
    model = nullptr;
}

void CRocket::LoadClassData()
{
    traps::ReadRocketData(classData);
}

int CRocket::Init()
{
    model = CModelManager::GetInstance()->GetModel(classData.modelName);
    if (model)
        model->sphere = {kSphereRadius, {0.0f, 0.0f, 0.0f}};
    RegisterShape();
    exploded = false;

    aimPoint = ViewAimPoint();
    // The result is ignored on purpose of the fallback: with no player the rocket keeps the
    // position it already had.
    LauncherPosition(frame.position);
    const Vec3 toAim = Vec3Subtract(aimPoint, frame.position);
    frame.forward = toAim;
    // The world up made perpendicular to the flight.
    const Vec3 flight = Vec3NormalizedOr(toAim, Vec3{0.0f, 0.0f, -1.0f});
    // Aiming straight up or down makes this cross product zero, so the x axis stands in as the
    // side and the up vector can still be formed.
    const Vec3 side = Vec3NormalizedOr(Vec3Cross(WorldUp, flight), Vec3{1.0f, 0.0f, 0.0f});
    frame.up = Vec3NormalizedOr(Vec3Cross(flight, side), WorldUp);

    trail.emitInterval = kTrailInterval;
    trail.Init();
    trail.world = FrameToMatrix(frame);
    CScene* scene = GetRenderer()->scene;
    trail.AddToScene(scene);

    // toAim is not of unit length, so this speed grows with the distance: a point 50 units away
    // gives 500. Fly cuts it to the limit before the first move, which leaves the direction
    // unchanged.
    AddVelocity(Vec3Scale(toAim, kSpeed));
    maxSpeed = kSpeed;
    damage = classData.damage;
    return 0;
}

void CRocket::Fly()
{
    const float dt = CTimer::GetInstance()->deltaSeconds;
    const float limit = speedFactor * maxSpeed * speedFactor2;
    if (Vec3Length(velocity) > limit)
        velocity = Vec3Scale(Vec3Normalized(velocity), limit);
    currentSpeed = Vec3Length(velocity);
    lastVelocity = velocity;
    frame.position = Vec3Add(frame.position, Vec3Scale(velocity, dt));
    if (CCollisionManager::GetInstance()->SnapToGround(this))
        Explode(this);
    else
        airborne = true;
    // Acceleration is added after the move, so it acts from the next frame on, where the limit is
    // applied to the sum.
    velocity = Vec3Add(velocity, Vec3Scale(acceleration, dt));
    acceleration = {0.0f, 0.0f, 0.0f};
}

int CRocket::Update()
{
    Fly();
    frame.forward = Vec3NormalizedOr(frame.forward, Vec3{0.0f, 0.0f, -1.0f});
    const Vec3 right = Vec3NormalizedOr(Vec3Cross(WorldUp, frame.forward), Vec3{1.0f, 0.0f, 0.0f});
    frame.up = Vec3Normalized(Vec3Cross(frame.forward, right));

    const Matrix4 world = FrameToMatrix(frame);
    trail.world = world;
    trail.Update();
    // The dot product turns negative once the aim point lies behind. Flying along -z to a point at
    // z = -20, the rocket gives 0.5 at -19.5 and -0.5 at -20.5, where it explodes. A fast frame
    // cannot step over this test as it could over a small distance check.
    if (Vec3Dot(frame.forward, Vec3Subtract(aimPoint, frame.position)) < 0.0f)
        Explode(this);
    CCollisionManager::GetInstance()->CheckRocketProximity(this);
    // The model's nose points along its -z: half a turn about its up axis.
    if (modelInstance)
        modelInstance->world = MultiplyMatrix(world, RotationYMatrix(kPi));
    return exploded ? -1 : 0;
}

int CRocket::Shutdown()
{
    ReleaseShape();
    // An id of -1 means the trail is not in the scene. Resetting it keeps the destructor's second
    // Shutdown from removing the same id again.
    if (trail.renderId != -1)
    {
        if (CScene* scene = GetRenderer()->scene)
            scene->RemoveEffect(trail.renderId);
        trail.renderId = -1;
    }
    trail.Shutdown();
    return 0;
}

void Explode(CRocket* rocket)
{
    if (!rocket || rocket->exploded)
        return;
    rocket->exploded = true; // before the blast acts, so nothing it sets off can set it off again
    CCollisionManager* collisions = CCollisionManager::GetInstance();
    collisions->explosionsThisFrame += 1;
    const Vec3 centre = rocket->frame.position;
    const int soundId = CRocket::classData.explosionSound;
    CSoundManager::GetInstance()->Play(soundId, centre.x, centre.y, centre.z);

    // Taken from the class, where the launcher's third upgrade writes it, so rockets already in
    // flight use the new radius too.
    const float radius = CRocket::classData.blastRadius;
    std::vector<CBaseObject*> caught;
    collisions->QueryRadius(BoundingSphere{radius, centre}, caught);

    CStatsManager* stats = CStatsManager::GetInstance();
    const int32_t damage = rocket->damage;
    int hits = 0, killed = 0;
    for (CBaseObject* o : caught)
    {
        const float falloff = traps::RocketFalloff(Vec3Length(Vec3Subtract(o->frame.position, centre)), radius);
        if (o->kind == ObjectKind::Player)
        {
            CPlayer* player = static_cast<CPlayer*>(o);
            // Only the player's share falls off with distance. A damage of 55 at a falloff of 0.5
            // gives 5.5: health drops by 5, while the statistic keeps the 5.5.
            const float selfDamage = float(damage) * falloff / kSelfDamageDivisor;
            player->SetHealth(player->health - int32_t(selfDamage), false);
            stats->AddStat("nWeapon.RocketLauncher.Damage Done to Self", selfDamage);
            continue;
        }
        if (o->kind == ObjectKind::Weapon)
            if (CExMine* mine = dynamic_cast<CExMine*>(o))
            {
                // A mine in the blast counts as a hit even if it is unarmed or already spent.
                hits += 1;
                if (!mine->exploded)
                    mine->Explode();
            }
        CEnemy* enemy = dynamic_cast<CEnemy*>(o);
        if (!enemy)
            continue;
        // Read just before the damage, so an enemy killed by a mine set off earlier in this loop
        // is not credited to the rocket as well.
        const bool wasAlive = enemy->health > 0;
        enemy->TakeDamage(damage, false);
        hits += 1;
        stats->AddStat("nWeapon.RocketLauncher.Total Damage", float(damage));
        const int32_t kind = int32_t(enemy->enemyKind);
        if (const char* key = traps::KeyOfKind(traps::kRocketKeys.hitBy, kind))
            stats->AddStat(key, 1.0f);
        if (wasAlive && enemy->health <= 0)
        {
            killed += 1;
            if (const char* key = traps::KeyOfKind(traps::kRocketKeys.killed, kind))
                stats->AddStat(key, 1.0f);
            stats->AddStat("nWeapon.RocketLauncher.Total Enemies Killed", 1.0f);
        }
        enemy->AddVelocity(
            Vec3Scale(traps::BlastKnockBack(centre, enemy->frame.position, kKnockBackMinimumUp), kKnockBackSpeed));
        enemy->airborne = true;
    }
    // One hit or one miss per rocket, however many targets it caught. Catching nobody but the
    // player is a miss.
    if (hits > 0)
        stats->AddStat("nWeapon.RocketLauncher.Times Hit", 1.0f);
    else
        stats->AddStat("nWeapon.RocketLauncher.Times Missed", 1.0f);
    if (killed > 0)
    {
        stats->SetStat("nWeapon.RocketLauncher.Most Enemies Killed At Once", float(killed), true);
        stats->SetStat("nPlayer.Most Enemies Killed at Once", float(killed), true);
    }
    // Must come after this rocket's hit is added. With 8 fired and 2 hits the accuracy is 25; with
    // none fired it is 0, which avoids dividing by zero.
    const float fired = stats->GetSessionStat("nWeapon.RocketLauncher.Times Fired");
    const float accuracy =
        fired == 0.0f ? 0.0f : stats->GetSessionStat("nWeapon.RocketLauncher.Times Hit") / fired * 100.0f;
    stats->SetStat("fWeapon.RocketLauncher.Accuracy", accuracy, false);

    CExplosionEffect* blast = new CExplosionEffect();
    blast->world = FrameToMatrix(rocket->frame);
    blast->Init();
    CObjectManager::GetInstance()->AddEffect(blast);
}
