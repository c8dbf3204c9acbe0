// The loading screen: performs every switch between program states, and draws the two kinds of
// loading screen meanwhile: a plain one with a progress bar while the main menu is prepared, and
// the level screen (the level's picture, a footprint trail growing with the progress, the level's
// information pictures) which waits on the loading menu until the player goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CAbstractState;
class CMenuManager;

struct Footstep
{
    int32_t x = 0, y = 0; // lower-left corner of the print
    float angle = 0.0f;   // degrees
    bool firstFoot = true;
};

struct LoadingLevelInfo
{
    int32_t levelTexture = -1;
    int32_t infoTexture1 = -1, infoTexture2 = -1;
    int32_t textX = -1, textY = -1;
    int32_t footTexture = -1, foot2Texture = -1;
    std::vector<Footstep> footsteps;
};

class CLoadingScreen
{
  public:
    int32_t backTexture = -1;
    int32_t barEmptyTexture = -1;
    int32_t barFullTexture = -1;
    int32_t barFrontTexture = -1;
    int32_t loadingTexture = -1;
    float progress = 0.0f;
    bool loadingGame = false;
    CMenuManager* menus = nullptr;
    float textAlpha = 1.0f;
    LoadingLevelInfo levels[5];
    int32_t loadingTextTexture = -1;
    int32_t levelIndex = 0;
    float levelFade = 0.0f;
    // A quit request (window close) that arrived during a blocking wait: handed back to the frame
    // loop once the wait is over.
    bool quitRequested = false;

    static CLoadingScreen* GetInstance();
    static void Destroy();

    // Switches from `current` for a StateCode; returns the new current state.
    CAbstractState* ChangeState(CAbstractState* current, int code);
    // One plain loading frame, presented at once.
    void Render(bool showBar);
    // One level loading frame, presented at once.
    void RenderLevel();
    void LoadMenu(CAbstractState* oldState);
    // False when the level could not load its content: the player has been told and the main
    // menu entered instead.
    bool LoadGame(CAbstractState* oldState);
    // Copies the current key names from the Options widgets into the loading menu.
    void ShowKeyBindings();
    void Release();

    // Sets the fields every state switch starts from.
    void ResetForSwitch();

    // How many footprints of a trail of `count` show at a progress.
    static int FootprintsShown(size_t count, float progress);
    // The right edge, in picture pixels, of the bar's full part at a progress.
    static int32_t BarFillRight(float progress);

  private:
    CLoadingScreen();
    // Starts the loading music and fades it in (blocking, nothing drawn) up to the music volume.
    void FadeInMusic(int music);
    static CLoadingScreen* s_instance;
};
