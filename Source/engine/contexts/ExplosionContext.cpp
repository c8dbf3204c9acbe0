/*
 * Draws each explosion in layers: with bloom on a flat ring in the glow, then smoke, embers,
 * fireballs and a flash, and with bloom on the last two again into the glow. Depth writes are off,
 * so the order of the calls decides how the layers blend. The textures sit in one array, where a
 * group's first index plus a particle's variant picks the picture. Render sets the shared state
 * once per run, so the drawing methods must put back what they change.
 */
#include "engine/contexts/ExplosionContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/render/Renderer.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

namespace
{
// The order is tied to the group indices below the table, so moving a path means changing its
// index too. Smoke variant 2, for example, is entry 2 + 2 = 4.
const char* const kTexturePaths[10] = {
    "Resource\\Texture\\Effect\\E_TEX_Embers1.tga",       "Resource\\Texture\\Effect\\E_TEX_Embers2.tga",
    "Resource\\Texture\\Effect\\E_TEX_Smoke1.tga",        "Resource\\Texture\\Effect\\E_TEX_Smoke2.tga",
    "Resource\\Texture\\Effect\\E_TEX_Smoke3.tga",        "Resource\\Texture\\Effect\\E_TEX_Explode1.tga",
    "Resource\\Texture\\Effect\\E_TEX_Explode2.tga",      "Resource\\Texture\\Effect\\E_TEX_ExplodeBloom1.tga",
    "Resource\\Texture\\Effect\\E_TEX_ExplodeBloom2.tga", "Resource\\Texture\\Effect\\E_TEX_Fire2.tga",
};
constexpr int kEmberTextures = 0, kSmokeTextures = 2, kFireballSheets = 5, kGlowSheets = 7, kFlashTexture = 9;
constexpr float kSmokeGrey = 0.6f;
constexpr float kRingMajorRadius = 5.0f, kRingMinorRadius = 0.15f;
} // namespace

CExplosionContext::CExplosionContext()
{
    for (int i = 0; i < 10; ++i)
        textures[i] = LoadContextTexture(kTexturePaths[i], false, true);
    // This list always shows the whole texture, which suits smoke and embers. Fireballs need a
    // different cell as they age, so they draw their quad directly.
    quadList = glGenLists(1);
    glNewList(quadList, GL_COMPILE);
    DrawUnitQuad();
    glEndList();
}

CExplosionContext::~CExplosionContext()
{
    // The constructor loaded each entry once, so each is given back once.
    for (uint32_t t : textures)
        ReleaseContextTexture(t);
    glDeleteLists(quadList, 1);
}

void CExplosionContext::Render(const std::vector<CRenderNode*>& nodes)
{
    const Vec3 camera = CameraPosition();
    BeginEffectState(true);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ForEachEffect<ExplosionRecord>(nodes, [&](const ExplosionRecord& e) { DrawExplosion(e, camera); });
    EndEffectState(true);
}

