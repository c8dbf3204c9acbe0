/*
 * Runs what the enemy kinds share: set-up, the per-frame update, burning, stunning, blows, death
 * and clean-up. A kind calls BaseInitClears and InitCommon once, then KindUpdate each frame, which
 * goes through BaseUpdate for life and death, advances timers and animation, places the eyes, and
 * ends by walking out of a zone or calling the think function. Health at or below zero is turned
 * into a Die call by BaseUpdate, not by TakeDamage. After that the dead flag sends the enemy down
 * the corpse path until its render node is removed. ShutdownCommon frees what InitCommon
 * allocated.
 */
#include "gameplay/enemies/Enemy.h"

#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/math/Geometry.h"
#include "engine/models/AnimController.h"
#include "engine/models/Animation.h"
#include "engine/models/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/GameSession.h"
#include "gameplay/effects/EyeEffect.h"
#include "gameplay/effects/FleshHitEffect.h"
#include "gameplay/enemies/AIManager.h"
#include "gameplay/enemies/EnemyKeys.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/ScoreKeeper.h"
#include "records/StatsManager.h"

#include <cmath>

namespace
{
// A corpse's render node goes this long after death; the corpse is not updated after that.
constexpr float kCorpseLife = 60.0f;
// An enemy below this height has fallen out of the level.
constexpr float kFallOutHeight = -25.0f;
constexpr int kBurnDamage = 5;
constexpr float kBurnTickSeconds = 1.0f;

// The renderer's scene; null before the renderer is initialised (rule tests), when no nodes are kept.
CScene* Scene()
{
    return GetRenderer()->scene;
}

void AddStat(const char* key, float amount)
{
    if (key)
        CStatsManager::GetInstance()->AddStat(key, amount);
}
} // namespace

// Indexed by CurrentLevel - 1, so the order must follow the level numbers 1 to 5; callers check
// that range first.
const char* const kLevelKilledKeys[5] = {
    "nLevels.Courtyard.Total Enemies Killed", "nLevels.Refrigerator.Total Enemies Killed",
    "nLevels.Furnace.Total Enemies Killed", "nLevels.TestingChamber.Total Enemies Killed",
    "nLevels.ConferenceHall.Total Enemies Killed"};

// An alias the data lacks leaves its clip null, which the playback code here accepts. The walk
// clip's alias is passed in because it can differ by kind.
void ResolveEnemyClips(EnemyClassData& data, const char* walkAlias)
{
    auto find = [&](const char* alias) -> CAnimation* {
        auto it = data.aliases.find(alias);
        return it == data.aliases.end() ? nullptr : it->second;
    };
    data.clips.defaultClip = find("default");
    data.clips.idle = find("idle");
    data.clips.walk = find(walkAlias);
    data.clips.attack = find("attack");
    data.clips.attack1 = find("attack1");
    data.clips.attack2 = find("attack2");
    data.clips.leap = find("leap");
    data.clips.rez = find("rez");
    data.clips.die = find("die");
}

const EnemyClassData& CEnemy::ClassData() const
{
    static const EnemyClassData none{};
    return none;
}

CEnemy::CEnemy()
{
    kind = ObjectKind::Enemy;
}

float CEnemy::FrameTime()
{
    return CTimer::GetInstance()->deltaSeconds;
}

// A negative id stands for a sound that was not loaded and plays nothing.
void CEnemy::PlayAt(int32_t soundId) const
{
    if (soundId >= 0)
        CSoundManager::GetInstance()->Play(soundId, frame.position.x, frame.position.y, frame.position.z);
}

bool CEnemy::PlayIfFewerThanAt(int32_t soundId, int maxCount) const
{
    if (soundId < 0)
        return false;
    return CSoundManager::GetInstance()->PlayIfFewerThan(soundId, maxCount, frame.position.x, frame.position.y,
                                                         frame.position.z);
}

int CEnemy::CountPlaying(int32_t soundId)
{
    // A missing sound counts as -1, as the moan limits were tuned with.
    return soundId < 0 ? -1 : CSoundManager::GetInstance()->CountPlaying(soundId);
}

float CEnemy::ClipDuration(const CAnimation* clip)
{
    return clip ? clip->duration : 0.0f;
}

