/*
 * Slows enemies inside a thrown mine's field and raises a stun pulse at intervals. Update moves
 * the shape and the ring effect with the mine's frame until the lifetime is over, and Shutdown
 * releases both. OnContact sets only the slow factor; the stun goes through `pulse`, which the
 * collision manager's trap check reads after each contact.
 */
#include "gameplay/traps/StMine.h"

#include "engine/app/Timer.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gameplay/effects/StasisMineEffect.h"
#include "gameplay/traps/TrapTuning.h"

namespace
{
constexpr float kDropLift = 1.0f;
constexpr float kThrowSpeed = 7.5f;
constexpr float kFieldHeight = 1.0f; // the field's centre above the mine's origin
constexpr float kPulsePeriod = 1.0f; // seconds between stun pulses
} // namespace

void CStMine::LoadClassData()
{
    traps::ReadStasisData(classData);
}

int CStMine::Init()
{
    model = CModelManager::GetInstance()->GetModel(classData.modelName);
    if (model)
        model->sphere = {classData.radius, {0.0f, kFieldHeight, 0.0f}};
    frame.position.y += kDropLift;
    RegisterShape();
    age = 0.0f;

    effect = new CStasisMineEffect();
    effect->Init();
    effect->world = FrameToMatrix(frame);
    CScene* scene = GetRenderer()->scene;
    effect->AddToScene(scene);

    PlaySound(classData.armSound, AheadPoint());
    pulseTimer = kPulsePeriod;
    pulse = false;
    AddVelocity(Vec3Scale(frame.forward, kThrowSpeed));
    UpdateBounds();
    return 0;
}

int CStMine::Update()
{
    ApplyFloor();
    const float dt = CTimer::GetInstance()->deltaSeconds;
    age += dt;
    if (age > classData.lifetime)
    {
        age = 0.0f;
        return -1;
    }
    if (pulseTimer > 0.0f)
    {
        pulseTimer -= dt;
        if (pulseTimer < 0.0f)
        {
            // Restarting from the full period drops the overshoot: with dt 0.3 the timer runs 1.0,
            // 0.7, 0.4, 0.1, -0.2, so that pulse comes after 1.2 s.
            pulseTimer = kPulsePeriod;
            if (classData.stunPercent > 0)
                pulse = true;
        }
        else
            pulse = false;
    }
    Move(false);
    UpdateBounds();
    const Matrix4 world = FrameToMatrix(frame);
    if (modelInstance)
        modelInstance->world = world;
    if (effect)
    {
        effect->world = world;
        effect->Update();
    }
    return 0;
}

int CStMine::Shutdown()
{
    ReleaseShape();
    if (effect)
    {
        // The scene has to drop its entry before the effect is deleted.
        if (CScene* scene = GetRenderer()->scene; scene && effect->renderId != -1)
            scene->RemoveEffect(effect->renderId);
        effect->Shutdown();
        delete effect;
        effect = nullptr;
    }
    return 0;
}

void CStMine::OnContact(CBaseObject* victim)
{
    // Assigned, not multiplied, so contact in frame after frame, or with two mines at once, does
    // not add up.
    victim->speedFactor2 = classData.slowFactor;
}
