// Context 14: explosions. Smoke, embers and the animated fireballs as camera-facing sprites, the
// flash on top of everything; with bloom on a flat shock ring and the fireballs' and flash's hot
// light go into the glow as well.
#pragma once

#include "engine/contexts/Context.h"
#include "engine/math/Math3D.h"

#include <cstdint>

struct ExplosionRecord;
struct ExplosionParticle;

class CExplosionContext : public CContext
{
  public:
    // Embers 1 and 2, smoke 1 to 3, the two fireball sheets, their two glow sheets, the flash.
    uint32_t textures[10] = {};
    uint32_t quadList = 0; // the unit quad

    CExplosionContext();
    ~CExplosionContext() override;
    CExplosionContext(const CExplosionContext&) = delete;
    CExplosionContext& operator=(const CExplosionContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;

  private:
    void DrawExplosion(const ExplosionRecord& e, const Vec3& camera) const;
    // The fireballs from the sheets starting at textures[firstSheet] (5 plain, 7 glow).
    void DrawFireballs(const ExplosionRecord& e, const Vec3& camera, int firstSheet) const;
    // The flash at 1 above the explosion, scaled (size, size * heightScale, size), depth test off.
    void DrawFlash(const ExplosionRecord& e, const Vec3& camera, float heightScale) const;
};
