#include "engine/render/Renderer.h"

#include "engine/contexts/BlankContext.h"
#include "engine/contexts/BulletTrailContext.h"
#include "engine/math/Camera.h"
#include "engine/contexts/Context.h"
#include "engine/contexts/ConveyorBeltContext.h"
#include "engine/contexts/DebugContext.h"
#include "engine/render/DebugDraw.h"
#include "engine/contexts/DynamicTileContext.h"
#include "engine/contexts/ExplosionContext.h"
#include "engine/contexts/ExplosiveMineContext.h"
#include "engine/contexts/EyeContext.h"
#include "engine/contexts/FleshHitContext.h"
#include "engine/contexts/HealthOrbContext.h"
#include "engine/contexts/HeatGrateContext.h"
#include "engine/contexts/IceContext.h"
#include "engine/contexts/MuzzleFlashContext.h"
#include "engine/scene/Scene.h"
#include "engine/contexts/SmokeTrailContext.h"
#include "engine/contexts/StasisMineContext.h"
#include "engine/contexts/SwordSlashContext.h"
#include "engine/render/TextureManager.h"
#include "engine/contexts/ToonContext.h"
#include "engine/app/Timer.h"
#include "gltools/GLTools.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <epoxy/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace
{
CRenderer* g_renderer = nullptr;

// Accumulates the frame delta every time the mist is drawn; never reset, so the drift carries on
// across levels.
float g_mistTime = 0.0f;

constexpr const char* kTitlePath = "Resource\\Texture\\UI\\M_TEX_Title.tga";
constexpr const char* kNoTexturePath = "Resource\\Texture\\M_TEX_NOTEXTURE.tga";
constexpr const char* kNoisePath = "Resource\\Texture\\Effect\\E_TEX_Noise.tga";
constexpr const char* kShaderFolder = "Resource\\Data\\Shaders\\";
constexpr const char* kScreenshotFolder = "Screenshots";

// The bloom chain's blur target is always this square, whatever the window.
constexpr int32_t kBlurSize = 1024;
// The halo is made at a fraction of the glow's size: at bloom size 1 at level kGlowHaloLevel (128
// texels square, from the glow's mean over blocks of 4 x 4 read with bilinear taps, so each tap
// stands for a soft blob of 8 x 8 glow pixels), one level further for every doubling of the size,
// at most kGlowLevels; at size 0 the glow itself is used.
constexpr int32_t kGlowLevels = 4;
constexpr float kGlowHaloLevel = 3.0f;

// The halo's level at a bloom size: 0 for none.
int32_t GlowLevelFor(float bloomSize)
{
    if (!(bloomSize > 0.0f))
        return 0;
    const float level = std::round(kGlowHaloLevel + std::log2(bloomSize));
    return int32_t(std::clamp(level, 0.0f, float(kGlowLevels)));
}

// A square colour texture of the glow's size halved `level` times, for a small target.
void SizeSmallTarget(uint32_t texture, int32_t level)
{
    const int32_t size = kBlurSize >> level;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

// The smoothed halo's level for a halo's: four times the halo's size, at most the glow's.
int32_t SmoothLevelFor(int32_t haloLevel)
{
    return std::max(haloLevel - 2, 0);
}

// The mist: one quad over the floor, the noise repeated across it.
constexpr float kMistHeight = 0.12f;
constexpr float kMistHalfSize = 40.0f;
constexpr float kMistRepeat = 2.0f;
// The wipe's circle is stretched into an ellipse 100 by 74 at scale 1.
constexpr float kWipeScaleX = 5.0f;
constexpr float kWipeScaleY = 3.7f;
constexpr float kWipeStep = 0.05f;

uint32_t LoadProgram(const char* name)
{
    std::string base = std::string(kShaderFolder) + name;
    return LoadShaderPair(base + ".vp", base + ".fp");
}

// Minification and magnification filter of the bound texture (GL keeps a setting that does not
// change at no cost).
void SetFilter(GLint filter)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// A colour texture for a framebuffer: no mipmaps, linear filtering, clamped.
GLuint MakeTargetTexture(int32_t size)
{
    GLuint texture = 0;
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetFilter(GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    return texture;
}

GLuint MakeDepthRenderbuffer(GLenum format, int32_t size)
{
    GLuint buffer = 0;
    glGenRenderbuffersEXT(1, &buffer);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, buffer);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, format, size, size);
    return buffer;
}

void AttachTargets(GLuint framebuffer, GLuint depth, GLuint colour)
{
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, colour, 0);
}

