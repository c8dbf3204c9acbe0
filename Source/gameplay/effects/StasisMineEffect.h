// The field of a stasis mine on the ground: five rings turning at their own rates, spreading to
// their full radius in half a second, and a pulse that repeats. Owned by the mine, which places it.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CStasisMineEffect : public CEffect, public StasisMineRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_STASIS_MINE;
    int Context() const override { return kContextId; }
    static constexpr float kFullRadius = 5.0f;

    int Init() override;
    int Update() override;

    // radius (up to kFullRadius), ringAngle, pulseTime and pulse are the record's.
    float age = 0.0f;
};
