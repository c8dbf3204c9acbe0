/*
 * Holds the single renderer and its fixed-function GL state. Init sets the projection, loads the
 * title picture and shows it as a splash before the rest of start-up continues. Flat drawing goes
 * between Begin2D and End2D, which must be paired because they push and pop the projection matrix.
 */
#include "engine/Renderer.h"

#include "gltools/GLTools.h"
#include "platform/Platform.h"

#include <epoxy/gl.h>
#include <GL/glu.h>

#include <cstdlib>

namespace
{
CRenderer* g_renderer = nullptr;
}

CRenderer* GetRenderer()
{
    if (!g_renderer)
        g_renderer = new CRenderer();
    return g_renderer;
}

void DestroyRenderer()
{
    delete g_renderer;
    // Cleared so that a second call does nothing; a later GetRenderer would create a fresh,
    // uninitialised renderer.
    g_renderer = nullptr;
}

void CRenderer::Init()
{
    SetPerspective(1024, 768);
    glClearColor(0.0f, 0.0f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    TgaImage title = ReadTGA("Resource\\Texture\\UI\\M_TEX_Title.tga");
    glGenTextures(1, &titleTexture);
    glBindTexture(GL_TEXTURE_2D, titleTexture);
    // Without pixels the title size stays 0 by 0 and the splash quad covers nothing.
    if (!title.pixels.empty())
    {
        titleWidth = title.width;
        titleHeight = title.height;
        // Rows are tightly packed: five 3-byte pixels take 15 bytes, where GL's default alignment
        // of 4 would step 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, title.internalFormat, title.width, title.height, title.pixelFormat,
                          GL_UNSIGNED_BYTE, title.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    DrawTitle();
    plat::SwapBuffers();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    bloomEnabled = true;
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

void CRenderer::BeginFrame()
{
    glClearColor(fogColour[0], fogColour[1], fogColour[2], fogColour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CRenderer::Begin2D()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel, with the origin at the bottom left.
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
}

void CRenderer::End2D()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // The modelview is not saved by Begin2D, so a caller drawing in 3D afterwards has to set its
    // camera again.
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_COLOR_MATERIAL);
}

void CRenderer::DrawTitle()
{
    Begin2D();
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, titleTexture);
    glColor4f(1, 1, 1, 1);
    // Centres on a 1024 by 768 screen: a 512 by 256 picture starts at (256, 256).
    float x = float(512 - titleWidth / 2), y = float(384 - titleHeight / 2);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(x, y);
    glTexCoord2f(1, 1);
    glVertex2f(x + titleWidth, y);
    glTexCoord2f(1, 0);
    glVertex2f(x + titleWidth, y + titleHeight);
    glTexCoord2f(0, 0);
    glVertex2f(x, y + titleHeight);
    glEnd();
    glEnable(GL_CULL_FACE);
    End2D();
}

void CRenderer::ResetLevel() {}

void CRenderer::Shutdown()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (titleTexture)
        glDeleteTextures(1, &titleTexture);
    titleTexture = 0;
}

void CRenderer::Screenshot() {}

