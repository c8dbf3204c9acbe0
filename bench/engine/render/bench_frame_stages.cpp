// A frame by stage on this machine's Mesa: the clears, the 3D pass, the mist, the clear of the blur
// target, the glow's small copies, bloom pass 1, bloom pass 2 and 36 lines of HUD text (1,413
// characters), each ended by a glFinish, with bloom on and off. Every iteration draws the frame
// twice, once through the renderer as it is and once through the earlier drawing kept below (glyph
// display lists one call a glyph, trilinear font and noise filtering, the 25-tap blur, the 9-tap
// composite, the first mist, a cleared back buffer), so both medians see the same machine load.
// The earlier drawing also reads the font sheet and the mist's noise compressed, as they were
// stored then. A reference stage, one full-screen textured quad, is timed in the same frames and
// every figure is also given in reference quads, and the CPU time of all threads beside it. Whole
// frames with a single glFinish at the end are timed alongside.
#include "../../ReferenceQuad.h"

#include "engine/app/Timer.h"
#include "engine/math/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"
#include "engine/scene/Scene.h"
#include "gltools/GLTools.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// ---- Stages --------------------------------------------------------------------------------------

enum Stage
{
    STAGE_CLEARS,
    STAGE_SCENE,
    STAGE_MIST,
    STAGE_BLUR_CLEAR,
    STAGE_GLOW_COPIES,
    STAGE_PASS1,
    STAGE_PASS2,
    STAGE_TEXT,
    // Timed in the same frames but left out of the stage sums, because it is the yardstick and not
    // part of the game's frame.
    STAGE_REFERENCE,
    STAGE_COUNT
};
// Indexed by Stage, so the order must follow the enum; a stage added there needs its name at the
// same position here.
const char* const kStageNames[STAGE_COUNT] = {"clears", "3D pass", "mist", "blur clear", "glow copies",
                                              "pass 1", "pass 2",  "text", "reference quad"};

// Translates the renderer's own stage values into this table's. Text and the reference quad have
// no counterpart in the cases, so Bench::Frame marks those two itself. A value outside the cases
// is booked on the clears.
Stage FromFrameStage(FrameStage stage)
{
    switch (stage)
    {
    case FRAME_STAGE_CLEARS: return STAGE_CLEARS;
    case FRAME_STAGE_SCENE: return STAGE_SCENE;
    case FRAME_STAGE_MIST: return STAGE_MIST;
    case FRAME_STAGE_BLUR_CLEAR: return STAGE_BLUR_CLEAR;
    case FRAME_STAGE_GLOW_COPIES: return STAGE_GLOW_COPIES;
    case FRAME_STAGE_BLOOM_PASS1: return STAGE_PASS1;
    case FRAME_STAGE_BLOOM_PASS2: return STAGE_PASS2;
    }
    return STAGE_CLEARS;
}

// The CPU time of the whole process (all the rasteriser's threads) in ms: the work a stage takes,
// which a busy machine inflates far less than the time it waits for its share of the cores.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds and nanoseconds are both brought to ms: 2 s and 500,000 ns give 2000.5.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The stage clock of the frame being drawn: every mark finishes the GL work queued so far and
// books the time (and the CPU time) since the previous mark on the stage that ended.
struct StageClock
{
    Clock::time_point last;
    double lastCpu = 0.0;
    std::array<double, STAGE_COUNT> ms{};
    std::array<double, STAGE_COUNT> cpu{};
    bool marking = true; // off for whole frames

    void Start()
    {
        // Work queued before the frame is finished first, otherwise its cost would land on the
        // first stage marked.
        glFinish();
        ms.fill(0.0);
        cpu.fill(0.0);
        last = Clock::now();
        lastCpu = ProcessCpuMs();
    }
    void Mark(Stage stage)
    {
        // Returning before the glFinish matters: a whole frame must not be cut into pieces by the
        // marks that the drawing code still calls.
        if (!marking)
            return;
        // GL calls only queue work, so without this wait the time would fall on whichever later
        // stage happened to block.
        glFinish();
        const Clock::time_point now = Clock::now();
        const double nowCpu = ProcessCpuMs();
        // Added, not assigned, so a stage marked twice in one frame gets both spans. A stage that
        // is not marked, such as the bloom passes with bloom off, stays at the 0 set by Start.
        ms[stage] += std::chrono::duration<double, std::milli>(now - last).count();
        cpu[stage] += nowCpu - lastCpu;
        last = now;
        lastCpu = nowCpu;
    }
};
// Global because the renderer's stage callback receives only the stage, with no pointer through
// which a clock could be passed.
StageClock g_clock;