// One 2D quad from (0, 0) to (w, h) with texture coordinates 0 to s1 and 0 to t1.
void DrawQuad(float w, float h, float s1 = 1.0f, float t1 = 1.0f)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(s1, 0);
    glVertex2f(w, 0);
    glTexCoord2f(s1, t1);
    glVertex2f(w, h);
    glTexCoord2f(0, t1);
    glVertex2f(0, h);
    glEnd();
}

// One 2D quad from (0, 0) to (w, h) with texture coordinates 0 to 1.
void DrawUnitQuad(float w, float h)
{
    DrawQuad(w, h);
}

// The texels of a small target (size texels square, standing for the glow's 1024) that hold
// something of the glow drawn up to `extent` pixels (its columns or rows), plus `margin`.
int32_t SmallTexelsFor(int32_t extent, int32_t size, int32_t margin)
{
    const int32_t texels = (std::clamp(extent, 0, kBlurSize) * size + kBlurSize - 1) / kBlurSize;
    return std::min(texels + margin, size);
}

// Deletes one GL name with its kind's delete function and forgets it.
void DeleteName(uint32_t& id, void (*deleteNames)(GLsizei, const GLuint*))
{
    if (id)
    {
        GLuint name = id;
        deleteNames(1, &name);
    }
    id = 0;
}

void DeleteProgram(uint32_t& id)
{
    if (id)
        glDeleteObjectARB(id);
    id = 0;
}
} // namespace

CRenderer* GetRenderer()
{
    if (!g_renderer)
        g_renderer = new CRenderer();
    return g_renderer;
}

void DestroyRenderer()
{
    delete g_renderer;
    g_renderer = nullptr;
}

// ---- Set-up --------------------------------------------------------------------------------------

void CRenderer::Init()
{
    canKeepFrames = true;
    SetPerspective(1024, 768);
    glClearColor(0.0f, 0.0f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    textures = GetTextureManager();
    titleTexture = LoadTexture(kTitlePath, true, true);
    // The splash shows before anything else loads.
    DrawTitle();
    plat::SwapBuffers();

    glGenTextures(1, &cubeMapTexture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMapTexture);
    LoadCubeMapFaces();
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);

    debugDraw = GetDebugDraw();
    noTexture = LoadTexture(kNoTexturePath, true, true);
    // The noise stays uncompressed: the mist reads it twice a pixel over much of the screen, and
    // the software rasteriser decodes compressed texels at every read.
    noiseTexture = LoadTexture(kNoisePath, true, false);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    scene = new CScene();
    delete[] wipeCircle;
    wipeCircle = new float[2 * kWipeCirclePoints];
    FillWipeCircle(wipeCircle);

    fogColour[0] = 0.6f;
    fogColour[1] = 0.6f;
    fogColour[2] = 0.6f;
    fogColour[3] = 1.0f;
    fogDensity = 0.022f;
    toonDim = 0.15f;

    glEnable(GL_NORMALIZE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glFogf(GL_FOG_DENSITY, fogDensity);
    glFogi(GL_FOG_MODE, GL_EXP2);
    glHint(GL_FOG_HINT, GL_NICEST);
    glFogfv(GL_FOG_COLOR, fogColour);
    glEnable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    const float noAmbient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);

    LoadFont();
    defaultTextSize = 17.5f;

    CreateFramebuffers();
    LoadPrograms();
    bloomSize = 1.0f;
    bloomEnabled = true;
}

