// A GL test scene for the tile and effect contexts: the renderer with all seventeen contexts, a
// camera ten units in front of the origin (or five above it, looking down), one light, helpers
// that say where a world point lands on the screen, and read-backs of the scene, back buffer and
// glow targets.
#pragma once

#include "gl/RendererFixture.h"

#include "engine/math/Camera.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/Level.h"

#include <cmath>
#include <epoxy/gl.h>

namespace gltest
{

class ContextScene : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        renderer->CreateContexts();
        camera = new CCamera();
        LookFromFront();
        renderer->scene->gameCamera = camera;
        CLight* light = new CLight();
        light->position[0] = 0;
        light->position[1] = 0.3f;
        light->position[2] = 1;
        light->position[3] = 0;
        renderer->scene->AddLight(light);
    }

    void TearDown() override
    {
        if (renderer)
            renderer->ResetLevel();
        CLevel::DestroyInstance();
        RendererTest::TearDown();
    }

    // Ten units in front of the origin looking along -z; the picture's right is +x, its up +y.
    void LookFromFront()
    {
        const float m[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 10, 1};
        std::copy(m, m + 16, camera->transform.m);
        distance = 10;
        topDown = false;
    }

    // Five units above the origin looking down; the picture's right is +x, its up -z.
    void LookFromAbove()
    {
        const float m[16] = {-1, 0, 0, 0, 0, 0, -1, 0, 0, -1, 0, 0, 0, 5, 0, 1};
        std::copy(m, m + 16, camera->transform.m);
        distance = 5;
        topDown = true;
    }

    // The pixel where a point of the plane facing the camera (z = 0, or y = 0 from above) lands.
    int ScreenX(double x) const { return 512 + int(std::lround(x / distance / kTanHalfFov * 384)); }
    int ScreenY(double yOrZ) const
    {
        const double up = topDown ? -yOrZ : yOrZ;
        return 384 + int(std::lround(up / distance / kTanHalfFov * 384));
    }

    // One frame: the renderer's clear and its 3D pass (no composite).
    void Frame()
    {
        renderer->BeginFrame();
        renderer->RenderScene();
    }

    // A frame with bloom `on`, the glow target cleared first even when bloom is off.
    void FrameWithBloom(bool on)
    {
        renderer->bloomEnabled = true;
        renderer->BeginFrame();
        renderer->bloomEnabled = on;
        if (!on)
            renderer->BeginFrame();
        renderer->RenderScene();
    }

    Rgba8 Pixel(uint32_t framebuffer, int x, int y) const
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        Rgba8 p = ReadPixel(x, y);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return p;
    }

    // Where the 3D pass drew: the scene target with bloom on, the back buffer without.
    Rgba8 Drawn(int x, int y) const { return Pixel(renderer->bloomEnabled ? renderer->sceneFramebuffer : 0, x, y); }

    // The brightest red + green + blue of the glow target in a square of side 2r + 1 around (x, y).
    int GlowAround(int x, int y, int r = 6) const
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, renderer->glowFramebuffer);
        std::vector<uint8_t> px = ReadRect(x - r, y - r, 2 * r + 1, 2 * r + 1);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        int best = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            best = std::max(best, px[i] + px[i + 1] + px[i + 2]);
        return best;
    }

    bool IsFog(const Rgba8& p, int tolerance = 3) const { return Near(p, fog, tolerance); }

    // A black fog: the clear colour of the scene, and the colour of the mist the renderer draws
    // into the glow target, which then holds only what the contexts put there.
    void BlackFog()
    {
        renderer->SetFogColour(0.0f, 0.0f, 0.0f, 1.0f);
        fog = {0, 0, 0, 255};
    }

    static constexpr double kTanHalfFov = 0.31529878; // tan(17.5 degrees)
    Rgba8 fog{153, 153, 153, 255};
    CCamera* camera = nullptr;
    double distance = 10;
    bool topDown = false;
};

} // namespace gltest
