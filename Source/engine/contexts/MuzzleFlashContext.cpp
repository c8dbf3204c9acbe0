/*
 * Draws each active muzzle flash as a camera-facing centre quad and up to five spikes along its
 * burst directions. Both shapes are scaled by the flash's size and intensity and share its alpha,
 * and each is drawn through GlowThenScene. The centre takes only its position from the flash's
 * world matrix, while the spikes are placed by the whole matrix and so turn with it.
 */
#include "engine/contexts/MuzzleFlashContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

namespace
{
constexpr float kLongSpike = 3.0f; // the spike straight up is drawn three times as long

// The quad of one spike: from the flash position two units along its direction.
void DrawSpikeQuad()
{
    // The base sits at y = 0, so scaling y lengthens the spike away from the flash without moving
    // its root.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-0.5f, 0.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(0.5f, 0.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(0.5f, 2.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-0.5f, 2.0f, 0.0f);
    glEnd();
}

// Draws into the glow first while bloom is on, then into the scene.
template <typename Fn> void GlowThenScene(bool bloom, Fn draw)
{
    // With bloom on, draw runs twice under the same matrix and colour, so it must leave both as it
    // found them.
    if (bloom)
    {
        BindGlowTarget();
        draw();
        BindSceneTarget();
    }
    draw();
}
} // namespace

CMuzzleFlashContext::CMuzzleFlashContext()
{
    burstTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_MuzzleBurst.tga", false, true);
    centreTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_MuzzleCenter.tga", false, true);
}

CMuzzleFlashContext::~CMuzzleFlashContext()
{
    ReleaseContextTexture(centreTexture);
    ReleaseContextTexture(burstTexture);
}

void CMuzzleFlashContext::Render(const std::vector<CRenderNode*>& nodes)
{
    const bool bloom = GetRenderer()->bloomEnabled;
    const Vec3 camera = CameraPosition();
    BeginEffectState(true);
    ForEachEffect<MuzzleFlashRecord>(nodes, [&](const MuzzleFlashRecord& flash) {
        if (!flash.active)
            return;
        const Vec3 at = GetMatrixColumn(flash.world, 3);
        // The unit direction from the camera to the flash, which MuzzleSpikeFrame uses to orient
        // each spike's width.
        const Vec3 view = Vec3Normalized(Vec3Subtract(at, camera));

        glBindTexture(GL_TEXTURE_2D, centreTexture);
        glPushMatrix();
        glPushMatrix();
        MultBillboard(at, camera);
        glScalef(flash.size, flash.size, flash.size);
        const float centre = 2.0f * flash.intensity;
        glScalef(centre, centre, centre);
        glColor4f(1.0f, 1.0f, 1.0f, flash.alpha);
        GlowThenScene(bloom, [] { DrawUnitQuad(); });
        glPopMatrix();

        glBindTexture(GL_TEXTURE_2D, burstTexture);
        for (int i = 0; i < 5; ++i)
        {
            Matrix4 spike;
            // A spike seen exactly end-on has no direction to widen in: it is left out.
            if (!MuzzleSpikeFrame(flash.burstDirections[i], view, spike))
                continue;
            // The spike's frame is applied first and the flash's world matrix after it, so the
            // frame is relative to the flash.
            const Matrix4 placed = MultiplyMatrix(flash.world, spike);
            glPushMatrix();
            glMultMatrixf(placed.data());
            glScalef(flash.size, flash.size, flash.size);
            // Only the first spike is lengthened. With size 1 and intensity 0.5 it reaches 2 * 1.5
            // = 3 units and the others 2 * 0.5 = 1, while all are 0.5 wide.
            const float length = i == 0 ? kLongSpike * flash.intensity : flash.intensity;
            glScalef(flash.intensity, length, flash.intensity);
            glColor4f(1.0f, 1.0f, 1.0f, flash.alpha);
            GlowThenScene(bloom, DrawSpikeQuad);
            glPopMatrix();
        }
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glPopMatrix();
    });
    EndEffectState(true);
}
