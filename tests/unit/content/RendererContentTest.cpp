// The renderer's content as the content tool wrote it, read through the game's own readers.
#include "engine/render/Renderer.h"
#include "gltools/GLTools.h"

#include "support/TestFiles.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

std::string RunPath(const std::string& gamePath)
{
    std::string p = gamePath;
    std::replace(p.begin(), p.end(), '\\', '/');
    return std::string(HK_RUN_DIR) + "/" + p;
}

bool Printable(int b)
{
    return (b >= 0x20 && b <= 0x7E) || b >= 0xA0;
}

} // namespace

TEST(FontContent, SheetIs1024Square32BitWithGlyphsCentredInTheirCells)
{
    TgaImage sheet = ReadTGA(RunPath("Resource\\Texture\\UI\\TEX_BitmapFont2.tga"));
    ASSERT_TRUE(sheet.Valid());
    ASSERT_EQ(sheet.width, 1024);
    ASSERT_EQ(sheet.height, 1024);
    ASSERT_EQ(sheet.bitsPerPixel, 32);
    EXPECT_EQ(sheet.pixelFormat, uint32_t(GL_BGRA));

    int32_t widths[256] = {};
    std::vector<uint8_t> metrics = testfiles::ReadBytes(RunPath("Resource\\Texture\\UI\\TEX_FontMetrics2.bmf"));
    ASSERT_EQ(ParseFontMetrics(std::string(metrics.begin(), metrics.end()), widths), 256);
    EXPECT_EQ(std::count(metrics.begin(), metrics.end(), '\n'), 256);

    // The alpha of pixel (x, y) of cell b; row 0 of the file is the top of the sheet.
    auto alpha = [&](int b, int x, int y) {
        int px = 64 * (b % 16) + x, py = 64 * (b / 16) + y;
        return sheet.pixels[(size_t(py) * 1024 + px) * 4 + 3];
    };
    for (int b = 0; b < 256; ++b)
    {
        SCOPED_TRACE(b);
        int left = 64, right = -1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (alpha(b, x, y) > 0)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const bool blank = b == ' ' || b == 0xA0 || b == 0xAD;
        if (!Printable(b))
        {
            EXPECT_EQ(right, -1) << "unprintable bytes have no glyph";
            continue;
        }
        EXPECT_GT(widths[b], 4);
        // The quad of a glyph spans 32 + w/2 glyph units from the cell centre minus w/2; the ink
        // must lie inside its advance box, give or take a pixel of overhang.
        ASSERT_LE(widths[b], 64);
        if (blank && right == -1)
            continue;
        ASSERT_GE(right, 0) << "printable byte without ink";
        const int boxLeft = 32 - widths[b] / 2, boxRight = boxLeft + widths[b];
        EXPECT_GE(left, boxLeft - 3);
        EXPECT_LE(right, boxRight + 3);
    }
    // Capital letters stand on the baseline 18 pixels above the cell bottom.
    int bottom = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (alpha('H', x, y) > 128)
                bottom = std::max(bottom, y);
    EXPECT_NEAR(bottom, 64 - 18 - 1, 1);
}

TEST(RendererContent, StandInNoiseAndCubeMapPictures)
{
    TgaImage white = ReadTGA(RunPath("Resource\\Texture\\M_TEX_NOTEXTURE.tga"));
    ASSERT_TRUE(white.Valid());
    EXPECT_TRUE(std::all_of(white.pixels.begin(), white.pixels.end(), [](uint8_t v) { return v == 255; }));

    TgaImage noise = ReadTGA(RunPath("Resource\\Texture\\Effect\\E_TEX_Noise.tga"));
    ASSERT_TRUE(noise.Valid());
    ASSERT_EQ(noise.bitsPerPixel, 24);
    // Tileable: the last column runs on into the first as smoothly as neighbours inside do.
    const int w = noise.width, h = noise.height;
    auto at = [&](int x, int y, int c) { return int(noise.pixels[(size_t(y) * w + x) * 3 + c]); };
    long seam = 0, inside = 0;
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 3; ++c)
        {
            seam += std::abs(at(w - 1, y, c) - at(0, y, c));
            inside += std::abs(at(w / 2, y, c) - at(w / 2 + 1, y, c));
        }
    EXPECT_LT(seam, inside * 2 + h);
    // Not flat: the mist needs contrast.
    auto [lo, hi] = std::minmax_element(noise.pixels.begin(), noise.pixels.end());
    EXPECT_GT(int(*hi) - int(*lo), 150);

    TgaImage side = ReadTGA(RunPath("Resource\\Texture\\Effect\\E_TEX_Distortion2.tga"));
    TgaImage top = ReadTGA(RunPath("Resource\\Texture\\Effect\\E_TEX_distortion2.tga"));
    ASSERT_TRUE(side.Valid());
    ASSERT_TRUE(top.Valid());
    EXPECT_EQ(side.pixels, top.pixels);
}

TEST(RendererContent, ShaderFilesFitTheShaderLimit)
{
    for (const char* name : {"bloom-pass1.vp", "bloom-pass1.fp", "bloom-pass2.vp", "bloom-pass2.fp", "bloom-reduce.vp",
                             "bloom-reduce.fp", "bloom-halo.vp", "bloom-halo.fp", "bloom-smooth.vp",
                             "bloom-smooth.fp", "mist.vp", "mist.fp"})
    {
        SCOPED_TRACE(name);
        EXPECT_NE(ReadShaderText(RunPath(std::string("Resource\\Data\\Shaders\\") + name)), nullptr);
    }
}