void CRenderer::CreateFramebuffers()
{
    // Square targets: the 1024 x 768 picture fills their lower rows, so one texel lands on one pixel.
    const int32_t w = width;
    sceneTargetSize = w;
    glGenFramebuffersEXT(1, &sceneFramebuffer);
    glGenFramebuffersEXT(1, &glowFramebuffer);
    glGenFramebuffersEXT(1, &blurFramebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, sceneFramebuffer);
    depthRenderbuffer = MakeDepthRenderbuffer(GL_DEPTH_COMPONENT24, w);
    sceneTexture = MakeTargetTexture(w);
    AttachTargets(sceneFramebuffer, depthRenderbuffer, sceneTexture);
    // The glow shares the scene's depth, so everything that glows is hidden behind the scene.
    glowTexture = MakeTargetTexture(w);
    AttachTargets(glowFramebuffer, depthRenderbuffer, glowTexture);
    glowByMask = false;
    // Per-buffer masks and per-buffer clears are both GL 3.0.
    if (epoxy_gl_version() >= 30)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, sceneFramebuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT1_EXT, GL_TEXTURE_2D, glowTexture, 0);
        const GLenum both[2] = {GL_COLOR_ATTACHMENT0_EXT, GL_COLOR_ATTACHMENT1_EXT};
        glDrawBuffers(2, both);
        glowByMask = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
        if (!glowByMask)
        {
            glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
            glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT1_EXT, GL_TEXTURE_2D, 0, 0);
        }
    }
    SelectSceneTarget();
    // The small copies have no depth; their textures are sized by the first MakeGlowHalo.
    glGenFramebuffersEXT(1, &glowReducedFramebuffer);
    glowReducedTexture = MakeTargetTexture(kBlurSize >> int32_t(kGlowHaloLevel - 1));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, glowReducedFramebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, glowReducedTexture, 0);
    glGenFramebuffersEXT(1, &glowHaloFramebuffer);
    glowHaloTexture = MakeTargetTexture(kBlurSize >> int32_t(kGlowHaloLevel));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, glowHaloFramebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, glowHaloTexture, 0);
    glGenFramebuffersEXT(1, &glowSmoothFramebuffer);
    glowSmoothTexture = MakeTargetTexture(kBlurSize >> SmoothLevelFor(int32_t(kGlowHaloLevel)));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, glowSmoothFramebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, glowSmoothTexture, 0);
    glowHaloLevel = 0;
    blurClearedViewport = {};
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, blurFramebuffer);
    blurDepthRenderbuffer = MakeDepthRenderbuffer(GL_DEPTH_COMPONENT, kBlurSize);
    blurTexture = MakeTargetTexture(kBlurSize);
    AttachTargets(blurFramebuffer, blurDepthRenderbuffer, blurTexture);
    glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

void CRenderer::LoadPrograms()
{
    bloomPass1Program = LoadProgram("bloom-pass1");
    bloomPass2Program = LoadProgram("bloom-pass2");
    mistProgram = LoadProgram("mist");
    glowReduceProgram = LoadProgram("bloom-reduce");
    glowHaloProgram = LoadProgram("bloom-halo");
    glowSmoothProgram = LoadProgram("bloom-smooth");
    auto location = [](uint32_t program, const char* name) {
        return program ? glGetUniformLocationARB(program, name) : -1;
    };
    pass1BloomSizeLocation = location(bloomPass1Program, "fBloomSize");
    colorMapLocation = location(bloomPass2Program, "colorMap");
    blendSceneLocation = location(bloomPass2Program, "blendScene");
    mistTimeLocation = location(mistProgram, "fTime");
    mistFogColourLocation = location(mistProgram, "vFogColor");
    noiseMapLocation = location(mistProgram, "noiseMap");
    reduceOffsetLocation = location(glowReduceProgram, "fOffset");
    haloBloomSizeLocation = location(glowHaloProgram, "fBloomSize");
    smoothBloomSizeLocation = location(glowSmoothProgram, "fBloomSize");
}

void CRenderer::CreateContexts()
{
    // contexts[id] is the context of that id, created in id order. A second call without a level
    // reset replaces the contexts rather than leaking them.
    DeleteContexts();
    contexts.reserve(CONTEXT_COUNT);
    contexts.push_back(new CToonContext());
    contexts.push_back(new CBlankContext());
    contexts.push_back(new CConveyorBeltContext());
    contexts.push_back(new CDynamicTileContext());
    contexts.push_back(new CHeatGrateContext());
    contexts.push_back(new CIceContext());
    contexts.push_back(new CDebugContext());
    contexts.push_back(new CEyeContext());
    contexts.push_back(new CHealthOrbContext());
    contexts.push_back(new CMuzzleFlashContext());
    contexts.push_back(new CFleshHitContext());
    contexts.push_back(new CStasisMineContext());
    contexts.push_back(new CExplosiveMineContext());
    contexts.push_back(new CSmokeTrailContext());
    contexts.push_back(new CExplosionContext());
    contexts.push_back(new CBulletTrailContext());
    contexts.push_back(new CSwordSlashContext());
}