void OnStageEnd(FrameStage stage)
{
    g_clock.Mark(FromFrameStage(stage));
}

// Takes a copy because it sorts. An odd count gives the middle value and an even count the mean of
// the middle two: {4, 1, 3, 2} gives 2.5. No values give 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// ---- The earlier drawing -------------------------------------------------------------------------

const char* const kOldPass1Fragment = R"(#version 120
uniform sampler2D glowMap;
uniform float fBloomSize;
const float kTexel = 1.0 / 1024.0;
const float kSpread = 2.0;
const vec2 kStraight[8] = vec2[8](vec2(1.0, 0.0), vec2(0.7071, 0.7071), vec2(0.0, 1.0), vec2(-0.7071, 0.7071),
                                  vec2(-1.0, 0.0), vec2(-0.7071, -0.7071), vec2(0.0, -1.0), vec2(0.7071, -0.7071));
const vec2 kTurned[8] = vec2[8](vec2(0.9239, 0.3827), vec2(0.3827, 0.9239), vec2(-0.3827, 0.9239),
                                vec2(-0.9239, 0.3827), vec2(-0.9239, -0.3827), vec2(-0.3827, -0.9239),
                                vec2(0.3827, -0.9239), vec2(0.9239, -0.3827));
const float kRadius1 = 2.5;
const float kRadius2 = 5.5;
const float kRadius3 = 9.0;
const float kCentreWeight = 0.0472;
const float kWeight1 = 0.04486;
const float kWeight2 = 0.05367;
const float kWeight3 = 0.02057;
void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float reach = kTexel * kSpread * fBloomSize;
    vec4 ring1 = vec4(0.0);
    vec4 ring2 = vec4(0.0);
    vec4 ring3 = vec4(0.0);
    for (int i = 0; i < 8; ++i)
    {
        ring1 += texture2D(glowMap, uv + kStraight[i] * (kRadius1 * reach));
        ring2 += texture2D(glowMap, uv + kTurned[i] * (kRadius2 * reach));
        ring3 += texture2D(glowMap, uv + kStraight[i] * (kRadius3 * reach));
    }
    gl_FragColor = texture2D(glowMap, uv) * kCentreWeight + ring1 * kWeight1 + ring2 * kWeight2 + ring3 * kWeight3;
}
)";

// Nine taps of the blur whose weights add up to 1 (0.36 + 8 * 0.08), so the halo keeps the blur's
// brightness before kStrength raises it. The glow is added in full on black and at half strength
// on white, which holds back bright areas: scene 0.4 with glow 0.5 gives 0.4 + 0.5 * 0.8 = 0.8.
const char* const kOldPass2Fragment = R"(#version 120
uniform sampler2D colorMap;
uniform sampler2D blendScene;
uniform float fBloomSize;
const float kTexel = 1.0 / 1024.0;
const float kRadius = 6.0;
const float kCentreWeight = 0.36;
const float kRingWeight = 0.08;
const float kStrength = 1.5;
const vec2 kTurned[8] = vec2[8](vec2(0.9239, 0.3827), vec2(0.3827, 0.9239), vec2(-0.3827, 0.9239),
                                vec2(-0.9239, 0.3827), vec2(-0.9239, -0.3827), vec2(-0.3827, -0.9239),
                                vec2(0.3827, -0.9239), vec2(0.9239, -0.3827));
void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float reach = kTexel * kRadius * fBloomSize;
    vec4 halo = texture2D(colorMap, uv) * kCentreWeight;
    for (int i = 0; i < 8; ++i)
        halo += texture2D(colorMap, uv + kTurned[i] * reach) * kRingWeight;
    vec3 scene = texture2D(blendScene, uv).rgb;
    vec3 glow = halo.rgb * kStrength;
    gl_FragColor = vec4(scene + glow * (1.0 - 0.5 * scene), 1.0);
}
)";

