// The field of a stasis mine on the ground: five rings turning at their own rates, spreading to
// their full radius in half a second, and a pulse that repeats. Owned by the mine, which places it.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CStasisMineEffect : public CEffect
{
  public:
    static constexpr ContextId kContextId = CONTEXT_STASIS_MINE;
    int Context() const override { return kContextId; }
    static constexpr float kFullRadius = 5.0f;

    int Init() override;
    int Update() override;

    float age = 0.0f;
    float radius = 0.0f;                 // up to kFullRadius
    float ringAngle[5] = {0, 0, 0, 0, 0}; // degrees
    float pulseTime = 0.0f;              // drawn as the pulse's scale, 0.2 to 1.5
    float pulse = 1.0f;                  // the pulse's opacity, 1 down to 0
};
