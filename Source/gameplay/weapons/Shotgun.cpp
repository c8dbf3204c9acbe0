#include "gameplay/weapons/Shotgun.h"

#include "engine/models/Model.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/effects/MuzzleFlashEffect.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/weapons/Gun.h"
#include "gameplay/world/TuningFile.h"
#include "records/StatsManager.h"

namespace
{
constexpr float kDrawnScale = 0.5f;
constexpr float kCarriedScale = 0.5f;
constexpr float kMuzzleDistance = 1.7f;
// The flash's centre is drawn facing the camera at its own size, not the gun's: this keeps the
// shotgun's flash about as much larger than the pistol's as the shotgun is larger than the pistol.
constexpr float kFlashSize = 0.7f;
constexpr float kClickLead = 1.0f; // the empty click only while more than this of the reload is left
} // namespace

CShotgun::~CShotgun()
{
    Shutdown();
}

void CShotgun::LoadClassData(Matrix4& aimMatrix)
{
    float width = 0.0f, height = 0.0f;
    {
        CTuningFile file(kDataPath);
        WeaponClassData& d = classData;
        file.ReadModel(d.model) && file.ReadInt(d.clipSize) && file.ReadInt(d.damage) &&
            file.ReadFloat(d.reloadTime) && file.ReadSound(d.fireSound, false, 5.0f) &&
            file.ReadSound(d.shellSound, false, 5.0f) && file.ReadSound(d.clickSound, false, 5.0f) &&
            file.ReadFloat(width) && file.ReadFloat(height) && file.ReadFloat(coneNear) && file.ReadFloat(coneFar) &&
            file.ReadFloat(d.fov);
    }
    // Built whatever the file held: a short or missing file gives a cone that hits nothing
    // rather than an unbuilt one.
    coneFov = classData.fov;
    coneAspect = width / height;
    coneTransform = &aimMatrix;
    cone.Build(coneTransform, coneAspect, coneNear, coneFar, coneFov);
}

int CShotgun::Setup(Matrix4& aimMatrix)
{
    LoadClassData(aimMatrix);
    timer = 0.0f;
    interval = classData.reloadTime;
    clipSize = classData.clipSize;
    reloading = false;
    count = 0;
    SetDamage(classData.damage);
    model = classData.model;
    delete modelInstance;
    modelInstance = new CModelInstance();
    CScene* scene = WeaponScene();
    if (scene && model)
        renderId = scene->AddShape(model, modelInstance, 0);
    inHand = false;
    if (!flash)
    {
        flash = new CMuzzleFlashEffect();
        flash->Init();
        flash->size = kFlashSize;
        flash->world = FrameToMatrix(frame);
        if (scene)
            flash->AddToScene(scene);
    }
    return 0;
}

void CShotgun::Place()
{
    PlaceFlashGun(*this, placement, flash, kDrawnScale, kCarriedScale, kMuzzleDistance);
}

int CShotgun::Update()
{
    Place();
    CountDrawnAndFlash(*this, flash, "fWeapon.Shotgun.Duration Used");
    const float dt = WeaponFrameTime();
    if (RunReload(*this, clipSize))
    {
        shellTimer += dt;
        // One shell per clip slot over the reload time (a float divided by the integer clip size).
        if (shellTimer >= classData.reloadTime / static_cast<float>(classData.clipSize))
        {
            shellTimer = 0.0f;
            CSoundManager::GetInstance()->PlayIfNotPlaying(classData.shellSound, 0.0, 0.0, 0.0);
        }
        FinishReload(*this, "nWeapon.Shotgun.Times Reloaded");
    }
    cone.Update();
    return 0;
}

void CShotgun::Use()
{
    if (reloading)
    {
        if (timer > kClickLead && classData.clickSound != -1)
            CSoundManager::GetInstance()->PlayIfNotPlaying(classData.clickSound, 0.0, 0.0, 0.0);
        return;
    }
    PlayWeaponSound(classData.fireSound);
    CStatsManager::GetInstance()->AddStat("nWeapon.Shotgun.Times Fired", 1.0f);
    CCollisionManager::GetInstance()->FireShotgun(cone, GetDamage());
    count += 1;
    if (flash)
        flash->Restart();
}

int CShotgun::Shutdown()
{
    ReleaseWeaponParts(*this, flash, false);
    flash = nullptr;
    return 0;
}
