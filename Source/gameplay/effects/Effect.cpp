/*
 * Gives effects their shared services: following a moving transform, frame time, random draws and
 * entry into the scene. Update rebuilds the world matrix from the followed source on each call, so
 * offsets never accumulate.
 */
#include "gameplay/effects/Effect.h"

#include "engine/scene/Scene.h"

#include "engine/app/Random.h"
#include "engine/app/Timer.h"

int CEffect::Update()
{
    if (followMatrix)
    {
        Matrix4 m = *followMatrix;
        TranslateMatrix(offset, m);
        world = m;
    }
    // Runs second, so its result replaces the matrix's.
    if (followFrame)
    {
        Matrix4 m = FrameToMatrix(*followFrame);
        TranslateMatrix(offset, m);
        world = m;
    }
    return 0;
}

float CEffect::FrameTime()
{
    return CTimer::GetInstance()->deltaSeconds;
}

float CEffect::Uniform(float a, float b)
{
    const float u = float(GameRand()) / float(GAME_RAND_MAX);
    return a + u * (b - a);
}

int CEffect::AddToScene(CScene* scene)
{
    renderId = scene ? scene->AddEffect(this, Context()) : -1;
    return renderId;
}
