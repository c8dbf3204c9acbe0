/*
 * Takes a melee weapon from loading through swing and blow to its release. Setup has to run first:
 * it reads the class data, hangs the hit volume on the player's aim and creates the model instance
 * and slash. BeginAttack then starts a swing if the cool-down is over, and Use lands the blow
 * through the derived class's Strike. In between, Update runs the cool-down and moves the model,
 * slash and volume.
 */
#include "gameplay/weapons/MeleeWeapon.h"

#include "engine/models/Model.h"
#include "engine/scene/Scene.h"
#include "gameplay/effects/SwordSlashEffect.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/TuningFile.h"
#include "records/StatsManager.h"

#include <cmath>

namespace
{
constexpr float kHalfPi = 1.5707963f;
} // namespace

// Only references are stored, so the class data and the traits must outlive the weapon; the knife
// passes objects of static lifetime.
CMeleeWeapon::CMeleeWeapon(WeaponKind kindOfWeapon, WeaponClassData& classData, const MeleeTraits& meleeTraits)
    : classRecord(classData), traits(meleeTraits)
{
    weaponKind = kindOfWeapon;
}

CMeleeWeapon::~CMeleeWeapon()
{
    Shutdown();
}

void CMeleeWeapon::LoadClassData(Matrix4& aimMatrix)
{
    // Values the file does not reach keep what they held; the volume is built from whatever
    // was read, so a short or missing file cannot leave it unbuilt.
    float width = 0.0f, height = 0.0f;
    float nearDistance = hitNear, farDistance = hitFar, fov = classRecord.fov;
    {
        CTuningFile file(traits.dataPath);
        CModel* fileModel = nullptr;
        if (file.ReadModel(fileModel))
        {
            model = fileModel;
            // The reads follow the file's field order and stop at the first failure. The field of
            // view enters the class data only when all of them succeed.
            if (file.ReadFloat(classRecord.cooldown) && file.ReadInt(classRecord.damage) && file.ReadFloat(width) &&
                file.ReadFloat(height) && file.ReadFloat(nearDistance) && file.ReadFloat(farDistance) &&
                file.ReadFloat(fov))
            {
                classRecord.fov = fov;
                ReadSounds(file);
            }
        }
    }
    hitNear = nearDistance;
    hitFar = farDistance;
    hitFov = classRecord.fov;
    hitAspect = width / height; // a height of 0 gives a volume that hits nothing
    // The address of the caller's matrix is kept, so that matrix must live as long as the weapon's
    // volume is in use.
    hitTransform = &aimMatrix;
    hitVolume.Build(hitTransform, hitAspect, hitNear, hitFar, hitFov);
}

int CMeleeWeapon::Setup(Matrix4& aimMatrix)
{
    LoadClassData(aimMatrix);
    modelInstance = new CModelInstance();
    if (CScene* scene = WeaponScene(); scene && model)
        renderId = scene->AddShape(model, modelInstance, 0);
    SetDamage(classRecord.damage);
    interval = classRecord.cooldown;
    timer = 0.0f;
    inHand = false;
    slash = new CSwordSlashEffect();
    slash->Init();
    slash->size = traits.slashSize;
    if (CScene* scene = WeaponScene())
        slash->AddToScene(scene);
    return 0;
}

int CMeleeWeapon::Update()
{
    const float dt = WeaponFrameTime();
    if (timer > 0.0f)
        timer -= dt;
    if (owner)
    {
        SetFrame(owner->frame);
        Matrix4 attachMatrix;
        if (inHand)
        {
            owner->GetAttachMatrix(ATTACH_RIGHT_HAND, attachMatrix);
            placement = PlaceOn(attachMatrix, 1.0f, -kHalfPi, 0.0f);
        }
        else if (traits.backScale <= 0.0f)
        {
            owner->GetAttachMatrix(ATTACH_LEFT_ARM, attachMatrix);
            placement = attachMatrix;
        }
        else if (owner->active && owner->active->weaponKind == weaponKind)
        {
            owner->GetAttachMatrix(ATTACH_BACK, attachMatrix);
            placement = PlaceOn(attachMatrix, traits.backScale, kHalfPi, 0.0f);
        }
        else
            placement = HiddenPlacement();
    }
    if (inHand)
        CStatsManager::GetInstance()->AddStat(traits.durationKey, dt);
    if (modelInstance)
        modelInstance->world = placement;
    if (slash)
    {
        slash->world = placement;
        // Points into this weapon, so the slash must not be updated after the weapon is gone.
        slash->followMatrix = &placement;
        slash->Update();
    }
    hitVolume.Update();
    return 0;
}

void CMeleeWeapon::BeginAttack()
{
    // A swing asked for during the cool-down is dropped whole: no slash, no restart of the timer
    // and no use counted.
    if (timer > 0.0f)
        return;
    timer = interval;
    if (slash)
        slash->alpha = 0.5f;
    CStatsManager::GetInstance()->AddStat(traits.usesKey, 1.0f);
}

void CMeleeWeapon::Use()
{
    // Strike runs first because its result picks the sound. The cool-down is not tested here, only
    // when the swing begins.
    PlayWeaponSound(Strike() ? classRecord.hitSound : classRecord.missSound);
}

int CMeleeWeapon::Shutdown()
{
    ReleaseWeaponParts(*this, slash, true);
    // Cleared so that the destructor's own Shutdown, after an earlier explicit one, does not pass
    // on a pointer already released.
    slash = nullptr;
    return 0;
}
