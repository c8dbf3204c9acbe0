#include "engine/contexts/EyeContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/contexts/DynamicTileContext.h"
#include "engine/render/Renderer.h"
#include "engine/app/Timer.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

namespace
{
// The eye colour: the glow picture pushed towards red.
const float kColourMod[4] = {1.0f, -0.3f, -0.6f, 0.0f};

// Both eyes of one head: 0.085 by 0.05 quads facing the camera.
void DrawEyes(const Matrix4& world, const Vec3& camera)
{
    for (float side : {1.0f, -1.0f})
    {
        glPushMatrix();
        glMultMatrixf(EyeBillboard(world, side, camera).data());
        glScalef(0.1f, 0.1f, 0.1f);
        glScalef(0.85f, 0.5f, 1.0f);
        DrawUnitQuad();
        glPopMatrix();
    }
}
} // namespace

CEyeContext::CEyeContext()
{
    DynamicProgramInputs inputs;
    program = LoadDynamicProgram(inputs);
    distortionTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_Distortion.tga", false, true);
    visTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_EyeVis.tga", false, true);
    noiseUniform = inputs.noise;
    visUniform = inputs.vis;
    elapsedTimeUniform = inputs.elapsedTime;
    colorModUniform = inputs.colorMod;
    onUniform = inputs.on;
}

CEyeContext::~CEyeContext()
{
    // The two textures go with the level's other textures at the level reset.
    DeleteProgram(program);
}

void CEyeContext::Render(const std::vector<CRenderNode*>& nodes)
{
    const bool bloom = GetRenderer()->bloomEnabled;
    const Vec3 camera = CameraPosition();
    elapsed += CTimer::GetInstance()->deltaSeconds;
    BeginEffectState(false);
    glUseProgramObjectARB(program);
    SetUniform(onUniform, 1);
    SetUniform(elapsedTimeUniform, elapsed * 0.125f);
    glBindTexture(GL_TEXTURE_2D, distortionTexture);
    SetUniform(noiseUniform, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, visTexture);
    SetUniform(visUniform, 1);
    SetUniform4(colorModUniform, kColourMod);

    ForEachEffect<EyeRecord>(nodes, [&](const EyeRecord& eyes) { DrawEyes(eyes.world, camera); });
    if (bloom)
    {
        // All the heads' eyes again in one visit to the glow target: the software rasteriser finishes
        // all queued drawing at each change of target, and the eyes write no depth, so drawing them
        // head by head into both targets in turn gave the same pictures at many times the cost.
        BindGlowTarget();
        ForEachEffect<EyeRecord>(nodes, [&](const EyeRecord& eyes) { DrawEyes(eyes.world, camera); });
        BindSceneTarget();
    }

    glUseProgramObjectARB(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    EndEffectState(false);
}
