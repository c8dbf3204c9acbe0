// The renderer's model display lists: one per drawn mesh, compiled from the mesh's vertex arrays
// so the CPU copy can be dropped afterwards. Uses nothing of the renderer but OpenGL.
#include "engine/models/Model.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

void CRenderer::BuildModelLists(CModel* model)
{
    if (!model)
        return;
    model->displayLists.assign(model->meshes.size(), 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    for (size_t i = 0; i < model->meshes.size(); ++i)
    {
        const CMesh& mesh = model->meshes[i];
        // Markers are never drawn; a mesh without triangles has nothing to compile.
        if (mesh.IsAttach() || mesh.indices.empty())
            continue;
        GLuint list = glGenLists(1);
        glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
        glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, mesh.uvs.data());
        glNewList(list, GL_COMPILE);
        glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, mesh.indices.data());
        glEndList();
        model->displayLists[i] = list;
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void CRenderer::DeleteModelLists(CModel* model)
{
    if (!model)
        return;
    // Name 0 is ignored by GL, so the markers' entries need no test.
    for (uint32_t list : model->displayLists)
        glDeleteLists(list, 1);
}
