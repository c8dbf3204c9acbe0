// The tracer of a pistol shot: a line between the two ends of the shot that brightens for a
// quarter second, fades for a second and drifts a little meanwhile. Lives in the object manager's
// effects list and ends itself when faded out.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CBulletTrailEffect : public CEffect, public BulletTrailRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_BULLET_TRAIL;
    int Context() const override { return kContextId; }

    // A tracer spans the shot, so no sphere around its position could cull it: radius 0, never
    // culled.
    CBulletTrailEffect() { cullSphere = {0.0f, {0.0f, 0.0f, 0.0f}}; }

    int Init() override;
    int Update() override;

    // start, end and alpha are the record's.
    bool fading = false;
};
