/*
 * Draws each active blood particle as a camera-facing quad, with one texture bound for the whole
 * run. The colour is fetched once per burst, while alpha, size and rotation come from the
 * particle.
 */
#include "engine/contexts/FleshHitContext.h"

#include "engine/contexts/ContextDrawing.h"

#include <epoxy/gl.h>

CFleshHitContext::CFleshHitContext()
{
    texture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_Blood2.tga", false, true);
}

CFleshHitContext::~CFleshHitContext()
{
    ReleaseContextTexture(texture);
}

void CFleshHitContext::Render(const std::vector<CRenderNode*>& nodes)
{
    const Vec3 camera = CameraPosition();
    BeginEffectState(false);
    glBindTexture(GL_TEXTURE_2D, texture);
    ForEachEffect<FleshHitRecord>(nodes, [&](const FleshHitRecord& blood) {
        const std::array<float, 4> colour = blood.GetColour();
        for (const FleshParticle& p : blood.particles)
        {
            if (!p.active)
                continue;
            glPushMatrix();
            MultBillboard(p.position, camera);
            glScalef(p.size, p.size, p.size);
            glColor4f(colour[0], colour[1], colour[2], p.alpha);
            // Issued last, so it acts on the quad first: the splat spins in its own plane before
            // being turned to the camera.
            glRotatef(p.rotation, 0.0f, 0.0f, 1.0f);
            DrawUnitQuad();
            glPopMatrix();
        }
    });
    EndEffectState(false);
}
