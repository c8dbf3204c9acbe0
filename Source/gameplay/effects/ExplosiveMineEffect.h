// The dome of light over an armed explosive mine, and its reveal when the mine is laid. Owned by
// the mine, which places it on itself every frame.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CExplosiveMineEffect : public CEffect, public ExplosiveMineRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_EXPLOSIVE_MINE;
    int Context() const override { return kContextId; }

    int Init() override
    {
        time = 0.0f;
        return 0;
    }
    // The clock only: the mine sets world itself.
    int Update() override
    {
        time += FrameTime();
        return 0;
    }
    // time is the record's.
};