void CRenderer::SetPerspective(int32_t w, int32_t h)
{
    // A minimised window reports 0 by 0; the projection keeps its last good size then.
    if (w <= 0 || h <= 0)
        return;
    width = w;
    height = h;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(35.0, double(w) / double(h), 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The masks are kept so between frames: every other framebuffer and the window draw into their
// first colour buffer, which the scene mask leaves writable.
static void SetColourMask(GLuint buffer, GLboolean on)
{
    glColorMaski(buffer, on, on, on, on);
}

// ---- The frame -----------------------------------------------------------------------------------

void CRenderer::BeginFrame()
{
    if (bloomEnabled)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, sceneFramebuffer);
        if (glowByMask)
        {
            // Both colour buffers of the scene framebuffer, each with its own clear colour: a
            // clear obeys the write masks, so both are opened for it.
            SetColourMask(1, GL_TRUE);
            glClearBufferfv(GL_COLOR, 0, fogColour);
            const GLfloat clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            glClearBufferfv(GL_COLOR, 1, clear);
            glClear(GL_DEPTH_BUFFER_BIT);
            SelectSceneTarget();
            // The clears later in the frame (the blur target's, the small targets') are black.
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        }
        else
        {
            glClearColor(fogColour[0], fogColour[1], fogColour[2], fogColour[3]);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, glowFramebuffer);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        windowClearPending = true;
    }
    else
    {
        glClearColor(fogColour[0], fogColour[1], fogColour[2], fogColour[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        windowClearPending = false;
    }
    EndStage(FRAME_STAGE_CLEARS);
}

bool CRenderer::RenderScene()
{
    if (bloomEnabled)
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, sceneFramebuffer);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (scene && scene->gameCamera)
        LoadViewMatrix(scene->gameCamera);
    if (scene)
        scene->Cull(shapeList, spareList, effectList);
    DrawList(shapeList);
    if (debugDraw)
        debugDraw->Draw();
    if (bloomEnabled)
    {
        EndStage(FRAME_STAGE_SCENE);
        DrawMist();
        EndStage(FRAME_STAGE_MIST);
    }
    DrawList(spareList);
    DrawList(effectList);
    if (bloomEnabled)
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    EndStage(FRAME_STAGE_SCENE);
    return true;
}

void CRenderer::SelectGlowTarget()
{
    if (glowByMask)
    {
        SetColourMask(0, GL_FALSE);
        SetColourMask(1, GL_TRUE);
    }
    else
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, glowFramebuffer);
}

void CRenderer::SelectSceneTarget()
{
    if (glowByMask)
    {
        SetColourMask(0, GL_TRUE);
        SetColourMask(1, GL_FALSE);
    }
    else
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, sceneFramebuffer);
}

ScenePart ScenePartOfContext(int32_t contextId)
{
    switch (contextId)
    {
    case CONTEXT_TOON:
        return SCENE_PART_FILLS;
    case CONTEXT_CONVEYOR_BELT:
    case CONTEXT_DYNAMIC_TILE:
    case CONTEXT_HEAT_GRATE:
    case CONTEXT_ICE:
        return SCENE_PART_TILES;
    case CONTEXT_EYE:
        return SCENE_PART_EYES;
    default:
        return SCENE_PART_EFFECTS;
    }
}

void CRenderer::DrawList(std::list<CRenderNode*>& list)
{
    if (list.empty())
        return;
    std::vector<CRenderNode*> run;
    run.reserve(list.size());
    int32_t current = -1;
    // A run whose id names no context is dropped rather than indexing past the vector.
    auto flush = [&]() {
        if (!run.empty() && current >= 0 && size_t(current) < contexts.size() && contexts[size_t(current)])
        {
            contexts[size_t(current)]->Render(run);
            EndPart(ScenePartOfContext(current));
        }
        run.clear();
    };
    for (CRenderNode* node : list)
    {
        if (node->contextId != current)
        {
            flush();
            current = node->contextId;
        }
        run.push_back(node);
    }
    flush();
}

