/*
 * Works out blast damage, knock-back, spike throws and rocket falloff from plain values, and holds
 * the statistic keys by enemy kind. The functions keep no state, and both throw directions build
 * on AwayFrom, so coinciding positions still give a usable vector.
 */
#include "gameplay/traps/TrapRules.h"

#include <cmath>
#include <limits>

namespace traps
{

int32_t BlastDamage(int32_t damage, float distanceSquared)
{
    const double floor = double(kMinBlastDistance) * kMinBlastDistance;
    // The floor is 0.25, so 100 damage gives at most 400; at distance 3 it gives 100 / 9, cut to
    // 11.
    double d2 = std::isnan(distanceSquared) ? floor : std::fmax(double(distanceSquared), floor);
    double amount = std::trunc(double(damage) / d2);
    const double hi = std::numeric_limits<int32_t>::max(), lo = std::numeric_limits<int32_t>::min();
    // Bounded while still a double, because converting an out-of-range double to int32_t is
    // undefined.
    return int32_t(std::fmin(hi, std::fmax(lo, amount)));
}

Vec3 AwayFrom(const Vec3& from, const Vec3& to)
{
    return Vec3NormalizedOr(Vec3Subtract(to, from), WorldUp);
}

Vec3 BlastKnockBack(const Vec3& blast, const Vec3& victim, float minimumUp)
{
    Vec3 v = AwayFrom(blast, victim);
    // A level direction (1, 0, 0) with a minimum of 0.5 becomes (1, 0.5, 0), slightly longer than
    // a unit vector.
    if (v.y < minimumUp)
        v.y = minimumUp;
    return v;
}

Vec3 SpikeThrow(const Vec3& trap, const Vec3& victim)
{
    Vec3 v = AwayFrom(trap, victim);
    // Replaces the up component, so an enemy lower than the trap is still thrown upwards: (1, 0,
    // 0) becomes (1, 1, 0), then (0.707, 0.707, 0).
    v.y = 1.0f;
    return Vec3NormalizedOr(v, WorldUp);
}

float RocketFalloff(float distance, float blastRadius)
{
    // Written as a negated comparison so that NaN is caught too, before the division.
    if (!(blastRadius > 0.0f))
        return 0.0f;
    // Distance 2 in a radius of 8 gives 0.75; beyond the radius the value turns negative and 0 is
    // returned.
    float f = 1.0f - distance / blastRadius;
    return f > 0.0f ? f : 0.0f;
}

const KindKeys kExplosiveMineKeys = {
    {"nEnemy.Zombie.Hit by Explosive Mine", "nEnemy.Ghoul.Hit by Explosive Mine",
     "nEnemy.Abomination.Hit by Explosive Mine", "nEnemy.Skeleton.Hit by Explosive Mine",
     "nEnemy.Surgeon.Hit by Explosive Mine"},
    {"nWeapon.ExplosiveMine.Zombies Killed", "nWeapon.ExplosiveMine.Ghouls Killed",
     "nWeapon.ExplosiveMine.Abominations Killed", "nWeapon.ExplosiveMine.Skeletons Killed",
     "nWeapon.ExplosiveMine.Surgeons Killed"},
};

const KindKeys kSpikeKeys = {
    {"nEnemy.Zombie.Hit by Spikes", "nEnemy.Ghoul.Hit by Spikes", "nEnemy.Abomination.Hit by Spikes",
     "nEnemy.Skeleton.Hit by Spikes", "nEnemy.Surgeon.Hit by Spikes"},
    {"nWeapon.Spike.Zombies Killed", "nWeapon.Spike.Ghouls Killed", "nWeapon.Spike.Abominations Killed",
     "nWeapon.Spike.Skeletons Killed", "nWeapon.Spike.Surgeons Killed"},
};

const KindKeys kRocketKeys = {
    {"nEnemy.Zombie.Hit by Rocket Launcher", "nEnemy.Ghoul.Hit by Rocket Launcher",
     "nEnemy.Abomination.Hit by Rocket Launcher", "nEnemy.Skeleton.Hit by Rocket Launcher",
     "nEnemy.Surgeon.Hit by Rocket Launcher"},
    {"nWeapon.RocketLauncher.Zombies Killed", "nWeapon.RocketLauncher.Ghouls Killed",
     "nWeapon.RocketLauncher.Abominations Killed", "nWeapon.RocketLauncher.Skeletons Killed",
     "nWeapon.RocketLauncher.Surgeons Killed"},
};

const char* KeyOfKind(const char* const (&keys)[5], int32_t kind)
{
    return kind >= 0 && kind < 5 ? keys[kind] : nullptr;
}

} // namespace traps
