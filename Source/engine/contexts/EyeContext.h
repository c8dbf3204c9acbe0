// Context 7: the glowing eyes of the enemies, two small quads facing the camera on each head,
// shimmering through the dynamic program; with bloom on they glow as well.
#pragma once

#include "engine/contexts/Context.h"
#include "engine/math/Math3D.h"

#include <cstdint>
#include <vector>

class CEyeContext : public CContext
{
  public:
    uint32_t program = 0;
    uint32_t distortionTexture = 0;
    uint32_t visTexture = 0;
    float elapsed = 0.0f; // seconds of frames in which eyes were drawn
    int32_t noiseUniform = -1;
    int32_t visUniform = -1;
    int32_t elapsedTimeUniform = -1;
    int32_t colorModUniform = -1;
    int32_t onUniform = -1;
    // The run's eye quads in world space, rebuilt every Render (position, texture coordinate).
    std::vector<float> eyeQuads;

    CEyeContext();
    ~CEyeContext() override;
    CEyeContext(const CEyeContext&) = delete;
    CEyeContext& operator=(const CEyeContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};
