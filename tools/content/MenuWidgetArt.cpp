// The pictures of the menu framework's own widgets: the bar and slide arrows, the progress bar's
// back, the three pieces of the selection bar and the mouse cursor. Gold and deep blue, like the
// title; every picture has alpha so it sits on any menu background. Top row first, as the game
// reads its pictures.
#include "Content.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace
{
const Rgba kClear{0, 0, 0, 0};
const Rgba kGold{236, 188, 84, 255};
const Rgba kGoldDark{150, 96, 30, 255};

// Is (px, py) inside the triangle a, b, c?
bool InTriangle(float px, float py, const float* a, const float* b, const float* c)
{
    auto side = [&](const float* p, const float* q) { return (q[0] - p[0]) * (py - p[1]) - (q[1] - p[1]) * (px - p[0]); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// A triangle with four-by-four supersampling, shaded from the light edge to the dark one.
void FillTriangle(Image& img, const float* a, const float* b, const float* c, Rgba light, Rgba dark)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += InTriangle(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f, a, b, c);
            if (!hits)
                continue;
            const float t = float(y) / float(img.height - 1);
            const Rgba shade{uint8_t(light.r + (dark.r - light.r) * t), uint8_t(light.g + (dark.g - light.g) * t),
                             uint8_t(light.b + (dark.b - light.b) * t), 255};
            img.Blend(x, y, shade, hits / 16.0f);
        }
}

// An arrow head pointing left (dir -1) or right (+1), with a dark outline.
Image Arrow(int dir)
{
    Image img(32, 32, kClear);
    const float tip = dir < 0 ? 3.0f : 29.0f, back = dir < 0 ? 27.0f : 5.0f;
    const float o1[2] = {tip - dir * 1.5f, 16.0f}, o2[2] = {back + dir * 1.5f, 1.5f}, o3[2] = {back + dir * 1.5f, 30.5f};
    FillTriangle(img, o1, o2, o3, {40, 24, 10, 255}, {40, 24, 10, 255});
    const float a[2] = {tip, 16.0f}, b[2] = {back, 4.0f}, c[2] = {back, 28.0f};
    FillTriangle(img, a, b, c, kGold, kGoldDark);
    return img;
}

// The bar's back: a dark rounded trough with a gold rim, a little larger than the bar's fill
// (M_TEX_ProgressFill.tga, 480 by 28) so that the fill, drawn centred on the same place, lies inside
// it with 10 pixels to spare at each end and 6 above and below, and the arrows (centred 270 pixels
// from the middle) sit just outside its ends. Pages fit a bar by its node scale.
Image ProgressBack()
{
    Image img(500, 40, kClear);
    const float r = 18.0f;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const float cx = std::clamp(x + 0.5f, r + 1, img.width - r - 1), cy = img.height / 2.0f;
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d > r + 1)
                continue;
            const float cover = std::clamp(r + 1 - d, 0.0f, 1.0f);
            const Rgba c = d > r - 2 ? kGoldDark : Rgba{14, 12, 30, 230};
            img.Blend(x, y, c, cover);
        }
    return img;
}

// A wide button for captions too long for the dialog button (the options' "Restore Defaults"):
// a dark rounded plate with a blood-red rim, a faint sheen on its upper half and a stud at each end.
Image WideButton()
{
    Image img(300, 44, kClear);
    const float r = 19.0f, cy = img.height / 2.0f;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const float cx = std::clamp(x + 0.5f, r + 2, img.width - r - 2);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d > r + 2)
                continue;
            const float cover = std::clamp(r + 2 - d, 0.0f, 1.0f);
            Rgba c = d > r - 1 ? Rgba{110, 14, 14, 255} : Rgba{34, 26, 24, 255};
            if (d <= r - 1 && y < img.height / 2)
                c.r = uint8_t(c.r + 10), c.g = uint8_t(c.g + 10), c.b = uint8_t(c.b + 10);
            img.Blend(x, y, c, cover);
        }
    img.FillCircle(r + 2, cy, 3.0f, {160, 24, 24, 255});
    img.FillCircle(img.width - r - 2, cy, 3.0f, {160, 24, 24, 255});
    return img;
}

