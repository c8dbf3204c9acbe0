// The trail of a melee swing: a ribbon of points between the weapon's hand and its blade tip,
// laid for as long as the swing's alpha lasts, each point fading out over a second. Owned by the
// knife, bat or sword, which places it every frame and starts each swing.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

#include <vector>

class CSwordSlashEffect : public CEffect, public SwordSlashRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_SWORD_SLASH;
    int Context() const override { return kContextId; }

    int Init() override
    {
        size = 1.0f;
        time = 0.0f;
        alpha = 0.0f;
        return 0;
    }
    int Update() override;

    // The points are the record's.
    float size = 1.0f;  // blade length
    float time = 0.0f;  // running time while points are laid
    float alpha = 0.0f; // time left of the swing; points are laid while it is above 0
};
