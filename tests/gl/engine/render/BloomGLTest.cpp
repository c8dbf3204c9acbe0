// The frame through the renderer with bloom on and off: which buffers are cleared and drawn, the
// mist, the glow's spread, the programs, and the projection.
#include "gl/RendererFixture.h"

#include "engine/math/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/Scene.h"
#include "gltools/GLTools.h"
#include "support/TestFiles.h"

#include <GL/glu.h>

#include <cmath>

using gltest::BoundFramebuffer;
using gltest::Brightness;
using gltest::Near;
using gltest::ReadPixel;
using gltest::Rgba8;

namespace
{

class BloomTest : public gltest::RendererTest
{
protected:
    // A game camera five units above the floor looking straight down, with the picture's up
    // towards -z and its left towards -x.
    void InstallTopDownCamera()
    {
        CCamera* camera = new CCamera();
        const float m[16] = {-1, 0, 0, 0, 0, 0, -1, 0, 0, -1, 0, 0, 0, 5, 0, 1};
        std::copy(m, m + 16, camera->transform.m);
        renderer->scene->gameCamera = camera;
    }

    // A red sphere on the floor below the camera.
    void AddSphere(float x = 0.0f, float z = 0.0f)
    {
        GetDebugDraw()->spheres.push_back(DebugSphere{0.3f, {x, 1.0f, z}, {1, 0, 0, 1}, 10.0f, false});
    }

    // The pixel (x, y) of a framebuffer's colour texture.
    Rgba8 TargetPixel(uint32_t framebuffer, int x, int y)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        Rgba8 p = ReadPixel(x, y);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return p;
    }

    // A grey rectangle of brightness `grey` drawn into the glow (screen pixels, 2D).
    void DrawGlow(int x0, int y0, int x1, int y1, float grey = 1.0f)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, renderer->glowFramebuffer);
        renderer->Begin2D();
        glDisable(GL_TEXTURE_2D);
        glColor4f(grey, grey, grey, 1);
        glRecti(x0, y0, x1, y1);
        renderer->End2D();
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }

    // The back buffer after a frame with a white square drawn into the glow, its lower left
    // corner at (510, 380).
    Rgba8 GlowFramePixel(bool withGlow, int x, int y, int side = 4)
    {
        renderer->SetFogColour(0, 0, 0, 1);
        renderer->BeginFrame();
        if (withGlow)
            DrawGlow(510, 380, 510 + side, 380 + side);
        renderer->BloomComposite();
        return ReadPixel(x, y);
    }

    // The spread of the halo across the right edge of a wide, dim glowing bar (dim, so nothing
    // saturates): the standard deviation of the fall-off of brightness beyond the edge, in pixels.
    // `profile` gets the brightness of the row from 60 pixels inside the edge to 140 beyond.
    double EdgeSpread(std::vector<int>& profile)
    {
        renderer->SetFogColour(0, 0, 0, 1);
        renderer->BeginFrame();
        DrawGlow(200, 200, 500, 600, 0.3f);
        renderer->BloomComposite();
        std::vector<uint8_t> row = gltest::ReadRect(440, 400, 200, 1);
        profile.clear();
        for (size_t i = 0; i < row.size(); i += 4)
            profile.push_back(row[i] + row[i + 1] + row[i + 2]);
        double moment = 0, total = 0;
        for (size_t i = 1; i < profile.size(); ++i)
        {
            const double fall = profile[i - 1] - profile[i], d = double(i) - 0.5 - 60.0;
            moment += fall * d * d;
            total += fall;
        }
        return total > 0 ? std::sqrt(moment / total) : 0.0;
    }

    const Rgba8 kFog{153, 153, 153, 255};
};

} // namespace