// The selection bar: a soft band of light across the middle, fading toward the top and bottom.
// The band is deep blue and nearly opaque across the text, so bone, white and the light red of the
// menus all read on it at 4.5:1 or better; it fades only at its top and bottom edges.
float BandAlpha(int y, int height)
{
    const float t = std::fabs((y + 0.5f) / height - 0.5f) * 2.0f;
    return std::clamp(1.0f - t * t * t * t, 0.0f, 1.0f) * 0.92f;
}

Image SelectorMiddle()
{
    Image img(64, 32, kClear);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.At(x, y) = {26, 32, 84, uint8_t(255 * BandAlpha(y, img.height))};
    // Thin gold lines along both edges of the band.
    img.FillRect(0, 3, img.width, 4, kGoldDark);
    img.FillRect(0, img.height - 4, img.width, img.height - 3, kGoldDark);
    return img;
}

// A rounded end of the band; the left cap opens to the right.
Image SelectorCap(bool left)
{
    Image img(16, 32, kClear);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const float edge = left ? img.width - (x + 0.5f) : x + 0.5f;
            const float dy = (y + 0.5f) / img.height - 0.5f;
            const float reach = img.width * std::sqrt(std::max(0.0f, 1.0f - 4.0f * dy * dy));
            const float cover = std::clamp(reach - edge + 0.5f, 0.0f, 1.0f);
            if (cover > 0)
                img.At(x, y) = {26, 32, 84, uint8_t(255 * BandAlpha(y, img.height) * cover)};
        }
    // A gold stud marks each end.
    img.FillCircle(left ? 6.0f : 10.0f, 16.0f, 3.5f, kGold);
    return img;
}

// The pointer: an arrow whose tip is the top-left pixel.
Image Cursor()
{
    Image img(32, 32, kClear);
    const float o1[2] = {0.0f, 0.0f}, o2[2] = {0.0f, 27.0f}, o3[2] = {19.0f, 19.0f};
    FillTriangle(img, o1, o2, o3, {20, 12, 6, 255}, {20, 12, 6, 255});
    const float a[2] = {1.5f, 3.0f}, b[2] = {1.5f, 23.0f}, c[2] = {15.0f, 17.5f};
    FillTriangle(img, a, b, c, {255, 236, 170, 255}, kGold);
    // The tail.
    img.FillRect(6, 18, 11, 30, {20, 12, 6, 255});
    img.FillRect(7, 18, 10, 29, kGold);
    return img;
}

bool MakeMenuWidgetArt(const std::string& root)
{
    const struct
    {
        const char* path;
        Image image;
    } pictures[] = {
        {"Resource\\Texture\\UI\\M_TEX_ArrowLeft.tga", Arrow(-1)},
        {"Resource\\Texture\\UI\\M_TEX_ArrowRight.tga", Arrow(+1)},
        {"Resource\\Texture\\UI\\M_TEX_ProgressBack.tga", ProgressBack()},
        {"Resource\\Texture\\UI\\M_TEX_WideButton.tga", WideButton()},
        {"Resource\\Texture\\UI\\M_TEX_SelectorMiddle.tga", SelectorMiddle()},
        {"Resource\\Texture\\UI\\M_TEX_SelectorLeftCap.tga", SelectorCap(true)},
        {"Resource\\Texture\\UI\\M_TEX_SelectorRightCap.tga", SelectorCap(false)},
        {"Resource\\Texture\\UI\\M_TEX_MouseCursor.tga", Cursor()},
    };
    for (const auto& p : pictures)
    {
        const std::string path = OutPath(root, p.path);
        if (!MakeParentDirs(path) || !WriteTga(path, p.image, 32, true))
            return false;
    }
    return true;
}
} // namespace

HK_CONTENT_GENERATOR("menu widget art", MakeMenuWidgetArt);

} // namespace content