// A null clip leaves the running animation alone but still restarts the blend clock.
void CEnemy::BlendToClip(CAnimation* clip)
{
    if (!animController)
        return;
    if (clip)
        animController->BlendTo(clip);
    animController->blendTime = 0.0f;
}

// ---- The base operations ---------------------------------------------------------------------------

void CEnemy::BaseInitClears()
{
    frame = Frame{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}};
    BaseReset();
}

int CEnemy::Init()
{
    BaseInitClears();
    return 0;
}

// Clears the state of one life but neither health nor position; ResetCommon restores health, and
// BaseInitClears sets the frame. The fixed cull sphere is released here because BaseDie turns it
// on.
void CEnemy::BaseReset()
{
    burnFlash = 0.0f;
    flashDown = false;
    timeDead = 0.0f;
    dead = false;
    attackTimer = 0.0f;
    claimed = false;
    stunTime = 0.0f;
    removed = false;
    stunned = false;
    hitPending = false;
    burnTicks = 0;
    velocity = {0.0f, 0.0f, 0.0f};
    lastVelocity = {0.0f, 0.0f, 0.0f};
    if (modelInstance)
        modelInstance->fixedCullSphere = false;
}

void CEnemy::Reset()
{
    BaseReset();
}

// Returns true only when the enemy is alive and its frame should go on. Burning comes first, so a
// burn tick that uses up the last health leads to Die in the same frame.
bool CEnemy::BaseUpdate()
{
    const float dt = FrameTime();
    UpdateBurning();
    // UpdateCorpse advances timeDead. The removed flag makes sure the shape is taken out of the
    // scene once.
    if (timeDead >= kCorpseLife && !removed)
    {
        removed = true;
        if (CScene* scene = Scene())
            scene->RemoveShape(renderId);
        return false;
    }
    if (!airborne)
        CLevel::GetInstance()->ApplyFloorEffects(this);
    if (dead)
    {
        UpdateBounds();
        return false;
    }
    if (stunned)
    {
        stunTime -= dt;
        if (stunTime < 0.0f)
        {
            stunTime = 0.0f;
            stunned = false;
        }
    }
    if (health <= 0 || frame.position.y < kFallOutHeight)
    {
        // Virtual, so the kind's own Die runs. Passing true means a fall out of the level or a
        // death by burning also scores for the player.
        Die(true);
        return false;
    }
    if (modelInstance)
        modelInstance->world = FrameToMatrix(frame);
    // Runs on during a stun, so an enemy can come out of one with its attack already due.
    attackTimer += dt;
    return true;
}

int CEnemy::Update()
{
    BaseUpdate();
    return 0;
}

// The early return keeps the orb drop, the score and the counters to one per life. Only the points
// depend on byPlayer; the kill counters rise for any death.
void CEnemy::BaseDie(bool byPlayer)
{
    if (dead)
        return;
    if (modelInstance)
        modelInstance->fixedCullSphere = true;
    CCollisionManager::GetInstance()->RollOrbDrop(this);
    dead = true;
    if (byPlayer)
        CScoreKeeper::GetInstance()->AddPoints(score);
    CLevel::GetInstance()->killed += 1;
    if (CurrentLevel >= 1 && CurrentLevel <= 5)
        AddStat(kLevelKilledKeys[CurrentLevel - 1], 1.0f);
    switch (CGameSession::GetInstance().mode)
    {
    case GameMode::ForTheLiving: AddStat("nQuickplay.Living.Total Enemies Killed", 1.0f); break;
    case GameMode::AbomDom: AddStat("nQuickplay.Abom.Total Enemies Killed", 1.0f); break;
    case GameMode::EndlessSlaughter: AddStat("nQuickplay.Endless.Total Enemies Killed", 1.0f); break;
    case GameMode::Custom: AddStat("nQuickplay.Custom.Total Enemies Killed", 1.0f); break;
    default: break;
    }
}

void CEnemy::Die(bool byPlayer)
{
    BaseDie(byPlayer);
}

void CEnemy::Attack(CPlayer* player)
{
    if (!player || attackTimer < attackInterval)
        return;
    player->SetHealth(player->health - damage, false);
    attackTimer = 0.0f;
}

