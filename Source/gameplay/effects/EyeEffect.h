// The glowing eyes of an enemy. Carries no state of its own: the enemy keeps its world matrix on
// the head, and the eye context draws the two eyes from it.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CEyeEffect : public CEffect, public EyeRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_EYE;
    int Context() const override { return kContextId; }

    // Nothing to advance; the enemy moves the eyes.
    int Update() override { return 0; }
};
