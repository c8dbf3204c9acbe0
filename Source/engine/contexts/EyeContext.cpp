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

// Both eyes of one head: 0.085 by 0.05 quads facing the camera, 0.03 to each side of the head's
// centre and 0.01 behind it. Their corners go into `quads` in world space (position, then texture
// coordinate), so every head of the run is one draw: a matrix change and a small draw for each eye
// cost the software rasteriser more than the pixels.
constexpr size_t kEyeFloats = 5;
void AddEyes(std::vector<float>& quads, const Matrix4& world, const Vec3& camera)
{
    // The unit quad's corners and the whole texture on it, as DrawUnitQuad draws them.
    static const float kCorners[4][4] = {
        {-0.5f, -0.5f, 0.0f, 1.0f}, {0.5f, -0.5f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f, 0.0f}, {-0.5f, 0.5f, 0.0f, 0.0f}};
    for (float side : {1.0f, -1.0f})
    {
        const Matrix4 m = EyeBillboard(world, side, camera);
        for (const float* c : kCorners)
        {
            const Vec3 p = TransformPoint(m, {0.085f * c[0], 0.05f * c[1], 0.0f});
            quads.insert(quads.end(), {p.x, p.y, p.z, c[2], c[3]});
        }
    }
}

void DrawEyeQuads(const std::vector<float>& quads)
{
    if (quads.empty())
        return;
    glDrawArrays(GL_QUADS, 0, GLsizei(quads.size() / kEyeFloats));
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

    eyeQuads.clear();
    ForEachEffect<EyeRecord>(nodes, [&](const EyeRecord& eyes) { AddEyes(eyeQuads, eyes.world, camera); });
    const GLsizei stride = GLsizei(kEyeFloats * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, eyeQuads.data());
    glTexCoordPointer(2, GL_FLOAT, stride, eyeQuads.data() + 3);
    DrawEyeQuads(eyeQuads);
    if (bloom)
    {
        // All the heads' eyes again in one visit to the glow target: the software rasteriser finishes
        // all queued drawing at each change of target, and the eyes write no depth, so drawing them
        // head by head into both targets in turn gave the same pictures at many times the cost.
        BindGlowTarget();
        DrawEyeQuads(eyeQuads);
        BindSceneTarget();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    glUseProgramObjectARB(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    EndEffectState(false);
}
