/*
 * Draws the belts in two passes over the same nodes, black outlines first and then the textured
 * fill, with one end list to close both. The constructor compiles the three lists as one
 * consecutive block, which the destructor frees as a whole. The scroll clock advances once per
 * Render call, however many belts there are.
 */
#include "engine/contexts/ConveyorBeltContext.h"

#include "engine/contexts/ContextMath.h"
#include "engine/contexts/ContextDrawing.h"
#include "engine/contexts/LevelTileRecord.h"
#include "engine/models/Model.h"
#include "engine/render/Renderer.h"
#include "engine/app/Timer.h"
#include "engine/contexts/ToonContext.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

namespace
{
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
}

CConveyorBeltContext::CConveyorBeltContext()
{
    program = LoadShaderPair("Resource\\Data\\Shaders\\toonconveyor.vp", "Resource\\Data\\Shaders\\toonconveyor.fp");
    outlineList = CompileToonPassLists(program);
    fillList = outlineList + 1;
    endList = outlineList + 2;
    fTimeLocation = UniformLocation(program, "fTime");
}

CConveyorBeltContext::~CConveyorBeltContext()
{
    DeleteProgram(program);
    glDeleteLists(outlineList, 3);
}

void CConveyorBeltContext::Render(const std::vector<CRenderNode*>& nodes)
{
    CRenderer* renderer = GetRenderer();
    // Scaling each time step, not the total, keeps the scroll from jumping if the rate changes. At
    // the faster rate a step of 0.02 s adds 0.023.
    beltTime += CTimer::GetInstance()->deltaSeconds * ConveyorScrollRate(DrawnLevel().level);

    // The outlines are black and never glow.
    glCallList(outlineList);
    for (const CRenderNode* node : nodes)
        if (const CRenderShape* shape = AsShape(node))
            DrawModel(*shape, true);

    glCallList(fillList);
    for (const CRenderNode* node : nodes)
        if (const CRenderShape* shape = AsShape(node))
        {
            // This has to follow the fill list, which puts the belt program in use.
            SetUniform(fTimeLocation, beltTime);
            glBindTexture(GL_TEXTURE_2D, shape->model->texture ? shape->model->texture : renderer->noTexture);
            // As for the toon models: a material of its own, not whatever colour the 2D pass left.
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, shape->instance->useDiffuse ? shape->instance->diffuse : kWhite);
            DrawModel(*shape, true);
        }
    glCallList(endList);
}
