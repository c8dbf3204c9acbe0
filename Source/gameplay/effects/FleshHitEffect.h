// A burst of blood that streams out of a hit actor for a short time: a pool of particles emitted
// one by one along a direction in the followed actor's axes, falling and fading. Lives in the
// object manager's effects list and ends itself after its last particle.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

#include <array>
#include <cstdint>
#include <vector>

class CFleshHitEffect : public CEffect, public FleshHitRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_FLESH_HIT;
    int Context() const override { return kContextId; }
    // The largest pool a burst may ask for; emission values that would need more (an interval of
    // 0, say) get this many.
    static constexpr int32_t kMaxParticles = 4096;

    // Sizes the pool from the emission values the creator may have changed since construction.
    int Init() override;
    int Update() override;

    // colour and the particle pool are the record's.
    Vec3 emitDirection{0.0f, 0.0f, 1.0f}; // in the followed transform's axes
    Vec3 gravity{0.0f, -4.8f, 0.0f};
    float elapsed = 0.0f;   // seconds since Init
    float emitTimer = 0.0f; // time not yet used for emission
    int32_t emitted = 0;
    float emitInterval = 0.015f; // seconds between two particles
    float emitDuration = 0.15f;  // seconds of emission; sizes the pool
    float baseSpeed = 3.0f;
    float speedSpread = 1.0f; // width of the speed range around baseSpeed
    float startSize = 0.2f;
    float endSize = 1.5f;
    float spin = 0.0f; // degrees per second
    float particleLife = 1.0f;
};

// The pool size of a burst: the truncated quotient of the single-precision duration and interval (so
// 0.15 / 0.015 gives 10 and 0.1 / 0.002 gives 49), 0 for a negative one, at most kMaxParticles.
int32_t FleshPoolSize(float emitDuration, float emitInterval);
