/*
 * Draws each tile as an outline, then as a tinted fill, and with bloom on once more into the glow
 * target. The fill reads the distortion picture from texture unit 0 and the tile's own texture
 * from unit 1. A tile's mesh name selects its group, the level record gives that group's current
 * character, and the character selects the tint. LoadDynamicProgram stands apart from the class so
 * that other contexts can build the same program.
 */
#include "engine/contexts/DynamicTileContext.h"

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
constexpr float kGlowLift = 0.01f; // the glow copy floats this far above the tile
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

uint32_t LoadDynamicProgram(DynamicProgramInputs& inputs)
{
    const uint32_t program =
        LoadShaderPair("Resource\\Data\\Shaders\\dynamic.vp", "Resource\\Data\\Shaders\\dynamic.fp");
    if (program)
        glUseProgramObjectARB(program);
    inputs.noise = UniformLocation(program, "Noise");
    inputs.vis = UniformLocation(program, "Vis");
    inputs.elapsedTime = UniformLocation(program, "fElapsedTime");
    inputs.colorMod = UniformLocation(program, "vColorMod");
    inputs.on = UniformLocation(program, "bOn");
    // Goes back to fixed-function drawing, so the caller has to select the program again before
    // setting its uniforms.
    glUseProgramObjectARB(0);
    return program;
}

CDynamicTileContext::CDynamicTileContext()
{
    DynamicProgramInputs inputs;
    program = LoadDynamicProgram(inputs);
    outlineList = CompileToonPassLists(program);
    fillList = outlineList + 1;
    endList = outlineList + 2;
    distortionTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_Distortion.tga", false, true);
    // Sand must be among these keys, because Tint falls back on it.
    for (char key : {char(TILE_SAND), char(TILE_FIRE), char(TILE_ICE)})
        colourMap[key] = DynamicTileTint(key);
    noiseLocation = inputs.noise;
    visLocation = inputs.vis;
    elapsedTimeLocation = inputs.elapsedTime;
    colorModLocation = inputs.colorMod;
    onLocation = inputs.on;
}

CDynamicTileContext::~CDynamicTileContext()
{
    DeleteProgram(program);
    glDeleteLists(outlineList, 3);
    // The distortion picture goes with the level's other textures at the level reset.
}

// Returns a reference into colourMap, so the entry must stay in place while the result is used.
// The fallback uses at(), which throws if the sand entry is missing.
const std::array<float, 4>& CDynamicTileContext::Tint(char key) const
{
    auto found = colourMap.find(key);
    return found != colourMap.end() ? found->second : colourMap.at(TILE_SAND);
}

void CDynamicTileContext::Render(const std::vector<CRenderNode*>& nodes)
{
    CRenderer* renderer = GetRenderer();
    const LevelTileRecord& level = DrawnLevel();
    elapsed += CTimer::GetInstance()->deltaSeconds;

    glCallList(outlineList);
    ForEachTile(nodes, [](const CRenderShape& shape, const CModel& model) {
        glPushMatrix();
        glMultMatrixf(shape.instance->world.data());
        // Only the first list is drawn, however many meshes the model has; ForEachTile lets
        // through only models with at least one list.
        glCallList(model.displayLists[0]);
        glPopMatrix();
    });

    glCallList(fillList);
    SetUniform(onLocation, 1);
    // The program's clock runs at an eighth of the drawing time: 8 s drawn move it by 1.
    SetUniform(elapsedTimeLocation, elapsed * 0.125f);
    // Bound once for the whole run, since the tiles share this picture. It lands on unit 0 only if
    // that unit is active here.
    glBindTexture(GL_TEXTURE_2D, distortionTexture);
    SetUniform(noiseLocation, 0);
    glActiveTexture(GL_TEXTURE1);
    ForEachTile(nodes, [&](const CRenderShape& shape, const CModel& model) {
        glBindTexture(GL_TEXTURE_2D, model.texture);
        SetUniform(visLocation, 1);
        glPushMatrix();
        // The state is read at each draw, so a group that changes its effect shows the new tint
        // the next time it is drawn. meshes[0] exists because ForEachTile skips models without
        // meshes.
        const std::array<float, 4>& tint = Tint(DynamicTileKey(model.meshes[0].name, level.dynamicTileState));
        SetUniform4(colorModLocation, tint.data());
        glMultMatrixf(shape.instance->world.data());
        glCallList(model.displayLists[0]);
        if (renderer->bloomEnabled)
        {
            glDepthMask(GL_FALSE);
            // Applied after the world matrix, so the lift runs along the tile's own y axis. The
            // pop below removes it.
            glTranslatef(0.0f, kGlowLift, 0.0f);
            const std::array<float, 4> glow = DynamicTileGlowTint(tint);
            SetUniform4(colorModLocation, glow.data());
            BindGlowTarget();
            glCallList(model.displayLists[0]);
            // The scene target has to be back before the next tile, which draws its normal copy
            // first.
            BindSceneTarget();
            glDepthMask(GL_TRUE);
        }
        glPopMatrix();
    });
    // Unit 1 is cleared while it is still active; after the switch this call would unbind the
    // texture of unit 0 instead.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kWhite);
    glCallList(endList);
}
