#include "engine/contexts/ToonContext.h"

#include "engine/models/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

namespace
{
constexpr float kOutlineWidth = 2.0f;
constexpr float kGlowOutlineWidth = 5.0f;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

bool Glows(const float* outline)
{
    return outline[0] != 0.0f || outline[1] != 0.0f || outline[2] != 0.0f;
}

// Calls fn(shape, model, instance) for every node of the run that is a drawable shape.
template <typename Fn> void ForEachShape(const std::vector<CRenderNode*>& nodes, Fn fn)
{
    for (const CRenderNode* node : nodes)
        if (const CRenderShape* shape = CContext::AsShape(node))
            fn(*shape, *shape->model, *shape->instance);
}
} // namespace

uint32_t CompileToonPassLists(uint32_t program)
{
    const uint32_t first = glGenLists(3);

    // Back faces as lines in the outline colour: only the silhouette survives the fill pass.
    glNewList(first, GL_COMPILE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(0.0f, 0.0f, 0.0f);
    glLineWidth(kOutlineWidth);
    glCullFace(GL_FRONT);
    glEndList();

    glNewList(first + 1, GL_COMPILE);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glUseProgramObjectARB(program);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glCullFace(GL_BACK);
    glLineWidth(1.0f);
    glEndList();

    glNewList(first + 2, GL_COMPILE);
    glUseProgramObjectARB(0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEndList();
    return first;
}

CToonContext::CToonContext()
{
    program = LoadShaderPair("Resource\\Data\\Shaders\\toon.vp", "Resource\\Data\\Shaders\\toon.fp");
    outlineList = CompileToonPassLists(program);
    fillList = outlineList + 1;
    endList = outlineList + 2;
    fDimLocation = program ? glGetUniformLocationARB(program, "fDim") : -1;
}

CToonContext::~CToonContext()
{
    if (program)
        glDeleteObjectARB(program);
    glDeleteLists(outlineList, 3);
}

void CToonContext::Render(const std::vector<CRenderNode*>& nodes)
{
    CRenderer* renderer = GetRenderer();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    glCallList(outlineList);
    if (renderer->bloomEnabled)
    {
        // Every glowing outline of the run in one visit to the glow target: the software rasteriser
        // finishes all queued drawing at each change of target, so a visit per model cost more than
        // the lines themselves. The glow is depth-tested against the scene but writes no depth.
        bool inGlowTarget = false;
        ForEachShape(nodes,
                     [&](const CRenderShape&, const CModel& model, const CModelInstance& instance)
                     {
                         if (model.meshes.size() <= 1 || !Glows(instance.outline))
                             return;
                         if (!inGlowTarget)
                         {
                             glDepthMask(GL_FALSE);
                             renderer->SelectGlowTarget();
                             glLineWidth(kGlowOutlineWidth);
                             inGlowTarget = true;
                         }
                         glColor4fv(instance.outline);
                         glPushMatrix();
                         glMultMatrixf(instance.world.data());
                         DrawBoneTree(model, instance, model.root);
                         glPopMatrix();
                     });
        if (inGlowTarget)
        {
            renderer->SelectSceneTarget();
            glDepthMask(GL_TRUE);
            glLineWidth(kOutlineWidth);
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    ForEachShape(nodes,
                 [&](const CRenderShape& shape, const CModel& model, const CModelInstance& instance)
                 {
                     if (model.meshes.size() <= 1)
                     {
                         // The sphere, or one mesh: a black outline without glow, whatever the outline
                         // colour.
                         DrawModel(shape, true);
                         return;
                     }
                     glColor4fv(instance.outline);
                     glPushMatrix();
                     glMultMatrixf(instance.world.data());
                     DrawBoneTree(model, instance, model.root);
                     glPopMatrix();
                     glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
                 });

    glCallList(fillList);
    glUniform1fARB(fDimLocation, renderer->toonDim);
    ForEachShape(nodes,
                 [&](const CRenderShape& shape, const CModel& model, const CModelInstance& instance)
                 {
                     glBindTexture(GL_TEXTURE_2D, model.texture != 0 ? model.texture : renderer->noTexture);
                     // Every model gets its own material, also with one mesh or none: what the last draw left
                     // is whatever colour the 2D pass last tracked into the material, often black.
                     glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE,
                                  instance.useDiffuse ? instance.diffuse : kWhite);
                     DrawModel(shape, true);
                 });

    glCallList(endList);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
