// The glow of a health orb: two layers turning against each other and a pulse that grows and
// fades every two seconds. Owned by its orb, which places it.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CHealthOrbEffect : public CEffect
{
  public:
    static constexpr ContextId kContextId = CONTEXT_HEALTH_ORB;
    int Context() const override { return kContextId; }

    int Init() override;
    int Update() override;

    float spin = 0.0f;       // degrees
    float pulseTime = 0.0f;  // seconds into the current pulse; drawn as the pulse's scale, 0 to 2
    float pulseAlpha = 1.0f; // the pulse's opacity, 1 down to 0
};
