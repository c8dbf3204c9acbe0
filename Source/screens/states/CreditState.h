// The credits: the lines of the credits file scroll up the left of the screen over a banner, a
// slideshow of thirteen snapshots changes every five seconds on the right, and a music track plays.
// Any typed key or pad button goes back to the main menu. One static instance, driven by the state
// switch like every program state.
#pragma once

#include "screens/states/AbstractState.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CRenderer;
class CSoundManager;
class CKVR_DirectInput;

// The lines of a credits text, as the credits show them: each line ended by a line feed (a carriage
// return before it is dropped), at most 511 characters. Reading stops at the first longer line and
// at the end of the text; a last line without a line end is not shown.
std::vector<std::string> ReadCreditLines(std::istream& in);

class CCreditState : public CAbstractState
{
public:
    static constexpr int kPhotoCount = 13;
    static constexpr float kScrollSpeed = 50.0f;     // pixels a second
    static constexpr float kRestartHeight = 770.0f;  // the last line past this restarts the text
    static constexpr float kPhotoSeconds = 5.0f;
    static constexpr float kSlideshowLength = 65.0f; // the last snapshot stays until then

    CRenderer* renderer = nullptr;
    CSoundManager* sound = nullptr;
    CKVR_DirectInput* input = nullptr;
    std::vector<std::string> lines;
    int32_t musicId = -1;
    uint32_t photoTextures[kPhotoCount] = {};
    uint32_t bottomTexture = 0;

    // Kept across visits until the credits are left (the text and the slideshow then start over).
    static float scrollOffset;
    static float slideshowTime;

    static CCreditState* GetInstance();

    int Enter() override;
    int Execute() override;
    int Exit() override;

    // The snapshot shown at a slideshow time.
    static int PhotoIndex(float slideshowTime);
    // The y of line i at a scroll offset: the first line starts 100 pixels below the screen.
    static float LineY(float scrollOffset, size_t i) { return scrollOffset - 30.0f * float(i) - 100.0f; }
    // Advances the scroll and the slideshow by one frame of dt seconds.
    void Advance(float dt);
};
