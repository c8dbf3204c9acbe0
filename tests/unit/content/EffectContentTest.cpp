// The tile and effect pictures as the content tool wrote them, read through the game's own TGA
// reader: every picture is there with a size the mipmap builder takes, alpha where it is blended,
// the animations loop, and the sprite sheets hold their frames in the cells the contexts read.
#include "engine/contexts/ContextMath.h"
#include "gltools/GLTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

std::string RunPath(const std::string& gamePath)
{
    std::string p = gamePath;
    std::replace(p.begin(), p.end(), '\\', '/');
    return std::string(HK_RUN_DIR) + "/" + p;
}

std::string Effect(const std::string& name)
{
    return "Resource\\Texture\\Effect\\" + name;
}

bool PowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Channel c (0 blue, 1 green, 2 red, 3 alpha) of pixel (x, y), y counted in file rows (texture t).
int Channel(const TgaImage& img, int x, int y, int c)
{
    const int bytes = img.bitsPerPixel / 8;
    return img.pixels[(size_t(y) * img.width + x) * bytes + c];
}

// The sum of absolute differences of two pictures of the same size, per pixel and channel.
double MeanDifference(const TgaImage& a, const TgaImage& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / double(a.pixels.size());
}

// Alpha statistics of one sprite-sheet cell, located exactly as the contexts compute it.
struct CellStats
{
    double meanAlpha;  // 0 to 255
    double spread;     // alpha-weighted mean distance from the cell centre, in cell widths
    double brightness; // alpha-weighted mean of red + green + blue
};

CellStats Cell(const TgaImage& sheet, int frame, float rowHeight)
{
    const SpriteCell c = SpriteSheetCell(frame, rowHeight);
    const int x0 = int(std::lround(c.u0 * sheet.width)), x1 = int(std::lround(c.u1 * sheet.width));
    const int y0 = int(std::lround(c.vBottom * sheet.height)), y1 = int(std::lround(c.vTop * sheet.height));
    double alpha = 0, weighted = 0, light = 0;
    const double side = x1 - x0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const double a = Channel(sheet, x, y, 3);
            alpha += a;
            weighted += a * std::hypot((x + 0.5 - (x0 + x1) / 2.0) / side, (y + 0.5 - (y0 + y1) / 2.0) / side);
            light += a * (Channel(sheet, x, y, 0) + Channel(sheet, x, y, 1) + Channel(sheet, x, y, 2));
        }
    const double n = double(x1 - x0) * (y1 - y0);
    return {alpha / n, alpha > 0 ? weighted / alpha : 0, alpha > 0 ? light / alpha : 0};
}

TgaImage Load(const std::string& gamePath)
{
    return ReadTGA(RunPath(gamePath));
}

} // namespace

TEST(EffectContent, EveryNamedPictureReadsWithAlphaWhereItIsBlended)
{
    // 24-bit pictures: maps a program reads as data, not blended sprites.
    const char* opaque[] = {"E_TEX_Distortion.tga"};
    const char* blended[] = {
        "E_TEX_HeatVis2.tga", "E_TEX_Embers1.tga", "E_TEX_Embers2.tga", "E_TEX_Smoke1.tga",
        "E_TEX_Smoke2.tga", "E_TEX_Smoke3.tga", "E_TEX_Explode1.tga", "E_TEX_Explode2.tga",
        "E_TEX_ExplodeBloom1.tga", "E_TEX_ExplodeBloom2.tga", "E_TEX_Fire2.tga", "E_TEX_ExplosiveGradient.tga",
        "E_TEX_Hex.tga", "E_TEX_HealthOrbCenter.tga", "E_TEX_HealthOrbPulse.tga", "E_TEX_HealthOrbBright.tga",
        "E_TEX_STASISPULSE.tga", "E_TEX_STASISDETAIL2.tga", "E_TEX_STASIS2.tga", "E_TEX_STASIS3.tga",
        "E_TEX_STASIS4.tga", "E_TEX_Bullet.tga", "E_TEX_EyeVis.tga", "E_TEX_Blood2.tga",
        "E_TEX_MuzzleCenter.tga", "E_TEX_MuzzleBurst.tga", "E_TEX_Smoke.tga", "E_TEX_SwordSlash.tga",
    };
    for (const char* name : opaque)
    {
        SCOPED_TRACE(name);
        const TgaImage img = Load(Effect(name));
        ASSERT_TRUE(img.Valid());
        EXPECT_EQ(img.bitsPerPixel, 24);
        EXPECT_TRUE(PowerOfTwo(img.width) && PowerOfTwo(img.height));
    }
    for (const char* name : blended)
    {
        SCOPED_TRACE(name);
        const TgaImage img = Load(Effect(name));
        ASSERT_TRUE(img.Valid());
        ASSERT_EQ(img.bitsPerPixel, 32);
        EXPECT_TRUE(PowerOfTwo(img.width) && PowerOfTwo(img.height));
        int lowest = 255, highest = 0;
        for (size_t i = 3; i < img.pixels.size(); i += 4)
        {
            lowest = std::min<int>(lowest, img.pixels[i]);
            highest = std::max<int>(highest, img.pixels[i]);
        }
        // Something shows, and the shape's edge is in the alpha rather than the picture's border.
        EXPECT_GE(highest, 200);
        EXPECT_LE(lowest, 60);
    }
}

