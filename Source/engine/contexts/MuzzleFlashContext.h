// Context 9: muzzle flashes, a bright centre facing the camera and five flame spikes standing out
// of the muzzle, each turned about its own direction to face the camera; with bloom on every piece
// glows as well. A flash that is not active draws nothing.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

class CMuzzleFlashContext : public CContext
{
  public:
    uint32_t centreTexture = 0;
    uint32_t burstTexture = 0;

    CMuzzleFlashContext();
    ~CMuzzleFlashContext() override;
    CMuzzleFlashContext(const CMuzzleFlashContext&) = delete;
    CMuzzleFlashContext& operator=(const CMuzzleFlashContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};
