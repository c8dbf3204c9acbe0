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

    // A cleared screen with something under the picture to come that a blend would show through,
    // then blending with that destination factor (0: blending off).
    void Ground(GLenum destination)
    {
        Clear2D(0.2f, 0.4f, 0.6f);
        renderer->DrawTexture(picture, 280, 180, 3.0f, 3.0f, nullptr, 0.0f, 1, 1, 1, 1);
        if (destination)
        {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, destination);
        }
        else
            glDisable(GL_BLEND);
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
// 30-59 and rows 20-39 (file order); `edgeInk` adds one texel in the last column, `apart` a second
// blob far from the first (columns 80-89, rows 50-59) and a texel on the first row.
std::string InkPicture(const std::string& name, bool edgeInk, bool apart = false)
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
            const bool second = apart && col >= 80 && col < 90 && row >= 50 && row < 60;
            const bool edge = (edgeInk && col == 95 && row == 5) || (apart && col == 10 && row == 0);
            const uint8_t alpha = blob ? uint8_t(40 + (col - 30) * 7) : second ? 160 : edge ? 200 : 0;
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
    const uint32_t apart = renderer->LoadTexture(InkPicture("apart.tga", false, true).c_str(), false, false);
    const SourceRect acrossBlob{20, 45, 70, 10}, edgeColumns{60, 64, 96, 0}, flipped{0, 0, 96, 64};
    struct Case
    {
        const char* what;
        uint32_t id;
        float scale, angle;
        GLenum destination; // the blend's destination factor; 0: blending off
        const SourceRect* rect;
    };
    const Case cases[] = {
        {"blob at its size", blob, 1.0f, 0.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr},
        {"blob enlarged and turned", blob, 1.7f, 30.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr},
        {"blob reduced (mipmaps)", blob, 0.6f, 0.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr},
        {"blob reduced more, turned", blob, 0.3f, -20.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr},
        {"blob added", blob, 0.8f, 0.0f, GL_ONE, nullptr},
        {"blob unblended", blob, 1.0f, 0.0f, 0, nullptr},
        {"ink at the edge repeats", edge, 1.3f, 0.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr},
        {"blobs apart, ink on the first row", apart, 1.0f, 0.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr},
        {"blobs apart, reduced and turned", apart, 0.45f, 15.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr},
        {"blobs apart, enlarged", apart, 2.2f, 0.0f, GL_ONE, nullptr},
        {"part across the blob", blob, 1.0f, 0.0f, GL_ONE_MINUS_SRC_ALPHA, &acrossBlob},
        {"part across the blob, turned", blob, 1.4f, 25.0f, GL_ONE_MINUS_SRC_ALPHA, &acrossBlob},
        {"part at the edge", edge, 1.0f, 0.0f, GL_ONE_MINUS_SRC_ALPHA, &edgeColumns},
        {"part upside down", apart, 1.0f, 0.0f, GL_ONE_MINUS_SRC_ALPHA, &flipped},
        {"opaque picture", picture, 0.7f, 10.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr},
        {"opaque picture added", picture, 1.0f, 0.0f, GL_ONE, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TextureRecord* record = renderer->textures->Find(c.id);
        ASSERT_NE(record, nullptr);
        std::vector<uint8_t> shown[2];
        for (int k = 0; k < 2; ++k)
        {
            Ground(c.destination);
            // First the whole quad from the picture itself (the reference), then trimmed to the ink.
            renderer->textures->trimToInk = k == 1;
            renderer->textures->ownSizeCopies = k == 1;
            renderer->DrawTexture(c.id, 300, 200, c.scale, c.scale, c.rect, c.angle, 1, 1, 1, 1);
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

// The cover of two blobs far apart leaves out the clear texels between them: at the picture's size
// the filter reaches 2 texels, so the cover is the 8-texel tiles within that reach of ink (the
// texel on the first row also reaches the last rows, the texture repeats).
TEST_F(DrawTest, APictureDrawnAsItsInkCoversOnlyTheTilesNearItsInk)
{
    const uint32_t apart = renderer->LoadTexture(InkPicture("apart.tga", false, true).c_str(), false, false);
    renderer->textures->ownSizeCopies = false;
    Clear2D(0, 0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderer->DrawTexture(apart, 300, 200, 1.0f, 1.0f, nullptr, 0.0f, 1, 1, 1, 1);
    const TextureRecord* record = renderer->textures->Find(apart);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->inkCover.size(), 1u);
    const std::vector<TexelRect>& cover = record->inkCover.begin()->second;
    std::vector<int> covered(96 * 64, 0);
    for (const TexelRect& q : cover)
        for (int row = q.firstRow; row < q.endRow; ++row)
            for (int col = q.left; col < q.right; ++col)
                covered[size_t(row * 96 + col)] += 1;
    auto count = [&](int c0, int c1, int r0, int r1) {
        int n = 0;
        for (int row = r0; row < r1; ++row)
            for (int col = c0; col < c1; ++col)
                n += covered[size_t(row * 96 + col)];
        return n;
    };
    // Blob 1 with its reach lies in tiles 3-7 by 2-5, blob 2 in 9-11 by 6-7, the top texel's
    // reach in tiles 1 by 0 and 7 (rows 62-63).
    EXPECT_EQ(count(0, 96, 0, 64), 40 * 32 + 24 * 16 + 8 * 8 * 2);
    EXPECT_EQ(count(24, 64, 16, 48), 40 * 32); // the blob and its reach, each texel once
    EXPECT_EQ(count(72, 96, 48, 64), 24 * 16);
    EXPECT_EQ(count(8, 16, 0, 8) + count(8, 16, 56, 64), 2 * 64);
    EXPECT_EQ(count(0, 24, 16, 48), 0); // nothing left of the blob
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// At its own size, upright and on whole pixels, a picture is drawn from its own-size copy (the
// filtered texels worked out once, read with the nearest filter): the pixels are those the picture
// itself gives, also where it is stored rescaled (96 texels wide: stored 64) or compressed, tinted,
// faded or through a part. Anywhere else (half a pixel off, scaled, turned) no copy is made.
TEST_F(DrawTest, APictureAtItsOwnSizeShowsTheSamePixelsFromItsCopy)
{
    const uint32_t blob = renderer->LoadTexture(InkPicture("blob.tga", false).c_str(), false, false);
    const uint32_t edge = renderer->LoadTexture(InkPicture("edge.tga", true).c_str(), false, false);
    const uint32_t apart = renderer->LoadTexture(InkPicture("apart.tga", false, true).c_str(), false, false);
    const uint32_t packed = renderer->LoadTexture(InkPicture("packed.tga", false, true).c_str(), false, true);
    const SourceRect acrossBlob{20, 45, 70, 10};
    struct Case
    {
        const char* what;
        uint32_t id;
        float shift, scale, angle, red, alpha;
        GLenum destination; // the blend's destination factor; 0: blending off
        const SourceRect* rect;
        bool copied;
    };
    const Case cases[] = {
        // The edge picture is first drawn where no copy is made, then at its own size.
        {"half a pixel off", edge, 0.5f, 1.0f, 0.0f, 1.0f, 1.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr, false},
        {"scaled", edge, 0.0f, 1.25f, 0.0f, 1.0f, 1.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr, false},
        {"turned", edge, 0.0f, 1.0f, 10.0f, 1.0f, 1.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr, false},
        {"ink on the edges", edge, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr, true},
        {"rescaled picture", blob, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr, true},
        {"a part", blob, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, GL_ONE_MINUS_SRC_ALPHA, &acrossBlob, true},
        {"blobs apart, tinted and faded", apart, 0.0f, 1.0f, 0.0f, 0.4f, 0.6f, GL_ONE_MINUS_SRC_ALPHA, nullptr, true},
        {"unblended", apart, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0, nullptr, true},
        {"compressed", packed, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr, true},
        {"compressed, added", packed, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, GL_ONE, nullptr, true},
        {"opaque", picture, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, GL_ONE_MINUS_SRC_ALPHA, nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // From the picture (the reference), from its copy, and not drawn.
        std::vector<uint8_t> shown[3];
        for (int k = 0; k < 3; ++k)
        {
            Ground(c.destination);
            renderer->textures->ownSizeCopies = k == 1;
            glPushMatrix();
            glTranslatef(c.shift, 0.0f, 0.0f);
            if (k < 2)
                renderer->DrawTexture(c.id, 300, 200, c.scale, c.scale, c.rect, c.angle, c.red, 1, 1, c.alpha);
            glPopMatrix();
            // The copy's making leaves the pass as it was: the window bound, the same viewport.
            GLint framebuffer = -1, viewport[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
            glGetIntegerv(GL_VIEWPORT, viewport);
            EXPECT_EQ(framebuffer, 0);
            EXPECT_EQ(viewport[2], 1024);
            EXPECT_EQ(viewport[3], 768);
            EXPECT_EQ(glIsEnabled(GL_BLEND), c.destination ? GL_TRUE : GL_FALSE);
            shown[k] = Screen();
            renderer->End2D();
        }
        const auto copy = renderer->textures->copies.find(c.id);
        EXPECT_EQ(copy != renderer->textures->copies.end() && copy->second.id != 0, c.copied);
        size_t moved = 0, changed = 0;
        for (size_t i = 0; i < shown[0].size(); ++i)
        {
            moved += std::abs(int(shown[0][i]) - int(shown[1][i])) > 1;
            changed += std::abs(int(shown[0][i]) - int(shown[2][i])) > 8;
        }
        EXPECT_EQ(moved, 0u);
        EXPECT_GT(changed, 1000u); // the picture was drawn at all
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A copy goes with its picture, released or unloaded with the level.
TEST_F(DrawTest, APicturesCopyGoesWithIt)
{
    const uint32_t blob = renderer->LoadTexture(InkPicture("blob.tga", false).c_str(), false, false);
    Clear2D(0, 0, 0);
    renderer->DrawTexture(blob, 300, 200, 1, 1, nullptr, 0.0f, 1, 1, 1, 1);
    renderer->DrawTexture(picture, 100, 200, 1, 1, nullptr, 0.0f, 1, 1, 1, 1);
    renderer->End2D();
    ASSERT_EQ(renderer->textures->copies.count(blob), 1u);
    ASSERT_EQ(renderer->textures->copies.count(picture), 1u);
    const GLuint copyOfBlob = renderer->textures->copies.at(blob).id;
    EXPECT_TRUE(glIsTexture(copyOfBlob));
    renderer->textures->Release(blob);
    EXPECT_EQ(renderer->textures->copies.count(blob), 0u);
    EXPECT_FALSE(glIsTexture(copyOfBlob));
    renderer->textures->UnloadNonKeep();
    EXPECT_EQ(renderer->textures->copies.count(picture), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
