// Context 15: pistol tracers, two crossed thin quads along each shot; with bloom on they are drawn
// only into the glow, so they show as streaks of light.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

class CBulletTrailContext : public CContext
{
  public:
    uint32_t texture = 0;

    CBulletTrailContext();
    ~CBulletTrailContext() override;
    CBulletTrailContext(const CBulletTrailContext&) = delete;
    CBulletTrailContext& operator=(const CBulletTrailContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};
