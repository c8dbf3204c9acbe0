/*
 * Builds, equips, hurts and tears down the player, whose figure is an upper and a lower body, each
 * with its own instance and animation. LoadClassData has to come before Init, which takes models
 * and clips from classData, creates the weapons the profile owns, applies upgrades and only then
 * fills health. Burning moves burnPulse and sends its damage through SetHealth, where death is
 * decided, and UpdateTint turns flashClock or burnPulse into the outline colour. Shutdown releases
 * the bodies and weapons, and the destructor runs it again.
 */
#include "gameplay/player/Player.h"

#include "engine/app/GameConfig.h"
#include "engine/app/Random.h"
#include "engine/app/Timer.h"
#include "engine/models/AnimController.h"
#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/GameSession.h"
#include "gameplay/effects/FleshHitEffect.h"
#include "gameplay/traps/ExMineLayer.h"
#include "gameplay/traps/STMineLayer.h"
#include "gameplay/traps/SpikeLayer.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/weapons/Sword.h"
#include "gameplay/world/TuningFile.h"
#include "gameplay/world/UnreadContent.h"
#include "gameplay/world/ObjectManager.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "records/Upgrades.h"

#include <algorithm>
#include <cmath>

// The position is the alias index: ReadClassData fills clips[a] from name a, so an inserted or
// moved name needs the same change in the ALIAS_ constants.
const char* const kPlayerAliasNames[ALIAS_COUNT] = {
    "default.top",  "default.bottom", "knife.idle",   "bat.idle",      "sword.idle",
    "pistol.idle",  "shotgun.idle",   "rocket.idle",  "knife.attack",  "bat.attack",
    "sword.attack", "pistol.fire",    "shotgun.fire", "rocket.fire",   "top.die",
    "bottom.idle",  "bottom.walk",    "bottom.jump.begin", "bottom.jump.inair", "bottom.die",
    "pistol.reload", "shotgun.reload", "rocket.reload"};

namespace
{
const char* const kAttachNames[4] = {"RightHandAttach", "LeftArmAttach", "LeftHipAttach", "BackAttach"};
// Both bodies collide as one sphere around the middle of the figure.
constexpr BoundingSphere kBodySphere{1.0f, {0.0f, 1.0f, 0.0f}};
constexpr float kStunTime = 0.5f;
constexpr float kBurnTickTime = 1.0f;
constexpr int kBurnDamage = 5;
// After death the view pitches down to this angle from the body's heading (20 degrees).
constexpr float kDeathPitch = 0.349066f;
// Lies past 1.6, the end of the last flash phase in UpdateTint, so a fresh player does not flash.
constexpr float kFlashClockAfterInit = 2.0f;
constexpr float kFlashRate = 1.5f;
// An orb picked up at this fraction of the maximum health or less counts as a close call.
constexpr float kCloseCallHealth = 0.1f;

float FrameTime()
{
    return CTimer::GetInstance()->deltaSeconds;
}

CModel* LibraryModel(const char* name)
{
    auto& models = CModelManager::GetInstance()->models;
    auto it = models.find(name);
    return it == models.end() ? nullptr : it->second;
}

// The owner is set before the caller runs Init or Setup on the weapon. The list holds the pointer
// from then on, and DestroyWeapons deletes it.
template <typename T> T* Created(CPlayer* owner, std::vector<CWeapon*>& list)
{
    T* weapon = new T();
    weapon->owner = owner;
    list.push_back(weapon);
    return weapon;
}
} // namespace

CPlayer::CPlayer()
{
    kind = ObjectKind::Player;
}

CPlayer::~CPlayer()
{
    Shutdown();
}

void CPlayer::LoadClassData(GameMode mode)
{
    LoadClassDataFrom(mode == GameMode::ForTheLiving ? kForTheLivingDataPath : kDataPath);
}

void CPlayer::LoadClassDataFrom(const std::string& path)
{
    CTuningFile file(path);
    ReadClassData(file);
    if (!file.Good())
        unread::Note(path);
}