TEST_F(BloomTest, InitLeavesBloomOnWithWorkingProgramsAndTargets)
{
    EXPECT_TRUE(renderer->bloomEnabled);
    EXPECT_EQ(renderer->bloomSize, 1.0f);
    EXPECT_NE(renderer->bloomPass1Program, 0u);
    EXPECT_NE(renderer->bloomPass2Program, 0u);
    EXPECT_NE(renderer->mistProgram, 0u);
    EXPECT_NE(renderer->glowReduceProgram, 0u);
    EXPECT_NE(renderer->glowHaloProgram, 0u);
    EXPECT_NE(renderer->glowSmoothProgram, 0u);
    for (int location : {renderer->smoothBloomSizeLocation, renderer->colorMapLocation, renderer->blendSceneLocation,
                         renderer->reduceOffsetLocation, renderer->haloBloomSizeLocation, renderer->mistTimeLocation,
                         renderer->mistFogColourLocation, renderer->noiseMapLocation})
        EXPECT_GE(location, 0);
    for (uint32_t fb : {renderer->sceneFramebuffer, renderer->glowFramebuffer, renderer->blurFramebuffer,
                        renderer->glowReducedFramebuffer, renderer->glowHaloFramebuffer, renderer->glowSmoothFramebuffer})
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fb);
        EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT)) << fb;
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    EXPECT_EQ(BoundFramebuffer(), 0);
    EXPECT_EQ(renderer->fogDensity, 0.022f);
    EXPECT_EQ(renderer->toonDim, 0.15f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BloomTest, WithBloomOffTheSceneGoesStraightToTheBackBufferAndNoMistIsDrawn)
{
    // Mark the offscreen targets first, so any drawing into them would show.
    renderer->BeginFrame();
    const Rgba8 sceneBefore = TargetPixel(renderer->sceneFramebuffer, 512, 384);
    renderer->bloomEnabled = false;
    InstallTopDownCamera();
    AddSphere();
    renderer->BeginFrame();
    EXPECT_EQ(BoundFramebuffer(), 0);
    EXPECT_TRUE(Near(ReadPixel(5, 5), kFog, 2)) << ReadPixel(5, 5);
    // The camera looks down onto the mist's floor: all of it would be misty if the mist were drawn.
    renderer->RenderScene();
    EXPECT_EQ(BoundFramebuffer(), 0);
    renderer->BloomComposite();
    EXPECT_EQ(BoundFramebuffer(), 0);

    Rgba8 centre = ReadPixel(512, 384);
    EXPECT_GT(centre[0], 200) << centre;
    EXPECT_LT(centre[1], 30) << centre;
    for (int y = 0; y < 768; y += 37)
    {
        for (int x = 0; x < 1024; x += 41)
        {
            if (std::abs(x - 512) > 150 || std::abs(y - 384) > 150)
            {
                ASSERT_TRUE(Near(ReadPixel(x, y), kFog, 2)) << x << ", " << y << ": " << ReadPixel(x, y);
            }
        }
    }
    // Nothing reached the scene or glow targets.
    EXPECT_EQ(TargetPixel(renderer->sceneFramebuffer, 512, 384), sceneBefore);
    EXPECT_EQ(TargetPixel(renderer->glowFramebuffer, 512, 384), (Rgba8{0, 0, 0, 0}));
}