// Shared by both earlier bloom passes, which need nothing beyond the position and one set of
// texture coordinates.
const char* const kOldPassVertex = R"(#version 120
void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = ftransform();
}
)";

// Prepares two layers of the same noise that drift in different directions, the second 2.7 times
// finer, so that the pattern does not visibly slide as one sheet. vAcross reaches 1 where the
// texture coordinate reaches kRepeat; the fragment shader fades the mist out towards that edge.
const char* const kOldMistVertex = R"(#version 120
uniform float fTime;
varying vec2 vLayerA;
varying vec2 vLayerB;
varying vec2 vAcross;
varying float vEyeDistance;
const float kRepeat = 2.0;
void main()
{
    vec2 uv = gl_MultiTexCoord0.st;
    vAcross = uv / kRepeat;
    vLayerA = uv + vec2(0.013, 0.021) * fTime;
    vLayerB = uv * 2.7 + vec2(-0.029, 0.011) * fTime;
    vEyeDistance = length((gl_ModelViewMatrix * gl_Vertex).xyz);
    gl_Position = ftransform();
}
)";

// Mixes the red channel of the broad layer with the green of the fine one. A mix up to 0.38 leaves
// no mist, 0.59 gives half density and 0.8 or more gives full density. The sine then scales it
// between 0.7 and 1.0. Fading at the sheet's edge and within 3 units of the eye avoids hard
// borders, and opacity stays at or below 0.32 times the fog's alpha.
const char* const kOldMistFragment = R"(#version 120
uniform sampler2D noiseMap;
uniform float fTime;
uniform vec4 vFogColor;
varying vec2 vLayerA;
varying vec2 vLayerB;
varying vec2 vAcross;
varying float vEyeDistance;
const float kOpacity = 0.32;
void main()
{
    float broad = texture2D(noiseMap, vLayerA).r;
    float fine = texture2D(noiseMap, vLayerB).g;
    float n = broad * 0.65 + fine * 0.35;
    float density = smoothstep(0.38, 0.8, n);
    density *= 0.85 + 0.15 * sin(fTime * 0.6 + n * 6.2832);
    float edge = 1.0 - smoothstep(0.7, 1.0, max(abs(vAcross.x), abs(vAcross.y)));
    float near = smoothstep(0.5, 3.0, vEyeDistance);
    float alpha = density * edge * near * kOpacity * vFogColor.a;
    gl_FragColor = vec4(vFogColor.rgb * (0.9 + 0.35 * fine), alpha);
}
)";

// The programs, filters and uniform locations of one way of drawing, swapped into the renderer.
struct Drawing
{
    uint32_t pass1 = 0, pass2 = 0, mist = 0;
    // A location of -1 is ignored by GL when a uniform is set. pass2Size is filled only for the
    // earlier drawing; Capture and Apply leave it out.
    int32_t pass1Size = -1, colorMap = -1, blendScene = -1, pass2Size = -1;
    int32_t mistTime = -1, mistFog = -1, noiseMap = -1;
    GLint fontMin = 0, noiseMin = 0, glowMin = 0;
    uint32_t noise = 0;
};

// Builds a program from source text by way of two temporary files, because LoadShaderPair takes
// paths. The process id in the name keeps two runs at once from overwriting each other's files.
// Returns 0 when a file cannot be opened, which main checks before any timing.
uint32_t CompileOld(const char* name, const char* vertex, const char* fragment)
{
    const std::string base = "/tmp/hk-bench-old-" + std::to_string(getpid()) + "-" + name;
    for (auto part : {std::make_pair(".vp", vertex), std::make_pair(".fp", fragment)})
    {
        FILE* f = std::fopen((base + part.first).c_str(), "w");
        if (!f)
            return 0;
        std::fputs(part.second, f);
        std::fclose(f);
    }
    const uint32_t program = LoadShaderPair(base + ".vp", base + ".fp");
    std::remove((base + ".vp").c_str());
    std::remove((base + ".fp").c_str());
    return program;
}