void CRenderer::DrawMist()
{
    SelectGlowTarget();
    glDepthMask(GL_FALSE);
    glUseProgramObjectARB(mistProgram);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    g_mistTime += CTimer::GetInstance()->deltaSeconds;
    if (mistProgram)
    {
        glUniform1iARB(noiseMapLocation, 0);
        glUniform1fARB(mistTimeLocation, g_mistTime);
        glUniform4fvARB(mistFogColourLocation, 1, fogColour);
    }
    glEnable(GL_BLEND);
    const float h = kMistHalfSize, y = kMistHeight, t = kMistRepeat;
    glBegin(GL_QUADS);
    glTexCoord2f(t, -t);
    glVertex3f(h, y, h);
    glTexCoord2f(t, t);
    glVertex3f(h, y, -h);
    glTexCoord2f(-t, t);
    glVertex3f(-h, y, -h);
    glTexCoord2f(-t, -t);
    glVertex3f(-h, y, h);
    glEnd();
    glDisable(GL_BLEND);
    glUseProgramObjectARB(0);
    glDepthMask(GL_TRUE);
    SelectSceneTarget();
}

void CRenderer::ClearSmallTargets()
{
    for (uint32_t framebuffer : {glowReducedFramebuffer, glowHaloFramebuffer, glowSmoothFramebuffer})
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void CRenderer::MakeGlowHalo(int32_t level, const std::array<int32_t, 4>& viewport)
{
    if (glowHaloLevel != level)
    {
        SizeSmallTarget(glowReducedTexture, level - 1);
        SizeSmallTarget(glowHaloTexture, level);
        SizeSmallTarget(glowSmoothTexture, SmoothLevelFor(level));
        glowHaloLevel = level;
        ClearSmallTargets();
    }
    glDisable(GL_BLEND);
    // Only the part of the glow the viewport covers holds light, so only the small texels over it
    // are drawn; the rest of each small target stays clear (cleared whenever the viewport or the
    // level changes). The 2D projection maps the viewport's width and height onto the whole of a
    // small target.
    const int32_t right = viewport[0] + viewport[2], top = viewport[1] + viewport[3];
    auto drawOver = [&](int32_t size, int32_t margin) {
        glViewport(0, 0, size, size);
        const int32_t columns = SmallTexelsFor(right, size, margin), rows = SmallTexelsFor(top, size, margin);
        const float s1 = float(columns) / float(size), t1 = float(rows) / float(size);
        DrawQuad(float(width) * s1, float(height) * t1, s1, t1);
    };
    // The reduced copy, one level above the halo: every texel the mean of the glow texels under
    // it. Below level 1 the glow itself is the source.
    uint32_t source = glowTexture;
    if (level > 1)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, glowReducedFramebuffer);
        glBindTexture(GL_TEXTURE_2D, glowTexture);
        glUseProgramObjectARB(glowReduceProgram);
        // One glow texel out at level 3 (blocks of 4 x 4), none at level 2 (2 x 2). At level 4 the
        // taps two texels out read half of each block of 8 x 8 (a 4-tap reduction cannot cover
        // it), spread evenly over it: only a bloom size of 2 or more gets there.
        const float offset = level > 2 ? float(1 << (level - 3)) / float(kBlurSize) : 0.0f;
        if (glowReduceProgram)
            glUniform1fARB(reduceOffsetLocation, offset);
        drawOver(kBlurSize >> (level - 1), 0);
        source = glowReducedTexture;
    }
    // The halo, from a centre tap and a ring of the reduced copy, two texels past the glow's part
    // too, where the smoothing's reads near the picture's edges reach.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, glowHaloFramebuffer);
    glBindTexture(GL_TEXTURE_2D, source);
    glUseProgramObjectARB(glowHaloProgram);
    if (glowHaloProgram)
        glUniform1fARB(haloBloomSizeLocation, bloomSize);
    drawOver(kBlurSize >> level, 2);
    // The smoothing the enlargement needs (four taps of the halo), once for every texel of a
    // target four times the halo's size rather than for every pixel of the screen. Its four taps
    // read the halo linearly between the halo's texels, so what they give is linear between the
    // points where a tap crosses a halo texel's centre; at four times the size those points are
    // all texel centres of the smoothed halo, and pass 1's one bilinear read of it gives what the
    // four taps would have given at that pixel, but for rounding.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, glowSmoothFramebuffer);
    glBindTexture(GL_TEXTURE_2D, glowHaloTexture);
    glUseProgramObjectARB(glowSmoothProgram);
    if (glowSmoothProgram)
        glUniform1fARB(smoothBloomSizeLocation, bloomSize);
    drawOver(kBlurSize >> SmoothLevelFor(level), 1);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindTexture(GL_TEXTURE_2D, glowSmoothTexture);
}