TEST_F(BloomTest, WithBloomOnTheSceneReachesTheBackBufferOnlyThroughTheComposite)
{
    InstallTopDownCamera();
    AddSphere();
    // A mark on the back buffer: the composite must cover all of it, and nothing before it may
    // touch it.
    const Rgba8 mark{255, 0, 255, 255};
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->BeginFrame();
    // The scene target is cleared to the fog colour; the back buffer is left to the composite.
    EXPECT_TRUE(Near(TargetPixel(renderer->sceneFramebuffer, 5, 5), kFog, 2));
    renderer->RenderScene();
    EXPECT_EQ(BoundFramebuffer(), 0);
    EXPECT_TRUE(Near(ReadPixel(512, 384), mark, 1)) << "drawn past the scene target";
    Rgba8 inScene = TargetPixel(renderer->sceneFramebuffer, 512, 384);
    EXPECT_GT(inScene[0], 200) << inScene;

    renderer->BloomComposite();
    EXPECT_EQ(BoundFramebuffer(), 0);
    Rgba8 centre = ReadPixel(512, 384);
    EXPECT_GT(centre[0], 200) << centre;
    EXPECT_LT(centre[1], 100) << centre;
    // Around the sphere the floor shows the fog colour, lifted in places by the mist's glow.
    int misty = 0, samples = 0;
    for (int y = 0; y < 768; y += 37)
        for (int x = 0; x < 1024; x += 41)
        {
            if (std::abs(x - 512) < 150 && std::abs(y - 384) < 150)
                continue;
            Rgba8 p = ReadPixel(x, y);
            ++samples;
            ASSERT_GE(p[0], kFog[0] - 2) << x << ", " << y << ": " << p;
            ASSERT_LE(p[0], kFog[0] + 80) << x << ", " << y << ": " << p;
            misty += p[0] > kFog[0] + 4;
        }
    EXPECT_GT(misty, samples / 10);
    EXPECT_LT(misty, samples);
    // Every corner and edge of the back buffer was drawn over.
    for (auto p : {std::pair<int, int>{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {512, 767}, {1023, 384}})
        EXPECT_FALSE(Near(ReadPixel(p.first, p.second), mark, 40)) << p.first << ", " << p.second;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BloomTest, AFrameWithoutTheCompositeStillStartsFromABlackBackBuffer)
{
    // A menu's frame: BeginFrame with bloom on, then 2D straight into the back buffer. The 2D
    // drawing of a frame that composites first, and a frame with bloom off, start clear too.
    struct Case
    {
        const char* name;
        bool bloom, composite;
    };
    for (const Case& c : {Case{"menu frame", true, false}, Case{"game frame", true, true}, Case{"bloom off", false, false}})
    {
        SCOPED_TRACE(c.name);
        renderer->bloomEnabled = c.bloom;
        renderer->SetFogColour(0, 0, 0, 1);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->BeginFrame();
        if (c.composite)
            renderer->BloomComposite();
        renderer->Begin2D();
        EXPECT_TRUE(Near(ReadPixel(5, 5), {0, 0, 0, 255}, 1)) << ReadPixel(5, 5);
        EXPECT_TRUE(Near(ReadPixel(1000, 700), {0, 0, 0, 255}, 1)) << ReadPixel(1000, 700);
        // Drawn on, the picture stays: a second Begin2D in the frame clears nothing.
        glDisable(GL_TEXTURE_2D);
        glColor4f(0, 1, 0, 1);
        glRecti(0, 0, 20, 20);
        renderer->End2D();
        renderer->Begin2D();
        EXPECT_TRUE(Near(ReadPixel(5, 5), {0, 255, 0, 255}, 1)) << ReadPixel(5, 5);
        renderer->End2D();
        glColor4f(1, 1, 1, 1);
    }
    renderer->bloomEnabled = true;
}

TEST_F(BloomTest, PassTwoByNearestSamplingGivesTheBilinearPictureToTheBit)
{
    InstallTopDownCamera();
    AddSphere();
    AddSphere(1.2f, 0.4f);
    renderer->BeginFrame();
    DrawGlow(300, 200, 340, 260);
    DrawGlow(700, 500, 703, 503, 0.6f);
    renderer->RenderScene();
    auto minFilter = [](uint32_t texture) {
        GLint filter = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        glBindTexture(GL_TEXTURE_2D, 0);
        return filter;
    };
    auto composite = [&](bool nearest) {
        renderer->compositeNearest = nearest;
        renderer->BloomComposite();
        EXPECT_EQ(minFilter(renderer->blurTexture), nearest ? GL_NEAREST : GL_LINEAR);
        EXPECT_EQ(minFilter(renderer->sceneTexture), nearest ? GL_NEAREST : GL_LINEAR);
        return gltest::ReadRect(0, 0, 1024, 768);
    };
    // The composite leaves the scene and the glow as they were, so every run reads the same texels
    // and the second bilinear one shows that nothing of the first run's small targets leaks into
    // the next.
    const std::vector<uint8_t> bilinear = composite(false);
    const std::vector<uint8_t> nearest = composite(true);
    const std::vector<uint8_t> again = composite(false);
    ASSERT_EQ(nearest.size(), bilinear.size());
    ASSERT_EQ(again.size(), bilinear.size());
    size_t differing = 0, changed = 0, lit = 0;
    for (size_t i = 0; i < nearest.size(); ++i)
    {
        differing += nearest[i] != bilinear[i];
        changed += again[i] != bilinear[i];
        lit += (i % 4 == 0) && nearest[i] > kFog[0] + 4;
    }
    EXPECT_EQ(changed, 0u);
    EXPECT_EQ(differing, 0u);
    // The picture has edges and gradients (the spheres, the glow's halo, the mist) for a sampler
    // that reads a neighbouring texel to show.
    EXPECT_GT(lit, 10000u);
    // A narrower window resamples the targets: bilinear again.
    renderer->SetPerspective(800, 600);
    renderer->BeginFrame();
    renderer->RenderScene();
    renderer->compositeNearest = true;
    renderer->BloomComposite();
    EXPECT_EQ(minFilter(renderer->blurTexture), GL_LINEAR);
    EXPECT_EQ(minFilter(renderer->sceneTexture), GL_LINEAR);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BloomTest, TheViewLooksAlongTheCameraWithItsLeftColumnOnTheLeft)
{
    InstallTopDownCamera();
    renderer->bloomEnabled = false;
    AddSphere(0.6f, 0.0f);  // +x: the camera's left column is -x, so this is on the right
    AddSphere(0.0f, -0.6f); // -z: the camera's up column, so this is above the centre
    renderer->BeginFrame();
    renderer->RenderScene();
    auto red = [](const Rgba8& p) { return p[0] > 200 && p[1] < 60; };
    EXPECT_FALSE(red(ReadPixel(512, 384)));
    int rightX = -1, topY = -1;
    for (int x = 512; x < 1024; ++x)
        if (red(ReadPixel(x, 384)))
            rightX = x;
    for (int y = 384; y < 768; ++y)
        if (red(ReadPixel(512, y)))
            topY = y;
    EXPECT_GT(rightX, 620);
    EXPECT_GT(topY, 490);
    for (int x = 0; x < 512; ++x)
        ASSERT_FALSE(red(ReadPixel(x, 384))) << x;
    for (int y = 0; y < 384; ++y)
        ASSERT_FALSE(red(ReadPixel(512, y))) << y;
}

TEST_F(BloomTest, ABrightGlowSpreadsIntoItsNeighbours)
{
    struct Probe
    {
        int x, y;
        bool lit;
    };
    // The glow square covers x 510..513, y 380..383.
    const Probe probes[] = {
        {511, 381, true}, {517, 381, true}, {505, 381, true}, {511, 388, true}, {511, 375, true},
        {518, 388, true}, {560, 381, false}, {511, 440, false}, {300, 300, false},
    };
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        Rgba8 without = GlowFramePixel(false, p.x, p.y);
        Rgba8 with = GlowFramePixel(true, p.x, p.y);
        EXPECT_TRUE(Near(without, {0, 0, 0, 255}, 1)) << without;
        if (p.lit)
            EXPECT_GT(Brightness(with), Brightness(without) + 6) << with;
        else
            EXPECT_LE(Brightness(with), Brightness(without) + 1) << with;
    }
    // The halo fades with distance.
    EXPECT_GT(Brightness(GlowFramePixel(true, 515, 381)), Brightness(GlowFramePixel(true, 519, 381)));
    EXPECT_GT(Brightness(GlowFramePixel(true, 519, 381)), Brightness(GlowFramePixel(true, 525, 381)));
    // A larger bloom size carries the glow further.
    // A 24-pixel square, 25 pixels to its right.
    const int reach = Brightness(GlowFramePixel(true, 559, 392, 24));
    renderer->bloomSize = 2.0f;
    const int further = Brightness(GlowFramePixel(true, 559, 392, 24));
    EXPECT_GT(further, reach + 15) << reach;
    // And 0 keeps the glow where it was drawn.
    renderer->bloomSize = 0.0f;
    EXPECT_EQ(Brightness(GlowFramePixel(true, 505, 381)), 0);
    EXPECT_GT(Brightness(GlowFramePixel(true, 511, 381)), 600);
}

