/*
 * Advances the orb's spin and a sawtooth pulse that Update restarts by itself.
 */
#include "gameplay/effects/HealthOrbEffect.h"

namespace
{
constexpr float kSpinRate = 100.0f; // degrees per second
// Over the 2 second period this takes pulseAlpha from 1 to 0, so the pulse has faded out when it
// restarts.
constexpr float kPulseFade = 0.5f;  // opacity per second
constexpr float kPulsePeriod = 2.0f;
} // namespace

int CHealthOrbEffect::Init()
{
    spin = 0.0f;
    pulseTime = 0.0f;
    pulseAlpha = 1.0f;
    return 0;
}

int CHealthOrbEffect::Update()
{
    CEffect::Update();
    const float dt = FrameTime();
    spin += kSpinRate * dt;
    pulseTime += dt;
    pulseAlpha -= kPulseFade * dt;
    if (pulseTime > kPulsePeriod)
    {
        pulseTime = 0.0f;
        pulseAlpha = 1.0f;
    }
    return 0;
}
