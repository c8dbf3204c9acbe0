/*
 * Gives the Surgeon its knock-back blow, its rage and its power to raise corpses, within the
 * shared update that calls the hooks here. Attack starts the clip, ResolveHit passes the blow to
 * StrikePlayer, and that calls OnBlowLanded to throw the player. Enrage sets a flag that
 * AdjustWorld turns into gradual growth, while Resurrect uses up the corpse held in claimedCorpse.
 */
#include "gameplay/enemies/Necromancer.h"

#include "engine/models/Model.h"
#include "gameplay/enemies/EnemyData.h"
#include "gameplay/enemies/EnemyKeys.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/UnreadContent.h"
#include "records/StatsManager.h"

#include <algorithm>

namespace
{
constexpr float kMaxScale = 2.0f;
// The enraged blow throws the player up and away along a rise of 0.5 over 1.
constexpr float kKnockBackRise = 0.5f;
constexpr float kKnockBackSpeed = 20.0f;

void AddStat(const char* key, float amount)
{
    CStatsManager::GetInstance()->AddStat(key, amount);
}
} // namespace

void CNecromancer::LoadClassData(GameMode mode)
{
    const std::string path = EnemyDataPath("Necromancer.hko", mode);
    CTuningFile file(path);
    ReadNecromancerData(file, classData);
    if (!file.Good())
        unread::Note(path, int(EnemyKind::Surgeon));
}

void CNecromancer::SetScale(Matrix4& m, float sx, float sy, float sz)
{
    ScaleMatrix(Vec3{sx, sy, sz}, m);
}

int CNecromancer::Init()
{
    BaseInitClears();
    InitCommon(classData.model);
    // The sphere is written into the model itself, which all Surgeons share, so repeating it at
    // each Init changes nothing. Enrage later switches to this model.
    if (classData.enragedModel)
        classData.enragedModel->sphere = BoundingSphere{2.0f, {0.0f, 2.0f, 0.0f}};
    claimedCorpse = nullptr;
    enraged = false;
    resurrectCooldown = 0.0f;
    scale = 1.0f;
    raisedCount = 0;
    PlayAt(classData.sounds[AppearSound]);
    return 0;
}

void CNecromancer::KindTimers()
{
    if (resurrectCooldown > 0.0f)
        resurrectCooldown -= FrameTime();
}

void CNecromancer::AdjustWorld()
{
    if (!modelInstance)
        return;
    const float dt = FrameTime();
    // Tested before the rage, so that an enraged Surgeon shrinks once dead instead of growing on.
    // The scale moves by one per second: from 2 back to 1 takes one second, and the clamp stops a
    // long frame from overshooting.
    if (dead)
    {
        if (scale > 1.0f)
            scale = std::max(1.0f, scale - dt);
        SetScale(modelInstance->world, scale, scale, scale);
        return;
    }
    if (enraged)
    {
        if (scale < kMaxScale)
            scale = std::min(kMaxScale, scale + dt);
        // The world matrix is set afresh from the frame before this hook, so the scale has to be
        // applied again even after growth has ended.
        SetScale(modelInstance->world, scale, scale, scale);
    }
}

int CNecromancer::Update()
{
    return KindUpdate();
}

int CNecromancer::Shutdown()
{
    return ShutdownCommon();
}

void CNecromancer::ResolveHit()
{
    BlowSteps steps;
    steps.killedMeansDead = true;
    steps.hitSound = classData.sounds[HitSound];
    steps.hitSoundLimit = 5;
    StrikePlayer(EnemyKeysOf(EnemyKind::Surgeon), steps);
}

void CNecromancer::OnBlowLanded(CPlayer& player)
{
    // Only the horizontal direction counts, with the Surgeon's facing as the fallback when the
    // player stands exactly above or below.
    Vec3 dir = Vec3Subtract(player.frame.position, frame.position);
    dir.y = 0.0f;
    dir = Vec3NormalizedOr(dir, frame.forward);
    dir.y = kKnockBackRise;
    // The rise of 0.5 over 1 has a length of about 1.118, so a speed of 20 splits into about 17.9
    // outward and 8.9 upward.
    dir = Vec3Normalized(dir);
    // Clearing the velocity makes the throw equally strong whether the player ran towards the
    // Surgeon or away.
    player.velocity = {0.0f, 0.0f, 0.0f};
    player.airborne = true;
    player.AddVelocity(Vec3Scale(dir, kKnockBackSpeed));
}

void CNecromancer::Attack(CPlayer* /*player*/)
{
    if (attackTimer < attackInterval)
        return;
    AddStat(EnemyKeysOf(EnemyKind::Surgeon).timesAttacked, 1.0f);
    // Restarts the wait, so the next attack needs a full attackInterval again.
    attackTimer = 0.0f;
    hitPending = true;
    BlendToClip(classData.clips.attack);
    attackAnimTimer = attackAnimLen = ClipDuration(classData.clips.attack);
}

void CNecromancer::TakeDamage(int amount, bool noBlood)
{
    health -= amount;
    if (!noBlood)
        SpawnBloodBurst();
}

void CNecromancer::Enrage()
{
    PlayAt(classData.sounds[EnrageSound]);
    enraged = true;
    // Changes this Surgeon's own speed, not the class value. Each call doubles it again, so
    // callers should enrage it once per life.
    maxSpeed *= 2.0f;
    // The grown collision sphere; the render node keeps drawing the normal model, scaled.
    if (classData.enragedModel)
        model = classData.enragedModel;
    AddStat("nEnemy.Surgeon.Times Enraged", 1.0f);
}

void CNecromancer::Resurrect()
{
    if (!claimedCorpse)
        return;
    std::vector<CEnemy*>& corpses = CObjectManager::GetInstance()->deadEnemies;
    // The claimed corpse may have left the dead list since it was claimed. The search compares
    // pointers without following them, so a stale one is simply dropped, and no cooldown starts.
    if (std::find(corpses.begin(), corpses.end(), claimedCorpse) == corpses.end())
    {
        claimedCorpse = nullptr;
        return;
    }
    // Virtual, so the corpse is revived by the rules of its own kind. The list search has to come
    // before it, while the corpse still counts as dead.
    claimedCorpse->Reset();
    resurrectCooldown = classData.resurrectCooldown;
    BlendToClip(classData.clips.rez);
    attackAnimTimer = ClipDuration(classData.clips.rez);
    raisedCount += 1;
    PlayAt(classData.sounds[ResurrectSound]);
    AddStat("nEnemy.Surgeon.Enemies Resurrected", 1.0f);
    // Takes the raised enemy back out of the level's kill count.
    CLevel::GetInstance()->killed -= 1;
    claimedCorpse = nullptr;
}

void CNecromancer::Die(bool byPlayer)
{
    if (dead)
        return;
    // Counted only when this Surgeon has raised nobody; one successful Resurrect is enough to rule
    // it out.
    if (raisedCount <= 0)
        AddStat("nEnemy.Surgeon.Total Killed Without Raising an Ally", 1.0f);
    DieCommon(byPlayer, EnemyKeysOf(EnemyKind::Surgeon), true);
}

void CNecromancer::Reset()
{
    ResetCommon();
    // The shared reset knows nothing of these two by name: a zero cooldown allows raising at once,
    // and without the rage flag AdjustWorld leaves the living model's matrix alone.
    resurrectCooldown = 0.0f;
    enraged = false;
}
