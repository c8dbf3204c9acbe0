// The base of the render contexts: one object per ContextId, created at level set-up by the
// renderer and deleted at level reset. Each draws the runs of nodes queued under its id.
#pragma once

#include <vector>

class CRenderNode;

class CContext
{
public:
    virtual ~CContext() = default;
    // Draws one run of nodes of this context, in draw-list order.
    virtual void Render(const std::vector<CRenderNode*>& nodes) { (void)nodes; }
};
