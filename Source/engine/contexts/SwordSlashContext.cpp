/*
 * Draws each slash record's points as one triangle strip, using the same routine for the glow
 * target and the scene. Render sets up the effect state and the texture first, since the ribbon
 * routine sets neither.
 */
#include "engine/contexts/SwordSlashContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

namespace
{
void DrawRibbon(const SwordSlashRecord& slash)
{
    glPushMatrix();
    // A single point gives only two vertices, too few for a triangle.
    if (slash.points.size() >= 2)
    {
        // The texture runs along the ribbon in the swing's own time.
        glBegin(GL_TRIANGLE_STRIP);
        // Each point adds a base and tip pair, so 3 points make 6 vertices and 4 triangles, with
        // alpha blending between neighbouring lives.
        for (const SlashPoint& p : slash.points)
        {
            glColor4f(1.0f, 1.0f, 1.0f, p.life);
            glTexCoord2f(p.time, 0.0f);
            glVertex3f(p.base.x, p.base.y, p.base.z);
            glTexCoord2f(p.time, 1.0f);
            glVertex3f(p.tip.x, p.tip.y, p.tip.z);
        }
        glEnd();
    }
    glPopMatrix();
}
} // namespace

CSwordSlashContext::CSwordSlashContext()
{
    texture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_SwordSlash.tga", false, true);
}

CSwordSlashContext::~CSwordSlashContext()
{
    ReleaseContextTexture(texture);
}

void CSwordSlashContext::Render(const std::vector<CRenderNode*>& nodes)
{
    BeginEffectState(true);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (GetRenderer()->bloomEnabled)
    {
        BindGlowTarget();
        ForEachEffect<SwordSlashRecord>(nodes, DrawRibbon);
        BindSceneTarget();
    }
    ForEachEffect<SwordSlashRecord>(nodes, DrawRibbon);
    EndEffectState(true);
}
