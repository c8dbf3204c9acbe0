// A GL test with the renderer initialised as the game does it (title, font, framebuffers,
// programs), shut down and deleted after each test. The working directory is the run directory.
#pragma once

#include "gl/GLContext.h"

#include "engine/render/Renderer.h"
#include "engine/app/Timer.h"

namespace gltest
{

class RendererTest : public GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        renderer = GetRenderer();
        renderer->Init();
        CTimer::GetInstance()->deltaSeconds = 0.0f;
    }

    void TearDown() override
    {
        if (!renderer)
            return;
        renderer->Shutdown();
        DestroyRenderer();
        CTimer::Destroy();
        renderer = nullptr;
    }

    // A clean back buffer of one colour and a 2D pass ready to draw into.
    void Clear2D(float r, float g, float b)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer->Begin2D();
    }

    CRenderer* renderer = nullptr;
};

} // namespace gltest
