// The flash at a gun's muzzle: a bright centre and five flame spikes, shown at full strength when
// the gun fires and faded out over a tenth of a second. Owned by the pistol or the shotgun, which
// places it on the muzzle every frame and restarts it on each shot.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CMuzzleFlashEffect : public CEffect, public MuzzleFlashRecord
{
  public:
    static constexpr ContextId kContextId = CONTEXT_MUZZLE_FLASH;
    int Context() const override { return kContextId; }

    CMuzzleFlashEffect() { Init(); }

    int Init() override;
    int Update() override;
    // A shot: full strength again, turned by a fresh random roll.
    void Restart();

    // burstDirections, size, intensity, alpha and active are the record's.
    float roll = 0.0f; // radians about the flash's own up axis
    bool rising = true;
};
