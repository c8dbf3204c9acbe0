// Context 5: the level's ice, its own texture under a reflection of the frosty sky from the
// renderer's cube map, seen from the camera's position of the frame. No outline, no glow.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

class CIceContext : public CContext
{
  public:
    uint32_t program = 0;
    int32_t viewPositionLocation = -1;
    int32_t texture1Location = -1; // the cube map
    int32_t texture0Location = -1; // the model's texture

    CIceContext();
    ~CIceContext() override;
    CIceContext(const CIceContext&) = delete;
    CIceContext& operator=(const CIceContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};
