/*
 * Draws each bullet trail as two crossed, textured quads along its segment. The texture is loaded
 * in the constructor and released in the destructor. Render brackets the drawing with matching
 * effect state calls and, with bloom on, sends it to the glow target before binding the scene
 * target again.
 */
#include "engine/contexts/BulletTrailContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

namespace
{
constexpr float kHalfWidth = 0.025f;

// One quad from s to e, widened by `side` at both ends; the texture repeats once per unit of length.
void Ribbon(const Vec3& s, const Vec3& e, const Vec3& side, float length)
{
    // The second coordinate falls from length at s to 0 at e, so a trail 3 units long runs from 3
    // to 0.
    glTexCoord2f(0.0f, length);
    glVertex3f(s.x - side.x, s.y - side.y, s.z - side.z);
    glTexCoord2f(1.0f, length);
    glVertex3f(s.x + side.x, s.y + side.y, s.z + side.z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(e.x + side.x, e.y + side.y, e.z + side.z);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(e.x - side.x, e.y - side.y, e.z - side.z);
}
} // namespace

CBulletTrailContext::CBulletTrailContext()
{
    texture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_Bullet.tga", false, true);
}

CBulletTrailContext::~CBulletTrailContext()
{
    ReleaseContextTexture(texture);
}

void CBulletTrailContext::Render(const std::vector<CRenderNode*>& nodes)
{
    // Read once, so that the bind and the switch back agree.
    const bool bloom = GetRenderer()->bloomEnabled;
    BeginEffectState(true);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (bloom)
        BindGlowTarget();
    ForEachEffect<BulletTrailRecord>(nodes, [](const BulletTrailRecord& trail) {
        Vec3 s, e;
        trail.GetSegment(s, e);
        const float length = Vec3Length(Vec3Subtract(s, e));
        glColor4f(1.0f, 1.0f, 1.0f, trail.alpha);
        glPushMatrix();
        glBegin(GL_QUADS);
        // The sides are fixed axes: a trail along y flattens this quad and one along x the next,
        // but the other stays visible.
        Ribbon(s, e, {0.0f, kHalfWidth, 0.0f}, length);
        Ribbon(s, e, {kHalfWidth, 0.0f, 0.0f}, length);
        glEnd();
        glPopMatrix();
    });
    if (bloom)
        BindSceneTarget();
    EndEffectState(true);
}