// Reads in file order and stops at the first failure; fields behind it keep what they held, apart
// from the aliases and clips.
void CPlayer::ReadClassData(CTuningFile& file)
{
    PlayerClassData& d = classData;
    // Clips of an earlier level's library are gone: only this file's aliases stand, and a file
    // that stops before them leaves none.
    d.aliases.clear();
    if (file.ReadModel(d.topModel) && file.ReadModel(d.bottomModel))
    {
        if (file.ReadAliases(d.aliases) && file.ReadInt(d.baseMaxHealth) && file.ReadFloat(d.baseMoveSpeed))
        {
            bool ok = true;
            for (int32_t& hurt : d.hurt)
                ok = ok && file.ReadSound(hurt, false, 5.0f);
            ok = ok && file.ReadSound(d.death, false, 5.0f) && file.ReadSound(d.jump, false, 5.0f) &&
                 file.ReadSound(d.unused[0], false, 5.0f) && file.ReadSound(d.unused[1], false, 5.0f) &&
                 file.ReadSound(d.footstepLevel1, false, 5.0f) && file.ReadSound(d.footstepSlow, false, 5.0f) &&
                 file.ReadSound(d.unused[2], false, 5.0f) && file.ReadSound(d.footstep, false, 5.0f);
        }
    }
    // The code asks by alias: each alias is looked up once here, not every frame.
    for (int a = 0; a < ALIAS_COUNT; ++a)
    {
        auto it = d.aliases.find(kPlayerAliasNames[a]);
        // Runs after a failed read too, so a missing alias gives null and not a pointer to an old
        // clip; Init tests for that before SetAnimation.
        d.clips[a] = it == d.aliases.end() ? nullptr : it->second;
    }
}

int CPlayer::Init()
{
    deathSpin = 0.0f;
    frame = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}};
    aim = FrameToMatrix(frame);
    for (CModel* body : {classData.topModel, classData.bottomModel})
        if (body)
            body->sphere = kBodySphere;
    model = classData.bottomModel;

    delete modelInstance;
    delete topInstance;
    delete animController;
    delete topAnimController;
    modelInstance = new CModelInstance();
    topInstance = new CModelInstance();
    animController = new CAnimController();
    topAnimController = new CAnimController();
    animController->blendDuration = 0.1f;
    topAnimController->blendDuration = 0.1f;
    animController->AttachPose(modelInstance);
    topAnimController->AttachPose(topInstance);
    if (Clip(ALIAS_DEFAULT_BOTTOM))
        animController->SetAnimation(Clip(ALIAS_DEFAULT_BOTTOM));
    if (Clip(ALIAS_DEFAULT_TOP))
        topAnimController->SetAnimation(Clip(ALIAS_DEFAULT_TOP));

    CScene* scene = GetRenderer()->scene;
    if (scene && classData.topModel)
        topRenderId = scene->AddShape(classData.topModel, topInstance, 0);
    active = nullptr;

    // A model without a mesh of an attach name leaves that index as it was.
    for (int a = 0; a < 4; ++a)
    {
        const CModel* holder = a == ATTACH_LEFT_HIP ? classData.bottomModel : classData.topModel;
        if (!holder)
            continue;
        for (size_t i = 0; i < holder->meshes.size(); ++i)
            if (holder->meshes[i].name == kAttachNames[a])
            {
                attach[a] = static_cast<int32_t>(i);
                break;
            }
    }

    config = CGameConfig::GetInstance();
    profiles = CProfileManager::GetInstance();
    // The order matters: CreateWeapons needs profiles, ApplyUpgrades needs the weapons, and health
    // takes maxHealth below only after the upgrades could change it.
    CreateWeapons();
    ApplyUpgrades();

    topTimer = bottomTimer = 0.0f;
    swinging = false;
    burnTimer = kBurnTickTime;
    health = maxHealth;
    dead = false;
    burnTicks = 0;
    burnPulse = 0.0f;
    stunTimer = stunCooldown = 0.0f;
    pulseDown = false;
    topState = TOP_IDLE;
    bottomState = BOTTOM_IDLE;

    light = new CLight();
    light->linearAttenuation = 0.2f;
    // One unit behind the figure: at the origin facing (0, 0, -1) this gives (0, 0, 1).
    const Vec3 lightAt = Vec3Subtract(GetMatrixColumn(aim, 3), frame.forward);
    light->position[0] = lightAt.x;
    light->position[1] = lightAt.y;
    light->position[2] = lightAt.z;
    light->position[3] = 1.0f;
    if (scene)
        scene->AddLight(light);
    else
    {
        delete light; // no scene to own it
        light = nullptr;
    }
    flashClock = kFlashClockAfterInit;
    return 0;
}

