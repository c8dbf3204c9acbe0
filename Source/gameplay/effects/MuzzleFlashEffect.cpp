/*
 * Runs a flash that stays dormant after Init until Restart arms it; Update then holds full
 * strength for one step, fades it and disarms itself.
 */
#include "gameplay/effects/MuzzleFlashEffect.h"

#include "engine/app/Random.h"

namespace
{
constexpr float kFadeRate = 10.0f; // strength per second: a flash lasts a tenth of a second
} // namespace

int CMuzzleFlashEffect::Init()
{
    const float n = 1.0f / SqrtF(3.0f);
    burstDirections[0] = {0.0f, 1.0f, 0.0f};
    burstDirections[1] = {n, n, n};
    burstDirections[2] = {n, n, -n};
    burstDirections[3] = {-n, n, -n};
    burstDirections[4] = {-n, n, n};
    size = 1.0f;
    intensity = 1.0f;
    alpha = 1.0f;
    roll = 0.0f;
    rising = true;
    active = false;
    return 0;
}

void CMuzzleFlashEffect::Restart()
{
    intensity = 1.0f;
    alpha = 1.0f;
    rising = true;
    active = true;
    // 0 to 9.99 radians in steps of 0.01, which covers more than a full turn.
    roll = float(GameRand() % 1000) * 0.01f;
}

int CMuzzleFlashEffect::Update()
{
    if (!active)
        return 0;
    CEffect::Update();
    world = MultiplyMatrix(world, RotationYMatrix(roll));
    const float dt = FrameTime();
    if (rising)
    {
        // Restart begins at 1, so the first step with time in it overshoots, is clamped and starts
        // the fade: at 0.016 s, 1.016 becomes 1, and later steps take off 0.16 each.
        intensity += dt;
        alpha += dt;
        if (intensity > 1.0f)
        {
            intensity = 1.0f;
            alpha = 1.0f;
            rising = false;
        }
    }
    else
    {
        intensity -= kFadeRate * dt;
        alpha -= kFadeRate * dt;
        if (intensity < 0.0f)
        {
            intensity = 0.0f;
            alpha = 0.0f;
            active = false;
        }
    }
    return 0;
}