void CExplosionContext::DrawExplosion(const ExplosionRecord& e, const Vec3& camera) const
{
    const bool bloom = GetRenderer()->bloomEnabled;
    const Vec3 at = GetMatrixColumn(e.world, 3);
    glPushMatrix();
    if (bloom)
    {
        // The shock ring lies flat and lives only in the glow.
        const ShockRing ring = ExplosionShockRing(e.elapsed, e.duration);
        // The ring has a matrix level of its own and is finished before the explosion's scale is
        // applied, so e.scale doesn't change its size.
        glPushMatrix();
        BindGlowTarget();
        // The ring is plain colour; with texturing on it would be tinted by whatever picture was
        // bound last. The sprites need texturing again afterwards.
        glDisable(GL_TEXTURE_2D);
        glTranslatef(at.x, at.y, at.z);
        glScalef(ring.scale, ring.scale, ring.scale);
        glColor4f(1.0f, 1.0f, 1.0f, ring.alpha);
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        DrawTorus(kRingMajorRadius, kRingMinorRadius);
        glEnable(GL_TEXTURE_2D);
        BindSceneTarget();
        glPopMatrix();
    }
    // The particles are in world coordinates, so this scales about the world origin.
    glScalef(e.scale, e.scale, e.scale);

    // Draws one group of particles, each with a picture chosen by its variant. The variants
    // argument must match the number of textures in the group.
    auto sprites = [&](const std::vector<ExplosionParticle>& list, float grey, int firstTexture, int variants) {
        for (const ExplosionParticle& p : list)
        {
            // A variant outside its group would index past the textures.
            if (p.variant < 0 || p.variant >= variants)
                continue;
            glPushMatrix();
            MultBillboard(p.position, camera);
            glScalef(p.size, p.size, p.size);
            // GL applies the last matrix first: the quad is spun, then scaled, then turned to the
            // camera and moved into place. The spin is therefore around the quad's own facing
            // axis.
            glRotatef(p.rotation, 0.0f, 0.0f, 1.0f);
            glColor4f(grey, grey, grey, p.alpha);
            glBindTexture(GL_TEXTURE_2D, textures[firstTexture + p.variant]);
            glCallList(quadList);
            glPopMatrix();
        }
    };
    // Smoke goes first so that the embers, fireballs and flash blend over it.
    sprites(e.smoke, kSmokeGrey, kSmokeTextures, 3);
    sprites(e.embers, 1.0f, kEmberTextures, 2);
    DrawFireballs(e, camera, kFireballSheets);
    DrawFlash(e, camera, 0.5f);
    if (bloom)
    {
        BindGlowTarget();
        // The same particles and frames as above, taken from the glow sheets: variant 1 now uses
        // texture 7 + 1 = 8 instead of 5 + 1 = 6.
        DrawFireballs(e, camera, kGlowSheets);
        DrawFlash(e, camera, 1.0f);
        BindSceneTarget();
    }
    glPopMatrix();
}

void CExplosionContext::DrawFireballs(const ExplosionRecord& e, const Vec3& camera, int firstSheet) const
{
    for (const ExplosionParticle& p : e.fireballs)
    {
        // Each sheet group has two entries, so variant 2 of the scene sheets would already pick a
        // glow sheet.
        if (p.variant < 0 || p.variant > 1)
            continue;
        glPushMatrix();
        MultBillboard(p.position, camera);
        glScalef(p.size, p.size, p.size);
        glColor4f(1.0f, 1.0f, 1.0f, p.alpha);
        glBindTexture(GL_TEXTURE_2D, textures[firstSheet + p.variant]);
        const float life = p.age / e.fireballLife;
        // A sprite 0 at half its life is on frame 15, column 7 of row 1: u from 0.875 to 1, v from
        // 0.75 down to 0.5.
        DrawUnitQuad(SpriteSheetCell(FireballFrame(p.variant, life), FireballRowHeight(p.variant)));
        glPopMatrix();
    }
}

void CExplosionContext::DrawFlash(const ExplosionRecord& e, const Vec3& camera, float heightScale) const
{
    // The flash's values run on below zero after it has faded; a negative size would mirror it.
    if (!ExplosionFlashVisible(e.flashSize, e.flashAlpha))
        return;
    // Without the depth test the flash isn't cut off where its quad passes through the ground or
    // other geometry. It is switched on again below for the next explosion's sprites.
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    MultBillboard(Vec3Add(GetMatrixColumn(e.world, 3), {0.0f, 1.0f, 0.0f}), camera);
    // Only the height takes heightScale: a flash of size 4 is 4 wide and 2 high in the scene, but
    // 4 by 4 in the glow.
    glScalef(e.flashSize, e.flashSize * heightScale, e.flashSize);
    glColor4f(1.0f, 1.0f, 1.0f, e.flashAlpha);
    glBindTexture(GL_TEXTURE_2D, textures[kFlashTexture]);
    DrawUnitQuad();
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}
