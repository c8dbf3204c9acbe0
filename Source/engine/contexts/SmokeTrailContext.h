// Context 13: rocket smoke, each puff a grey sprite facing the camera that plays its variant's 32
// frames of the smoke sheet over its life and fades out.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

class CSmokeTrailContext : public CContext
{
  public:
    uint32_t texture = 0; // 8 by 8 cells

    CSmokeTrailContext();
    ~CSmokeTrailContext() override;
    CSmokeTrailContext(const CSmokeTrailContext&) = delete;
    CSmokeTrailContext& operator=(const CSmokeTrailContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};