// Pointers and topRenderId are reset, so a second call finds no body or weapon left to remove. The
// renderer has to exist still, also when the destructor calls this.
int CPlayer::Shutdown()
{
    // The bodies' nodes go with their instances, so nothing is drawn from freed ones before the
    // scene's next reset; the lower body's node was registered by the level loader, which keeps no
    // id, so it is found by its instance.
    if (CScene* scene = GetRenderer()->scene)
    {
        if (topRenderId != -1)
            scene->RemoveShape(topRenderId);
        for (auto it = scene->nodes.begin(); modelInstance && it != scene->nodes.end();)
        {
            auto* shape = (*it)->kind == RENDER_NODE_SHAPE ? static_cast<CRenderShape*>(*it) : nullptr;
            // Stepped forward first, as RemoveShape may take out the node the iterator stands on.
            ++it;
            if (shape && shape->instance == modelInstance)
                scene->RemoveShape(shape->id);
        }
    }
    topRenderId = -1;
    delete modelInstance;
    modelInstance = nullptr;
    delete topInstance;
    topInstance = nullptr;
    delete animController;
    animController = nullptr;
    delete topAnimController;
    topAnimController = nullptr;
    DestroyWeapons();
    return 0;
}

// Takes the new value, not a change, and stores it without a cap. Anything below the present
// health is a hit; the same or more runs the orb path with its flash and statistics. noHitEffect
// drops only the blood: stun, sound and the hit count still follow.
void CPlayer::SetHealth(int newHealth, bool noHitEffect)
{
    if (dead)
        return;
    CStatsManager* stats = CStatsManager::GetInstance();
    if (newHealth < health)
    {
        if (!noHitEffect)
        {
            auto* blood = new CFleshHitEffect();
            blood->Init();
            blood->followFrame = &frame;
            blood->offset = {0.0f, 1.0f, 0.1f};
            Vec3 spray{float(GameRand()) / GAME_RAND_MAX * 2.0f - 1.0f, float(GameRand()) / GAME_RAND_MAX * 2.0f - 1.0f,
                       float(GameRand()) / GAME_RAND_MAX * 2.0f - 1.0f};
            Vec3Normalize(spray);
            spray.y = std::fabs(spray.y);
            blood->emitDirection = spray;
            CObjectManager::GetInstance()->AddEffect(blood);
        }
        // Both timers start together, and hits while the cooldown runs do not prolong the stun.
        if (stunCooldown <= 0.0f)
        {
            stunTimer = kStunTime;
            stunCooldown = kStunTime;
        }
        const int32_t hurt = classData.hurt[GameRand() % 4];
        CSoundManager::GetInstance()->PlayIfNotPlaying(hurt, 0.0, 0.0, 0.0);
        stats->AddStat("nPlayer.Times Hit", 1.0f);
    }
    else
    {
        flashClock = 0.0f;
        stats->AddStat("nPlayer.Health Orbs Collected", 1.0f);
        // Uses the health from before the pickup, as the new value is stored further down: 10 of
        // 100 gives 0.1 and counts, 11 does not.
        if (maxHealth != 0 && float(health) / float(maxHealth) <= kCloseCallHealth)
            stats->AddStat("nPlayer.Health Orbs Collected Below 10 Percent HP", 1.0f);
    }
    health = newHealth;
    if (health <= 0)
    {
        const Vec3 look = GetMatrixColumn(aim, 2);
        // Dividing by the length gives the cosine when forward has length 1. The 1e-6 keeps a zero
        // look from dividing by 0, and the limits keep rounding from handing acos a value outside
        // -1 to 1, where it returns NaN.
        const float cosine = std::fmax(-1.0f, std::fmin(1.0f, Vec3Dot(frame.forward, look) /
                                                                 std::fmax(1e-6f, Vec3Length(look))));
        // The turn still needed to reach 20 degrees: a look along the heading gives 0.349, a look
        // 30 degrees off it gives 0.349 - 0.524 = -0.175.
        deathSpin = kDeathPitch - std::acos(cosine);
        dead = true;
        CSoundManager::GetInstance()->PlayIfNotPlaying(classData.death, 0.0, 0.0, 0.0);
        topTimer = bottomTimer = kStartState;
        topState = TOP_DIE;
        bottomState = BOTTOM_DIE;
    }
}

