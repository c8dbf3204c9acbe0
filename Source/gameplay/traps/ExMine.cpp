/*
 * Ages a thrown mine until it is armed, then turns a touch, its lifetime or another blast into one
 * explosion. Update, OnContact, neighbouring mines and rockets all end in Explode, so the guard
 * against an unarmed or spent mine sits there and not with the callers. The exploded flag carries
 * the result back to Update, which then returns -1. Init must run first, as it creates the light
 * effect that Shutdown frees.
 */
#include "gameplay/traps/ExMine.h"

#include "engine/app/Timer.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/effects/ExplosionEffect.h"
#include "gameplay/effects/ExplosiveMineEffect.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/TrapRules.h"
#include "gameplay/traps/TrapTuning.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <vector>

namespace
{
constexpr float kSphereRadius = 1.0f;
constexpr float kDropLift = 1.0f;
constexpr float kThrowSpeed = 7.5f;
constexpr float kKnockBackSpeed = 4.0f;
constexpr float kKnockBackMinimumUp = 0.5f;
constexpr int32_t kSelfDamageDivisor = 5; // the player inside the blast takes a fifth
} // namespace

void CExMine::LoadClassData()
{
    traps::ReadExplosiveData(classData);
}

int CExMine::Init()
{
    model = CModelManager::GetInstance()->GetModel(classData.modelName);
    if (model)
        model->sphere = {kSphereRadius, {0.0f, 0.0f, 0.0f}};
    // Raised before anything is placed, so that the light effect's matrix and the arming sound
    // take the lifted position.
    frame.position.y += kDropLift;
    RegisterShape();
    age = 0.0f;
    exploded = false;

    effect = new CExplosiveMineEffect();
    effect->Init();
    effect->world = FrameToMatrix(frame);
    CScene* scene = GetRenderer()->scene;
    effect->AddToScene(scene);

    armed = false;
    PlaySound(classData.armSound, frame.position);
    AddVelocity(Vec3Scale(frame.forward, kThrowSpeed));
    UpdateBounds();
    damage = classData.damage;
    return 0;
}

int CExMine::Update()
{
    ApplyFloor();
    age += CTimer::GetInstance()->deltaSeconds;
    // Arming comes before the lifetime test, so one long frame can arm the mine and blow it up.
    // The arm delay must not exceed the lifetime: with a delay of 5 and a lifetime of 3, age would
    // return to 0 near 3 each time and the mine would stay unarmed.
    if (age >= classData.armDelay)
        armed = true;
    if (age > classData.lifetime || exploded)
    {
        age = 0.0f;
        Explode();
    }
    Move(false);
    UpdateBounds();
    const Matrix4 world = FrameToMatrix(frame);
    if (effect)
    {
        effect->Update();
        effect->world = world;
    }
    if (modelInstance)
        modelInstance->world = world;
    return exploded ? -1 : 0;
}

int CExMine::Shutdown()
{
    ReleaseShape();
    // The destructor calls Shutdown again; the null left here makes that second pass skip the
    // effect instead of deleting it twice.
    if (effect)
    {
        effect->Shutdown();
        if (CScene* scene = GetRenderer()->scene; scene && effect->renderId != -1)
            scene->RemoveEffect(effect->renderId);
        delete effect;
        effect = nullptr;
    }
    return 0;
}

// The victim is not used because Explode finds whom to hurt by radius. A touch before arming is
// not remembered.
void CExMine::OnContact(CBaseObject* victim)
{
    (void)victim;
    Explode();
}

void CExMine::Explode()
{
    if (!armed || exploded)
        return;
    CCollisionManager* collisions = CCollisionManager::GetInstance();
    collisions->explosionsThisFrame += 1;
    // Set before the neighbours are set off: two mines in each other's radius would otherwise call
    // Explode on each other without end.
    exploded = true;
    PlaySound(classData.explosionSound, AheadPoint());

    // Each blast takes its own list before it acts, so a chain set off from inside this loop
    // does its whole blast before this one goes on.
    std::vector<CBaseObject*> caught;
    // The radius is read from the class at the moment of the blast, so an upgrade also reaches
    // mines already dropped, while damage belongs to each mine.
    collisions->QueryRadius(BoundingSphere{classData.blastRadius, frame.position}, caught);

    CStatsManager* stats = CStatsManager::GetInstance();
    int killed = 0;
    for (CBaseObject* o : caught)
    {
        if (o->kind == ObjectKind::Player)
        {
            CPlayer* player = static_cast<CPlayer*>(o);
            // Integer division drops the remainder: a damage of 99 costs the player 19.
            const int32_t selfDamage = damage / kSelfDamageDivisor;
            player->SetHealth(player->health - selfDamage, false);
            stats->AddStat("nWeapon.ExplosiveMine.Damage Done to Self", float(selfDamage));
            continue;
        }
        if (o->kind == ObjectKind::Weapon)
            if (CExMine* neighbour = dynamic_cast<CExMine*>(o); neighbour && !neighbour->exploded)
                neighbour->Explode();
        CEnemy* enemy = dynamic_cast<CEnemy*>(o);
        if (!enemy)
            continue;
        const float d2 = Vec3DistanceSquared(o->frame.position, frame.position);
        const bool wasAlive = enemy->health > 0;
        enemy->TakeDamage(traps::BlastDamage(damage, d2), false);
        stats->AddStat("nWeapon.ExplosiveMine.Times Hit", 1.0f);
        stats->AddStat("nWeapon.ExplosiveMine.Total Damage Done", float(damage));
        enemy->AddVelocity(
            Vec3Scale(traps::BlastKnockBack(frame.position, enemy->frame.position, kKnockBackMinimumUp),
                      kKnockBackSpeed));
        enemy->airborne = true;
        const int32_t kind = int32_t(enemy->enemyKind);
        if (const char* key = traps::KeyOfKind(traps::kExplosiveMineKeys.hitBy, kind))
            stats->AddStat(key, 1.0f);
        // An enemy already killed by an earlier blast of the chain is hit again but not killed again.
        if (wasAlive && enemy->health <= 0)
        {
            killed += 1;
            if (const char* key = traps::KeyOfKind(traps::kExplosiveMineKeys.killed, kind))
                stats->AddStat(key, 1.0f);
            stats->AddStat("nWeapon.ExplosiveMine.Total Enemies Killed", 1.0f);
        }
    }
    // Counts this blast alone. If this mine kills 2 and a neighbour it set off kills 3, the two
    // blasts report 2 and 3, not 5.
    if (killed > 0)
    {
        stats->SetStat("nWeapon.ExplosiveMine.Most Enemies Killed", float(killed), true);
        stats->SetStat("nPlayer.Most Enemies Killed at Once", float(killed), true);
    }

    CExplosionEffect* blast = new CExplosionEffect();
    blast->world = FrameToMatrix(frame);
    blast->Init();
    CObjectManager::GetInstance()->AddEffect(blast);
}
