/*
 * Carries the launcher with the player, runs its reload and turns a shot into a rocket that the
 * object manager then owns. One matrix, placement, feeds both the drawn model and the frame from
 * which MouthPosition is worked out, so code that changes placement has to call FrameFromPlacement
 * afterwards. Update places the launcher before it advances the reload, while Use places it again
 * by itself before it creates the rocket.
 */
#include "gameplay/weapons/RocketLauncher.h"

#include "engine/models/Model.h"
#include "engine/scene/Scene.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Rocket.h"
#include "gameplay/weapons/Gun.h"
#include "gameplay/world/TuningFile.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

namespace
{
constexpr float kPi = 3.14159265f;
// 75 degrees in radians, about 1.309: the pitch that PlaceOn gives the drawn launcher.
constexpr float kTipUp = 75.0f * kPi / 180.0f;
constexpr float kHeldScale = 0.5f;
constexpr float kCarriedScale = 0.5f;
// The drawn launcher sits a little below and in front of the hand.
constexpr Vec3 kHeldOffset{0.0f, -0.2f, 0.1f};
} // namespace

CRocketLauncher::~CRocketLauncher()
{
    // ReleaseWeaponParts nulls what it frees, so this is harmless after an explicit Shutdown and
    // leaves the base destructor no model instance to delete twice.
    Shutdown();
}

void CRocketLauncher::LoadClassData()
{
    CTuningFile file(kDataPath);
    CModel* fileModel = nullptr;
    if (!file.ReadModel(fileModel))
        return;
    // Assigned only after a successful read, so a failed one leaves the earlier model and clip
    // size in place.
    model = fileModel;
    // The chain stops at the first failed read; the values after it keep what they held.
    file.ReadInt(clipSize) && file.ReadFloat(classData.reloadTime) && file.ReadSound(fireSound, false, 5.0f);
}

int CRocketLauncher::Init()
{
    LoadClassData();
    // The rocket's file has to be read before its damage is copied below.
    CRocket::LoadClassData();
    delete modelInstance;
    modelInstance = new CModelInstance();
    if (CScene* scene = WeaponScene(); scene && model)
        renderId = scene->AddShape(model, modelInstance, 0);
    interval = classData.reloadTime;
    timer = 0.0f;
    baseRocketDamage = CRocket::classData.damage;
    count = 0;
    reloading = false;
    inHand = false;
    SetDamage(CRocket::classData.damage);
    return 0;
}

void CRocketLauncher::FrameFromPlacement()
{
    frame.position = GetMatrixColumn(placement, 3);
    // The columns are not normalized, so forward and up carry the scale of the placement.
    frame.forward = GetMatrixColumn(placement, 2);
    frame.up = GetMatrixColumn(placement, 1);
}

void CRocketLauncher::Place()
{
    if (owner)
    {
        if (inHand)
        {
            Matrix4 attachMatrix;
            owner->GetAttachMatrix(ATTACH_RIGHT_HAND, attachMatrix);
            TranslateMatrix(kHeldOffset, attachMatrix);
            placement = PlaceOn(attachMatrix, kHeldScale, 0.0f, kTipUp);
        }
        else
            placement = CarriedPlacement(*owner, *this, kCarriedScale);
    }
    if (modelInstance)
        modelInstance->world = placement;
    FrameFromPlacement();
}

Vec3 CRocketLauncher::MouthPosition() const
{
    // With an attach matrix of unit axes and the held scale of 0.5, forward is 0.5 long and the
    // mouth lies 1.4 * 0.5 = 0.7 units from the position.
    return Vec3Add(frame.position, Vec3Scale(frame.forward, kMouthDistance));
}

int CRocketLauncher::Update()
{
    Place();
    if (inHand)
        CStatsManager::GetInstance()->AddStat("fWeapon.RocketLauncher.Duration Used", WeaponFrameTime());
    // The launcher's reload is silent.
    if (RunReload(*this, clipSize))
        FinishReload(*this, "nWeapon.RocketLauncher.Times Reloaded");
    return 0;
}

void CRocketLauncher::Use()
{
    if (reloading)
        return;
    if (owner)
    {
        // The drawn placement without its offset: the rocket leaves from the hand itself.
        Matrix4 attachMatrix;
        owner->GetAttachMatrix(ATTACH_RIGHT_HAND, attachMatrix);
        placement = PlaceOn(attachMatrix, kHeldScale, 0.0f, kTipUp);
        if (modelInstance)
            modelInstance->world = placement;
        FrameFromPlacement();
    }
    PlayWeaponSound(fireSound);
    CRocket* rocket = new CRocket();
    rocket->Init();
    // Set after Init, so the launcher's current damage, upgrades included, is what the rocket ends
    // up with.
    rocket->damage = GetDamage();
    CObjectManager::GetInstance()->traps.push_back(rocket);
    count += 1;
    CStatsManager::GetInstance()->AddStat("nWeapon.RocketLauncher.Times Fired", 1.0f);
}

int CRocketLauncher::Shutdown()
{
    ReleaseWeaponParts(*this, nullptr, false);
    return 0;
}