CWeapon* CPlayer::GetWeapon(WeaponKind weaponKind) const
{
    const int k = static_cast<int>(weaponKind);
    // Depends on the numbers of WeaponKind: 1 to 3 are melee, 4 to 6 guns, and the rest is looked
    // for among the traps. Null means the list holds no such weapon.
    const std::vector<CWeapon*>& list = k >= 1 && k <= 3 ? melee : k >= 4 && k <= 6 ? guns : traps;
    for (CWeapon* w : list)
        if (w->weaponKind == weaponKind)
            return w;
    return nullptr;
}

CWeapon* CPlayer::GetCurrentMelee() const
{
    return meleeIndex >= 0 && size_t(meleeIndex) < melee.size() ? melee[size_t(meleeIndex)] : nullptr;
}

CWeapon* CPlayer::GetCurrentGun() const
{
    return gunIndex >= 0 && size_t(gunIndex) < guns.size() ? guns[size_t(gunIndex)] : nullptr;
}

// The active pointer refers to a weapon in these lists, so it is cleared with them and has to be
// chosen again through SelectActiveWeapon.
void CPlayer::DestroyWeapons()
{
    for (std::vector<CWeapon*>* list : {&melee, &guns, &traps})
    {
        for (CWeapon* w : *list)
        {
            w->Shutdown();
            delete w;
        }
        list->clear();
    }
    active = nullptr;
}

// Starts from empty lists, so a repeated call makes no doubles. Without an upgrade table nothing
// counts as owned. The order of creation sets the list positions: with pistol and launcher but no
// shotgun, the launcher is gun 1.
void CPlayer::CreateWeapons()
{
    DestroyWeapons();
    CUpgrades* table = profiles ? profiles->upgrades : nullptr;
    auto owned = [table](WeaponKind k) { return table && table->GetEntry(static_cast<int>(k)).available; };

    if (owned(WeaponKind::Pistol))
    {
        Created<CPistol>(this, guns)->Init();
        gunIndex = 0;
    }
    if (owned(WeaponKind::Shotgun))
        Created<CShotgun>(this, guns)->Setup(aim);
    if (owned(WeaponKind::RocketLauncher))
        Created<CRocketLauncher>(this, guns)->Init();
    if (owned(WeaponKind::Knife))
    {
        Created<CKnife>(this, melee)->Setup(aim);
        meleeIndex = 0;
    }
    if (owned(WeaponKind::Bat))
        Created<CBat>(this, melee)->Setup(aim);
    if (owned(WeaponKind::Sword))
        Created<CSword>(this, melee)->Setup(aim);
    if (owned(WeaponKind::SpikeLayer))
    {
        Created<CSpikeLayer>(this, traps)->Init();
        trapIndex = 0;
    }
    if (owned(WeaponKind::STMineLayer))
        Created<CSTMineLayer>(this, traps)->Init();
    if (owned(WeaponKind::ExMineLayer))
        Created<CExMineLayer>(this, traps)->Init();

    for (std::vector<CWeapon*>* list : {&guns, &melee})
        for (CWeapon* w : *list)
            if (w->modelInstance)
                w->modelInstance->world = ParkingPlacement();
}

// Works on the weapons present at the call, so it has to follow CreateWeapons. Without a table
// nothing is changed.
void CPlayer::ApplyUpgrades()
{
    CUpgrades* table = profiles ? profiles->upgrades : nullptr;
    if (!table)
        return;
    table->Apply(this);
    for (std::vector<CWeapon*>* list : {&melee, &guns, &traps})
        for (CWeapon* w : *list)
            table->Apply(w);
}