void CRenderer::BloomComposite()
{
    if (!bloomEnabled)
        return;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, blurFramebuffer);
    // Pass 1 overwrites everything inside the viewport (blending off) and nothing else draws into
    // the blur target, so what lies outside the viewport stays clear from one frame to the next;
    // the same holds for the small targets over the glow's part in the viewport. They are cleared
    // whole only when the viewport changes.
    std::array<int32_t, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    if (viewport != blurClearedViewport)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        ClearSmallTargets();
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, blurFramebuffer);
        blurClearedViewport = viewport;
    }
    EndStage(FRAME_STAGE_BLUR_CLEAR);
    Begin2D();
    const int32_t level = GlowLevelFor(bloomSize);
    if (level > 0)
    {
        MakeGlowHalo(level, viewport);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, blurFramebuffer);
    }
    else
        glBindTexture(GL_TEXTURE_2D, glowTexture);
    EndStage(FRAME_STAGE_GLOW_COPIES);
    glUseProgramObjectARB(bloomPass1Program);
    if (bloomPass1Program)
        glUniform1fARB(pass1BloomSizeLocation, bloomSize);
    glDisable(GL_BLEND);
    DrawUnitQuad(float(kBlurSize), float(kBlurSize));
    EndStage(FRAME_STAGE_BLOOM_PASS1);

    // Pass 2 writes an opaque colour to every pixel: blending would only read the back buffer for
    // nothing.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glUseProgramObjectARB(bloomPass2Program);
    if (bloomPass2Program)
    {
        glUniform1iARB(colorMapLocation, 0);
        glUniform1iARB(blendSceneLocation, 1);
    }
    // The quad covers the viewport whenever it is at least as wide as it is tall; only a taller
    // one would leave a band of the back buffer to the clear.
    if (windowClearPending && width < height)
        ClearWindow();
    windowClearPending = false;
    // Over a window as wide as the targets every pixel's centre falls on a texel's centre of both,
    // where bilinear filtering gives that texel's value: nearest sampling gives the same for less.
    // Any other width resamples the targets, and bilinear filtering it stays.
    const GLint filter =
        compositeNearest && width == kBlurSize && sceneTargetSize == width ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, blurTexture);
    SetFilter(filter);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    SetFilter(filter);
    DrawUnitQuad(float(width), float(width));
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgramObjectARB(0);
    End2D();
    EndStage(FRAME_STAGE_BLOOM_PASS2);
}

void CRenderer::ClearWindow()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    windowClearPending = false;
}

void CRenderer::Begin2D()
{
    if (windowClearPending)
    {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
        if (bound == 0)
            ClearWindow();
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    // The 2D screen lies at eye depth 0, where fog leaves every colour as it is: switched off for
    // the pass, the rasteriser skips working it out for every pixel, and the text need not switch
    // it off and on around every string. End2D puts it back as it was.
    if (!in2D)
        fogBefore2D = glIsEnabled(GL_FOG);
    in2D = true;
    glDisable(GL_FOG);
}

void CRenderer::End2D()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_COLOR_MATERIAL);
    if (in2D && fogBefore2D)
        glEnable(GL_FOG);
    in2D = false;
}

void CRenderer::LoadViewMatrix(CCamera* camera)
{
    if (!camera)
        return;
    // OpenGL's eye looks along its -z with +x to its right; turning the camera's viewing direction
    // (column 2) and left side (column 0) around makes the eye look along column 2.
    Matrix4 flipped = camera->transform;
    for (int i : {0, 1, 2, 8, 9, 10})
        flipped.m[i] = -flipped.m[i];
    Matrix4 view;
    CCamera::GetViewMatrix(flipped, view);
    glMultMatrixf(view.m);
}

