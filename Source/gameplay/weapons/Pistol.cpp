/*
 * Sets up, places, fires and reloads the pistol. LoadClassData has to run before Init, which
 * copies the class's model, clip size, damage and reload time into the weapon. Use fires at once
 * and counts the shot; when the clip is spent, the next Update starts the reload, and until it
 * ends Use can do no more than click. The flash's matrix, set by Place, also tells where bullet
 * trails start.
 */
#include "gameplay/weapons/Pistol.h"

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
constexpr float kDrawnScale = 0.75f;
constexpr float kMuzzleDistance = 0.5f;
constexpr float kFlashSize = 0.5f;
// The reload sound plays once this little of the reload is left; the empty click only before.
constexpr float kReloadSoundLead = 1.0f;
} // namespace

CPistol::~CPistol()
{
    Shutdown();
}

void CPistol::LoadClassData()
{
    CTuningFile file(kDataPath);
    WeaponClassData& d = classData;
    // The chain reads in the file's order and stops at the first failure, leaving the later fields
    // as they were.
    file.ReadModel(d.model) && file.ReadInt(d.clipSize) && file.ReadInt(d.damage) && file.ReadFloat(d.reloadTime) &&
        file.ReadSound(d.fireSound, false, 5.0f) && file.ReadSound(d.reloadSound, false, 5.0f) &&
        file.ReadSound(d.clickSound, false, 5.0f);
}

int CPistol::Init()
{
    timer = 0.0f;
    reloading = false;
    interval = classData.reloadTime;
    count = 0;
    model = classData.model;
    // Lets Init run again without leaking the earlier instance; an existing flash is kept instead.
    delete modelInstance;
    modelInstance = new CModelInstance();
    CScene* scene = WeaponScene();
    if (scene && model)
        renderId = scene->AddShape(model, modelInstance, 0);
    if (!flash)
    {
        flash = new CMuzzleFlashEffect();
        flash->Init();
        flash->size = kFlashSize;
        flash->world = FrameToMatrix(frame);
        if (scene)
            flash->AddToScene(scene);
    }
    SetDamage(classData.damage);
    inHand = true;
    pierce = false;
    clipSize = classData.clipSize;
    return 0;
}

void CPistol::Place()
{
    PlaceFlashGun(*this, placement, flash, kDrawnScale, 0.0f, kMuzzleDistance);
}

int CPistol::Update()
{
    Place();
    CountDrawnAndFlash(*this, flash, "fWeapon.Pistol.Duration Used");
    if (RunReload(*this, clipSize))
    {
        // With a reload of 1.5 seconds the sound starts just after 0.5 seconds. The flag limits it
        // to once per reload, and FinishReload's success arms it again.
        if (reloadSoundPending && timer < kReloadSoundLead)
        {
            reloadSoundPending = false;
            PlayWeaponSound(classData.reloadSound);
        }
        if (FinishReload(*this, "nWeapon.Pistol.Times Reloaded"))
            reloadSoundPending = true;
    }
    return 0;
}

void CPistol::Use()
{
    if (reloading)
    {
        if (timer > kReloadSoundLead && classData.clickSound != -1)
            CSoundManager::GetInstance()->PlayIfNotPlaying(classData.clickSound, 0.0, 0.0, 0.0);
        return;
    }
    CStatsManager::GetInstance()->AddStat("nWeapon.Pistol.Times Fired", 1.0f);
    if (flash)
        flash->Restart();
    // Placed again before firing, because FirePistol starts its trail at the flash's matrix, which
    // would otherwise be left from the last update.
    Place();
    PlayWeaponSound(classData.fireSound);
    if (owner)
    {
        // The shot starts at the aim's position, column 3, and runs along its column 2.
        const Ray shot{GetMatrixColumn(owner->aim, 3), GetMatrixColumn(owner->aim, 2)};
        CCollisionManager::GetInstance()->FirePistol(shot, GetDamage(), pierce);
    }
    count += 1;
}

Vec3 CPistol::MuzzlePosition() const
{
    return flash ? GetMatrixColumn(flash->world, 3) : Vec3{0.0f, 0.0f, 0.0f};
}

int CPistol::Shutdown()
{
    ReleaseWeaponParts(*this, flash, false);
    flash = nullptr;
    return 0;
}
