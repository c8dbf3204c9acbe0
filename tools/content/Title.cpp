// The title splash: a moonlit keep on a hill under a stormy sky, with the game's name.
#include "Content.h"

#include <cmath>

namespace content
{
namespace
{

void DrawKeep(Image& img, int groundY)
{
    const Rgba stone{26, 24, 34, 255};
    const Rgba window{255, 196, 90, 255};
    int cx = img.width / 2;
    // Curtain wall, two towers and the central keep, all in silhouette.
    img.FillRect(cx - 300, groundY - 120, cx + 300, groundY + 4, stone);
    for (int x = cx - 300; x < cx + 300; x += 28)
        img.FillRect(x, groundY - 140, x + 16, groundY - 118, stone);
    for (int side : {-1, 1})
    {
        int tx = cx + side * 300;
        img.FillRect(tx - 50, groundY - 250, tx + 50, groundY + 4, stone);
        for (int x = tx - 50; x < tx + 50; x += 25)
            img.FillRect(x, groundY - 272, x + 14, groundY - 248, stone);
        img.FillRect(tx - 8, groundY - 200, tx + 8, groundY - 170, window);
    }
    img.FillRect(cx - 110, groundY - 330, cx + 110, groundY + 4, stone);
    for (int x = cx - 110; x < cx + 110; x += 30)
        img.FillRect(x, groundY - 356, x + 18, groundY - 328, stone);
    // A hollow arch in the keep: the gate, lit from within.
    for (int y = groundY - 110; y < groundY + 4; ++y)
        for (int x = cx - 40; x < cx + 40; ++x)
        {
            float dx = float(x - cx) / 40.0f, dy = float(y - (groundY - 70)) / 40.0f;
            if (y > groundY - 70 || dx * dx + dy * dy < 1.0f)
            {
                float glow = 1.0f - float(groundY + 4 - y) / 120.0f;
                img.At(x, y) = Rgba{uint8_t(120 + 120 * glow), uint8_t(40 + 80 * glow), 20, 255};
            }
        }
    for (int i = 0; i < 3; ++i)
        img.FillRect(cx - 60 + i * 50, groundY - 260, cx - 48 + i * 50, groundY - 232, window);
}

bool MakeTitle(const std::string& root)
{
    Image img(1024, 768);
    img.VerticalGradient({18, 12, 40, 255}, {96, 40, 52, 255});
    // Storm clouds.
    for (int y = 0; y < 520; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            float n = FractalNoise(x / 180.0f, y / 90.0f, 5, 11);
            float cover = std::fmax(0.0f, n - 0.45f) * 1.6f * (1.0f - y / 560.0f);
            img.Blend(x, y, {70, 66, 90, 255}, cover);
        }
    img.FillCircle(905, 300, 52, {236, 232, 210, 255});
    img.FillCircle(920, 292, 48, {40, 30, 60, 90});
    int groundY = 600;
    DrawKeep(img, groundY);
    // The hill, with rough grass edge.
    for (int x = 0; x < img.width; ++x)
    {
        int top = groundY + int(12 * std::sin(x / 90.0f) + 10 * FractalNoise(x / 20.0f, 0, 3, 5));
        for (int y = top; y < img.height; ++y)
            img.At(x, y) = Rgba{uint8_t(14 + (y - top) / 12), 16, 20, 255};
    }
    const std::string title = "HOLLOW KEEP";
    int size = 110;
    int w = img.MeasureText(title, size);
    int x = (img.width - w) / 2;
    if (!img.DrawText(title, x + 5, 170 + 5, size, {0, 0, 0, 200}) ||
        !img.DrawText(title, x, 170, size, {196, 20, 24, 255}))
        return false;
    const std::string sub = "survive the night";
    int subSize = 34;
    img.DrawText(sub, (img.width - img.MeasureText(sub, subSize, false)) / 2, 230, subSize, {220, 210, 190, 255},
                 false);
    // Screen pictures store their top row first: that row is drawn at the top of the quad.
    return WriteTga(OutPath(root, "Resource\\Texture\\UI\\M_TEX_Title.tga"), img, 24, true);
}

} // namespace

HK_CONTENT_GENERATOR("title", MakeTitle);

} // namespace content
