// Context 11: the field of a stasis mine on the ground: its dial and pulse in the scene, and with
// bloom on the three turning rings glowing blue in the bloom.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

struct StasisMineRecord;

class CStasisMineContext : public CContext
{
  public:
    uint32_t pulseTexture = 0;
    uint32_t detailTexture = 0;
    uint32_t ringTextures[3] = {};

    CStasisMineContext();
    ~CStasisMineContext() override;
    CStasisMineContext(const CStasisMineContext&) = delete;
    CStasisMineContext& operator=(const CStasisMineContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;

  private:
    void DrawGlow(const StasisMineRecord& mine) const;
    void DrawScene(const StasisMineRecord& mine) const;
};
