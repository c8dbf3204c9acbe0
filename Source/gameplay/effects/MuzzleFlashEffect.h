// The flash at a gun's muzzle: a bright centre and five flame spikes, shown at full strength when
// the gun fires and faded out over a tenth of a second. Owned by the pistol or the shotgun, which
// places it on the muzzle every frame and restarts it on each shot.
#pragma once

#include "engine/render/Renderer.h"
#include "gameplay/effects/Effect.h"

class CMuzzleFlashEffect : public CEffect
{
  public:
    static constexpr ContextId kContextId = CONTEXT_MUZZLE_FLASH;
    int Context() const override { return kContextId; }

    CMuzzleFlashEffect() { Init(); }

    int Init() override;
    int Update() override;
    // A shot: full strength again, turned by a fresh random roll.
    void Restart();

    // Straight up (drawn three times as long) and four spikes leaning out of the corners.
    Vec3 burstDirections[5];
    float size = 1.0f;
    float intensity = 1.0f; // 0 to 1
    float alpha = 1.0f;     // 0 to 1
    float roll = 0.0f;      // radians about the flash's own up axis
    bool rising = true;
    bool active = false; // set by a shot, cleared when the flash has faded; dark while clear
};
