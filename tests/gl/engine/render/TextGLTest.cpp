// Bitmap text on screen: where the glyphs land against MeasureText, sizes, centring, the colour
// change after a colon, and the 2D line.
#include "gl/RendererFixture.h"

#include "engine/render/TextureManager.h"

#include <climits>

using gltest::ReadRect;

namespace
{

struct Ink
{
    int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
    int count = 0;
    bool Any() const { return count > 0; }
    float CentreX() const { return (left + right) / 2.0f; }
};

// The extent of every pixel brighter than the black background in a screen rectangle.
Ink FindInk(int x0, int y0, int w, int h, int threshold = 60)
{
    std::vector<uint8_t> pixels = ReadRect(x0, y0, w, h);
    Ink ink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const uint8_t* p = &pixels[(size_t(y) * w + x) * 4];
            if (p[0] + p[1] + p[2] > threshold)
            {
                ink.left = std::min(ink.left, x0 + x);
                ink.right = std::max(ink.right, x0 + x);
                ink.bottom = std::min(ink.bottom, y0 + y);
                ink.top = std::max(ink.top, y0 + y);
                ++ink.count;
            }
        }
    return ink;
}

class TextTest : public gltest::RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        Clear2D(0, 0, 0);
    }
};

} // namespace

TEST_F(TextTest, AtTheDefaultSizeTheInkSpansWhatMeasureTextSays)
{
    for (const char* text : {"HOLLOW KEEP", "Mw", "Points: 1250", "\xC9t\xE9"})
    {
        SCOPED_TRACE(text);
        Clear2D(0, 0, 0);
        const float x = 100.0f, y = 400.0f;
        renderer->DrawText(text, x, y, renderer->defaultTextSize, 1, 1, 1, 1, false, false);
        const int width = renderer->MeasureText(text);
        ASSERT_GT(width, 20);
        Ink ink = FindInk(0, 300, 1024, 200);
        ASSERT_TRUE(ink.Any());
        // Glyphs have a little side bearing inside their advance, never much outside it.
        EXPECT_GE(ink.left, int(x) - 2);
        EXPECT_LE(ink.left, int(x) + 6);
        EXPECT_LE(ink.right, int(x) + width + 2);
        EXPECT_GE(ink.right, int(x) + width - 10);
        // Capitals stand on the pen's line.
        EXPECT_NEAR(ink.bottom, int(y), 8);
        EXPECT_GT(ink.top, int(y) + 10);
    }
}

TEST_F(TextTest, SizeFortyEightDoublesSizeTwentyFour)
{
    renderer->DrawText("HHHH", 100.0f, 500.0f, 24.0f, 1, 1, 1, 1, false, false);
    renderer->DrawText("HHHH", 100.0f, 200.0f, 48.0f, 1, 1, 1, 1, false, false);
    Ink small = FindInk(0, 450, 1024, 150), large = FindInk(0, 150, 1024, 200);
    ASSERT_TRUE(small.Any());
    ASSERT_TRUE(large.Any());
    const int smallWidth = small.right - 100, largeWidth = large.right - 100;
    const int smallHeight = small.top - 500, largeHeight = large.top - 200;
    EXPECT_NEAR(largeWidth, 2 * smallWidth, 3);
    EXPECT_NEAR(largeHeight, 2 * smallHeight, 3);
    // At size 24 one glyph unit is one pixel: four advances of H.
    EXPECT_NEAR(small.right - 100, 4 * renderer->glyphWidth['H'], 8);
}

TEST_F(TextTest, CentredTextSitsOnItsPoint)
{
    renderer->DrawText("Centre me", 512.0f, 384.0f, 24.0f, 1, 1, 1, 1, true, false);
    Ink ink = FindInk(0, 284, 1024, 200);
    ASSERT_TRUE(ink.Any());
    EXPECT_NEAR(ink.CentreX(), 512.0f, 4.0f);
    // Shifted down by 14 units: capitals from 14 below the point to about 15 above it.
    EXPECT_NEAR(ink.bottom, 384 - 14, 6);
    EXPECT_NEAR((ink.bottom + ink.top) / 2.0f, 384.0f, 6.0f);
}

