// Context 8: health orbs, a small white core under two layers of red light turning against each
// other, a swelling pulse ring and a white sparkle, all facing the camera half a unit above the
// orb; with bloom on a smaller copy glows.
#pragma once

#include "engine/contexts/Context.h"
#include "engine/math/Math3D.h"

#include <cstdint>

struct HealthOrbRecord;

class CHealthOrbContext : public CContext
{
  public:
    uint32_t centreTexture = 0;
    uint32_t pulseTexture = 0;
    uint32_t brightTexture = 0;

    CHealthOrbContext();
    ~CHealthOrbContext() override;
    CHealthOrbContext(const CHealthOrbContext&) = delete;
    CHealthOrbContext& operator=(const CHealthOrbContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;

  private:
    void DrawOrb(const HealthOrbRecord& orb, const Vec3& camera, float size) const;
};
