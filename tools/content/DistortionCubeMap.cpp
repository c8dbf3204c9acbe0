// The picture of every face of the ice's reflection cube map: a cold sky of pale blue light over
// deeper blue, crossed by swirling, branching frost lines. The game reads it under two spellings (side faces
// and top/bottom faces), so both files are written.
#include "Content.h"
#include "TileNoise.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace
{

bool MakeDistortion(const std::string& root)
{
    const int size = 256;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float u = float(x) / size, v = float(y) / size;
            // Warp the lookup by one noise field, then read another: the streaks swirl.
            float wu = u + 0.12f * (TileFractalNoise(u, v, 3, 3, 7) - 0.5f);
            float wv = v + 0.12f * (TileFractalNoise(u, v, 3, 3, 8) - 0.5f);
            float frost = TileFractalNoise(wu - std::floor(wu), wv - std::floor(wv), 4, 5, 9);
            // Ridges of the noise (where it crosses its middle) make thin, branching frost lines.
            float ridge = 1.0f - std::fabs(frost * 2.0f - 1.0f);
            float streak = std::pow(ridge, 6.0f) * 0.9f + 0.25f * frost;
            float light = 1.0f - 0.55f * v;
            float r = 0.45f * light + 0.5f * streak, g = 0.68f * light + 0.45f * streak,
                  b = 0.88f * light + 0.4f * streak;
            auto byte = [](float c) { return uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
            img.At(x, y) = Rgba{byte(r), byte(g), byte(b), 255};
        }
    return WriteTga(OutPath(root, "Resource\\Texture\\Effect\\E_TEX_Distortion2.tga"), img, 24, true) &&
           WriteTga(OutPath(root, "Resource\\Texture\\Effect\\E_TEX_distortion2.tga"), img, 24, true);
}

} // namespace

HK_CONTENT_GENERATOR("distortion-cubemap", MakeDistortion);

} // namespace content
