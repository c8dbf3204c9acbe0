// The explosion of an explosive mine or a rocket: a flash, rising fireballs, smoke and (when a
// creator asks for them) embers, all in world coordinates around the point where it went off. Lives
// in the object manager's effects list and ends itself after its duration.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

#include <cstdint>
#include <vector>

class CExplosionEffect : public CEffect, public ExplosionRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_EXPLOSION;
    int Context() const override { return kContextId; }

    // Places the particles around world's translation, so the creator sets world first.
    int Init() override;
    int Update() override;
    int Shutdown() override;

    Vec3 riseAcceleration{0.0f, 0.3f, 0.0f}; // added to every particle's velocity per second
    Vec3 spawnBoxMin{-0.5f, 0.5f, -0.5f};    // the box, relative to the explosion point, of the starts
    Vec3 spawnBoxMax{0.5f, 2.0f, 0.5f};
    // scale, fireballLife, duration, elapsed, the flash and the three particle lists are the
    // record's.
    float smokeStartSize = 0.5f;
    float smokeEndSize = 4.5f;
    float emberStartSize = 0.1f;
    float emberEndSize = 0.1f;
    float fireballStartSize = 2.0f;
    float fireballEndSize = 3.0f;
    float smokeLife = 2.0f; // seconds
    float emberLife = 2.0f;
    float smokeSpinBase = 0.0f; // degrees per second
    float smokeSpinRange = 45.0f;
    float emberSpinBase = 0.0f;
    float emberSpinRange = 45.0f;
    float emberMinSpeed = 6.0f; // units per second
    float emberMaxSpeed = 10.0f;
    float smokeMinSpeed = 0.0f;
    float smokeMaxSpeed = 1.0f;
    int32_t emberCount = 0;  // nobody asks for embers
    int32_t smokeCount = 3;
    int32_t fireballCount = 3;

  private:
    // A particle at a random point of the spawn box around the explosion point, with its variant
    // drawn first (the caller draws the spin before it).
    ExplosionParticle Spawn(float spin, float size, int variants);
};
