/*
 * Runs the credits as one state of the frame loop: Enter reads the text and loads the music and
 * pictures, Execute draws a frame and then moves the scroll and the slideshow on, and Exit gives
 * the resources back. Enter must come first, since Execute draws through the pointers and texture
 * ids it sets. Heights grow upwards, so a rising scrollOffset lifts the text. The two static
 * clocks go back to zero when a key or button leaves the screen, not in Enter or Exit.
 */
#include "screens/states/CreditState.h"

#include "engine/app/Timer.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"
#include "engine/sound/SoundManager.h"
#include "platform/Files.h"

#include <algorithm>
#include <fstream>

namespace
{
constexpr const char* kCreditsFile = "Resource\\Data\\Credits\\Credits.hkd";
constexpr const char* kMusic = "Resource\\Sound\\Music\\Final\\M_AMB_03.ogg";
constexpr const char* kBanner = "Resource\\Texture\\Credits\\C_TEX_CreditsBottom.tga";
constexpr const char* kPhotos[CCreditState::kPhotoCount] = {
    "Resource\\Texture\\Credits\\Jan19.tga", "Resource\\Texture\\Credits\\Jan24.tga",
    "Resource\\Texture\\Credits\\Jan25.tga", "Resource\\Texture\\Credits\\Jan26.tga",
    "Resource\\Texture\\Credits\\Feb2.tga",  "Resource\\Texture\\Credits\\Feb5.tga",
    "Resource\\Texture\\Credits\\Feb3.tga",  "Resource\\Texture\\Credits\\Feb7.tga",
    "Resource\\Texture\\Credits\\Feb8.tga",  "Resource\\Texture\\Credits\\Mar21.tga",
    "Resource\\Texture\\Credits\\Apr7.tga",  "Resource\\Texture\\Credits\\Apr9.tga",
    "Resource\\Texture\\Credits\\Apr10.tga"};
constexpr size_t kMaxLineLength = 511;
constexpr float kTextSize = 17.5f;
constexpr float kTextX = 30.0f;
constexpr int32_t kPhotoX = 492;
constexpr int32_t kPhotoAboveBanner = 100;
constexpr float kHintX = 800.0f;
constexpr float kHintSize = 12.0f;
} // namespace

float CCreditState::scrollOffset = 0.0f;
float CCreditState::slideshowTime = 0.0f;

// A blank line becomes an empty string and so keeps its 30 pixels of height on the screen. A line
// that breaks the length limit is dropped whole, together with everything after it.
std::vector<std::string> ReadCreditLines(std::istream& in)
{
    std::vector<std::string> lines;
    std::string line;
    char c;
    // Bounded by hand rather than with getline so a file without line ends can never make one
    // string the size of the file.
    while (in.get(c))
    {
        if (c == '\n')
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
            continue;
        }
        // With 511 characters held, a carriage return makes 512 and passes; unless the next byte
        // is the line feed, the size reaches 513 and reading ends.
        line.push_back(c);
        // A carriage return may still be dropped before the line feed, so allow one more byte.
        if (line.size() > kMaxLineLength + 1 || (line.size() == kMaxLineLength + 1 && line.back() != '\r'))
            break;
    }
    return lines;
}

CCreditState* CCreditState::GetInstance()
{
    static CCreditState instance;
    return &instance;
}

int CCreditState::PhotoIndex(float time)
{
    // Answered before the division, so a huge time never reaches the cast to int.
    if (time >= 60.0f)
        return kPhotoCount - 1;
    // A time of 12.4 gives 12.4 / 5 = 2, the third snapshot; zero or a negative time gives the
    // first.
    int k = time > 0.0f ? int(time / kPhotoSeconds) : 0;
    return k < kPhotoCount - 1 ? k : kPhotoCount - 1;
}

int CCreditState::Enter()
{
    lines.clear();
    // Binary, so the line ends arrive as they are in the file and ReadCreditLines deals with them.
    // A file that does not open leaves the list empty and the rest still runs.
    std::ifstream in(plat::NormalisePath(kCreditsFile), std::ios::binary);
    if (in)
        lines = ReadCreditLines(in);

    renderer = GetRenderer();
    sound = CSoundManager::GetInstance();
    input = CKVR_DirectInput::GetInstance();
    bottomTexture = renderer->LoadTexture(kBanner, false, true);
    musicId = sound->Load(kMusic, true, true, true, true, 5.0f, false);
    for (int k = 0; k < kPhotoCount; ++k)
        photoTextures[k] = renderer->LoadTexture(kPhotos[k], false, true);
    // The loading above must not count as the first frame's time.
    CTimer::GetInstance()->Update();
    sound->Play(musicId, 0.0, 0.0, 0.0);
    return 0;
}

void CCreditState::Advance(float dt)
{
    // Without lines, size() - 1 would wrap round, so 0 stands in. With 10 lines the last one is at
    // scrollOffset - 370 and passes 770 at an offset of 1140, after about 23 seconds.
    const float lastY = lines.empty() ? 0.0f : LineY(scrollOffset, lines.size() - 1);
    if (lastY <= kRestartHeight)
        scrollOffset += kScrollSpeed * dt;
    else
        scrollOffset = 0.0f;
    if (slideshowTime <= kSlideshowLength)
        slideshowTime += dt;
    else
        slideshowTime = 0.0f;
}

int CCreditState::Execute()
{
    const float dt = CTimer::GetInstance()->deltaSeconds;
    renderer->BeginFrame();
    renderer->Begin2D();

    const TextureRecord* banner = GetTextureManager()->Find(bottomTexture);
    const int32_t bannerHeight = banner ? banner->height : 0;
    renderer->DrawTexture(photoTextures[PhotoIndex(slideshowTime)], kPhotoX, bannerHeight + kPhotoAboveBanner, 1.0f,
                          1.0f, nullptr, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const float y = LineY(scrollOffset, i);
        // Lines below the banner or above the screen cannot be seen; skipping them keeps a long
        // credits file from costing a draw per line every frame.
        if (y < -40.0f || y > 800.0f)
            continue;
        renderer->DrawText(lines[i].c_str(), kTextX, y, kTextSize, 1.0f, 1.0f, 1.0f, 1.0f, false, false);
    }
    // Drawn after the lines, so the text comes out from behind the banner as it rises.
    renderer->DrawTexture(bottomTexture, 0, 0, 1.0f, 1.0f, nullptr, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    // Our font is wider than the hint's place was measured for: keep it inside the screen.
    const char* hint = "Press any key to exit";
    const float hintWidth = float(renderer->MeasureText(hint)) * kHintSize / renderer->defaultTextSize;
    const float hintX = std::min(kHintX, 1014.0f - hintWidth);
    renderer->DrawText(hint, hintX, 14.0f, kHintSize, 1.0f, 1.0f, 1.0f, 1.0f, false, false);
    renderer->End2D();

    // After the drawing, so the first frame of a visit shows both clocks at their start.
    Advance(dt);

    if (input->GetTypedChar() != 0 || CGamepad::GetInstance()->FirstPressedButton() != 0)
    {
        slideshowTime = 0.0f;
        scrollOffset = 0.0f;
        return StateMenu;
    }
    return StateStay;
}

int CCreditState::Exit()
{
    lines.clear();
    if (sound)
        sound->Unload(musicId);
    musicId = -1;
    sound = nullptr;
    CTextureManager* textures = GetTextureManager();
    for (uint32_t& id : photoTextures)
    {
        // The id is zeroed with the release, so no stale id outlives its texture.
        textures->Release(id);
        id = 0;
    }
    textures->Release(bottomTexture);
    bottomTexture = 0;
    return 0;
}
