/*
 * Throws a spike trap ahead of the player, ages it, and turns enemy contacts into damage, a throw
 * into the air and statistics. Init copies the charges from the class data, so LoadClassData has
 * to come first. OnContact spends charges and restarts the rearm timer; Update advances that timer
 * and reports the end of the trap with -1.
 */
#include "gameplay/traps/SpikeTrap.h"

#include "engine/app/Timer.h"
#include "engine/models/ModelManager.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/traps/TrapRules.h"
#include "gameplay/traps/TrapTuning.h"
#include "records/StatsManager.h"

namespace
{
constexpr float kSphereRadius = 0.5f;
constexpr float kDropLift = 1.0f;   // the trap starts this far above the player's feet
constexpr float kThrowSpeed = 7.5f; // out of the player's hands
constexpr float kKnockUpSpeed = 7.0f;
} // namespace

void CSpikeTrap::LoadClassData()
{
    traps::ReadSpikeData(classData);
}

int CSpikeTrap::Init()
{
    PlaySound(classData.dropSound, AheadPoint());
    model = CModelManager::GetInstance()->GetModel(classData.modelName);
    if (model)
        model->sphere = {kSphereRadius, {0.0f, 0.0f, 0.0f}};
    frame.position.y += kDropLift;
    RegisterShape();
    // Starting at the full rearm time lets a new trap hit at its first contact.
    rearmTimer = classData.rearmTime;
    age = 0.0f;
    charges = classData.charges;
    AddVelocity(Vec3Scale(frame.forward, kThrowSpeed));
    UpdateBounds();
    return 0;
}

int CSpikeTrap::Update()
{
    ApplyFloor();
    const float dt = CTimer::GetInstance()->deltaSeconds;
    age += dt;
    if (rearmTimer < classData.rearmTime)
        rearmTimer += dt;
    // OnContact only lowers the charges; a used-up trap is given up here, on the next Update.
    if (charges < 1 || age > classData.lifetime)
    {
        age = 0.0f;
        return -1;
    }
    Move(false);
    UpdateBounds();
    if (modelInstance)
        modelInstance->world = FrameToMatrix(frame);
    return 0;
}

int CSpikeTrap::Shutdown()
{
    ReleaseShape();
    return 0;
}

void CSpikeTrap::OnContact(CBaseObject* victim)
{
    CEnemy* enemy = dynamic_cast<CEnemy*>(victim);
    if (!enemy || rearmTimer < classData.rearmTime || enemy->airborne)
        return;
    const int32_t damage = classData.damage;
    // Read before TakeDamage: afterwards a fresh kill could not be told from a hit on an enemy
    // whose health was already gone.
    const bool wasAlive = enemy->health > 0;
    enemy->TakeDamage(damage, false);
    Vec3 throwDirection = traps::SpikeThrow(frame.position, enemy->frame.position);
    // The old velocity is cleared so that the throw does not depend on how the enemy was moving.
    // An enemy level with the trap gets about 4.95 up and 4.95 sideways (7 times 0.707).
    enemy->SetVelocity(0.0f, 0.0f, 0.0f);
    enemy->AddVelocity(Vec3Scale(throwDirection, kKnockUpSpeed));
    enemy->airborne = true;
    rearmTimer = 0.0f;
    charges -= 1;

    CStatsManager* stats = CStatsManager::GetInstance();
    stats->AddStat("nWeapon.Spike.Total Damage Done", float(damage));
    const int32_t kind = int32_t(enemy->enemyKind);
    if (const char* key = traps::KeyOfKind(traps::kSpikeKeys.hitBy, kind))
        stats->AddStat(key, 1.0f);
    // A kill is the hit that takes the health from above 0 to 0 or below, counted once.
    if (wasAlive && enemy->health <= 0)
    {
        if (const char* key = traps::KeyOfKind(traps::kSpikeKeys.killed, kind))
            stats->AddStat(key, 1.0f);
        stats->AddStat("nWeapon.Spike.Total Enemies Killed", 1.0f);
        stats->SetStat("nWeapon.Spike.Most Enemies Killed At Once", 1.0f, true);
        stats->SetStat("nPlayer.Most Enemies Killed at Once", 1.0f, true);
    }
}
