// Context 3: the level's four switchable tile groups. Each tile shimmers through the dynamic
// program, tinted by the floor effect (sand, fire or ice) its group currently acts as, which the
// level re-rolls every 10 seconds; with bloom on a copy of the tile glows in its tint.
#pragma once

#include "engine/contexts/Context.h"

#include <array>
#include <cstdint>
#include <map>

// The dynamic program's inputs, shared by the dynamic tiles and the eyes.
struct DynamicProgramInputs
{
    int32_t noise = -1;       // sampler "Noise"
    int32_t vis = -1;         // sampler "Vis"
    int32_t elapsedTime = -1; // float "fElapsedTime"
    int32_t colorMod = -1;    // vec4 "vColorMod"
    int32_t on = -1;          // int "bOn"
};
// Builds the dynamic program and looks up its inputs with the program in use; program 0 (and all
// inputs -1) when the pair does not build.
uint32_t LoadDynamicProgram(DynamicProgramInputs& inputs);

class CDynamicTileContext : public CContext
{
  public:
    uint32_t program = 0;
    uint32_t outlineList = 0; // the toon pass lists, the fill using this program
    uint32_t fillList = 0;
    uint32_t endList = 0;
    uint32_t distortionTexture = 0;
    std::map<char, std::array<float, 4>> colourMap; // tint per floor-effect character
    float elapsed = 0.0f;                           // seconds drawn
    int32_t noiseLocation = -1;
    int32_t visLocation = -1;
    int32_t elapsedTimeLocation = -1;
    int32_t colorModLocation = -1;
    int32_t onLocation = -1;

    CDynamicTileContext();
    ~CDynamicTileContext() override;
    CDynamicTileContext(const CDynamicTileContext&) = delete;
    CDynamicTileContext& operator=(const CDynamicTileContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
    // The tint of a tile character; sand for a character the map does not hold.
    const std::array<float, 4>& Tint(char key) const;
};
