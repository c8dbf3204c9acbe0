/*
 * Draws each health orb as a stack of blended layers built by DrawOrb. Render goes through the
 * orbs once for the glow target when bloom is on, then once more for the scene at twice the size.
 * All glow copies share one visit to the glow target, so the number of target changes does not
 * grow with the number of orbs.
 */
#include "engine/contexts/HealthOrbContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/render/Renderer.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

namespace
{
constexpr float kGlowSize = 0.75f, kSceneSize = 1.5f;
constexpr float kFloat = 0.5f;      // the orb hovers this far above its effect
constexpr float kLayerStep = 0.001f; // each layer sits this much nearer the camera
constexpr float kCoreRadius = 0.02f;
} // namespace

CHealthOrbContext::CHealthOrbContext()
{
    centreTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_HealthOrbCenter.tga", false, true);
    pulseTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_HealthOrbPulse.tga", false, true);
    brightTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_HealthOrbBright.tga", false, true);
}

CHealthOrbContext::~CHealthOrbContext()
{
    ReleaseContextTexture(centreTexture);
    ReleaseContextTexture(pulseTexture);
    ReleaseContextTexture(brightTexture);
}

void CHealthOrbContext::Render(const std::vector<CRenderNode*>& nodes)
{
    const Vec3 camera = CameraPosition();
    BeginEffectState(false);
    if (GetRenderer()->bloomEnabled)
    {
        BindGlowTarget();
        ForEachEffect<HealthOrbRecord>(nodes, [&](const HealthOrbRecord& orb) { DrawOrb(orb, camera, kGlowSize); });
        BindSceneTarget();
    }
    ForEachEffect<HealthOrbRecord>(nodes, [&](const HealthOrbRecord& orb) { DrawOrb(orb, camera, kSceneSize); });
    EndEffectState(false);
}

void CHealthOrbContext::DrawOrb(const HealthOrbRecord& orb, const Vec3& camera, float size) const
{
    // The two centre layers turn at half the spin, in opposite senses.
    const float turnA = orb.spin * 0.5f, turnB = -orb.spin * 0.5f;
    glBindTexture(GL_TEXTURE_2D, centreTexture);
    glPushMatrix();
    // The lift comes before the billboard so that it follows the world's y axis, not the tilted up
    // axis of the quad.
    glTranslatef(0.0f, kFloat, 0.0f);
    MultBillboard(GetMatrixColumn(orb.world, 3), camera);
    glScalef(size, size, size);

    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The core is plain white, so texturing is off for it alone. Its radius is scaled too: 0.02 *
    // 1.5 = 0.03 in the scene.
    glDisable(GL_TEXTURE_2D);
    DrawSphere(kCoreRadius, 10, 5);
    glEnable(GL_TEXTURE_2D);
    glRotatef(turnA, 0.0f, 0.0f, 1.0f);
    DrawUnitQuad();
    glPopMatrix();

    // This step stands outside the inner push and pop, so the steps add up: the layers lie at 0,
    // 0.001, 0.002 and 0.003 before scaling. Without them they would share one plane.
    glTranslatef(0.0f, 0.0f, kLayerStep);
    glPushMatrix();
    glRotatef(turnB, 0.0f, 0.0f, 1.0f);
    DrawUnitQuad();
    glPopMatrix();

    glBindTexture(GL_TEXTURE_2D, pulseTexture);
    glTranslatef(0.0f, 0.0f, kLayerStep);
    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, orb.pulseAlpha);
    glScalef(orb.pulseTime, orb.pulseTime, orb.pulseTime); // the pulse grows with its time, 0 to 2
    DrawUnitQuad();
    glPopMatrix();

    glBindTexture(GL_TEXTURE_2D, brightTexture);
    glTranslatef(0.0f, 0.0f, kLayerStep);
    glPushMatrix();
    glScalef(0.75f, 0.75f, 0.75f);
    // Full alpha is set again, or the sparkle would fade with the pulse.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawUnitQuad();
    glPopMatrix();
    glPopMatrix();
}
