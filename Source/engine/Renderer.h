// The process-wide drawing service: projection, frame clearing, 2D mode, the title splash and
// screenshots. Created by its first GetRenderer(); initialised by the shell once the GL context is
// current; shut down and deleted by CGame at exit.
#pragma once

#include <cstdint>

class CRenderer
{
public:
    int32_t width = 1024;
    int32_t height = 768;
    float fogColour[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    uint32_t titleTexture = 0;
    int32_t titleWidth = 0;
    int32_t titleHeight = 0;
    void* deviceContext = nullptr;
    bool bloomEnabled = false;

    void Init();
    void SetPerspective(int32_t width, int32_t height);
    void BeginFrame();
    void Begin2D();
    void End2D();
    // Draws the title picture centred on the screen (the splash).
    void DrawTitle();
    void ResetLevel();
    void Shutdown();
    void Screenshot();
    // Plays one intro clip in the game window; returns when it ends or the user skips it.
    void PlayVideo(const char* path);
};

CRenderer* GetRenderer();
// Deletes the renderer singleton (after Shutdown).
void DestroyRenderer();
