// The glow of a health orb: two layers turning against each other and a pulse that grows and
// fades every two seconds. Owned by its orb, which places it.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CHealthOrbEffect : public CEffect, public HealthOrbRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_HEALTH_ORB;
    int Context() const override { return kContextId; }

    int Init() override;
    int Update() override;
    // spin, pulseTime and pulseAlpha are the record's.
};
