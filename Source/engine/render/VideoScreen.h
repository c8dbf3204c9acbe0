// An intro clip shown in the game window: each picture that falls due goes into one texture and is
// drawn as a quad over the whole window, then the buffers are swapped. Owned by CRenderer::PlayVideo
// for one clip; the GL state it changes is put back by Close.
#pragma once

#include "engine/render/VideoClip.h"

#include <cstdint>

class CVideoScreen : public CVideoClip
{
public:
    ~CVideoScreen() override;

    // Sets up the texture and the drawing state, then starts the clock.
    void Start() override;
    void Close() override;
    void Present() override;

protected:
    void ShowFrame(const plat::VideoFrame& frame) override;
    // Puts the drawn picture on screen (tests read the back buffer here first).
    virtual void SwapWindow();

private:
    uint32_t m_texture = 0;
    int m_textureWidth = 0, m_textureHeight = 0;
    int m_savedFramebuffer = 0;
    int m_savedProgram = 0;
    bool m_stateSaved = false;
};
