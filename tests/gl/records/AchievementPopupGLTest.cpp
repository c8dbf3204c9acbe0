// An unlock's pop-up on screen: the header slides down, the pop-up slides in under it from the
// right, stands, fades and goes, and the header slides back up, read back from the frame.
#include "gl/RendererFixture.h"

#include "engine/sound/SoundManager.h"
#include "records/AchievementManager.h"
#include "records/StatsManager.h"

using gltest::ReadPixel;
using gltest::Rgba8;

namespace
{
// The frame is cleared to pure green, which no part of the display uses.
bool IsBackground(const Rgba8& p)
{
    return p[1] > 190 && p[0] < 20 && p[2] < 20;
}
// The header bar's body is a dark crimson.
bool IsHeader(const Rgba8& p)
{
    return p[0] > 80 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}
// The pop-up's panel is a dark blue.
bool IsPanel(const Rgba8& p)
{
    return p[2] > p[0] && p[2] > 30 && p[1] < 70;
}

class PopupGLTest : public gltest::RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        CStatsManager::GetInstance()->ResetStats();
        achievements = CAchievementManager::GetInstance();
        achievements->BuildTable();
    }
    void TearDown() override
    {
        achievements->ReleaseTextures();
        delete achievements;
        delete CStatsManager::GetInstance();
        CSoundManager::Destroy();
        RendererTest::TearDown();
    }
    // One frame of dt seconds: the pop-ups drawn over a green screen.
    void Frame(float dt)
    {
        Clear2D(0.0f, 1.0f, 0.0f);
        CTimer::GetInstance()->deltaSeconds = dt;
        achievements->Render();
        renderer->End2D();
    }
    // Points of the header's body, 20 pixels in from its left edge and 8 up from its bottom edge,
    // and of the newest pop-up's panel, 20 in and 10 up, for a slide to the right.
    static Rgba8 HeaderAt(int offset) { return ReadPixel(620, 675 + offset + 8); }
    static Rgba8 PanelAt(int slide) { return ReadPixel(620 + slide, 645); }

    CAchievementManager* achievements = nullptr;
};
} // namespace

TEST_F(PopupGLTest, AnUnlockSlidesInUnderTheHeaderStandsFadesAndGoes)
{
    Frame(0.25f);
    EXPECT_TRUE(IsBackground(HeaderAt(0))) << "nothing shows before an unlock: " << HeaderAt(0);

    achievements->OnUnlock("Bunny Hopper");
    // A quarter of a second in, the header is half way down and the pop-up waits.
    Frame(0.25f);
    EXPECT_TRUE(IsHeader(HeaderAt(50))) << HeaderAt(50);
    EXPECT_TRUE(IsBackground(HeaderAt(0))) << HeaderAt(0);
    EXPECT_TRUE(IsBackground(PanelAt(0))) << PanelAt(0);
    Frame(0.25f);
    EXPECT_TRUE(IsHeader(HeaderAt(0))) << HeaderAt(0);
    EXPECT_TRUE(IsBackground(PanelAt(0)));

    // A quarter of a second of its own: half way in from the right.
    Frame(0.25f);
    EXPECT_TRUE(IsPanel(PanelAt(150))) << PanelAt(150);
    EXPECT_TRUE(IsBackground(PanelAt(0))) << PanelAt(0);
    EXPECT_TRUE(IsBackground(ReadPixel(740, 645))) << "nothing left of the sliding panel";

    // In place: the panel, its icon, its title, and the header drawn over the panel's top edge.
    Frame(0.75f);
    EXPECT_TRUE(IsPanel(PanelAt(0))) << PanelAt(0);
    EXPECT_TRUE(IsHeader(ReadPixel(620, 680))) << "the panel lies under the header";
    const Rgba8 icon = ReadPixel(728, 666);
    EXPECT_FALSE(IsPanel(icon) || IsBackground(icon)) << "the icon at (712, 650): " << icon;
    int bright = 0;
    for (int y = 655; y < 690; ++y)
        for (int x = 800; x < 960; ++x)
            bright += gltest::Brightness(ReadPixel(x, y)) > 600;
    EXPECT_GT(bright, 30) << "the white title centred on x 880";
    const int panelGreen = PanelAt(0)[1];

    // Half faded at 4.5 s: the green shows through.
    Frame(3.5f);
    const Rgba8 faded = PanelAt(0);
    EXPECT_GT(faded[1], panelGreen + 60) << faded;
    EXPECT_LT(faded[1], 170) << faded;
    EXPECT_TRUE(IsHeader(HeaderAt(0)));

    // Past 5.5 s it is gone; the header slides up within half a second.
    Frame(1.0f);
    EXPECT_FALSE(achievements->popups.empty()) << "at 5.5 s exactly it is still there, fully faded";
    Frame(0.125f);
    EXPECT_TRUE(achievements->popups.empty());
    EXPECT_TRUE(IsBackground(PanelAt(0))) << PanelAt(0);
    EXPECT_TRUE(IsHeader(HeaderAt(25))) << HeaderAt(25);
    Frame(0.5f);
    EXPECT_TRUE(IsBackground(HeaderAt(0)));
    Frame(0.25f);
    for (int y = 600; y < 768; y += 8)
        EXPECT_TRUE(IsBackground(ReadPixel(620, y))) << y;
}

TEST_F(PopupGLTest, TwoUnlocksStackTheNewerOnTop)
{
    achievements->OnUnlock("Evasive");
    Frame(0.5f);
    Frame(1.0f);
    achievements->OnUnlock("Marksman");
    Frame(0.5f);
    // The newer at y 635, the older one place (54 pixels) lower.
    EXPECT_TRUE(IsPanel(ReadPixel(620, 645))) << ReadPixel(620, 645);
    EXPECT_TRUE(IsPanel(ReadPixel(620, 645 - 54))) << ReadPixel(620, 645 - 54);
    EXPECT_TRUE(IsBackground(ReadPixel(620, 645 - 108)));
}