void CEnemy::TakeDamage(int amount, bool /*noBlood*/)
{
    health -= amount;
}

void CEnemy::SetSpawnPoint(const SpawnRequest& where)
{
    spawnFrame = Frame{where.position, where.forward, where.up};
}

// The bounds are refreshed first because the overlap test reads them. The first overlapping zone
// wins, and the pointer refers to the level's own element, so that list must outlast its use here.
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

void CEnemy::TryStun(float duration, int percent)
{
    if (stunned)
        return;
    // The roll runs from 1 to 100: a percent of 30 stuns on 1 to 30, 100 always passes and 0 never
    // does. It is drawn before the duration is checked, so even a zero duration uses up a random
    // number. A stun under way is not extended.
    const int roll = GameRand() % 100 + 1;
    if (roll > percent || duration <= 0.0f)
        return;
    stunTime = duration;
    stunned = true;
    static const char* const keys[5][2] = {
        {"nWeapon.StasisMine.Zombies Stunned", "nEnemy.Zombie.Stunned by Stasis Mine"},
        {"nWeapon.StasisMine.Ghouls Stunned", "nEnemy.Ghoul.Stunned by Stasis Mine"},
        {"nWeapon.StasisMine.Abominations Stunned", "nEnemy.Abomination.Stunned by Stasis Mine"},
        {"nWeapon.StasisMine.Skeletons Stunned", "nEnemy.Skeleton.Stunned by Stasis Mine"},
        {"nWeapon.StasisMine.Surgeons Stunned", "nEnemy.Surgeon.Stunned by Stasis Mine"}};
    // Picks the row by the enum's value, so the rows above must stay in the order of EnemyKind.
    const int k = int(enemyKind);
    if (k >= 0 && k < 5)
    {
        AddStat(keys[k][0], 1.0f);
        AddStat(keys[k][1], 1.0f);
    }
    AddStat("nWeapon.StasisMine.Total Enemies Stunned", 1.0f);
}

// Two separate clocks run here. The flash climbs from 0 to 1 in a second and falls back in the
// next, while damage falls about once a second. Starting with 3 ticks and a spent burnTimer, the
// enemy loses 5 at once, 5 after about a second and 5 after about two, 15 in all.
void CEnemy::UpdateBurning()
{
    const float dt = FrameTime();
    if (burnTicks > 0)
    {
        if (!flashDown)
        {
            burnFlash += dt;
            if (burnFlash > 1.0f)
            {
                burnFlash = 1.0f;
                flashDown = true;
            }
        }
        else
        {
            burnFlash -= dt;
            if (burnFlash < 0.0f)
            {
                burnFlash = 0.0f;
                flashDown = false;
            }
        }
        if (burnTimer > 0.0f)
            burnTimer -= dt;
        else
        {
            // Goes through the kind's TakeDamage with blood turned off. A corpse still uses up its
            // ticks, so the flash ends on it too.
            if (!dead)
                TakeDamage(kBurnDamage, true);
            burnTicks -= 1;
            burnTimer = kBurnTickSeconds;
        }
    }
    else if (burnFlash > 0.0f)
    {
        // With no ticks left, the glow fades from wherever it stood instead of cutting out, and
        // the next burn starts by rising.
        burnFlash -= dt;
        if (burnFlash < 0.0f)
        {
            burnFlash = 0.0f;
            flashDown = false;
        }
    }
    if (!modelInstance)
        return;
    float* outline = modelInstance->outline;
    if (CGameSession::GetInstance().won || (burnTicks <= 0 && burnFlash <= 0.0f))
    {
        outline[0] = outline[1] = outline[2] = 0.0f;
    }
    else
    {
        outline[0] = 0.7f * burnFlash;
        outline[1] = 0.07f * burnFlash;
        outline[2] = 0.0f;
    }
    outline[3] = 1.0f;
}

// Turns forward about up and leaves up as it is; RollFrame does the reverse. Each keeps the two
// vectors at the angle they had.
void CEnemy::YawFrame(Frame& f, float angle)
{
    const Matrix4 r = MatrixFromAxisAngle(angle, f.up.x, f.up.y, f.up.z);
    f.forward = TransformDirection(r, f.forward);
}