TEST_F(TextTest, EverythingAfterTheFirstColonIsHighlighted)
{
    renderer->DrawText("HH:HH", 100.0f, 400.0f, 48.0f, 1, 0, 0, 1, false, true);
    const int colon = 100 + 2 * renderer->glyphWidth['H'] * 2;
    const int after = colon + renderer->glyphWidth[':'] * 2;
    Ink label = FindInk(100, 380, colon - 100, 100), rest = FindInk(after, 380, 300, 100);
    ASSERT_TRUE(label.Any());
    ASSERT_TRUE(rest.Any());
    // Read the middle of the vertical bar of the first H after the colon and of the first H.
    auto brightest = [](int x0, int w) {
        std::vector<uint8_t> p = ReadRect(x0, 420, w, 1);
        gltest::Rgba8 best{0, 0, 0, 0};
        for (int i = 0; i < w; ++i)
            if (p[size_t(i) * 4] + p[size_t(i) * 4 + 1] + p[size_t(i) * 4 + 2] > best[0] + best[1] + best[2])
                best = {p[size_t(i) * 4], p[size_t(i) * 4 + 1], p[size_t(i) * 4 + 2], p[size_t(i) * 4 + 3]};
        return best;
    };
    gltest::Rgba8 red = brightest(100, 30), blue = brightest(after, 30);
    EXPECT_TRUE(gltest::Near(red, {255, 0, 0, 255}, 6)) << red;
    EXPECT_TRUE(gltest::Near(blue, {178, 217, 255, 255}, 6)) << blue;

    // Without the flag the whole text keeps the caller's colour.
    Clear2D(0, 0, 0);
    renderer->DrawText("HH:HH", 100.0f, 400.0f, 48.0f, 1, 0, 0, 1, false, false);
    gltest::Rgba8 plain = brightest(after, 30);
    EXPECT_TRUE(gltest::Near(plain, {255, 0, 0, 255}, 6)) << plain;
}

TEST_F(TextTest, LeavesOpaqueWhiteAndTheMatrixStackAsItWas)
{
    GLint before = 0, after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
    renderer->DrawText("Ammo: 12", 10, 10, 17.5f, 0.2f, 0.4f, 0.6f, 0.5f, false, true);
    float colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
    renderer->DrawText(nullptr, 10, 10, 17.5f, 1, 1, 1, 1, true, true);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(before, after);
    // A text longer than the copy buffer is cut, not overrun.
    std::string longText(3000, 'W');
    renderer->DrawText(longText.c_str(), 0, 100, 2.0f, 1, 1, 1, 1, false, false);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(before, after);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextTest, HighBytesDrawTheirOwnGlyphs)
{
    // 0xC9 and 0xE9 (E and e with acute) sit in rows 12 and 14 of the sheet.
    renderer->DrawText("\xC9", 100.0f, 400.0f, 48.0f, 1, 1, 1, 1, false, false);
    renderer->DrawText("E", 300.0f, 400.0f, 48.0f, 1, 1, 1, 1, false, false);
    Ink accented = FindInk(80, 360, 150, 150), plain = FindInk(280, 360, 150, 150);
    ASSERT_TRUE(accented.Any());
    ASSERT_TRUE(plain.Any());
    // The accent rises above the plain capital.
    EXPECT_GT(accented.top, plain.top + 4);
    EXPECT_NEAR(accented.bottom, plain.bottom, 2);
}

