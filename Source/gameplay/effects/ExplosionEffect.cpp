#include "gameplay/effects/ExplosionEffect.h"

#include "engine/app/Random.h"

#include <algorithm>

namespace
{
// The flash swells for its first tenth of a second, then shrinks and fades without a floor.
constexpr float kFlashRiseTime = 0.1f;
constexpr float kFlashAlphaRise = 125.0f;
constexpr float kFlashSizeRise = 150.0f;
constexpr float kFlashFall = 15.0f;
// Extra time after the longest particle life before the effect ends.
constexpr float kDurationMargin = 0.1f;

void Advance(ExplosionParticle& p, const Vec3& acceleration, float dt)
{
    p.position = Vec3Add(p.position, Vec3Scale(p.velocity, dt));
    p.velocity = Vec3Add(p.velocity, Vec3Scale(acceleration, dt));
    p.age += dt;
}

// Smoke and embers: moved, faded over their life, grown from the start to the end size, turned.
void AdvanceFading(std::vector<ExplosionParticle>& list, const Vec3& acceleration, float dt, float life,
                   float startSize, float endSize)
{
    for (ExplosionParticle& p : list)
    {
        Advance(p, acceleration, dt);
        const float lived = p.age / life;
        p.alpha = std::max(1.0f - lived, 0.0f);
        p.size = startSize + (endSize - startSize) * lived;
        p.rotation += p.spin * dt;
    }
}
} // namespace

ExplosionParticle CExplosionEffect::Spawn(float spin, float size, int variants)
{
    ExplosionParticle p{};
    p.alpha = 1.0f;
    p.spin = spin;
    p.size = size;
    p.variant = GameRand() % variants;
    const Vec3 at = Position();
    const float x = Uniform(spawnBoxMin.x, spawnBoxMax.x);
    const float y = Uniform(spawnBoxMin.y, spawnBoxMax.y);
    const float z = Uniform(spawnBoxMin.z, spawnBoxMax.z);
    p.position = Vec3Add(at, {x, y, z});
    return p;
}

int CExplosionEffect::Init()
{
    duration = std::max({smokeLife, emberLife, fireballLife}) + kDurationMargin;
    elapsed = 0.0f;
    // A negative count from a careless creator means no particles rather than a huge allocation.
    embers.assign(size_t(std::max(emberCount, 0)), ExplosionParticle{});
    smoke.assign(size_t(std::max(smokeCount, 0)), ExplosionParticle{});
    fireballs.assign(size_t(std::max(fireballCount, 0)), ExplosionParticle{});
    const Vec3 up{0.0f, 1.0f, 0.0f};
    for (ExplosionParticle& p : embers)
    {
        p = Spawn(Uniform(-emberSpinRange, emberSpinRange) + emberSpinBase, emberStartSize, 2);
        const float dx = 2.0f * Uniform(0, 1) - 1.0f;
        const float dy = 0.7f * Uniform(0, 1) + 0.3f;
        const float dz = 2.0f * Uniform(0, 1) - 1.0f;
        p.velocity = Vec3Scale(Vec3NormalizedOr({dx, dy, dz}, up), Uniform(emberMinSpeed, emberMaxSpeed));
    }
    for (ExplosionParticle& p : smoke)
    {
        p = Spawn(Uniform(-smokeSpinRange, smokeSpinRange) + smokeSpinBase, smokeStartSize, 3);
        const float dx = 2.0f * Uniform(0, 1) - 1.0f;
        const float dy = Uniform(0, 1);
        const float dz = 2.0f * Uniform(0, 1) - 1.0f;
        p.velocity = Vec3Scale(Vec3NormalizedOr({dx, dy, dz}, up), Uniform(smokeMinSpeed, smokeMaxSpeed));
    }
    for (ExplosionParticle& p : fireballs)
    {
        // Fireballs neither spin nor fly: only the rise moves them.
        p = Spawn(0.0f, fireballStartSize, 2);
    }
    return 0;
}

int CExplosionEffect::Update()
{
    const float dt = FrameTime();
    elapsed += dt;
    if (elapsed > duration)
    {
        alive = false;
        return 0;
    }
    for (ExplosionParticle& p : fireballs)
    {
        Advance(p, riseAcceleration, dt);
        const float life = p.age / fireballLife;
        // Full opacity for the first half of the life, then a linear fade to nothing.
        if (life > 0.5f)
            p.alpha = 2.0f * std::max(1.0f - life, 0.0f);
        p.size = fireballStartSize + (fireballEndSize - fireballStartSize) * life;
    }
    AdvanceFading(smoke, riseAcceleration, dt, smokeLife, smokeStartSize, smokeEndSize);
    // Embers fall as well as rise.
    AdvanceFading(embers, Vec3Add(riseAcceleration, Gravity), dt, emberLife, emberStartSize, emberEndSize);
    if (elapsed < kFlashRiseTime)
    {
        flashAlpha += kFlashAlphaRise * dt;
        flashSize += kFlashSizeRise * dt;
    }
    else
    {
        flashAlpha -= kFlashFall * dt;
        flashSize -= kFlashFall * dt;
    }
    return 0;
}

int CExplosionEffect::Shutdown()
{
    smoke.clear();
    embers.clear();
    fireballs.clear();
    return 0;
}
