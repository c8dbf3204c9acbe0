/*
 * Shows a clip's pictures in the game window as one textured quad, with fixed-function OpenGL.
 * Start saves the GL state it finds, sets up its own and creates the texture. The base class's
 * Present then picks the newest picture due and passes it to ShowFrame, which uploads, draws and
 * swaps. Close deletes the texture and puts the saved state back, so the GL context must still be
 * current then.
 */
#include "engine/render/VideoScreen.h"

#include "platform/Platform.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
// While no picture is due the loop gives the processor back for at most this long, so input
// still answers at once.
constexpr double kLongestIdle = 0.002;

bool HasFramebuffers()
{
    return epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
}
} // namespace

// The base destructor does not call Close, so the texture and saved GL state are given back here.
CVideoScreen::~CVideoScreen()
{
    Close();
}

void CVideoScreen::Start()
{
    if (!m_stateSaved)
    {
        // The clip draws straight into the window, with no program, whatever the renderer left bound.
        if (HasFramebuffers())
        {
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_savedFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        // The program and framebuffer bindings are not covered by glPushAttrib, so they are saved
        // by hand.
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_savedProgram);
        glUseProgram(0);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        m_stateSaved = true;
    }
    int width = 0, height = 0;
    plat::WindowSize(width, height);
    if (width > 0 && height > 0)
        glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Rows are read without padding: at width 5 a row is 15 bytes, where the default alignment of
    // 4 would step 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A size of 0 makes the first picture allocate the texture's storage in ShowFrame.
    m_textureWidth = m_textureHeight = 0;
    // The clock starts last, so the GL setup takes no time from the clip.
    CVideoClip::Start();
}

void CVideoScreen::Close()
{
    if (m_texture)
        glDeleteTextures(1, &m_texture);
    m_texture = 0;
    if (m_stateSaved)
    {
        // The matrices go back before the attributes, because glPopAttrib also restores the matrix
        // mode changed here.
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
        glUseProgram(static_cast<GLuint>(m_savedProgram));
        if (HasFramebuffers())
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_savedFramebuffer));
        m_stateSaved = false;
    }
    CVideoClip::Close();
}

void CVideoScreen::Present()
{
    CVideoClip::Present();
    // With a picture due in 0.015 s this sleeps 0.002 s; with one due in 0.0005 s, just that long.
    double wait = std::min(TimeToNextFrame(), kLongestIdle);
    if (wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void CVideoScreen::ShowFrame(const plat::VideoFrame& frame)
{
    if (!m_texture)
        return;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    if (frame.width != m_textureWidth || frame.height != m_textureHeight)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, frame.width, frame.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     frame.rgb.data());
        m_textureWidth = frame.width;
        m_textureHeight = frame.height;
    }
    else
    {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    }
    // The picture's top row is first in memory, so texture row 0 goes to the top of the window.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();
    SwapWindow();
}

void CVideoScreen::SwapWindow()
{
    plat::SwapBuffers();
}
