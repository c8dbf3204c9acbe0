// What the widgets draw, read back from a real context: a node's picture at its state's position,
// colour and scale; a bar's fill cut at its value; the selection bar and cursor from their pictures.
#include "gl/RendererFixture.h"

#include "engine/render/TextureManager.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSelector.h"
#include "support/TestFiles.h"

using gltest::Near;
using gltest::ReadPixel;
using gltest::Rgba8;

namespace
{
const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

class MenuDrawTest : public gltest::RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        SetMenuTextureHooks({});
        CTimer::GetInstance()->deltaSeconds = 0.0f;
    }

    // A picture of one colour, or (quadrants) red top left, green top right, blue bottom left and
    // white bottom right as it shows on screen.
    int32_t Picture(const char* name, int w, int h, const Rgba8& colour, bool quadrants = false)
    {
        testfiles::TgaLayout layout;
        layout.width = w;
        layout.height = h;
        std::vector<uint8_t> bgr;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
            {
                const bool top = row < h / 2, left = x < w / 2;
                const Rgba8& c = quadrants ? (top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite)) : colour;
                bgr.insert(bgr.end(), {uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0])});
            }
        const std::string path = testfiles::TempPath(name);
        EXPECT_TRUE(testfiles::WriteBytes(path, testfiles::TgaBytes(layout, bgr)));
        return LoadMenuTexture(path, false, false);
    }

    void ExpectAt(int x, int y, const Rgba8& colour)
    {
        const Rgba8 got = ReadPixel(x, y);
        EXPECT_TRUE(Near(got, colour, 4)) << "at (" << x << ", " << y << "): " << got << " wanted " << colour;
    }

    static MenuDrawState State(float x, float y, float sx, float sy, float r, float g, float b)
    {
        MenuDrawState s;
        s.position[0] = x;
        s.position[1] = y;
        s.scale[0] = sx;
        s.scale[1] = sy;
        s.colour[0] = r;
        s.colour[1] = g;
        s.colour[2] = b;
        return s;
    }
};
} // namespace

TEST_F(MenuDrawTest, ANodeDrawsAtItsStatesPositionColourAndScale)
{
    CMenuNode node("Picture");
    node.Init();
    SetSprite(node.sprite, Picture("white.tga", 20, 10, kWhite));
    ASSERT_EQ(node.sprite.width, 20);
    node.AddState(State(300, 200, 1, 1, 1, 1, 1));
    node.AddState(State(600, 400, 2, 3, 1, 0, 0));
    node.states[1].time = 1.0f;
    node.SetShown(true);
    CTimer::GetInstance()->deltaSeconds = 2.0f;
    node.Update();
    ASSERT_FALSE(node.animating);

    Clear2D(0, 0, 0);
    node.Render();
    // 20 x 10 at scale (2, 3) centred on (600, 400): 580..620 by 385..415, tinted red.
    for (const auto& [x, y] : {std::pair{581, 386}, {619, 414}, {600, 400}})
        ExpectAt(x, y, kRed);
    for (const auto& [x, y] : {std::pair{578, 400}, {622, 400}, {600, 383}, {600, 417}, {300, 200}})
        ExpectAt(x, y, kBlack);

    // Hidden again it runs back to the first state: white, unscaled, at (300, 200).
    node.SetShown(false);
    node.Update();
    Clear2D(0, 0, 0);
    node.Render();
    ExpectAt(300, 200, kWhite);
    ExpectAt(291, 196, kWhite);
    ExpectAt(312, 200, kBlack);
    ExpectAt(600, 400, kBlack);
    node.Exit();
}

TEST_F(MenuDrawTest, ABarDrawsTheFilledPartOfItsFill)
{
    CMenuProgressBar bar("Bar");
    bar.Init();
    bar.back.textureId = -1; // the fill alone
    bar.selectable = false;  // no arrows
    bar.SetFillTexture(Picture("quadrants.tga", 100, 20, kWhite, true));
    bar.AddState(State(500, 400, 1, 1, 1, 1, 1));
    bar.SetShown(true);
    bar.Update();
    bar.SetValue(0.5f);
    Clear2D(0, 0, 0);
    bar.Render();
    // The fill spans 450..550 by 390..410; half of it is drawn, the right way up.
    ExpectAt(460, 405, kRed);
    ExpectAt(460, 395, kBlue);
    ExpectAt(520, 405, kBlack);
    ExpectAt(520, 395, kBlack);

    bar.SetValue(1.0f);
    Clear2D(0, 0, 0);
    bar.Render();
    ExpectAt(540, 405, kGreen);
    ExpectAt(540, 395, kWhite);
    bar.Exit();
}

TEST_F(MenuDrawTest, TheSelectionBarAndCursorComeFromTheirPictures)
{
    CMenuSelector selector;
    selector.Init(true);
    ASSERT_GT(selector.middle.width, 0) << "the content tool makes the selector's pictures";
    ASSERT_GT(selector.cursor.height, 0);
    CMenuNode node("Play");
    node.Init();
    SetSprite(node.sprite, Picture("wide.tga", 200, 20, kWhite));
    node.current = State(512, 300, 1, 1, 1, 1, 1);
    selector.Select(&node);
    EXPECT_EQ(node.box.left, 512 - 100 - selector.leftCap.width / 2);

    Clear2D(0, 0, 0);
    selector.RenderBar();
    // The band covers the node's picture width and the caps reach beyond it.
    EXPECT_GT(gltest::Brightness(ReadPixel(512, 300)), 100);
    EXPECT_GT(gltest::Brightness(ReadPixel(420, 300)), 100);
    EXPECT_GT(gltest::Brightness(ReadPixel(612 + selector.rightCap.width / 2, 300)), 50);
    EXPECT_EQ(gltest::Brightness(ReadPixel(512, 300 + selector.middle.height)), 0);

    selector.cursorX = 100;
    selector.cursorY = 600;
    Clear2D(0, 0, 0);
    selector.RenderCursor();
    // The hot spot is the picture's top-left corner.
    EXPECT_GT(gltest::Brightness(ReadPixel(103, 594)), 100);
    EXPECT_EQ(gltest::Brightness(ReadPixel(98, 590)), 0);
    EXPECT_EQ(gltest::Brightness(ReadPixel(110, 603)), 0);
    selector.Shutdown();
    ReleaseMenuTexture(selector.cursor.textureId);
}
