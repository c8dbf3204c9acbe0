/*
 * Wraps the GL state changes, quads, uniform uploads and texture calls that the contexts share.
 * BeginEffectState and EndEffectState work as a pair and need the same flag, or face culling is
 * left changed for whatever is drawn next. The renderer is looked up on each call, so nothing is
 * kept here between calls.
 */
#include "engine/contexts/ContextDrawing.h"

#include "engine/math/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"

#include <epoxy/gl.h>

void BeginEffectState(bool cullingOff)
{
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    // Without depth writes a transparent quad doesn't hide another one drawn later behind it.
    glDepthMask(GL_FALSE);
    if (cullingOff)
        glDisable(GL_CULL_FACE);
}

void EndEffectState(bool cullingWasOff)
{
    if (cullingWasOff)
        glEnable(GL_CULL_FACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void DrawUnitQuad()
{
    // Gives v = 1 to the two corners at y = -0.5 and v = 0 to those at y = 0.5, the same way up as
    // a sprite-sheet cell.
    DrawUnitQuad(SpriteCell{0.0f, 1.0f, 1.0f, 0.0f});
}

void DrawUnitQuad(const SpriteCell& cell)
{
    glBegin(GL_QUADS);
    glTexCoord2f(cell.u0, cell.vTop);
    glVertex3f(-0.5f, -0.5f, 0.0f);
    glTexCoord2f(cell.u1, cell.vTop);
    glVertex3f(0.5f, -0.5f, 0.0f);
    glTexCoord2f(cell.u1, cell.vBottom);
    glVertex3f(0.5f, 0.5f, 0.0f);
    glTexCoord2f(cell.u0, cell.vBottom);
    glVertex3f(-0.5f, 0.5f, 0.0f);
    glEnd();
}

Vec3 CameraPosition()
{
    const CScene* scene = GetRenderer()->scene;
    if (!scene || !scene->gameCamera)
        return {0.0f, 0.0f, 0.0f};
    const Matrix4 camera = scene->gameCamera->transform;
    return GetMatrixColumn(camera, 3);
}

void MultBillboard(const Vec3& position, const Vec3& camera)
{
    glMultMatrixf(Billboard(position, camera).data());
}

void BindGlowTarget()
{
    GetRenderer()->SelectGlowTarget();
}

void BindSceneTarget()
{
    GetRenderer()->SelectSceneTarget();
}

int32_t UniformLocation(uint32_t program, const char* name)
{
    return program ? glGetUniformLocationARB(program, name) : -1;
}

// The upload goes to the program currently in use, so the location must have been looked up in
// that program.
void SetUniform(int32_t location, int value)
{
    if (location != -1)
        glUniform1iARB(location, value);
}

void SetUniform(int32_t location, float value)
{
    if (location != -1)
        glUniform1fARB(location, value);
}

void SetUniform4(int32_t location, const float* value)
{
    if (location != -1)
        glUniform4fvARB(location, 1, value);
}

void DeleteProgram(uint32_t program)
{
    if (program)
        glDeleteObjectARB(program);
}

uint32_t LoadContextTexture(const char* path, bool keep, bool compress)
{
    return GetRenderer()->LoadTexture(path, keep, compress);
}

void ReleaseContextTexture(uint32_t id)
{
    // An id of 0 or a renderer without a texture manager is passed over, so destructors can call
    // this without testing first.
    if (id && GetRenderer()->textures)
        GetRenderer()->textures->Release(id);
}