void CRenderer::DrawTitle()
{
    const TextureRecord* title = textures ? textures->Find(titleTexture) : nullptr;
    const int32_t pw = title ? title->width : 0, ph = title ? title->height : 0;
    Begin2D();
    DrawTexture(titleTexture, 512 - pw / 2, 384 - ph / 2, 1.0f, 1.0f, nullptr, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    End2D();
}

// ---- The radial wipe -----------------------------------------------------------------------------

void FillWipeCircle(float* circle)
{
    constexpr double kPi = 3.14159265358979323846;
    for (int k = 0; k < kWipeCirclePoints - 1; ++k)
    {
        double angle = 2.0 * k * kPi * double(kWipeStep);
        circle[2 * k] = float(-20.0 * std::sin(angle));
        circle[2 * k + 1] = float(20.0 * std::cos(angle));
    }
    circle[2 * (kWipeCirclePoints - 1)] = circle[0];
    circle[2 * (kWipeCirclePoints - 1) + 1] = circle[1];
}

int WipeFanPoints(const float* circle, float fraction, float* out)
{
    if (!(fraction > 0.0f))
        return 0;
    float f = std::min(fraction, 1.0f);
    int count = 0;
    auto emit = [&](float x, float y) {
        out[2 * count] = x;
        out[2 * count + 1] = y;
        ++count;
    };
    emit(0.0f, 0.0f);
    // Whole 18-degree steps. The last table point is the first again, so the walk stops one short
    // of it and the final partial step ends at most there.
    int k = 0;
    while (double(f) > 0.05 && k < kWipeCirclePoints - 2)
    {
        emit(circle[2 * k], circle[2 * k + 1]);
        ++k;
        f = float(double(f) - 0.05);
    }
    emit(circle[2 * k], circle[2 * k + 1]);
    const float t = std::clamp(f * 20.0f, 0.0f, 1.0f);
    const float* p = circle + 2 * k;
    const float* q = circle + 2 * (k + 1);
    emit(p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t);
    return count;
}

void CRenderer::DrawRadialWipe(float x, float y, float scale, float fraction, float r, float g, float b, float a)
{
    if (!(fraction > 0.0f) || !wipeCircle)
        return;
    float points[2 * kMaxWipeFanPoints];
    const int count = WipeFanPoints(wipeCircle, fraction, points);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    glColor4f(r, g, b, a);
    glTranslatef(x, y, 0.0f);
    glScalef(kWipeScaleX * scale, kWipeScaleY * scale, 0.0f);
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < count; ++i)
        glVertex2f(points[2 * i], points[2 * i + 1]);
    glEnd();
    glPopMatrix();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}

// ---- Level reset, shutdown, screenshots, fog -----------------------------------------------------

void CRenderer::DeleteContexts()
{
    for (CContext* context : contexts)
        delete context;
    contexts.clear();
}

void CRenderer::ResetLevel()
{
    DeleteContexts();
    if (textures)
        textures->UnloadNonKeep();
    if (scene)
        scene->Clear();
    GetDebugDraw()->Clear();
}

void CRenderer::Shutdown()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DeleteContexts();
    if (textures)
    {
        textures->Release(noiseTexture);
        textures->Release(noTexture);
        textures->DeleteAll();
    }
    DestroyTextureManager();
    textures = nullptr;
    noiseTexture = noTexture = titleTexture = 0;
    if (scene)
        scene->Clear();
    delete scene;
    scene = nullptr;
    DestroyDebugDraw();
    debugDraw = nullptr;
    delete[] wipeCircle;
    wipeCircle = nullptr;
    if (fontListBase)
        glDeleteLists(fontListBase, 256);
    fontListBase = 0;
    // The offscreen targets and programs go too, so a later Init on the same context starts clean.
    for (uint32_t* fb :
         {&sceneFramebuffer, &glowFramebuffer, &blurFramebuffer, &glowReducedFramebuffer, &glowHaloFramebuffer,
          &glowSmoothFramebuffer})
        DeleteName(*fb, glDeleteFramebuffersEXT);
    for (uint32_t* rb : {&depthRenderbuffer, &blurDepthRenderbuffer})
        DeleteName(*rb, glDeleteRenderbuffersEXT);
    for (uint32_t* texture :
         {&sceneTexture, &glowTexture, &blurTexture, &glowReducedTexture, &glowHaloTexture, &glowSmoothTexture,
          &cubeMapTexture, &keptFrameTexture})
        DeleteName(*texture, glDeleteTextures);
    DeleteProgram(bloomPass1Program);
    DeleteProgram(bloomPass2Program);
    DeleteProgram(mistProgram);
    DeleteProgram(glowReduceProgram);
    DeleteProgram(glowHaloProgram);
    DeleteProgram(glowSmoothProgram);
    glowHaloLevel = 0;
    windowClearPending = false;
    keptFrameValid = false;
    keepFrameAsked = false;
    canKeepFrames = false;
}