// Chains the body's world matrix, the marker's bone and the marker's first vertex. The result is
// written even when the chain stops early: attach point 4, for example, gives just the upper
// body's world matrix, and a missing instance gives the player's frame.
void CPlayer::GetAttachMatrix(int attachPoint, Matrix4& out) const
{
    const bool lower = attachPoint == ATTACH_LEFT_HIP;
    const CModelInstance* holder = lower ? modelInstance : topInstance;
    const CModel* body = lower ? classData.bottomModel : classData.topModel;
    out = holder ? holder->world : FrameToMatrix(frame);
    if (attachPoint < 0 || attachPoint > 3 || !body || !holder)
        return;
    const int32_t mesh = attach[attachPoint];
    MultiplyMatrixInto(body->GetBoneMatrix(mesh, *holder), out); // out := out x bone
    // The attach point is the mesh's first vertex in the bone's space; the library's model of
    // that name keeps it (the marker meshes keep their geometry).
    const CModel* named = LibraryModel(lower ? "player_bottom" : "player_top");
    // The mesh index came from the class model, so it is checked against the library's model
    // before use.
    if (named && mesh >= 0 && size_t(mesh) < named->meshes.size() && !named->meshes[size_t(mesh)].positions.empty())
        TranslateMatrix(named->meshes[size_t(mesh)].positions[0], out);
}

// burnPulse climbs to 1 in a second and falls back in the next, while each tick takes 5 health
// after a wait of about a second: 3 ticks cost 15.
void CPlayer::UpdateDamageOverTime()
{
    if (burnTicks <= 0)
        return;
    const float dt = FrameTime();
    if (pulseDown)
    {
        burnPulse -= dt;
        if (burnPulse <= 0.0f)
        {
            burnPulse = 0.0f;
            pulseDown = false;
        }
    }
    else
    {
        burnPulse += dt;
        if (burnPulse >= 1.0f)
        {
            burnPulse = 1.0f;
            pulseDown = true;
        }
    }
    if (burnTimer > 0.0f)
        burnTimer -= dt;
    else
    {
        SetHealth(health - kBurnDamage, true);
        burnTimer = kBurnTickTime;
        burnTicks -= 1;
        if (burnTicks == 0)
        {
            // The next burn then starts from dark, on a rising pulse.
            burnPulse = 0.0f;
            pulseDown = false;
        }
    }
}

void CPlayer::SelectActiveWeapon()
{
    CWeapon* gun = GetCurrentGun();
    // A gun with inHand set yields to the current melee weapon. With no gun the result is null, as
    // it is when that melee weapon is missing, so users of active have to test it.
    active = gun && gun->inHand ? GetCurrentMelee() : gun;
}

// The flash runs from black to blue until 0.1, to white until 1.1 and back to black until 1.6;
// only after that can burning show. At 0.6 the colour is (0, 0.3, 1) + 0.5 * (1, 0.7, 0) = (0.5,
// 0.65, 1).
void CPlayer::UpdateTint()
{
    const float t = flashClock;
    Vec3 c{0.0f, 0.0f, 0.0f};
    const Vec3 blue{0.0f, 0.3f, 1.0f};
    if (t < 0.1f)
        c = Vec3Scale(blue, t / 0.1f);
    else if (t < 1.1f)
        c = Vec3Add(blue, Vec3Scale({1.0f, 0.7f, 0.0f}, t - 0.1f));
    else if (t < 1.6f)
        c = Vec3Subtract({1.0f, 1.0f, 1.0f}, Vec3Scale({1.0f, 1.0f, 1.0f}, (t - 1.1f) * 2.0f));
    else if (burnTicks > 0)
        c = Vec3Scale({1.0f, 0.1f, 0.0f}, burnPulse);
    // Advanced at 1.5 per second, so the whole flash lasts about 1.07 seconds.
    flashClock += kFlashRate * FrameTime();
    for (CModelInstance* body : {modelInstance, topInstance})
        if (body)
        {
            body->outline[0] = c.x;
            body->outline[1] = c.y;
            body->outline[2] = c.z;
            body->outline[3] = 1.0f;
        }
}

void CPlayer::ShowBody(CScene& scene, bool shown) const
{
    // Room for both bodies and the nine weapons CreateWeapons can make; the count test below drops
    // any beyond that.
    int32_t ids[2 + 9];
    size_t count = 0;
    ids[count++] = renderId;
    ids[count++] = topRenderId;
    for (const std::vector<CWeapon*>* list : {&melee, &guns, &traps})
        for (const CWeapon* w : *list)
            if (count < sizeof ids / sizeof ids[0])
                ids[count++] = w->renderId;
    // Only shapes are compared, and -1, the mark of a body without a node, matches nothing.
    for (CRenderNode* node : scene.nodes)
        if (node->kind == RENDER_NODE_SHAPE && std::find(ids, ids + count, node->id) != ids + count && node->id != -1)
            node->enabled = shown;
}
