// The arithmetic of trap and projectile hits that needs no world: blast damage over distance,
// knock-back and throw directions, the rocket's falloff, and the statistic keys by enemy kind.
#pragma once

#include "engine/math/Math3D.h"

#include <cstdint>

namespace traps
{

// An explosive mine's blast hurts by the inverse square of the distance between positions. Closer
// than this the distance counts as this much, so an enemy at the mine's own position takes four
// times the damage rather than a quotient by zero.
constexpr float kMinBlastDistance = 0.5f;

// damage / d2 truncated toward zero, d2 floored at kMinBlastDistance squared (NaN counts as the
// floor); the result is bounded to the 32-bit range, so a huge damage never overflows.
int32_t BlastDamage(int32_t damage, float distanceSquared);

// The unit direction from `from` to `to`; straight up when the two coincide.
Vec3 AwayFrom(const Vec3& from, const Vec3& to);

// The blast knock-back of mines and rockets: away from the blast, its up component raised to at
// least `minimumUp` (not normalised again).
Vec3 BlastKnockBack(const Vec3& blast, const Vec3& victim, float minimumUp);

// The spike trap's throw: the horizontal direction away from the trap with an up component of 1,
// normalised (45 degrees beside the trap, straight up above its centre).
Vec3 SpikeThrow(const Vec3& trap, const Vec3& victim);

// The rocket's share of its damage at a distance: 1 at the centre falling to 0 at the blast radius.
// A radius of 0 or below (or NaN) reaches nothing: 0.
float RocketFalloff(float distance, float blastRadius);

// The statistic keys of one weapon's hits and kills, indexed by enemy kind: 0 zombie, 1 ghoul,
// 2 abomination, 3 skeleton, 4 surgeon.
struct KindKeys
{
    const char* hitBy[5];
    const char* killed[5];
};

extern const KindKeys kExplosiveMineKeys;
extern const KindKeys kSpikeKeys;
extern const KindKeys kRocketKeys;

// The key of the kind, or null for a kind outside 0 to 4 (nothing is counted then).
const char* KeyOfKind(const char* const (&keys)[5], int32_t kind);

} // namespace traps