TEST_F(BloomTest, TheHaloKeepsItsReachAndFallsOffSmoothly)
{
    // The blur of 25 taps and the composite of nine gave these spreads (8.4 and 16.8 pixels); the
    // halo read from the glow's reduced copies must stay as wide.
    struct Case
    {
        float bloomSize;
        double spread, tolerance;
    };
    for (const Case& c : {Case{1.0f, 8.4, 0.7}, Case{2.0f, 16.8, 1.4}})
    {
        SCOPED_TRACE(c.bloomSize);
        renderer->bloomSize = c.bloomSize;
        std::vector<int> profile;
        EXPECT_NEAR(EdgeSpread(profile), c.spread, c.tolerance);
        // Smooth: the light only ever falls off beyond the edge (one step of rounding allowed).
        for (size_t i = 1; i < profile.size(); ++i)
            ASSERT_LE(profile[i], profile[i - 1] + 3) << "at " << 440 + i;
        EXPECT_GT(profile[60 + int(c.spread)], 30) << "lit a spread beyond the edge";
        EXPECT_LE(profile[60 + int(4 * c.spread)], 3) << "dark four spreads beyond";
    }
    // A small glow gives a halo without rings: brightness never rises again going outwards.
    renderer->bloomSize = 1.0f;
    for (int side : {2, 4, 8})
    {
        SCOPED_TRACE(side);
        std::vector<int> out;
        for (int d = 0; d <= 40; ++d)
            out.push_back(Brightness(GlowFramePixel(true, 510 + side / 2 + d, 380 + side / 2, side)));
        for (size_t i = 1; i < out.size(); ++i)
            EXPECT_LE(out[i], out[i - 1] + 3) << "rises at " << i << " pixels out";
        EXPECT_GT(out[4], 0);
    }
}

