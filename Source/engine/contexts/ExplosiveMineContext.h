// Context 12: the dome of light over an explosive mine, drawn through the mine program (warning
// gradient, caustics and the hexagon mesh it reveals), and the translucent cone that opens into a
// disc while the mine arms. Its textures are kept across levels.
#pragma once

#include "engine/contexts/Context.h"
#include "engine/contexts/ContextMath.h"

#include <cstdint>

struct ExplosiveMineRecord;

class CExplosiveMineContext : public CContext
{
  public:
    float circle[2 * kMineCirclePoints] = {}; // the fan's rim: (x, z) of the unit circle
    uint32_t caustics[32] = {};
    uint32_t gradientTexture = 0;
    uint32_t hexTexture = 0;
    uint32_t program = 0;
    int32_t gradientUniform = -1;
    int32_t causticUniform = -1;
    int32_t colorMapUniform = -1;
    int32_t timeUniform = -1;
    int32_t revealedUniform = -1;
    int32_t secondRevealedUniform = -1;

    CExplosiveMineContext();
    ~CExplosiveMineContext() override;
    CExplosiveMineContext(const CExplosiveMineContext&) = delete;
    CExplosiveMineContext& operator=(const CExplosiveMineContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;

  private:
    void DrawMine(const ExplosiveMineRecord& mine) const;
};

// The name format of the caustic frames, numbered from 0.
constexpr const char* kCausticFrameFormat = "Resource\\Texture\\Effect\\E_TEX_Caust%d.tga";
