#include "gameplay/effects/BulletTrailEffect.h"

namespace
{
constexpr float kMaxAlpha = 0.25f;
constexpr float kRiseRate = 1.0f;  // opacity per second while brightening
constexpr float kFadeRate = 0.25f; // opacity per second while fading
// The tracer drifts up and along world z as the smoke of the shot would.
constexpr Vec3 kDrift{0.0f, 0.5f * 0.3f, 1.0f * 0.3f};
} // namespace

int CBulletTrailEffect::Init()
{
    fading = false;
    alpha = 0.0f;
    alive = true;
    return 0;
}

int CBulletTrailEffect::Update()
{
    const float dt = FrameTime();
    const Vec3 drift = Vec3Scale(kDrift, dt);
    start = Vec3Add(start, drift);
    end = Vec3Add(end, drift);
    if (fading)
    {
        alpha -= kFadeRate * dt;
        if (alpha < 0.0f)
        {
            alpha = 0.0f;
            alive = false;
        }
    }
    else
    {
        alpha += kRiseRate * dt;
        if (alpha > kMaxAlpha)
        {
            alpha = kMaxAlpha;
            fading = true;
        }
    }
    return 0;
}
