// The help overlay's backdrop is the game's last picture: the renderer keeps a copy of each
// finished frame before the swap, since the back buffer holds nothing defined afterwards, and the
// overlay draws the help page over that copy.
#include "gl/RendererFixture.h"

#include "screens/dialogs/HelpOverlay.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSelector.h"

#include "platform/Platform.h"

#include <epoxy/gl.h>

using gltest::Near;
using gltest::ReadPixel;
using gltest::Rgba8;

namespace
{
const Rgba8 kRed{230, 20, 20, 255}, kGreen{20, 230, 20, 255}, kBlue{20, 20, 230, 255}, kWhite{230, 230, 230, 255};

class HelpBackdropTest : public gltest::RendererTest
{
  protected:
    void TearDown() override
    {
        CMenuManager::Destroy();
        RendererTest::TearDown();
    }

    // A frame of four coloured quarters, as on screen: red top left, green top right, blue bottom
    // left, white bottom right; finished, kept and swapped as the shell does it.
    void DrawKeepAndSwapFrame()
    {
        Clear2D(0, 0, 0);
        glDisable(GL_TEXTURE_2D);
        const Rgba8* quarters[4] = {&kBlue, &kWhite, &kRed, &kGreen};
        for (int q = 0; q < 4; ++q)
        {
            const float x = float(q % 2) * 512.0f, y = float(q / 2) * 384.0f;
            const Rgba8& c = *quarters[q];
            glColor4ub(GLubyte(c[0]), GLubyte(c[1]), GLubyte(c[2]), 255);
            glBegin(GL_QUADS);
            glVertex2f(x, y);
            glVertex2f(x + 512.0f, y);
            glVertex2f(x + 512.0f, y + 384.0f);
            glVertex2f(x, y + 384.0f);
            glEnd();
        }
        renderer->End2D();
        renderer->KeepFrame();
        plat::SwapBuffers();
        // What a swap may leave in the back buffer: anything. Black here, so nothing of the frame
        // can show through by chance.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};
} // namespace

TEST_F(HelpBackdropTest, TheKeptFrameComesBackWholeAndTheRightWayUp)
{
    EXPECT_FALSE(renderer->DrawKeptFrame()) << "a frame kept before any was drawn";
    DrawKeepAndSwapFrame();
    renderer->Begin2D();
    EXPECT_TRUE(renderer->DrawKeptFrame());
    renderer->End2D();
    glFinish();
    const struct
    {
        int x, y;
        Rgba8 colour;
    } points[] = {{100, 650, kRed},  {900, 650, kGreen}, {100, 100, kBlue},  {900, 100, kWhite},
                  {511, 384, kRed},  {512, 384, kGreen}, {511, 383, kBlue},  {512, 383, kWhite},
                  {0, 767, kRed},    {1023, 767, kGreen}, {0, 0, kBlue},     {1023, 0, kWhite}};
    for (const auto& p : points)
    {
        const Rgba8 got = ReadPixel(p.x, p.y);
        EXPECT_TRUE(Near(got, p.colour, 3)) << "at (" << p.x << ", " << p.y << "): " << got << " wanted " << p.colour;
    }
}

TEST_F(HelpBackdropTest, TheHelpPageIsDrawnOverTheFrameBeforeF1)
{
    CMenuManager* m = CMenuManager::GetInstance();
    m->renderer = renderer;
    m->selector = new CMenuSelector();
    m->selector->Init(true);
    const int index = m->LoadMenuFile("Resource\\Data\\Menu\\HelpMenu.xml", MENU_HELP);
    ASSERT_GE(index, 0);
    *MenuIndexOfType(MENU_HELP) = index;
    CMenu* help = m->MenuOfType(MENU_HELP);
    ASSERT_NE(help, nullptr);
    m->OpenMenu(MENU_HELP);
    FillHelpTexts(*help, HelpSituation{});

    DrawKeepAndSwapFrame();
    DrawHelpPicture(*help);
    glFinish();
    // Beside the page, at each corner, the frame's own quarter shows through the dimming backdrop.
    const struct
    {
        int x, y;
        int channel; // the quarter's strongest channel; white: all three
    } corners[] = {{20, 740, 0}, {1000, 740, 1}, {20, 20, 2}, {1000, 20, -1}};
    for (const auto& c : corners)
    {
        const Rgba8 got = ReadPixel(c.x, c.y);
        const std::string where = "at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
        if (c.channel < 0)
        {
            EXPECT_GT(gltest::Brightness(got), 3 * 40) << where << ": " << got;
            EXPECT_LT(std::abs(int(got[0]) - int(got[2])), 12) << where << ": " << got;
            continue;
        }
        for (int other = 0; other < 3; ++other)
        {
            if (other == c.channel)
                continue;
            EXPECT_GT(int(got[c.channel]), 2 * int(got[other]) + 20)
                << where << ": " << got << " does not show the frame's quarter";
        }
    }
    m->CloseMenu(MENU_HELP);
}