TEST_F(TextTest, DrawLine2DIsAThickYellowLine)
{
    renderer->DrawLine2D(100, 300, 400, 300);
    EXPECT_TRUE(gltest::Near(gltest::ReadPixel(250, 300), {255, 255, 0, 255}, 4)) << gltest::ReadPixel(250, 300);
    EXPECT_TRUE(gltest::Near(gltest::ReadPixel(250, 310), {0, 0, 0, 255}, 4));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

namespace
{

// The glyph-by-glyph drawing DrawText replaced, kept here as the picture the one-draw text must
// reproduce: per glyph one CTextureManager::Draw of its cell quad (what each glyph's display list
// holds) and one translation, from the sheet as it was stored then (compressed, filtered
// trilinearly).
void DrawTextGlyphByGlyph(CRenderer* renderer, uint32_t sheet, const char* text, float x, float y, float size,
                          float r, float g, float b, float a, bool centred, bool highlightAfterColon)
{
    glColor4f(r, g, b, a);
    const float s = size / 24.0f;
    glPushMatrix();
    if (centred)
        glTranslatef(-0.5f * float(SumGlyphWidths(renderer->glyphWidth, text)) * s, -14.0f * s, 0.0f);
    glTranslatef(x, y, 0.0f);
    glScalef(s, s, 1.0f);
    for (const char* p = text; *p; ++p)
    {
        const unsigned char glyph = static_cast<unsigned char>(*p);
        const GlyphInk cell = GlyphSourceRect(glyph, renderer->glyphWidth[glyph]);
        const SourceRect rect{cell.left, cell.bottom, cell.right, cell.top};
        renderer->textures->Draw(sheet, 0, -18, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, &rect);
        glTranslatef(float(renderer->glyphWidth[glyph]), 0.0f, 0.0f);
        if (glyph == ':' && highlightAfterColon)
            glColor4f(0.7f, 0.85f, 1.0f, a);
    }
    glPopMatrix();
    glColor3f(1.0f, 1.0f, 1.0f);
}

struct TextCase
{
    const char* text;
    float x, y, size;
    float r, g, b, a;
    bool centred, highlight;
};

} // namespace

TEST_F(TextTest, OneDrawPerTextGivesThePixelsOfTheGlyphByGlyphDrawing)
{
    const TextCase cases[] = {
        {"Wave 7: 23 zombies left", 40, 600, 17.5f, 1, 1, 1, 1, false, true},
        {"HOLLOW KEEP", 512, 384, 48, 1, 0.8f, 0.2f, 1, true, false},
        {"The quick brown fox jumps over the lazy dog 0123456789", 10, 300, 24, 1, 1, 1, 0.7f, false, false},
        {"Profile: Survivor   Kills: 4521   Accuracy: 63.2%", 30, 200, 12, 0.9f, 0.9f, 0.3f, 1, false, true},
        {"\xC9t\xE9 -- gg ,;'\" {}|", 60, 100, 9, 1, 1, 1, 1, false, false},
        {"Mg:Wy", 200, 450, 96, 0.2f, 1, 0.4f, 1, false, true},
        {"Centred: at 17.5", 700, 700, 17.5f, 1, 1, 1, 1, true, true},
        {"tiny text, far smaller than any menu draws", 500, 40, 4, 1, 1, 1, 1, false, false},
    };
    // The sheet as the font holds it now, and under a spelling of its own the way it was stored
    // before (compressed): the one-draw text must match the first but for rounding, and stays
    // within the compression's error of the second.
    const uint32_t compressedSheet =
        renderer->LoadTexture("Resource\\Texture\\UI\\.\\TEX_BitmapFont2.tga", false, true);
    struct Reference
    {
        uint32_t sheet;
        int worstAllowed;
        int percentDifferingAllowed;
    };
    const Reference references[] = {{renderer->fontTexture, 2, 0}, {compressedSheet, 16, 20}};
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A coloured background shows any quad that darkens or tints what it should leave alone.
        Clear2D(0.2f, 0.3f, 0.45f);
        renderer->DrawText(c.text, c.x, c.y, c.size, c.r, c.g, c.b, c.a, c.centred, c.highlight);
        const std::vector<uint8_t> drawn = ReadRect(0, 0, 1024, 768);
        renderer->End2D();
        for (const Reference& ref : references)
        {
            SCOPED_TRACE(ref.sheet == compressedSheet ? "compressed sheet" : "sheet");
            glBindTexture(GL_TEXTURE_2D, ref.sheet);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            Clear2D(0.2f, 0.3f, 0.45f);
            DrawTextGlyphByGlyph(renderer, ref.sheet, c.text, c.x, c.y, c.size, c.r, c.g, c.b, c.a, c.centred,
                                 c.highlight);
            const std::vector<uint8_t> expected = ReadRect(0, 0, 1024, 768);
            renderer->End2D();
            int worst = 0, differing = 0, inked = 0;
            const uint8_t* ground = &expected[0];
            for (size_t i = 0; i < expected.size(); i += 4)
            {
                int d = 0;
                for (size_t k = 0; k < 3; ++k)
                    d = std::max(d, std::abs(int(expected[i + k]) - int(drawn[i + k])));
                worst = std::max(worst, d);
                differing += d > 2;
                inked += expected[i] != ground[0] || expected[i + 1] != ground[1] || expected[i + 2] != ground[2];
            }
            ASSERT_GT(inked, 100);
            EXPECT_LE(worst, ref.worstAllowed) << differing << " of " << inked << " inked pixels differ";
            EXPECT_LE(differing, inked * ref.percentDifferingAllowed / 100) << "worst " << worst;
        }
    }
}
