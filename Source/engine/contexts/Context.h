// The base of the render contexts: one object per ContextId, created at level set-up by the
// renderer and deleted at level reset. Each draws the runs of nodes queued under its id, and owns
// the GL objects of its style. The model-drawing walk shared by the shape contexts lives here.
#pragma once

#include <vector>

class CModel;
class CModelBoneNode;
class CModelInstance;
class CRenderNode;
class CRenderShape;

class CContext
{
  public:
    virtual ~CContext() = default;
    // Draws one run of nodes of this context, in draw-list order.
    virtual void Render(const std::vector<CRenderNode*>& nodes) { (void)nodes; }

    // Draws the node's bone under its pose matrix (or bind matrix) and, beneath it, its children.
    // The matrices are parent-relative, so the walk composes them down the tree.
    static void DrawBoneTree(const CModel& model, const CModelInstance& instance, const CModelBoneNode& node);
    // Draws one shape under its world matrix: the bone tree for several meshes, the one display
    // list for one mesh, and for none the placeholder sphere when sphereWhenEmpty is set.
    static void DrawModel(const CRenderShape& shape, bool sphereWhenEmpty);
    // The sphere of the model's bounding sphere around its centre, poles on the y axis.
    static void DrawPlaceholderSphere(const CModel& model, const CModelInstance& instance);
    // The node as a shape with a model and an instance, or null.
    static const CRenderShape* AsShape(const CRenderNode* node);
};
