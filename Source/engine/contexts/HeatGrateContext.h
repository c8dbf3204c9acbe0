// Context 4: the level's heat grates. The heat program bends the grate's texture and a heat-vision
// overlay with the distortion map; most grates play one second of rising heat in a loop, a grate
// whose first mesh name holds a "1" shows the still glow. With bloom on each grate glows as well.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

class CHeatGrateContext : public CContext
{
  public:
    uint32_t program = 0;
    int32_t visLocation = -1;
    int32_t noiseLocation = -1;
    int32_t texLocation = -1;
    int32_t elapsedTimeLocation = -1;
    uint32_t distortionTexture = 0;
    uint32_t staticVisTexture = 0;
    uint32_t visFrames[30] = {}; // frame k is the picture numbered k + 1
    float elapsed = 0.0f;        // seconds drawn

    CHeatGrateContext();
    ~CHeatGrateContext() override;
    CHeatGrateContext(const CHeatGrateContext&) = delete;
    CHeatGrateContext& operator=(const CHeatGrateContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};

// The name format of the heat-vision frames, numbered from 1.
constexpr const char* kHeatVisFrameFormat = "Resource\\Texture\\Effect\\Vis %d.tga";