TEST_F(BloomTest, PassOneReadsTheSmoothedHaloAsTheFourTapsWouldHaveReadTheHalo)
{
    // Small, sharp glows make a halo that changes fast from one halo texel to the next, where a
    // smoothed halo too coarse to hold the taps' bends would show.
    renderer->SetFogColour(0, 0, 0, 1);
    renderer->BeginFrame();
    DrawGlow(200, 200, 203, 203);
    DrawGlow(517, 389, 519, 391);
    DrawGlow(700, 300, 760, 304, 0.7f);
    DrawGlow(900, 740, 960, 768, 0.5f);
    renderer->BloomComposite();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, renderer->blurFramebuffer);
    const std::vector<uint8_t> blur = gltest::ReadRect(0, 0, 1024, 768);
    // The four taps drawn per pixel straight from the halo, as the enlargement did before.
    renderer->Begin2D();
    glBindTexture(GL_TEXTURE_2D, renderer->glowHaloTexture);
    glUseProgramObjectARB(renderer->glowSmoothProgram);
    glUniform1fARB(renderer->smoothBloomSizeLocation, 1.0f);
    glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1024, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1024, 1024);
    glTexCoord2f(0, 1);
    glVertex2f(0, 1024);
    glEnd();
    glUseProgramObjectARB(0);
    renderer->End2D();
    const std::vector<uint8_t> fourTaps = gltest::ReadRect(0, 0, 1024, 768);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    int worst = 0, lit = 0;
    for (size_t i = 0; i < blur.size(); i += 4)
    {
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(blur[i + c]) - int(fourTaps[i + c])));
        lit += fourTaps[i] > 8;
    }
    EXPECT_LE(worst, 2);
    EXPECT_GT(lit, 3000);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BloomTest, TheBlurTargetHoldsNothingOfAnEarlierFrameOutsideTheViewport)
{
    // A glow over the whole target while the viewport covers all of it...
    renderer->SetPerspective(1024, 1024);
    renderer->SetFogColour(0, 0, 0, 1);
    renderer->BeginFrame();
    DrawGlow(0, 0, 1024, 1024);
    renderer->BloomComposite();
    EXPECT_GT(Brightness(TargetPixel(renderer->blurFramebuffer, 500, 900)), 600);
    // ...then a dark frame in the game's viewport: the rows and columns pass 1 no longer reaches
    // are clear again, and inside the viewport nothing is left either.
    renderer->SetPerspective(900, 768);
    renderer->BeginFrame();
    renderer->BloomComposite();
    for (auto p : {std::pair<int, int>{500, 900}, {500, 770}, {1000, 10}, {950, 700}, {100, 100}, {899, 767}})
        EXPECT_EQ(TargetPixel(renderer->blurFramebuffer, p.first, p.second), (Rgba8{0, 0, 0, 0}))
            << p.first << ", " << p.second;
    renderer->SetPerspective(1024, 768);
}

