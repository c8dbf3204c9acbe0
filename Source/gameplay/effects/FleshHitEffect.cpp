/*
 * Emits, moves and retires the particles of one burst. Init sizes a fixed pool with FleshPoolSize
 * and leaves every particle inactive; Update wakes them in index order as emitTimer fills, ages
 * the active ones and clears alive when the burst is over. A slot is used once and not refilled,
 * so emitted is both the count so far and the next index.
 */
#include "gameplay/effects/FleshHitEffect.h"

#include <cmath>

int32_t FleshPoolSize(float emitDuration, float emitInterval)
{
    // The quotient of the two single-precision values, taken in double precision: rounding it to
    // float first would make 0.1 / 0.002 exactly 50 where the burst is tuned for 49.
    const double quotient = double(emitDuration) / double(emitInterval);
    // NaN (0 / 0) and negative quotients give no particles; infinity and huge ones the cap.
    if (!(quotient > 0.0))
        return 0;
    // Compared before the cast, because converting a double beyond the int32_t range is undefined.
    if (quotient >= double(CFleshHitEffect::kMaxParticles))
        return CFleshHitEffect::kMaxParticles;
    return int32_t(quotient);
}

int CFleshHitEffect::Init()
{
    elapsed = 0.0f;
    emitTimer = 0.0f;
    // Overwrites whatever the creator set, so a turning burst needs its spin set after Init.
    spin = 0.0f;
    emitted = 0;
    particles.assign(size_t(FleshPoolSize(emitDuration, emitInterval)), FleshParticle{});
    for (FleshParticle& p : particles)
    {
        p.size = startSize;
        p.alpha = 1.0f;
        p.rotation = Uniform(0.0f, 360.0f);
        p.age = 0.0f;
        p.active = false;
    }
    return 0;
}

int CFleshHitEffect::Update()
{
    CEffect::Update();
    const float dt = FrameTime();
    elapsed += dt;
    emitTimer += dt;
    while (emitInterval < emitTimer)
    {
        // Also what ends the loop when the interval is 0 and the timer never drains.
        if (emitted >= int32_t(particles.size()))
            break;
        FleshParticle& p = particles[size_t(emitted)];
        p.active = true;
        p.position = Position();
        const Vec3 along = Vec3Normalized(TransformDirection(world, emitDirection));
        // With the defaults the speed falls between 2.5 and 3.5.
        p.velocity = Vec3Scale(along, Uniform(0.0f, speedSpread) - speedSpread / 2.0f + baseSpeed);
        ++emitted;
        emitTimer -= emitInterval;
    }
    for (FleshParticle& p : particles)
    {
        if (!p.active)
            continue;
        p.age += dt;
        if (p.age > particleLife)
        {
            p.active = false;
            continue;
        }
        const float life = p.age / particleLife;
        p.position = Vec3Add(p.position, Vec3Scale(p.velocity, dt));
        p.velocity = Vec3Add(p.velocity, Vec3Scale(gravity, dt));
        p.size = startSize + (endSize - startSize) * life;
        p.alpha = 1.0f - life;
        p.rotation += spin * dt;
    }
    if (elapsed >= particleLife + emitDuration)
        alive = false;
    return 0;
}