void CEnemy::RollFrame(Frame& f, float angle)
{
    const Matrix4 r = MatrixFromAxisAngle(angle, f.forward.x, f.forward.y, f.forward.z);
    f.up = TransformDirection(r, f.up);
}

// ---- The kind pattern ------------------------------------------------------------------------------

void CEnemy::InitCommon(CModel* kindModel)
{
    const EnemyClassData& data = ClassData();
    attackInterval = data.attackInterval;
    health = data.health;
    score = data.score;
    damage = data.damage;
    attackRange = data.attackRange;
    maxSpeed = data.maxSpeed;

    model = kindModel;
    attachIndex = 0;
    if (model)
    {
        // Every enemy of a kind shares the model's collision sphere.
        model->sphere = BoundingSphere{1.0f, {0.0f, 1.0f, 0.0f}};
        for (size_t i = 0; i < model->meshes.size(); ++i)
            if (model->meshes[i].IsAttach())
            {
                attachIndex = int32_t(i);
                break;
            }
    }
    modelInstance = new CModelInstance();
    modelInstance->world = FrameToMatrix(frame);
    animController = new CAnimController();
    if (data.clips.defaultClip)
        animController->SetAnimation(data.clips.defaultClip);
    animController->AttachPose(modelInstance);
    // Starts the clip between 0 and 0.98 seconds in, so enemies created together do not move in
    // step: a remainder of 25 gives 0.5.
    animController->time = float(GameRand() % 50) / 50.0f;
    // Without a model there is nothing to draw, and the node would draw nothing.
    CScene* scene = Scene();
    renderId = model && scene ? scene->AddShape(model, modelInstance, CONTEXT_TOON) : -1;

    CAIManager::GetInstance();
    // A kind without a case of its own thinks as a zombie.
    switch (enemyKind)
    {
    case EnemyKind::Ghoul: think = GhoulThink; break;
    case EnemyKind::Abomination: think = AbominationThink; break;
    case EnemyKind::Skeleton: think = SkeletonThink; break;
    case EnemyKind::Surgeon: think = NecromancerThink; break;
    default: think = ZombieThink; break;
    }
    // The abomination keeps its moan time in this field, so a value set before this call survives.
    if (enemyKind != EnemyKind::Abomination)
        attackAnimTimer = 0.0f;
    eye = new CEyeEffect();
    eye->Init();
    eye->AddToScene(scene);
}

void CEnemy::UpdateCorpse()
{
    const float dt = FrameTime();
    if (CAnimController* c = animController)
    {
        // While the death clip blends in, both clocks run. After that, time stops short of the
        // clip's end and the last pose holds: at 1.99 of a 2 second clip, a step of 0.016 would
        // reach 2.006 and is not taken.
        if (c->next)
        {
            c->time += dt;
            c->blendTime += dt;
            c->Update();
        }
        else if (c->current && c->time + dt < c->current->duration)
        {
            c->time += dt;
            c->Update();
        }
    }
    timeDead += dt;
    // A corpse on a conveyor is carried without collision; any other falls and slides as usual.
    const bool onBelt = floorVelocity.x != 0.0f || floorVelocity.y != 0.0f || floorVelocity.z != 0.0f;
    Move(onBelt);
    PlaceEye();
    if (modelInstance)
        modelInstance->world = FrameToMatrix(frame);
    AdjustWorld();
}

// BaseUpdate's result is not needed, because the flags it sets are read instead. Removed is tested
// before dead, since a removed corpse is still dead and would otherwise go on being moved and
// animated.
int CEnemy::KindUpdate()
{
    BaseUpdate();
    if (removed)
        return 0;
    if (dead)
    {
        UpdateCorpse();
        return 0;
    }
    CountSlowed(SlowedKey());
    if (UsesAttackClip())
        UpdateAttackClip();
    KindTimers();
    AdvancePlayback();
    LateKindTimers();
    if (modelInstance)
        modelInstance->world = FrameToMatrix(frame);
    AdjustWorld();
    PlaceEye();
    UpdateBounds();
    // Last, so that the zone test sees this frame's bounds. A step taken in a zone reaches the
    // world matrix on the next update.
    WalkZoneOrThink();
    return 0;
}