TEST_F(BloomTest, TheMistDrawsIntoTheGlowOnlyAndDrifts)
{
    renderer->BeginFrame();
    // An eye five units above the floor, looking straight down.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 5, 0, 0, 0, 0, 0, 0, -1);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, renderer->sceneFramebuffer);
    CTimer::GetInstance()->deltaSeconds = 0.5f;
    renderer->DrawMist();
    EXPECT_EQ(BoundFramebuffer(), GLint(renderer->sceneFramebuffer));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, renderer->glowFramebuffer);
    std::vector<uint8_t> first = gltest::ReadRect(256, 192, 512, 384);
    int lit = 0;
    for (size_t i = 0; i < first.size(); i += 4)
        lit += first[i + 3] > 8;
    // Wisps, not a sheet: some of the floor is misty and some clear.
    EXPECT_GT(lit, int(first.size() / 4 / 10));
    EXPECT_LT(lit, int(first.size() / 4 * 95 / 100));
    // Drawn with depth writes off and the scene target untouched.
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_TRUE(Near(TargetPixel(renderer->sceneFramebuffer, 512, 384), kFog, 2));

    // Time moves the mist.
    renderer->BeginFrame();
    glLoadIdentity();
    gluLookAt(0, 5, 0, 0, 0, 0, 0, 0, -1);
    CTimer::GetInstance()->deltaSeconds = 20.0f;
    renderer->DrawMist();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, renderer->glowFramebuffer);
    std::vector<uint8_t> later = gltest::ReadRect(256, 192, 512, 384);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    EXPECT_NE(first, later);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BloomTest, GlowAndSceneTakeColourInTurnWithoutAChangeOfFramebuffer)
{
    // This driver has per-buffer write masks, so the 3D pass never leaves the scene framebuffer.
    ASSERT_TRUE(renderer->glowByMask);
    renderer->BeginFrame();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, renderer->sceneFramebuffer);
    renderer->Begin2D();
    glDisable(GL_TEXTURE_2D);
    auto rect = [](float r, float g, float b, int x) {
        glColor4f(r, g, b, 1);
        glRecti(x, 300, x + 40, 340);
    };
    renderer->SelectSceneTarget();
    rect(1, 0, 0, 100);
    renderer->SelectGlowTarget();
    EXPECT_EQ(BoundFramebuffer(), GLint(renderer->sceneFramebuffer));
    rect(0, 1, 0, 300);
    renderer->SelectSceneTarget();
    EXPECT_EQ(BoundFramebuffer(), GLint(renderer->sceneFramebuffer));
    rect(0, 0, 1, 500);
    renderer->End2D();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);

    const Rgba8 clear{0, 0, 0, 0};
    struct Case
    {
        int x;
        Rgba8 scene, glow;
    } cases[] = {{120, {255, 0, 0, 255}, clear}, {320, kFog, {0, 255, 0, 255}}, {520, {0, 0, 255, 255}, clear}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        EXPECT_TRUE(Near(TargetPixel(renderer->sceneFramebuffer, c.x, 320), c.scene, 2, true))
            << TargetPixel(renderer->sceneFramebuffer, c.x, 320);
        EXPECT_TRUE(Near(TargetPixel(renderer->glowFramebuffer, c.x, 320), c.glow, 2, true))
            << TargetPixel(renderer->glowFramebuffer, c.x, 320);
    }

    // Back on the scene, the glow's own framebuffer and the window take colour again, and the
    // next frame's clear leaves the glow clear.
    DrawGlow(700, 300, 740, 340);
    EXPECT_TRUE(Near(TargetPixel(renderer->glowFramebuffer, 720, 320), {255, 255, 255, 255}, 2, true));
    renderer->BeginFrame();
    EXPECT_TRUE(Near(TargetPixel(renderer->glowFramebuffer, 320, 320), clear, 0, true));
    EXPECT_TRUE(Near(TargetPixel(renderer->sceneFramebuffer, 320, 320), kFog, 2));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BloomTest, SetPerspectiveIgnoresEmptySizesAndKeepsTheOffscreenTargets)
{
    GLint viewport[4] = {};
    for (auto size : {std::pair<int, int>{0, 0}, {0, 768}, {1024, 0}, {-5, 10}})
    {
        renderer->SetPerspective(size.first, size.second);
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 1024);
        EXPECT_EQ(viewport[3], 768);
        EXPECT_EQ(renderer->width, 1024);
        EXPECT_EQ(renderer->height, 768);
    }
    renderer->SetPerspective(800, 600);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    glBindTexture(GL_TEXTURE_2D, renderer->sceneTexture);
    GLint w = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 1024);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(BloomTest, ShaderPairsThatFailGiveProgramZero)
{
    const std::string dir = testfiles::TempDir() + "/";
    testfiles::WriteText(dir + "ok.vp", "void main() { gl_Position = ftransform(); }\n");
    testfiles::WriteText(dir + "ok.fp", "void main() { gl_FragColor = vec4(1.0); }\n");
    testfiles::WriteText(dir + "broken.fp", "void main() { gl_FragColor = vec4(1.0) }\n");
    // Compiles, but a program needs a main to link.
    testfiles::WriteText(dir + "nomain.fp", "vec4 Colour() { return vec4(1.0); }\n");
    testfiles::WriteText(dir + "long.fp", std::string(MAX_SHADER_LENGTH, ' ') + "void main() {}\n");

    uint32_t ok = LoadShaderPair(dir + "ok.vp", dir + "ok.fp");
    EXPECT_NE(ok, 0u);
    glDeleteObjectARB(ok);
    EXPECT_EQ(LoadShaderPair(dir + "ok.vp", dir + "broken.fp"), 0u);
    EXPECT_EQ(LoadShaderPair(dir + "ok.vp", dir + "nomain.fp"), 0u);
    EXPECT_EQ(LoadShaderPair(dir + "ok.vp", dir + "missing.fp"), 0u);
    EXPECT_EQ(LoadShaderPair(dir + "missing.vp", dir + "ok.fp"), 0u);
    EXPECT_EQ(LoadShaderPair(dir + "ok.vp", dir + "long.fp"), 0u);
    glGetError();
}
