/*
 * Draws the ice tiles through the ice program, with the model's texture on unit 0 and the
 * renderer's shared cube map on unit 1. The program and camera position are set once, since they
 * hold for the whole run; each tile then adds its texture, world matrix and display list.
 */
#include "engine/contexts/IceContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/render/Renderer.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

CIceContext::CIceContext()
{
    program = LoadShaderPair("Resource\\Data\\Shaders\\ice.vp", "Resource\\Data\\Shaders\\ice.fp");
    viewPositionLocation = UniformLocation(program, "vViewPosition");
    texture1Location = UniformLocation(program, "Texture1");
    texture0Location = UniformLocation(program, "Texture0");
}

CIceContext::~CIceContext()
{
    DeleteProgram(program);
}

void CIceContext::Render(const std::vector<CRenderNode*>& nodes)
{
    CRenderer* renderer = GetRenderer();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    // The ice is drawn opaque, whatever blending an earlier context left on.
    glDisable(GL_BLEND);
    glUseProgramObjectARB(program);
    const Vec3 eye = CameraPosition();
    // The upload goes to the program in use, so it has to follow glUseProgramObjectARB. The w of 1
    // marks a position, not a direction.
    if (viewPositionLocation != -1)
        glUniform4fARB(viewPositionLocation, eye.x, eye.y, eye.z, 1.0f);

    ForEachTile(nodes, [&](const CRenderShape& shape, const CModel& model) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, model.texture);
        SetUniform(texture0Location, 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_CUBE_MAP, renderer->cubeMapTexture);
        SetUniform(texture1Location, 1);
        glPushMatrix();
        glMultMatrixf(shape.instance->world.data());
        glCallList(model.displayLists[0]);
        glPopMatrix();
    });

    // The cube map is unbound while unit 1 is still active, since bindings belong to the active
    // unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgramObjectARB(0);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