// Binds the texture to ask for its filter and leaves texture 0 bound, so a binding the caller had
// on the active unit is lost.
GLint MinFilter(uint32_t texture)
{
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    return filter;
}

// The filter is stored in the texture object and outlasts the frame, which is why Apply has to set
// it again at each swap.
void SetMinFilter(uint32_t texture, GLint filter)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Compares the path text exactly, so the same image loaded under another spelling is a different
// entry. Returns 0, which is no texture name in GL, when nothing matches.
uint32_t FindTexture(CRenderer* renderer, const char* path)
{
    for (const auto& entry : renderer->textures->records)
        if (entry.second.path == path)
            return entry.first;
    return 0;
}

// Holds both ways of drawing and swaps them into the one renderer. The order of set-up counts: the
// renderer and the font sheet first, then Capture into current, then SetUpOld, and only then
// Frame, which applies one of the two and puts current back at the end.
struct Bench
{
    CRenderer* renderer = nullptr;
    uint32_t fontSheet = 0;
    uint32_t referencePicture = 0;
    Drawing current, old;
    uint32_t oldFontSheet = 0;
    uint32_t oldFontLists = 0;

    // Records what the renderer uses at this moment, so it has to run while the renderer still
    // holds its own programs. The font sheet must be known already, since its filter is read here
    // too.
    void Capture(Drawing& d) const
    {
        d.pass1 = renderer->bloomPass1Program;
        d.pass2 = renderer->bloomPass2Program;
        d.mist = renderer->mistProgram;
        d.pass1Size = renderer->pass1BloomSizeLocation;
        d.colorMap = renderer->colorMapLocation;
        d.blendScene = renderer->blendSceneLocation;
        d.mistTime = renderer->mistTimeLocation;
        d.mistFog = renderer->mistFogColourLocation;
        d.noiseMap = renderer->noiseMapLocation;
        d.noise = renderer->noiseTexture;
        d.fontMin = MinFilter(fontSheet);
        d.noiseMin = MinFilter(renderer->noiseTexture);
        d.glowMin = MinFilter(renderer->glowTexture);
    }

    void Apply(const Drawing& d) const
    {
        renderer->bloomPass1Program = d.pass1;
        renderer->bloomPass2Program = d.pass2;
        renderer->mistProgram = d.mist;
        renderer->pass1BloomSizeLocation = d.pass1Size;
        renderer->colorMapLocation = d.colorMap;
        renderer->blendSceneLocation = d.blendScene;
        renderer->mistTimeLocation = d.mistTime;
        renderer->mistFogColourLocation = d.mistFog;
        renderer->noiseMapLocation = d.noiseMap;
        // Assigned before the filters are set, because the noise filter below must go to the
        // texture of the drawing being applied and not to the one being replaced.
        renderer->noiseTexture = d.noise;
        SetMinFilter(fontSheet, d.fontMin);
        SetMinFilter(renderer->noiseTexture, d.noiseMin);
        SetMinFilter(renderer->glowTexture, d.glowMin);
    }

