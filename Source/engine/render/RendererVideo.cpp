// The intro clips, played in the game window. Blocks until the clip ends or the user skips it.
#include "engine/render/Renderer.h"

#include "engine/render/VideoScreen.h"

void CRenderer::PlayVideo(const char* path)
{
    CVideoScreen screen;
    // A missing or unplayable clip: nothing is shown and the intro goes straight on.
    if (!screen.Open(path))
        return;
    RunVideoLoop(screen);
    screen.Close();
    // The next picture starts from a clear back buffer.
    BeginFrame();
}
