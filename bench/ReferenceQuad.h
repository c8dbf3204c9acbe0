// The unit the drawing benchmarks give their figures in: one 1024 x 768 quad of a picture at its
// own size, bilinear, unblended, drawn through the 2D pass. Its cost is what llvmpipe takes to
// texture and write every pixel of the screen once.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace benchref
{
// The font sheet again under a spelling of its own, so its filter is the reference's alone.
inline uint32_t LoadReferencePicture(CRenderer* renderer)
{
    const uint32_t picture = renderer->LoadTexture("Resource\\Texture\\UI\\.\\TEX_BitmapFont2.tga", false, false);
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return picture;
}

inline void DrawReferenceQuad(CRenderer* renderer, uint32_t picture)
{
    renderer->Begin2D();
    // As the unit was first measured: fogged, as a 2D pass was before it switched fog off.
    glEnable(GL_FOG);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, picture);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1024, 0);
    glTexCoord2f(1, 0.75f);
    glVertex2f(1024, 768);
    glTexCoord2f(0, 0.75f);
    glVertex2f(0, 768);
    glEnd();
    renderer->End2D();
}
} // namespace benchref
