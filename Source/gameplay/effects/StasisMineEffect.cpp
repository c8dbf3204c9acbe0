#include "gameplay/effects/StasisMineEffect.h"

namespace
{
constexpr float kRingRates[5] = {20.0f, -15.0f, 30.0f, -10.0f, 45.0f}; // degrees per second
constexpr float kSpreadTime = 0.5f;
constexpr float kSpreadRate = 10.0f; // radius per second while spreading
// A pulse ends at 1.5 s of pulse time and the next starts at 0.2 s: one every 1.3 s.
constexpr float kPulseEnd = 1.5f;
constexpr float kPulseRestart = 0.2f;
} // namespace

int CStasisMineEffect::Init()
{
    age = 0.0f;
    radius = 0.0f;
    for (float& a : ringAngle)
        a = 0.0f;
    pulseTime = 0.0f;
    pulse = 1.0f;
    return 0;
}

int CStasisMineEffect::Update()
{
    CEffect::Update();
    const float dt = FrameTime();
    for (int i = 0; i < 5; ++i)
        ringAngle[i] += kRingRates[i] * dt;
    age += dt;
    if (age < kSpreadTime)
        radius += kSpreadRate * dt;
    else
        radius = kFullRadius;
    pulseTime += dt;
    pulse -= dt;
    if (pulseTime > kPulseEnd)
    {
        pulseTime = kPulseRestart;
        pulse = 1.0f;
    }
    return 0;
}