    void SetUpOld()
    {
        old.pass1 = CompileOld("pass1", kOldPassVertex, kOldPass1Fragment);
        old.pass2 = CompileOld("pass2", kOldPassVertex, kOldPass2Fragment);
        old.mist = CompileOld("mist", kOldMistVertex, kOldMistFragment);
        // Locations belong to one linked program, so the earlier programs need their own set; the
        // renderer's numbers would not fit them.
        old.pass1Size = glGetUniformLocationARB(old.pass1, "fBloomSize");
        old.colorMap = glGetUniformLocationARB(old.pass2, "colorMap");
        old.blendScene = glGetUniformLocationARB(old.pass2, "blendScene");
        old.pass2Size = glGetUniformLocationARB(old.pass2, "fBloomSize");
        old.mistTime = glGetUniformLocationARB(old.mist, "fTime");
        old.mistFog = glGetUniformLocationARB(old.mist, "vFogColor");
        old.noiseMap = glGetUniformLocationARB(old.mist, "noiseMap");
        old.fontMin = GL_LINEAR_MIPMAP_LINEAR;
        old.noiseMin = GL_LINEAR_MIPMAP_LINEAR;
        // The earlier pass 1 reads the glow at full size only, so its filter must not reach for
        // the reduced levels, which this path does not refresh.
        old.glowMin = GL_LINEAR;
        // The sheet and the noise under spellings of their own, compressed; the glyph lists drawn
        // from that sheet as the font built them.
        old.noise = renderer->LoadTexture("Resource\\Texture\\Effect\\.\\E_TEX_Noise.tga", false, true);
        oldFontSheet = renderer->LoadTexture("Resource\\Texture\\UI\\.\\.\\TEX_BitmapFont2.tga", false, true);
        SetMinFilter(old.noise, GL_LINEAR_MIPMAP_LINEAR);
        SetMinFilter(oldFontSheet, GL_LINEAR_MIPMAP_LINEAR);
        // One list for each byte value, numbered in a row, so a character's list is simply the
        // base plus its byte.
        oldFontLists = glGenLists(256);
        for (int b = 0; b < 256; ++b)
        {
            // The cell's edges are handed over as left, bottom, right, top, so bottom comes second
            // in the rectangle.
            const GlyphInk cell = GlyphSourceRect(b, renderer->glyphWidth[b]);
            const SourceRect rect{cell.left, cell.bottom, cell.right, cell.top};
            // GL_COMPILE records the glyph without drawing it, so set-up leaves nothing on the
            // screen.
            glNewList(oldFontLists + uint32_t(b), GL_COMPILE);
            renderer->textures->Draw(oldFontSheet, 0, -18, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, &rect);
            glEndList();
        }
    }

    // The composite as it was: the glow blurred at full size (its reduced copies are neither made
    // nor read), then nine taps of the blur and one of the scene for every pixel.
    void OldBloomComposite() const
    {
        // With bloom off there is nothing to combine, and the blur clear and both passes keep
        // their 0 ms.
        CRenderer* r = renderer;
        if (!r->bloomEnabled)
            return;
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, r->blurFramebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g_clock.Mark(STAGE_BLUR_CLEAR);
        r->Begin2D();
        glBindTexture(GL_TEXTURE_2D, r->glowTexture);
        glUseProgramObjectARB(old.pass1);
        glUniform1fARB(old.pass1Size, r->bloomSize);
        // Each pass writes its finished pixels over the target; with blending on, they would be
        // mixed with what is already there.
        glDisable(GL_BLEND);
        Quad(1024.0f, 1024.0f);
        g_clock.Mark(STAGE_PASS1);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glUseProgramObjectARB(old.pass2);
        // Samplers are given texture unit numbers, not texture names: the blur is read from unit 0
        // and the scene from unit 1.
        glUniform1iARB(old.colorMap, 0);
        glUniform1iARB(old.blendScene, 1);
        glUniform1fARB(old.pass2Size, r->bloomSize);
        glBindTexture(GL_TEXTURE_2D, r->blurTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, r->sceneTexture);
        // The quad is square because its texture coordinates run from 0 to 1 both ways. In a 1024
        // x 768 window the part above 768 is cut off, so only the lower three quarters of the
        // textures show, the same 0.75 the reference quad uses.
        Quad(float(r->width), float(r->width));
        // Unit 1 is emptied while it is still the active one, then unit 0 is made active again.
        // Left on unit 1, the text that follows would bind its font sheet to the wrong unit.
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glUseProgramObjectARB(0);
        r->End2D();
        g_clock.Mark(STAGE_PASS2);
    }

    // Text as it was: one display-list call and one translation a glyph.
    void OldDrawText(const char* text, float x, float y, float size, bool highlightAfterColon) const
    {
        glColor4f(1, 1, 1, 1);
        // The glyph lists are built at scale 1 for size 24, so size 12 halves them. The advance
        // below is scaled by the same matrix and therefore uses the unscaled width.
        const float s = size / 24.0f;
        glPushMatrix();
        glTranslatef(x, y, 0.0f);
        glScalef(s, s, 1.0f);
        for (const char* p = text; *p; ++p)
        {
            // Where char is signed, bytes from 128 up would be negative and select a list below
            // the base, so they are made unsigned first.
            const unsigned char glyph = static_cast<unsigned char>(*p);
            glCallList(oldFontLists + glyph);
            glTranslatef(float(renderer->glyphWidth[glyph]), 0.0f, 0.0f);
            // The change comes after the colon's own list has been called, so the colon keeps the
            // old colour. The loop does not set white again: in "Points: 125000   Multiplier: x10"
            // the tint is set at the first colon and set again at the second.
            if (glyph == ':' && highlightAfterColon)
                glColor4f(0.7f, 0.85f, 1.0f, 1.0f);
        }
        glPopMatrix();
        glColor3f(1.0f, 1.0f, 1.0f);
    }