TEST(EffectContent, NumberedFramesExistAndLoopWithoutAJump)
{
    struct Animation
    {
        const char* format;
        int first, count, bits;
    } animations[] = {
        {"Resource\\Texture\\Effect\\Vis %d.tga", 1, 30, 32},
        {"Resource\\Texture\\Effect\\E_TEX_Caust%d.tga", 0, 32, 24},
    };
    for (const Animation& a : animations)
    {
        SCOPED_TRACE(a.format);
        std::vector<TgaImage> frames;
        for (int i = 0; i < a.count; ++i)
        {
            frames.push_back(Load(NumberedPath(a.format, a.first + i)));
            ASSERT_TRUE(frames.back().Valid()) << a.first + i;
            EXPECT_EQ(frames.back().bitsPerPixel, a.bits);
            ASSERT_EQ(frames.back().width, frames[0].width);
            ASSERT_EQ(frames.back().height, frames[0].height);
        }
        EXPECT_FALSE(Load(NumberedPath(a.format, a.first + a.count)).Valid()) << "one frame too many";
        double largestStep = 0;
        for (int i = 1; i < a.count; ++i)
        {
            const double step = MeanDifference(frames[i - 1], frames[i]);
            EXPECT_GT(step, 0.5) << "frame " << i << " repeats the one before";
            largestStep = std::max(largestStep, step);
        }
        // The step from the last frame back to the first is no bigger than the others.
        EXPECT_LE(MeanDifference(frames.back(), frames.front()), largestStep * 1.25);
    }
}

TEST(EffectContent, FireballSheetsHoldTheirFramesInTheCellsTheExplosionReads)
{
    struct Sheet
    {
        const char* name;
        int columns, rows, sprite;
    } sheets[] = {
        {"E_TEX_Explode1.tga", 8, 4, 0},
        {"E_TEX_ExplodeBloom1.tga", 8, 4, 0},
        {"E_TEX_Explode2.tga", 8, 2, 1},
        {"E_TEX_ExplodeBloom2.tga", 8, 2, 1},
    };
    for (const Sheet& s : sheets)
    {
        SCOPED_TRACE(s.name);
        const TgaImage img = Load(Effect(s.name));
        ASSERT_TRUE(img.Valid());
        // Square cells: 8 across and as many rows as the row height gives.
        EXPECT_EQ(img.width / s.columns, img.height / s.rows);
        EXPECT_FLOAT_EQ(FireballRowHeight(s.sprite), 1.0f / s.rows);
        const float h = FireballRowHeight(s.sprite);
        const int last = FireballFrame(s.sprite, 0.999f);
        const CellStats start = Cell(img, FireballFrame(s.sprite, 0.0f), h);
        const CellStats middle = Cell(img, FireballFrame(s.sprite, 0.35f), h);
        const CellStats end = Cell(img, last, h);
        // The ball swells from a small bang, and is dim and nearly gone by its last frame.
        EXPECT_GT(middle.spread, start.spread * 1.3);
        EXPECT_LT(end.meanAlpha, middle.meanAlpha);
        EXPECT_GT(start.meanAlpha, 5.0);
    }
    // The plain sheet cools from white-hot to red: its first frame is brighter than its late ones.
    const TgaImage plain = Load(Effect("E_TEX_Explode1.tga"));
    EXPECT_GT(Cell(plain, 0, 0.25f).brightness, Cell(plain, 24, 0.25f).brightness * 1.5);
}

TEST(EffectContent, SmokeSheetPlaysTwoVariantsOfThirtyTwoFramesEach)
{
    const TgaImage img = Load(Effect("E_TEX_Smoke.tga"));
    ASSERT_TRUE(img.Valid());
    EXPECT_EQ(img.width, img.height); // 8 by 8 square cells
    for (int variant = 0; variant < 2; ++variant)
    {
        SCOPED_TRACE(variant);
        const CellStats first = Cell(img, SmokePuffFrame(variant, 0.0f), kSmokeRowHeight);
        const CellStats half = Cell(img, SmokePuffFrame(variant, 0.5f), kSmokeRowHeight);
        const CellStats last = Cell(img, SmokePuffFrame(variant, 0.999f), kSmokeRowHeight);
        // A dense little puff that swells and thins.
        EXPECT_LT(first.spread, half.spread);
        EXPECT_LT(half.spread, last.spread);
        EXPECT_GT(first.meanAlpha, 10.0);
    }
    // The halves are different puffs.
    double difference = 0;
    for (int f = 0; f < 32; ++f)
        difference += std::fabs(Cell(img, f, kSmokeRowHeight).spread - Cell(img, f + 32, kSmokeRowHeight).spread);
    EXPECT_GT(difference, 0.05);
}

TEST(EffectContent, RibbonsRunTheWayTheirContextsMapThem)
{
    // The tracer is bright along the middle of its width (u) and soft at its sides.
    const TgaImage bullet = Load(Effect("E_TEX_Bullet.tga"));
    ASSERT_TRUE(bullet.Valid());
    const int row = bullet.height / 4;
    EXPECT_GT(Channel(bullet, bullet.width / 2, row, 3), 200);
    EXPECT_LT(Channel(bullet, 0, row, 3), 30);
    // The slash is clear at the hand (v = 0, the first rows) and brightest near the tip.
    const TgaImage slash = Load(Effect("E_TEX_SwordSlash.tga"));
    ASSERT_TRUE(slash.Valid());
    EXPECT_LT(Channel(slash, 10, 0, 3), 20);
    EXPECT_GT(Channel(slash, 10, int(slash.height * 0.9), 3), 200);
    // The muzzle spike is widest and brightest at its base (v = 1, the last rows).
    const TgaImage burst = Load(Effect("E_TEX_MuzzleBurst.tga"));
    ASSERT_TRUE(burst.Valid());
    EXPECT_GT(Channel(burst, burst.width / 2, burst.height - 4, 3), Channel(burst, burst.width / 2, 4, 3) + 80);
}
