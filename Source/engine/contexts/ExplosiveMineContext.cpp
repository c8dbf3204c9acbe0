/*
 * Draws each explosive mine in two steps: a squashed sphere through the mine program, then a white
 * fan with neither program nor texture. The constructor loads the pictures and program and fills
 * the rim circle once; Render sets the effect state around the whole run, and DrawMine builds one
 * mine from its record's world matrix and time. That one time picks the caustic frame, the reveal
 * values and the fan's shape, so the parts stay in step.
 */
#include "engine/contexts/ExplosiveMineContext.h"

#include "engine/contexts/ContextDrawing.h"
#include "engine/render/Renderer.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

namespace
{
constexpr float kDomeRadius = 2.0f;
constexpr int kDomeSlices = 48, kDomeStacks = 24;
constexpr float kLift = 0.1f;     // the dome and the fan stand this far above the mine
constexpr float kFanAlpha = 0.2f; // the fan is a faint white
// The mine's pictures stay loaded across levels and are uploaded as they are.
constexpr bool kKeep = true, kCompress = false;

// Both halves of the dome: its inside first, then its outside over it.
void DrawDome()
{
    // Culling the front faces leaves the far, inner side. The function ends with back faces
    // culled, which is also the state the next call and the fan code's re-enabled culling carry on
    // with.
    glCullFace(GL_FRONT);
    DrawSphere(kDomeRadius, kDomeSlices, kDomeStacks);
    glCullFace(GL_BACK);
    DrawSphere(kDomeRadius, kDomeSlices, kDomeStacks);
}
} // namespace

CExplosiveMineContext::CExplosiveMineContext()
{
    // Frames 0 to 31 fill the array, so CausticFrame has to return an index in that range.
    for (int i = 0; i < 32; ++i)
        caustics[i] = LoadContextTexture(NumberedPath(kCausticFrameFormat, i).c_str(), kKeep, kCompress);
    gradientTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_ExplosiveGradient.tga", kKeep, kCompress);
    hexTexture = LoadContextTexture("Resource\\Texture\\Effect\\E_TEX_Hex.tga", kKeep, kCompress);
    program = LoadShaderPair("Resource\\Data\\Shaders\\exmine.vp", "Resource\\Data\\Shaders\\exmine.fp");
    gradientUniform = UniformLocation(program, "gradient");
    causticUniform = UniformLocation(program, "caustic");
    colorMapUniform = UniformLocation(program, "colorMap");
    timeUniform = UniformLocation(program, "fTime");
    revealedUniform = UniformLocation(program, "fRevealed");
    secondRevealedUniform = UniformLocation(program, "fSecondRevealed");
    FillMineCircle(circle);
}

CExplosiveMineContext::~CExplosiveMineContext()
{
    DeleteProgram(program);
    ReleaseContextTexture(gradientTexture);
    ReleaseContextTexture(hexTexture);
    for (uint32_t t : caustics)
        ReleaseContextTexture(t);
}

void CExplosiveMineContext::Render(const std::vector<CRenderNode*>& nodes)
{
    // Face culling stays on: the dome's two halves are drawn by culling one side at a time.
    BeginEffectState(false);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ForEachEffect<ExplosiveMineRecord>(nodes, [&](const ExplosiveMineRecord& mine) { DrawMine(mine); });
    EndEffectState(true);
}

void CExplosiveMineContext::DrawMine(const ExplosiveMineRecord& mine) const
{
    const bool bloom = GetRenderer()->bloomEnabled;
    glPushMatrix();
    glMultMatrixf(mine.world.data());

    glUseProgramObjectARB(program);
    glBindTexture(GL_TEXTURE_2D, gradientTexture);
    SetUniform(gradientUniform, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, caustics[CausticFrame(mine.time)]);
    SetUniform(causticUniform, 1);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, hexTexture);
    SetUniform(colorMapUniform, 2);
    const MineReveal reveal = ExplosiveMineReveal(mine.time);
    SetUniform(timeUniform, mine.time);
    SetUniform(revealedUniform, reveal.revealed);
    SetUniform(secondRevealedUniform, reveal.secondRevealed);

    // The calls act on the sphere in reverse: its z axis is turned upright, its height halved,
    // then it is lifted. A point at z = -2 goes to y = 2, then 1, then 1.1 above the mine.
    glPushMatrix();
    glTranslatef(0.0f, kLift, 0.0f);
    glScalef(1.0f, 0.5f, 1.0f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    if (bloom)
    {
        BindGlowTarget();
        DrawDome();
        BindSceneTarget();
    }
    DrawDome();
    glPopMatrix();

    // Unbinding runs from unit 2 down to unit 0, because glDisable below switches texturing off
    // for the active unit only.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgramObjectARB(0);
    glDisable(GL_TEXTURE_2D);

    // The mine's world matrix is still in force here, the dome's own lift and squash having been
    // popped. Only x and z are scaled, so rimHeight is used unscaled; at 0 the cone is a flat
    // disc.
    const MineFan fan = ExplosiveMineFan(mine.time);
    glScalef(fan.radius, 1.0f, fan.radius);
    // The cone is a single open surface that can be seen from either side, so culling would hide
    // part of it.
    glDisable(GL_CULL_FACE);
    glColor4f(1.0f, 1.0f, 1.0f, kFanAlpha);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0.0f, kLift, 0.0f);
    // No closing vertex is added, so the ring closes only if the circle table ends on its first
    // point.
    for (int k = 0; k < kMineCirclePoints; ++k)
        glVertex3f(circle[2 * k], fan.rimHeight + kLift, circle[2 * k + 1]);
    glEnd();
    glEnable(GL_CULL_FACE);
    glPopMatrix();
}
