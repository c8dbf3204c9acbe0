/*
 * Draws the nodes AsShape accepts with fog off, then enables fog whatever its state on entry.
 */
#include "engine/contexts/BlankContext.h"

#include "engine/scene/Scene.h"

#include <epoxy/gl.h>

void CBlankContext::Render(const std::vector<CRenderNode*>& nodes)
{
    glDisable(GL_FOG);
    for (const CRenderNode* node : nodes)
        if (const CRenderShape* shape = AsShape(node))
            DrawModel(*shape, false);
    glEnable(GL_FOG);
}
