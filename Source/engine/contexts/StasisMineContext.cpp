/*
 * Draws flat textured squares in each mine's own space, using angles, pulse and radius read from
 * its record. Render runs over the nodes twice when bloom is enabled, first into the glow target
 * and then into the scene, and once otherwise. Both passes place the field through the same
 * helpers, so their dial and pulse coincide. The five textures are loaded in the constructor and
 * released in the destructor.
 */
#include "engine/contexts/StasisMineContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

namespace
{
constexpr float kLift = 0.1f;        // the field lies this far above the mine
constexpr float kRingScale = 1.2f;   // the rings reach a little past the dial
const float kGlowBlue[4] = {0.2f, 0.61f, 0.97f, 1.0f};

// The unit square on the ground, turned by `angle` degrees about y and scaled by `scale`.
void GroundQuad(uint32_t texture, float angle, float scale = 1.0f)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glPushMatrix();
    glScalef(scale, scale, scale);
    glRotatef(angle, 0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    // Corners lie half a unit from the centre, so under a radius of 4 the square is 4 wide, and a
    // ring at 1.2 is 4.8 wide.
    glVertex3f(-0.5f, 0.0f, 0.5f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(0.5f, 0.0f, 0.5f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(0.5f, 0.0f, -0.5f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-0.5f, 0.0f, -0.5f);
    glEnd();
    glPopMatrix();
}

// Multiplies into the current matrix without saving it, so callers push first and pop after. The
// lift precedes their radius scale and therefore does not grow with it.
void PlaceField(const StasisMineRecord& mine)
{
    glMultMatrixf(mine.world.data());
    glTranslatef(0.0f, kLift, 0.0f);
}
} // namespace

CStasisMineContext::CStasisMineContext()
{
    pulseTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_STASISPULSE.tga", false, true);
    detailTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_STASISDETAIL2.tga", false, true);
    ringTextures[0] = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_STASIS2.tga", false, true);
    ringTextures[1] = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_STASIS3.tga", false, true);
    ringTextures[2] = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_STASIS4.tga", false, true);
}

CStasisMineContext::~CStasisMineContext()
{
    ReleaseContextTexture(pulseTexture);
    ReleaseContextTexture(detailTexture);
    for (uint32_t t : ringTextures)
        ReleaseContextTexture(t);
}

void CStasisMineContext::Render(const std::vector<CRenderNode*>& nodes)
{
    BeginEffectState(false);
    if (GetRenderer()->bloomEnabled)
    {
        BindGlowTarget();
        ForEachEffect<StasisMineRecord>(nodes, [&](const StasisMineRecord& mine) { DrawGlow(mine); });
        // The scene pass below draws into whichever target is bound, so the switch back must come
        // first.
        BindSceneTarget();
    }
    ForEachEffect<StasisMineRecord>(nodes, [&](const StasisMineRecord& mine) { DrawScene(mine); });
    EndEffectState(false);
}

void CStasisMineContext::DrawGlow(const StasisMineRecord& mine) const
{
    glPushMatrix();
    PlaceField(mine);
    glColor4fv(kGlowBlue);
    glScalef(mine.radius, mine.radius, mine.radius);
    GroundQuad(detailTexture, mine.ringAngle[1]);
    GroundQuad(ringTextures[0], mine.ringAngle[0], kRingScale);
    GroundQuad(ringTextures[1], mine.ringAngle[2], kRingScale);
    GroundQuad(ringTextures[2], mine.ringAngle[3], kRingScale);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    GroundQuad(detailTexture, mine.ringAngle[4]);
    // Alpha carries the pulse's strength, while pulseTime sets its size: 0.5 under a radius of 4
    // gives a square 2 wide.
    glColor4f(1.0f, 1.0f, 1.0f, mine.pulse);
    GroundQuad(pulseTexture, 0.0f, mine.pulseTime); // the pulse's time is its scale
    glPopMatrix();
}

void CStasisMineContext::DrawScene(const StasisMineRecord& mine) const
{
    glPushMatrix();
    PlaceField(mine);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glScalef(mine.radius, mine.radius, mine.radius);
    GroundQuad(detailTexture, mine.ringAngle[1]);
    glColor4f(1.0f, 1.0f, 1.0f, mine.pulse);
    GroundQuad(pulseTexture, 0.0f, mine.pulseTime);
    glPopMatrix();
}
