/*
 * Draws the heat grates through the heat program with three textures: the distortion map on unit 0
 * for the whole run, and each grate's own picture on unit 1 and heat overlay on unit 2. The
 * overlay is either one still picture or a frame chosen by the elapsed clock, which advances once
 * per Render however many grates there are. With bloom on, each grate's display list is called
 * twice under the same matrix, glow first.
 */
#include "engine/contexts/HeatGrateContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/contexts/ContextMath.h"
#include "engine/render/Renderer.h"
#include "engine/app/Timer.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

CHeatGrateContext::CHeatGrateContext()
{
    program = LoadShaderPair("Resource\\Data\\Shaders\\heat.vp", "Resource\\Data\\Shaders\\heat.fp");
    distortionTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_Distortion.tga", false, true);
    staticVisTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_HeatVis2.tga", false, true);
    // Pictures 1 to 30 go into slots 0 to 29, so HeatVisFrame has to return a slot, not a picture
    // number.
    for (int k = 0; k < kHeatVisFrames; ++k)
        visFrames[k] = LoadContextTexture(NumberedPath(kHeatVisFrameFormat, k + 1).c_str(), false, true);
    visLocation = UniformLocation(program, "Vis");
    noiseLocation = UniformLocation(program, "Noise");
    texLocation = UniformLocation(program, "Tex");
    elapsedTimeLocation = UniformLocation(program, "fElapsedTime");
}

CHeatGrateContext::~CHeatGrateContext()
{
    DeleteProgram(program);
    ReleaseContextTexture(distortionTexture);
    ReleaseContextTexture(staticVisTexture);
    for (uint32_t frame : visFrames)
        ReleaseContextTexture(frame);
}

void CHeatGrateContext::Render(const std::vector<CRenderNode*>& nodes)
{
    CRenderer* renderer = GetRenderer();
    elapsed += CTimer::GetInstance()->deltaSeconds;

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glUseProgramObjectARB(program);
    SetUniform(elapsedTimeLocation, elapsed);
    glBindTexture(GL_TEXTURE_2D, distortionTexture);
    SetUniform(noiseLocation, 0);

    ForEachTile(nodes, [&](const CRenderShape& shape, const CModel& model) {
        // The previous grate left unit 2 active, so unit 1 is selected afresh; binding without
        // this would replace the overlay.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, model.texture);
        SetUniform(texLocation, 1);
        glActiveTexture(GL_TEXTURE2);
        if (HeatGrateIsStill(model.meshes[0].name))
            glBindTexture(GL_TEXTURE_2D, staticVisTexture);
        else
        {
            // The clock stays six times faster for the grates drawn after an animated one.
            glEnable(GL_BLEND);
            // Only the shader's clock is scaled; the overlay frame below is chosen from the
            // unscaled seconds.
            SetUniform(elapsedTimeLocation, elapsed * kHeatAnimatedTimeScale);
            glBindTexture(GL_TEXTURE_2D, visFrames[HeatVisFrame(elapsed)]);
        }
        SetUniform(visLocation, 2);
        glPushMatrix();
        glMultMatrixf(shape.instance->world.data());
        if (renderer->bloomEnabled)
        {
            // Drawn before the grate itself, so it is depth-tested against what lies behind it.
            glDepthMask(GL_FALSE);
            BindGlowTarget();
            glCallList(model.displayLists[0]);
            BindSceneTarget();
            glDepthMask(GL_TRUE);
        }
        glCallList(model.displayLists[0]);
        glPopMatrix();
        // Ends the blending an animated grate switched on, so that it does not carry over to a
        // still grate drawn next.
        glDisable(GL_BLEND);
    });

    // Unit 0 is selected last, so that the glDisable below acts on it and later code finds it
    // active.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgramObjectARB(0);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
