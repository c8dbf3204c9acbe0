// The application object: brings the engine services up in a fixed order on the first active
// pass of the frame loop, runs one frame per pass and tears everything down at the end.
#pragma once

#include <cstdint>

class CKVR_DirectInput;
class CRenderer;
class CSoundManager;
class CLoadingScreen;
class CAbstractState;

class CGame
{
public:
    CKVR_DirectInput* input = nullptr;
    CRenderer* renderer = nullptr;
    CSoundManager* sound = nullptr;
    CLoadingScreen* loadingScreen = nullptr;
    void* hwnd = nullptr;
    void* hinstance = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool windowed = false;
    CAbstractState* currentState = nullptr;
    float fps = 0.0f;

    // Frames and real (uncapped) seconds counted towards the next frame-rate caption.
    int32_t fpsFrameCount = 0;
    float fpsSeconds = 0.0f;

    static CGame* GetInstance();
    static bool Exists();
    static void Destroy();

    void Initialize(void* window, void* instance, bool windowed);
    // One frame; false ends the program.
    bool Main();
    void Shutdown();

private:
    bool initialized = false;
    static CGame* s_instance;
};
