// The smoke a rocket leaves behind: puffs laid at the rocket's position at a steady interval that
// drift, swell and play their smoke animation for two seconds. A member of its rocket, which
// places it.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

#include <cstdint>
#include <vector>

class CSmokeTrailEffect : public CEffect, public SmokeTrailRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_SMOKE_TRAIL;
    int Context() const override { return kContextId; }

    int Init() override
    {
        emitTimer = 0.0f;
        return 0;
    }
    int Update() override;
    int Shutdown() override
    {
        puffs.clear();
        return 0;
    }

    // puffLife and the puffs are the record's.
    Vec3 acceleration{0.0f, 0.1f, 0.1f}; // added to each puff's velocity per second
    float startSize = 1.0f;
    float endSize = 2.0f;
    float emitInterval = 0.1f; // seconds between puffs; 0 or less lays none
    float emitTimer = 0.0f;
};