// Ties the walk clip to the ground speed: at a currentSpeed of 0.5 it plays at half rate, and at 0
// it stands still.
float CEnemy::PlaybackFactor(const CAnimation* clip) const
{
    if (clip && clip == ClassData().clips.walk)
        return currentSpeed;
    return 1.0f;
}

void CEnemy::UpdateAttackClip()
{
    if (stunned || !animController)
        return;
    const EnemyClips& clips = ClassData().clips;
    CAnimation* rest = currentSpeed <= 0.1f ? clips.idle : clips.walk;
    if (attackAnimTimer > 0.0f)
    {
        attackAnimTimer -= FrameTime() * CountdownRate();
        if (attackAnimTimer <= 0.0f)
        {
            BlendToClip(rest);
            attackAnimTimer = 0.0f;
        }
        // The blow lands part-way through the swing, timed by attackTimer: a fraction of 0.5 and a
        // length of 1.2 put it 0.6 seconds after that timer was reset. A negative fraction turns
        // this off. It is tested after the countdown, so a swing that ends in this frame can still
        // land.
        if (hitPending && HitFraction() >= 0.0f && attackTimer > HitFraction() * attackAnimLen)
        {
            ResolveHit();
            hitPending = false;
        }
    }
    else if (rest && animController->current != rest && animController->next != rest)
    {
        // Reached only when the rest clip is neither playing nor being blended in; otherwise the
        // blend would start over every frame and never finish.
        BlendToClip(rest);
        attackAnimTimer = 0.0f;
    }
}

void CEnemy::AdvancePlayback()
{
    if (stunned || !animController)
        return;
    const float dt = FrameTime();
    // Each clip advances at its own factor, so blending from walk to attack does not slow the
    // attack down. A stun skips all of this and freezes the pose.
    animController->time += dt * PlaybackFactor(animController->current);
    if (animController->next)
        animController->blendTime += dt * PlaybackFactor(animController->next);
    animController->Update();
}

void CEnemy::PlaceEye()
{
    if (!eye || !modelInstance)
        return;
    // A copy, so the bone and marker offsets below do not shift the model itself.
    Matrix4 world = modelInstance->world;
    // A model without the marker mesh, or a marker without vertices, gets the eyes at the bone itself.
    if (model && attachIndex >= 0 && size_t(attachIndex) < model->meshes.size())
    {
        world = MultiplyMatrix(world, model->GetBoneMatrix(attachIndex, *modelInstance));
        const CMesh& mesh = model->meshes[size_t(attachIndex)];
        if (!mesh.positions.empty())
            TranslateMatrix(mesh.positions[0], world);
    }
    eye->world = world;
    eye->Update();
}

void CEnemy::WalkZoneOrThink()
{
    // In a zone the enemy does not think: it walks straight along its facing, without collision,
    // until its bounds leave the box. Then the zone is dropped and thinking starts in that same
    // frame.
    if (zone)
    {
        if (AABBsOverlap(zone->box, collisionData.bounds))
        {
            if (!airborne)
                AddVelocity(Vec3Scale(frame.forward, maxSpeed));
            Move(true);
            return;
        }
        zone = nullptr;
    }
    if (think)
        think(this);
}

// Adds the frame's seconds for as long as the speed factor stays below 0.99. A null kind key skips
// only the kind's own total.
void CEnemy::CountSlowed(const char* kindKey)
{
    if (speedFactor2 < 0.99f)
    {
        const float dt = FrameTime();
        AddStat(kindKey, dt);
        AddStat("fWeapon.StasisMine.Total Duration Slowed", dt);
    }
}

void CEnemy::SpawnBloodBurst()
{
    CFleshHitEffect* blood = new CFleshHitEffect();
    blood->Init();
    blood->offset = {0.0f, 1.0f, 0.1f};
    // Each component lies between -1 and 1. If all come out zero the burst goes straight up, and
    // the absolute value of y below keeps it from pointing at the floor.
    Vec3 dir{float(GameRand()) / GAME_RAND_MAX * 2.0f - 1.0f, float(GameRand()) / GAME_RAND_MAX * 2.0f - 1.0f,
             float(GameRand()) / GAME_RAND_MAX * 2.0f - 1.0f};
    dir = Vec3NormalizedOr(dir, WorldUp);
    dir.y = std::fabs(dir.y);
    blood->emitDirection = dir;
    // Points into this enemy, so the enemy must outlive the effect's use of it.
    blood->followFrame = &frame;
    CObjectManager::GetInstance()->AddEffect(blood);
}

