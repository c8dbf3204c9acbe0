// CTextureManager::Draw's placement: position, clockwise rotation about the picture's centre,
// scale from the bottom-left corner, source rectangles, and the kept colour for red below 0.
#include "gl/RendererFixture.h"

#include "engine/render/TextureManager.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <string>
#include <vector>

using gltest::Near;
using gltest::ReadPixel;
using gltest::Rgba8;

namespace
{

const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// A 64 x 32 picture in four quadrants as it shows on screen: red top left, green top right, blue
// bottom left, white bottom right. Its file stores the top row first.
class DrawTest : public gltest::RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        testfiles::TgaLayout layout;
        layout.width = 64;
        layout.height = 32;
        std::vector<uint8_t> bgr;
        for (int row = 0; row < 32; ++row)
            for (int x = 0; x < 64; ++x)
            {
                const bool top = row < 16, left = x < 32;
                const Rgba8& c = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
                bgr.insert(bgr.end(), {uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0])});
            }
        std::string path = testfiles::TempPath("quadrants.tga");
        ASSERT_TRUE(testfiles::WriteBytes(path, testfiles::TgaBytes(layout, bgr)));
        picture = renderer->LoadTexture(path.c_str(), false, false);
        Clear2D(0, 0, 0);
    }

    void ExpectAt(int x, int y, const Rgba8& colour)
    {
        Rgba8 got = ReadPixel(x, y);
        EXPECT_TRUE(Near(got, colour, 4)) << "at (" << x << ", " << y << "): " << got;
    }

    uint32_t picture = 0;
};

} // namespace

TEST_F(DrawTest, UprightAtItsPositionWithTheFirstStoredRowOnTop)
{
    renderer->DrawTexture(picture, 300, 200, 1, 1, nullptr, 0.0f, 1, 1, 1, 1);
    ExpectAt(308, 224, kRed);
    ExpectAt(356, 224, kGreen);
    ExpectAt(308, 206, kBlue);
    ExpectAt(356, 206, kWhite);
    ExpectAt(298, 216, kBlack);
    ExpectAt(366, 216, kBlack);
    ExpectAt(330, 234, kBlack);
}

TEST_F(DrawTest, PositiveAngleTurnsClockwiseAboutTheCentreOfTheRectangle)
{
    // Centre (332, 316); turned a quarter, the picture covers x 316..348 and y 284..348.
    renderer->DrawTexture(picture, 300, 300, 1, 1, nullptr, 90.0f, 1, 1, 1, 1);
    ExpectAt(340, 332, kRed);
    ExpectAt(340, 300, kGreen);
    ExpectAt(324, 300, kWhite);
    ExpectAt(324, 332, kBlue);
    ExpectAt(310, 316, kBlack);
    ExpectAt(354, 316, kBlack);
    ExpectAt(332, 352, kBlack);
}

TEST_F(DrawTest, ScaleGrowsFromTheBottomLeftCorner)
{
    renderer->DrawTexture(picture, 100, 100, 2.0f, 0.5f, nullptr, 0.0f, 1, 1, 1, 1);
    // 128 x 16 from (100, 100).
    ExpectAt(104, 112, kRed);
    ExpectAt(220, 112, kGreen);
    ExpectAt(104, 103, kBlue);
    ExpectAt(220, 103, kWhite);
    ExpectAt(232, 108, kBlack);
    ExpectAt(150, 120, kBlack);
}

TEST_F(DrawTest, SourceRectanglesShowPartsOfThePicture)
{
    // The left half: a 32 x 32 quad of red over blue.
    SourceRect left{0, 32, 32, 0};
    renderer->DrawTexture(picture, 100, 100, 1, 1, &left, 0.0f, 1, 1, 1, 1);
    ExpectAt(104, 124, kRed);
    ExpectAt(128, 124, kRed);
    ExpectAt(104, 104, kBlue);
    ExpectAt(136, 116, kBlack);

    // The top half: a 64 x 16 quad of red and green.
    SourceRect top{0, 16, 64, 0};
    renderer->DrawTexture(picture, 300, 100, 1, 1, &top, 0.0f, 1, 1, 1, 1);
    ExpectAt(304, 104, kRed);
    ExpectAt(360, 112, kGreen);
    ExpectAt(330, 120, kBlack);

    // Turned with a source rectangle: still about the full picture's centre.
    renderer->DrawTexture(picture, 500, 100, 1, 1, &left, 180.0f, 1, 1, 1, 1);
    // A half turn about (532, 116) moves the quad's (0..32, 0..32) to x 532..564, y 100..132.
    ExpectAt(560, 104, kRed);
    ExpectAt(560, 128, kBlue);
    ExpectAt(528, 116, kBlack);
}

TEST_F(DrawTest, NegativeRedKeepsTheCurrentColourAndTintModulates)
{
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    renderer->DrawTexture(renderer->noTexture, 100, 100, 4, 4, nullptr, 0.0f, -1.0f, 0.3f, 0.3f, 0.3f);
    ExpectAt(116, 116, kGreen);
    renderer->DrawTexture(renderer->noTexture, 200, 100, 4, 4, nullptr, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f);
    ExpectAt(216, 116, Rgba8{255, 0, 255, 255});
}

