// The tracer of a pistol shot: a line between the two ends of the shot that brightens for a
// quarter second, fades for a second and drifts a little meanwhile. Lives in the object manager's
// effects list and ends itself when faded out.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CBulletTrailEffect : public CEffect
{
  public:
    static constexpr ContextId kContextId = CONTEXT_BULLET_TRAIL;
    int Context() const override { return kContextId; }

    // A tracer spans the shot, so no sphere around its position could cull it: radius 0, never
    // culled.
    CBulletTrailEffect() { cullSphere = {0.0f, {0.0f, 0.0f, 0.0f}}; }

    int Init() override;
    int Update() override;
    // Copies the two ends out.
    void GetSegment(Vec3& startOut, Vec3& endOut) const
    {
        startOut = start;
        endOut = end;
    }

    Vec3 start{0.0f, 0.0f, 0.0f}; // world coordinates of the shot's two ends
    Vec3 end{0.0f, 0.0f, 0.0f};
    float alpha = 0.0f; // opacity, 0 to 0.25
    bool fading = false;
};