// The caller must return early when already dead: BaseDie guards its own part, but the counters
// below would rise again.
void CEnemy::DieCommon(bool byPlayer, const EnemyKeys& keys, bool keepDeathClipTime)
{
    BaseDie(byPlayer);
    // Only the scene node goes; the eye object stays, so that ResetCommon can add it back.
    if (eye && Scene())
        Scene()->RemoveEffect(eye->renderId);
    AddStat(keys.playerKills, 1.0f);
    AddStat(keys.kindKills, 1.0f);
    AddStat("nPlayer.Total Enemies Killed", 1.0f);
    if (CurrentLevel >= 1 && CurrentLevel <= 5)
        AddStat(keys.levelKills[CurrentLevel - 1], 1.0f);
    switch (CGameSession::GetInstance().mode)
    {
    case GameMode::ForTheLiving: AddStat(keys.livingKills, 1.0f); break;
    case GameMode::AbomDom: AddStat(keys.abomKills, 1.0f); break;
    case GameMode::EndlessSlaughter: AddStat(keys.endlessKills, 1.0f); break;
    case GameMode::Custom: AddStat(keys.customKills, 1.0f); break;
    default: break;
    }
    CAnimation* die = ClassData().clips.die;
    BlendToClip(die);
    if (keepDeathClipTime)
        attackAnimTimer = ClipDuration(die);
}

void CEnemy::StrikePlayer(const EnemyKeys& keys, const BlowSteps& steps)
{
    CPlayer* player = CObjectManager::GetInstance()->player;
    if (!player || !CCollisionManager::GetInstance()->TouchesPlayer(this))
    {
        AddStat(keys.timesMissed, 1.0f);
        return;
    }
    // Read before the health changes, so a blow on a player already dead counts neither damage nor
    // a kill. The steps choose whether the damage is counted before or after OnBlowLanded, and
    // whether a kill is judged by the dead flag or by health.
    const bool wasDead = player->dead;
    if (steps.damageCountedFirst && !wasDead)
        AddStat(keys.damageDone, float(damage));
    player->SetHealth(player->health - damage, false);
    OnBlowLanded(*player);
    if (!steps.damageCountedFirst && !wasDead)
        AddStat(keys.damageDone, float(damage));
    PlayIfFewerThanAt(steps.hitSound, steps.hitSoundLimit);
    const bool killed = steps.killedMeansDead ? player->dead : player->health <= 0;
    if (killed && !wasDead)
        AddStat(keys.killedPlayer, 1.0f);
}

// The eyes are added again because DieCommon took them out of the scene.
void CEnemy::ResetCommon()
{
    BaseReset();
    health = ClassData().health;
    if (animController && ClassData().clips.defaultClip)
        animController->SetAnimation(ClassData().clips.defaultClip);
    if (eye)
    {
        CScene* scene = Scene();
        eye->AddToScene(scene);
    }
}

int CEnemy::ShutdownCommon()
{
    // The render nodes go with their owner, so an enemy shut down before the scene is cleared
    // leaves no node pointing at a freed instance (ids of nodes already gone match nothing).
    // Without a scene (rule tests without a renderer) there are no nodes to remove.
    CScene* scene = Scene();
    // A corpse past its time has already had its shape removed by BaseUpdate.
    if (!removed && scene)
        scene->RemoveShape(renderId);
    renderId = -1;
    if (eye && scene)
        scene->RemoveEffect(eye->renderId);
    delete eye;
    // Nulling the pointers lets a second call delete nothing, and the update steps that test them
    // skip their work.
    eye = nullptr;
    delete modelInstance;
    modelInstance = nullptr;
    delete animController; // its destructor frees its blend pose
    animController = nullptr;
    return 0;
}
