/*
 * Draws model instances by calling the display lists their models hold. AsShape filters out nodes
 * that can't be drawn, then DrawModel applies the world matrix and picks the bone-tree walk, a
 * single list or the placeholder sphere. Every matrix push is matched by a pop, so callers get
 * their model-view matrix back unchanged.
 */
#include "engine/contexts/Context.h"

#include "engine/models/Model.h"
#include "engine/scene/Scene.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

namespace
{
constexpr int kSphereSlices = 20;
constexpr int kSphereStacks = 20;
} // namespace

const CRenderShape* CContext::AsShape(const CRenderNode* node)
{
    const CRenderShape* shape = dynamic_cast<const CRenderShape*>(node);
    return shape && shape->model && shape->instance ? shape : nullptr;
}

void CContext::DrawBoneTree(const CModel& model, const CModelInstance& instance, const CModelBoneNode& node)
{
    // A negative index becomes a huge size_t, so the one test below rejects it together with
    // indices past the end. The children of such a node are skipped too.
    const size_t b = size_t(node.boneIndex);
    if (b >= model.bones.size())
        return;
    glPushMatrix();
    glMultMatrixf(instance.LocalMatrix(b, model.bones[b].bind).data());
    // A bone without a list draws nothing itself, but its matrix still carries its children.
    if (b < model.displayLists.size() && model.displayLists[b] != 0)
        glCallList(model.displayLists[b]);
    for (const CModelBoneNode& child : node.children)
        DrawBoneTree(model, instance, child);
    glPopMatrix();
}

void CContext::DrawPlaceholderSphere(const CModel& model, const CModelInstance& instance)
{
    glPushMatrix();
    glMultMatrixf(instance.world.data());
    glTranslatef(model.sphere.centre.x, model.sphere.centre.y, model.sphere.centre.z);
    // Turns +z onto +y.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    DrawSphere(model.sphere.radius, kSphereSlices, kSphereStacks);
    glPopMatrix();
}

void CContext::DrawModel(const CRenderShape& shape, bool sphereWhenEmpty)
{
    const CModel& model = *shape.model;
    const CModelInstance& instance = *shape.instance;
    if (model.meshes.empty())
    {
        if (sphereWhenEmpty)
            DrawPlaceholderSphere(model, instance);
        return;
    }
    glPushMatrix();
    glMultMatrixf(instance.world.data());
    if (model.meshes.size() > 1)
        DrawBoneTree(model, instance, model.root);
    else if (!model.displayLists.empty() && model.displayLists[0] != 0)
        glCallList(model.displayLists[0]);
    glPopMatrix();
}