    // Maps the whole texture onto the quad whatever its size, unlike the reference quad, which
    // takes only three quarters of the height.
    static void Quad(float w, float h)
    {
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(1, 0);
        glVertex2f(w, 0);
        glTexCoord2f(1, 1);
        glVertex2f(w, h);
        glTexCoord2f(0, 1);
        glVertex2f(0, h);
        glEnd();
    }

    // Draws one complete frame with either drawing. Staged frames finish GL at every mark and fill
    // g_clock; the others run with one glFinish at the end, so their time includes the overlap
    // between stages that the marks would prevent.
    void Frame(bool useOld, bool staged) const
    {
        static const char* const kLines[] = {
            "Wave 7: 23 zombies left",
            "Points: 125000   Multiplier: x10",
            "The quick brown fox jumps over the lazy dog 0123456789",
            "Profile: Survivor   Kills: 4521   Accuracy: 63.2%",
        };
        Apply(useOld ? old : current);
        // Stages that end inside the renderer report through this hook. A whole frame gets none,
        // so the renderer has nothing to call.
        renderer->stageEnd = staged ? OnStageEnd : nullptr;
        g_clock.Start();
        g_clock.marking = staged;
        // Whole frames leave the reference quad out, so their time covers the game's drawing
        // alone.
        if (staged)
        {
            benchref::DrawReferenceQuad(renderer, referencePicture);
            g_clock.Mark(STAGE_REFERENCE);
        }
        renderer->BeginFrame();
        if (useOld && renderer->bloomEnabled)
        {
            // The earlier frame cleared the back buffer too, though pass 2 covers it.
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            renderer->windowClearPending = false;
            // This span is added to any time already booked on the clears in this frame.
            g_clock.Mark(STAGE_CLEARS);
        }
        renderer->RenderScene();
        if (useOld)
            OldBloomComposite();
        else
            renderer->BloomComposite();
        renderer->Begin2D();
        // The earlier 2D pass kept fog on.
        if (useOld)
            glEnable(GL_FOG);
        for (int line = 0; line < 36; ++line)
        {
            // The baselines step down by 21 from 748 to 13 at the last line (748 - 35 * 21), so
            // all 36 start inside a 768-high window.
            const float x = 12.0f, y = 748.0f - line * 21.0f;
            if (useOld)
                OldDrawText(kLines[line % 4], x, y, renderer->defaultTextSize, true);
            else
                renderer->DrawText(kLines[line % 4], x, y, renderer->defaultTextSize, 1, 1, 1, 1, false, true);
        }
        renderer->End2D();
        g_clock.Mark(STAGE_TEXT);
        // For a whole frame this is the wait that makes the caller's stop time include the GL
        // work. After a staged frame the text mark has already waited.
        glFinish();
        g_clock.marking = true;
        renderer->stageEnd = nullptr;
        // The renderer gets its own programs and filters back after every frame, so nothing
        // outside this method runs with the earlier ones, and shutdown finds the handles it made.
        Apply(current);
    }
};

Bench g_bench;

struct Result
{
    bool bloom = false;
    std::array<double, STAGE_COUNT> oldMs{}, newMs{};
    std::array<double, STAGE_COUNT> oldCpu{}, newCpu{}; // CPU ms of all threads
    // The frame figures come from unstaged frames and the sums from staged ones without the
    // reference quad, so the two are separate measurements and need not agree.
    double oldFrame = 0, newFrame = 0, oldSum = 0, newSum = 0;
};
// Filled with one entry for each run of the benchmark and read by PrintTable once the runs are
// over.
std::vector<Result> g_results;