// ---- The kept frame ------------------------------------------------------------------------------

void CRenderer::KeepFrame()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    if (bound != 0)
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    if (keptFrameTexture == 0)
    {
        glGenTextures(1, &keptFrameTexture);
        glBindTexture(GL_TEXTURE_2D, keptFrameTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    else
        glBindTexture(GL_TEXTURE_2D, keptFrameTexture);
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    if (bound != 0)
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLuint(bound));
    keptFrameValid = true;
}

bool CRenderer::DrawKeptFrame()
{
    if (!keptFrameValid || keptFrameTexture == 0)
        return false;
    glBindTexture(GL_TEXTURE_2D, keptFrameTexture);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(float(width), 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(float(width), float(height));
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, float(height));
    glEnd();
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

std::string ScreenshotPath(std::time_t t)
{
    char text[64] = {};
    if (!ctime_r(&t, text))
        text[0] = '\0';
    std::string path = std::string(kScreenshotFolder) + "\\" + text + ".tga";
    path.erase(std::remove_if(path.begin(), path.end(), [](char c) { return c == ':' || c == ' ' || c == '\n'; }),
               path.end());
    return path;
}

void CRenderer::Screenshot()
{
    // The folder is made on demand: a fresh install has none, and a dropped picture helps nobody.
    if (!plat::MakeDirectories(kScreenshotFolder))
    {
        // Something that is no folder holds the name (or the folder cannot be made): no picture.
        plat::ShowMessage(std::string("The screenshot was not saved: \"") + kScreenshotFolder +
                              "\" is not a folder that can be written to.",
                          "Screenshot Not Saved", plat::MessageIcon::Warning);
        return;
    }
    WriteTGA(ScreenshotPath(std::time(nullptr)));
}

void CRenderer::SetFogColour(float r, float g, float b, float a)
{
    fogColour[0] = r;
    fogColour[1] = g;
    fogColour[2] = b;
    fogColour[3] = a;
    glFogfv(GL_FOG_COLOR, fogColour);
}

std::array<float, 4> CRenderer::GetFogColour() const
{
    return {fogColour[0], fogColour[1], fogColour[2], fogColour[3]};
}

void CRenderer::SetFogDensity(float density)
{
    fogDensity = density;
    glFogf(GL_FOG_DENSITY, fogDensity);
}

// ---- Textures ------------------------------------------------------------------------------------

uint32_t CRenderer::LoadTexture(const char* path, bool keep, bool compress)
{
    if (!textures)
        textures = GetTextureManager();
    return textures->Load(path ? std::string(path) : std::string(), keep, compress);
}

void CRenderer::DrawTexture(uint32_t id, int32_t x, int32_t y, float scaleX, float scaleY,
                            const SourceRect* sourceRect, float angle, float r, float g, float b, float a)
{
    if (!textures)
        return;
    if (drawLog)
        if (const TextureRecord* record = textures->Find(id); record && record->width > 0 && record->height > 0)
        {
            DrawnItem item;
            item.kind = DrawnItem::PICTURE;
            const float w = sourceRect ? float(sourceRect->right - sourceRect->left) : float(record->width);
            const float h = sourceRect ? float(sourceRect->bottom - sourceRect->top) : float(record->height);
            GLfloat m[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            item.left = m[12] + m[0] * float(x);
            item.bottom = m[13] + m[5] * float(y);
            item.right = item.left + m[0] * w * scaleX;
            item.top = item.bottom + m[5] * h * scaleY;
            item.texture = id;
            item.angle = angle;
            const float colour[4] = {r, g, b, a};
            std::copy(colour, colour + 4, item.colour);
            item.owner = drawLog->owner;
            drawLog->items.push_back(item);
        }
    textures->Draw(id, x, y, scaleX, scaleY, angle, r, g, b, a, sourceRect);
}

int32_t CRenderer::GetTextureDimension(uint32_t id) const
{
    const TextureRecord* record = textures ? textures->Find(id) : nullptr;
    return record ? record->height : 0;
}
