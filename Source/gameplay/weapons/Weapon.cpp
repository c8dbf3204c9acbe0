/*
 * Helpers shared by the weapons: placement matrices, short cuts to the frame time, scene and sound
 * player, and the common teardown.
 */
#include "gameplay/weapons/Weapon.h"

#include "engine/app/Timer.h"
#include "engine/models/Model.h"
#include "engine/scene/Scene.h"
#include "gameplay/effects/Effect.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"

Matrix4 HiddenPlacement()
{
    Matrix4 m{};
    m[13] = -50.0f;
    return m;
}

Matrix4 ParkingPlacement()
{
    Matrix4 m = IdentityMatrix();
    SetMatrixColumn(m, 2, {0.0f, -400.0f, 0.0f});
    // Elements 8 to 11 form column 2; this is its fourth.
    m[11] = 0.0f;
    return m;
}

float WeaponFrameTime()
{
    return CTimer::GetInstance()->deltaSeconds;
}

CScene* WeaponScene()
{
    return GetRenderer()->scene;
}

void PlayWeaponSound(int soundId)
{
    CSoundManager::GetInstance()->Play(soundId, 0.0, 0.0, 0.0);
}

Matrix4 PlaceOn(const Matrix4& attachMatrix, float scale, float yaw, float pitch)
{
    Matrix4 m = attachMatrix;
    // Neutral values skip their product, so a scale of 1 with zero angles returns the attach
    // matrix unchanged.
    if (scale != 1.0f)
        ScaleMatrix({scale, scale, scale}, m);
    if (yaw != 0.0f)
        m = MultiplyMatrix(m, RotationYMatrix(yaw));
    if (pitch != 0.0f)
        m = MultiplyMatrix(m, RotationXMatrix(pitch));
    return m;
}

void ReleaseWeaponParts(CWeapon& weapon, CEffect* effect, bool shutDownEffect)
{
    delete weapon.modelInstance;
    weapon.modelInstance = nullptr;
    CScene* scene = WeaponScene();
    if (effect)
    {
        // The node goes first because its id is read from the effect. The caller's own effect
        // pointer is not cleared here: it has to null it, as the shotgun's Shutdown does.
        if (scene)
            scene->RemoveEffect(effect->renderId);
        if (shutDownEffect)
            effect->Shutdown();
        delete effect;
    }
    if (scene && weapon.renderId != -1)
        scene->RemoveShape(weapon.renderId);
    weapon.renderId = -1;
}
