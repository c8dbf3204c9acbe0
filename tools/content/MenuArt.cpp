// The menus' own pictures: the great hall behind the main menu, the stone panel behind each page,
// the blood-red banner over it and the plate behind the profile list. Dark keep, blood red, bone
// white, like the title picture.
#include "Content.h"
#include "PaintKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content
{
namespace
{
const std::string kUi = "Resource\\Texture\\UI\\";
const Rgba kBone{226, 216, 190, 255};
const Rgba kBlood{150, 16, 20, 255};

uint8_t Clamp(float v)
{
    return uint8_t(std::clamp(v, 0.0f, 255.0f));
}

// Stone blocks in courses, darkened by noise, over the whole picture.
void StoneWall(Image& img, int blockW, int blockH, float base, uint32_t seed)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const int course = y / blockH;
            const int bx = (x + (course % 2) * blockW / 2) % blockW;
            const int by = y % blockH;
            const bool mortar = bx < 2 || by < 2;
            const float n = FractalNoise(x / 40.0f, y / 40.0f, 4, seed);
            const float block = ValueNoise(float((x + (course % 2) * blockW / 2) / blockW), float(course), seed + 7);
            float v = base * (0.6f + 0.5f * n + 0.25f * block);
            if (mortar)
                v *= 0.45f;
            img.At(x, y) = Rgba{Clamp(v * 1.05f), Clamp(v * 0.92f), Clamp(v * 1.0f), 255};
        }
}

bool MakeMenuBack(const std::string& root)
{
    Image img(1024, 768);
    StoneWall(img, 96, 48, 46.0f, 301);
    // Two torches and their warm light on the wall.
    for (float tx : {150.0f, 874.0f})
    {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
            {
                const float d = std::hypot(x - tx, (y - 300.0f) * 1.2f);
                const float glow = std::max(0.0f, 1.0f - d / 330.0f);
                Rgba& p = img.At(x, y);
                p = Rgba{Clamp(p.r + 120 * glow * glow), Clamp(p.g + 50 * glow * glow), Clamp(p.b + 12 * glow * glow),
                         255};
            }
        RoundedRect(img, int(tx) - 8, 320, int(tx) + 8, 400, 3, {40, 28, 20, 255});
        FillEllipse(img, tx, 300, 16, 30, {230, 120, 30, 255});
        FillEllipse(img, tx, 306, 8, 16, {255, 220, 120, 255});
    }
    // Banners of blood red hanging between them.
    for (float bx : {300.0f, 724.0f})
    {
        FillPolygon(img, {bx - 50, 0, bx + 50, 0, bx + 50, 420, bx, 380, bx - 50, 420}, {96, 10, 14, 255});
        FillPolygon(img, {bx - 50, 0, bx + 50, 0, bx + 50, 420, bx, 380, bx - 50, 420}, {60, 6, 8, 255}, 0.0f);
        FillPolygon(img, {bx - 44, 0, bx + 44, 0, bx + 44, 408, bx, 372, bx - 44, 408}, kBlood);
        FillCircle(img, bx, 200, 26, {60, 6, 8, 255});
        ThickLine(img, bx - 14, 186, bx + 14, 214, 4, kBone);
        ThickLine(img, bx + 14, 186, bx - 14, 214, 4, kBone);
    }
    // A flagstone floor fading into the dark.
    for (int y = 620; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const float t = float(y - 620) / 148.0f;
            Rgba& p = img.At(x, y);
            p = Rgba{Clamp(p.r * (0.55f - 0.3f * t)), Clamp(p.g * (0.5f - 0.3f * t)), Clamp(p.b * (0.5f - 0.3f * t)),
                     255};
        }
    Vignette(img, 0.7f);
    return WriteTga(OutPath(root, kUi + "M_TEX_MenuBack.tga"), img, 24, true);
}

// A translucent slab of dark stone with a red rim and bone rivets at its corners.
Image Panel(int w, int h)
{
    Image img(w, h, {0, 0, 0, 0});
    RoundedRect(img, 0, 0, w, h, 18, {110, 14, 18, 240});
    RoundedRect(img, 5, 5, w - 5, h - 5, 14, {14, 11, 14, 220});
    for (int y = 6; y < h - 6; ++y)
        for (int x = 6; x < w - 6; ++x)
        {
            Rgba& p = img.At(x, y);
            if (p.a == 0)
                continue;
            const float n = FractalNoise(x / 30.0f, y / 30.0f, 3, 77);
            p.r = Clamp(p.r + 18 * n);
            p.g = Clamp(p.g + 14 * n);
            p.b = Clamp(p.b + 16 * n);
        }
    RectOutline(img, 14, 14, w - 14, h - 14, 1, {90, 70, 60, 200});
    for (int cx : {22, w - 22})
        for (int cy : {22, h - 22})
            FillCircle(img, float(cx), float(cy), 5, kBone);
    return img;
}

bool MakePanels(const std::string& root)
{
    return WriteTga(OutPath(root, kUi + "M_TEX_MenuPanel.tga"), Panel(512, 512), 32, true) &&
           WriteTga(OutPath(root, kUi + "M_TEX_MenuPlate.tga"), Panel(512, 128), 32, true);
}

// The name of the game in blood red with a black shadow, over a torn strip.
bool MakeBanner(const std::string& root)
{
    Image img(512, 96, {0, 0, 0, 0});
    FillPolygon(img, {10, 14, 502, 8, 494, 86, 18, 90}, {20, 12, 14, 200});
    const std::string title = "HOLLOW KEEP";
    const int w = img.MeasureText(title, 56);
    img.DrawText(title, (512 - w) / 2 + 3, 73, 56, {0, 0, 0, 255});
    img.DrawText(title, (512 - w) / 2, 70, 56, {196, 22, 26, 255});
    return WriteTga(OutPath(root, kUi + "M_TEX_MenuBanner.tga"), img, 32, true);
}

bool MakeMenuArt(const std::string& root)
{
    return MakeMenuBack(root) && MakePanels(root) && MakeBanner(root);
}

} // namespace

HK_CONTENT_GENERATOR("menu art", MakeMenuArt);

} // namespace content
