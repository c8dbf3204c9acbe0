/*
 * Builds an orb from a private collision model and a glow, then lets it fall or steers it to the
 * player. Each update moves the frame first and copies it to the glow afterwards, so the glow does
 * not trail a frame behind. The homing speed sits in the class data, so one orb's approach speeds
 * up the others.
 */
#include "gameplay/world/HealthOrb.h"

#include "engine/app/Timer.h"
#include "engine/models/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/effects/HealthOrbEffect.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/TuningFile.h"

#include <algorithm>

namespace
{
CScene* Scene()
{
    return GetRenderer()->scene;
}
} // namespace

void CHealthOrb::LoadClassData()
{
    LoadClassDataFrom(kDataPath);
}

void CHealthOrb::LoadClassDataFrom(const std::string& path)
{
    CTuningFile file(path);
    HealthOrbClassData& d = classData;
    file.ReadSound(d.pickupSound, false, 5.0f);
    file.ReadFloat(d.baseDropChance);
    file.ReadFloat(d.maxDropChance);
    file.ReadFloat(d.healFactor);
    d.dropChance = d.baseDropChance;
}

CHealthOrb::~CHealthOrb()
{
    Shutdown();
}

int CHealthOrb::Init()
{
    // An orb carries only a collision sphere: nothing of it is drawn but its glow.
    model = new CModel();
    model->sphere = {kSphereRadius, {0.0f, kSphereHeight, 0.0f}};
    effect = new CHealthOrbEffect();
    effect->Init();
    // SpawnHealthOrb sets the frame before Init, so the glow starts where the orb was dropped.
    effect->world = FrameToMatrix(frame);
    if (CScene* scene = Scene())
        effect->AddToScene(scene);
    return 0;
}

int CHealthOrb::Update()
{
    if (effect)
        effect->Update();
    HomeToPlayer();
    if (effect)
        effect->world = FrameToMatrix(frame);
    return 0;
}

void CHealthOrb::HomeToPlayer()
{
    const CPlayer* player = CObjectManager::GetInstance()->player;
    if (!player)
    {
        Move(false);
        return;
    }
    const Vec3 d = Vec3Subtract(Vec3Add(player->frame.position, WorldUp), frame.position);
    const float radius = player->model ? player->model->sphere.radius : 0.0f;
    // A player sphere of radius 0.5 gives a reach of 2.5 units. Without a player model the radius
    // is 0 and the orb just falls unless it is exactly on the target.
    if (Vec3Length(d) > kHomingRadii * radius)
    {
        Move(false);
        return;
    }
    const float dt = CTimer::GetInstance()->deltaSeconds;
    // Physics is suspended while homing; an orb that drops out of range starts again from rest.
    velocity = {0.0f, 0.0f, 0.0f};
    acceleration = {0.0f, 0.0f, 0.0f};
    // One homing orb takes (8.5 - 3) / 2 = 2.75 seconds to reach top speed from the default; two
    // at once take half that, as both add to the same value.
    classData.homingSpeed = std::min(classData.homingSpeed + kHomingGain * dt, kMaxHomingSpeed);
    // An orb exactly on the target has no direction to normalize and keeps its old one.
    frame.forward = Vec3NormalizedOr(d, frame.forward);
    frame.position = Vec3Add(frame.position, Vec3Scale(frame.forward, classData.homingSpeed * dt));
}

int CHealthOrb::Shutdown()
{
    CScene* scene = Scene();
    if (scene && renderId != -1)
        scene->RemoveShape(renderId);
    renderId = -1;
    if (model)
    {
        // This model belongs to the orb, not to the library, and the base destructor leaves models
        // alone, so it has to be freed here.
        model->Release();
        delete model;
        model = nullptr;
    }
    if (effect)
    {
        if (scene && effect->renderId != -1)
            scene->RemoveEffect(effect->renderId);
        delete effect;
        effect = nullptr;
    }
    return 0;
}