void BM_FrameStages(benchmark::State& state)
{
    CRenderer* renderer = g_bench.renderer;
    renderer->bloomEnabled = state.range(0) != 0;
    CTimer::GetInstance()->deltaSeconds = 1.0f / 60.0f;
    // Three rounds of each drawing are thrown away first, so one-off costs such as first use of a
    // program or texture do not enter the medians.
    for (int i = 0; i < 3; ++i)
    {
        g_bench.Frame(true, false);
        g_bench.Frame(false, false);
    }
    std::array<std::vector<double>, STAGE_COUNT> oldStages, newStages, oldCpu, newCpu;
    std::vector<double> oldFrames, newFrames, oldSums, newSums;
    bool oldFirst = false;
    for (auto _ : state)
    {
        // Alternate which drawing goes first, so neither always follows the other.
        oldFirst = !oldFirst;
        for (int k = 0; k < 2; ++k)
        {
            // When oldFirst is true, k = 0 draws the earlier frame and k = 1 the current one; when
            // it is false the order turns round. The flag is flipped before use, so the first
            // iteration starts with the earlier drawing.
            const bool useOld = (k == 0) == oldFirst;
            g_bench.Frame(useOld, true);
            double sum = 0;
            for (int s = 0; s < STAGE_COUNT; ++s)
            {
                (useOld ? oldStages : newStages)[s].push_back(g_clock.ms[s]);
                (useOld ? oldCpu : newCpu)[s].push_back(g_clock.cpu[s]);
                if (s != STAGE_REFERENCE)
                    sum += g_clock.ms[s];
            }
            (useOld ? oldSums : newSums).push_back(sum);
            // The same drawing is timed again straight away as a whole frame. The span covers all
            // of Frame, including the swap of programs and filters and the wait in Start.
            const Clock::time_point start = Clock::now();
            g_bench.Frame(useOld, false);
            (useOld ? oldFrames : newFrames)
                .push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    Result result;
    result.bloom = renderer->bloomEnabled;
    // Each stage gets its own median, possibly from different frames, so the stage medians need
    // not add up to the median of the sums.
    for (int s = 0; s < STAGE_COUNT; ++s)
    {
        result.oldMs[size_t(s)] = Median(oldStages[size_t(s)]);
        result.newMs[size_t(s)] = Median(newStages[size_t(s)]);
        result.oldCpu[size_t(s)] = Median(oldCpu[size_t(s)]);
        result.newCpu[size_t(s)] = Median(newCpu[size_t(s)]);
    }
    result.oldFrame = Median(oldFrames);
    result.newFrame = Median(newFrames);
    result.oldSum = Median(oldSums);
    result.newSum = Median(newSums);
    g_results.push_back(result);
    state.counters["old_frame_ms"] = result.oldFrame;
    state.counters["new_frame_ms"] = result.newFrame;
    state.counters["new_text_ms"] = result.newMs[STAGE_TEXT];
    state.SetLabel(renderer->bloomEnabled ? "bloom on" : "bloom off");
    // Bloom is left on whichever case ran; each run sets the flag from its argument at the start.
    renderer->bloomEnabled = true;
}
// Runs with bloom on, then off. Each iteration draws four frames, a staged and a whole one of both
// drawings, so the library's own time covers all four and the counters carry the separate figures.
// The table's heading states 120 frames as fixed text, so it must change together with this count.
BENCHMARK(BM_FrameStages)->Arg(1)->Arg(0)->Iterations(120)->Unit(benchmark::kMillisecond);

void PrintTable()
{
    for (const Result& r : g_results)
    {
        // Each drawing is divided by the reference from its own frames: a stage of 6 ms beside a
        // reference of 2 ms prints as 3.00 q. A reference of 0 prints 0 instead of dividing.
        const double oldRef = r.oldMs[STAGE_REFERENCE], newRef = r.newMs[STAGE_REFERENCE];
        std::printf("\nStages, bloom %s: median ms of 120 frames (in reference quads)\n", r.bloom ? "on" : "off");
        // The CPU columns are the time of all threads, so a stage spread over many cores shows more
        // CPU than wall time; they change little with the machine's load.
        std::printf("%-26s %18s %18s %10s %10s\n", "stage", "earlier", "now", "CPU before", "CPU now");
        auto row = [&](const char* name, double o, double n, double oc, double nc) {
            std::printf("%-26s %8.2f (%6.2f q) %8.2f (%6.2f q)", name, o, oldRef > 0 ? o / oldRef : 0.0, n,
                        newRef > 0 ? n / newRef : 0.0);
            // A negative CPU value means there is none for this row, and both columns are left
            // off.
            if (oc >= 0)
                std::printf(" %10.2f %10.2f", oc, nc);
            std::printf("\n");
        };
        for (int s = 0; s < STAGE_COUNT; ++s)
            row(kStageNames[s], r.oldMs[size_t(s)], r.newMs[size_t(s)], r.oldCpu[size_t(s)], r.newCpu[size_t(s)]);
        // Adds up the medians of the stages from the mist to pass 2; the clears, the 3D pass and
        // the text stay out.
        auto chain = [](const std::array<double, STAGE_COUNT>& ms) {
            return ms[STAGE_MIST] + ms[STAGE_BLUR_CLEAR] + ms[STAGE_GLOW_COPIES] + ms[STAGE_PASS1] + ms[STAGE_PASS2];
        };
        row("bloom chain (sum)", chain(r.oldMs), chain(r.newMs), chain(r.oldCpu), chain(r.newCpu));
        row("stages (median of sums)", r.oldSum, r.newSum, -1, -1);
        row("whole frame, one finish", r.oldFrame, r.newFrame, -1, -1);
    }
}

// A camera over the floor looking down at the room as the game's does, so the mist fills the
// lower part of the picture.
void InstallCamera(CRenderer* renderer)
{
    CCamera* camera = new CCamera();
    // The last four numbers put the camera at (0, 4, 8). The third axis is the unit vector from
    // there to the origin: the distance is the root of 80, about 8.944, and 4 / 8.944 = 0.4472, 8
    // / 8.944 = 0.8944.
    const float m[16] = {-1, 0, 0, 0, 0, 0.8944f, -0.4472f, 0, 0, -0.4472f, -0.8944f, 0, 0, 4, 8, 1};
    std::copy(m, m + 16, camera->transform.m);
    renderer->scene->gameCamera = camera;
}

} // namespace

int main(int argc, char** argv)
{
    // Called first so the library takes its own options out of the argument list before anything
    // else is set up.
    benchmark::Initialize(&argc, argv);
    // The directory is changed before anything is loaded because the resource paths are relative
    // to it.
    if (chdir(HK_RUN_DIR) != 0 || !plat::CreateWindowAndContext({"bench", 1024, 768, true}))
    {
        std::fprintf(stderr, "bench_frame_stages: needs the run directory and an X display\n");
        return 1;
    }
    CRenderer* renderer = GetRenderer();
    renderer->Init();
    InstallCamera(renderer);
    g_bench.renderer = renderer;
    g_bench.fontSheet = FindTexture(renderer, "Resource\\Texture\\UI\\TEX_BitmapFont2.tga");
    g_bench.referencePicture = benchref::LoadReferencePicture(renderer);
    g_bench.Capture(g_bench.current);
    g_bench.SetUpOld();
    // Checked once for everything above: a missing sheet, noise texture or program ends the run
    // here, before figures for an incomplete drawing could be printed.
    if (!g_bench.fontSheet || !g_bench.old.pass1 || !g_bench.old.pass2 || !g_bench.old.mist ||
        !renderer->textures->Find(g_bench.oldFontSheet) || !renderer->textures->Find(g_bench.old.noise))
    {
        std::fprintf(stderr, "bench_frame_stages: the font sheet or an earlier program is missing\n");
        return 1;
    }
    std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    // The earlier programs and the glyph lists were made here and not by the renderer, so they are
    // deleted here, while the GL context still exists.
    for (uint32_t* program : {&g_bench.old.pass1, &g_bench.old.pass2, &g_bench.old.mist})
        glDeleteObjectARB(*program);
    glDeleteLists(g_bench.oldFontLists, 256);
    renderer->Shutdown();
    DestroyRenderer();
    plat::DestroyWindowAndContext();
    benchmark::Shutdown();
    return 0;
}