TEST_F(DrawTest, UnknownIdsDrawNothingAndLeaveTheMatrixStack)
{
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    renderer->DrawTexture(424242, 100, 100, 10, 10, nullptr, 30.0f, 1, 1, 1, 1);
    SourceRect rect{0, 1, 1, 0};
    renderer->textures->Draw(424242, 100, 100, 10, 10, 0.0f, 1, 1, 1, 1, &rect);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthBefore, depthAfter);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    ExpectAt(105, 105, kBlack);
}

namespace
{
// A 96 x 64 picture with alpha: clear magenta texels everywhere but a soft blob over columns
// 30-59 and rows 20-39 (file order), and, when `edgeInk`, one texel in the last column.
std::string InkPicture(const std::string& name, bool edgeInk)
{
    testfiles::TgaLayout layout;
    layout.width = 96;
    layout.height = 64;
    layout.bitsPerPixel = 32;
    std::vector<uint8_t> bgra;
    for (int row = 0; row < 64; ++row)
        for (int col = 0; col < 96; ++col)
        {
            const bool blob = col >= 30 && col < 60 && row >= 20 && row < 40;
            const bool edge = edgeInk && col == 95 && row == 5;
            const uint8_t alpha = blob ? uint8_t(40 + (col - 30) * 7) : edge ? 200 : 0;
            bgra.insert(bgra.end(), {uint8_t(blob ? row * 4 : 255), uint8_t(blob ? 200 : 0), 255, alpha});
        }
    const std::string path = testfiles::TempPath(name);
    EXPECT_TRUE(testfiles::WriteBytes(path, testfiles::TgaBytes(layout, bgra)));
    return path;
}

std::vector<uint8_t> Screen()
{
    std::vector<uint8_t> pixels(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
} // namespace

TEST_F(DrawTest, APictureRecordsItsInkAndWhetherItIsOpaque)
{
    const TextureRecord* blob = renderer->textures->Find(renderer->LoadTexture(InkPicture("blob.tga", false).c_str(), false, false));
    ASSERT_NE(blob, nullptr);
    EXPECT_TRUE(blob->inkKnown);
    EXPECT_EQ(blob->inkLeft, 30);
    EXPECT_EQ(blob->inkRight, 60);
    EXPECT_EQ(blob->inkFirstRow, 20);
    EXPECT_EQ(blob->inkEndRow, 40);
    EXPECT_FALSE(blob->opaque);
    const TextureRecord* quadrants = renderer->textures->Find(picture);
    ASSERT_NE(quadrants, nullptr);
    EXPECT_TRUE(quadrants->opaque); // 24 bits: no alpha at all
    EXPECT_FALSE(quadrants->inkKnown);
}

TEST_F(DrawTest, AWholePictureDrawnAsItsInkOrUnblendedShowsTheSamePixels)
{
    const uint32_t blob = renderer->LoadTexture(InkPicture("blob.tga", false).c_str(), false, false);
    const uint32_t edge = renderer->LoadTexture(InkPicture("edge.tga", true).c_str(), false, false);
    struct Case
    {
        const char* what;
        uint32_t id;
        float scale, angle;
        GLenum destination; // the blend's destination factor; 0: blending off
    };
    const Case cases[] = {
        {"blob at its size", blob, 1.0f, 0.0f, GL_ONE_MINUS_SRC_ALPHA},
        {"blob enlarged and turned", blob, 1.7f, 30.0f, GL_ONE_MINUS_SRC_ALPHA},
        {"blob reduced (mipmaps)", blob, 0.6f, 0.0f, GL_ONE_MINUS_SRC_ALPHA},
        {"blob reduced more, turned", blob, 0.3f, -20.0f, GL_ONE_MINUS_SRC_ALPHA},
        {"blob added", blob, 0.8f, 0.0f, GL_ONE},
        {"blob unblended", blob, 1.0f, 0.0f, 0},
        {"ink at the edge repeats", edge, 1.3f, 0.0f, GL_ONE_MINUS_SRC_ALPHA},
        {"opaque picture", picture, 0.7f, 10.0f, GL_ONE_MINUS_SRC_ALPHA},
        {"opaque picture added", picture, 1.0f, 0.0f, GL_ONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TextureRecord* record = renderer->textures->Find(c.id);
        ASSERT_NE(record, nullptr);
        const SourceRect whole{0, record->height, record->width, 0};
        std::vector<uint8_t> shown[2];
        for (int k = 0; k < 2; ++k)
        {
            Clear2D(0.2f, 0.4f, 0.6f);
            // Something under the picture that a blend would show through.
            renderer->DrawTexture(picture, 280, 180, 3.0f, 3.0f, nullptr, 0.0f, 1, 1, 1, 1);
            if (c.destination)
            {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, c.destination);
            }
            else
                glDisable(GL_BLEND);
            // First through a source rectangle of the whole picture (drawn as it is), then whole.
            renderer->DrawTexture(c.id, 300, 200, c.scale, c.scale, k == 0 ? &whole : nullptr, c.angle, 1, 1, 1, 1);
            shown[k] = Screen();
            renderer->End2D();
        }
        size_t moved = 0;
        for (size_t i = 0; i < shown[0].size(); ++i)
            moved += std::abs(int(shown[0][i]) - int(shown[1][i])) > 2;
        EXPECT_EQ(moved, 0u);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
