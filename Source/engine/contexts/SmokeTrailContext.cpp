/*
 * Loads one sprite texture for the context's lifetime and draws the puffs of each trail as
 * textured quads. Age drives both the sheet frame and the alpha, and the matrix stack keeps each
 * puff's placement from reaching the next.
 */
#include "engine/contexts/SmokeTrailContext.h"

#include "engine/contexts/ContextDrawing.h"

#include <epoxy/gl.h>

namespace
{
constexpr float kSmokeGrey = 0.5f;
}

CSmokeTrailContext::CSmokeTrailContext()
{
    texture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_Smoke.tga", false, true);
}

CSmokeTrailContext::~CSmokeTrailContext()
{
    ReleaseContextTexture(texture);
}

void CSmokeTrailContext::Render(const std::vector<CRenderNode*>& nodes)
{
    const Vec3 camera = CameraPosition();
    BeginEffectState(true);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ForEachEffect<SmokeTrailRecord>(nodes, [&](const SmokeTrailRecord& trail) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glPushMatrix();
        for (const SmokePuff& puff : trail.puffs)
        {
            glPushMatrix();
            // The spin is issued last, so it acts first on the quad, turning it within its own
            // plane.
            MultBillboard(puff.position, camera);
            glScalef(puff.size, puff.size, puff.size);
            glRotatef(puff.rotation, 0.0f, 0.0f, 1.0f);
            const float life = puff.age / trail.puffLife;
            // At age 1 of a puffLife of 4, life is 0.25 and alpha 0.75.
            glColor4f(kSmokeGrey, kSmokeGrey, kSmokeGrey, 1.0f - life);
            DrawUnitQuad(SpriteSheetCell(SmokePuffFrame(puff.variant, life), kSmokeRowHeight));
            glPopMatrix();
        }
        glPopMatrix();
    });
    EndEffectState(true);
}
