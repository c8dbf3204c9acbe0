// The mist's noise: two independent tileable cloud patterns, a broad one in red and a finer one in
// green (blue holds a third for whoever wants it). The mist drifts two layers of it past each other.
#include "Content.h"
#include "TileNoise.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace
{

uint8_t Channel(float n)
{
    // Stretch the fractal's narrow middle band over the full range so the mist's threshold bites.
    float v = std::clamp((n - 0.5f) * 1.8f + 0.5f, 0.0f, 1.0f);
    return uint8_t(std::lround(v * 255.0f));
}

bool MakeMistNoise(const std::string& root)
{
    const int size = 256;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float u = float(x) / size, v = float(y) / size;
            img.At(x, y) = Rgba{Channel(TileFractalNoise(u, v, 4, 5, 101)), Channel(TileFractalNoise(u, v, 8, 4, 202)),
                                Channel(TileFractalNoise(u, v, 6, 5, 303)), 255};
        }
    return WriteTga(OutPath(root, "Resource\\Texture\\Effect\\E_TEX_Noise.tga"), img, 24, true);
}

} // namespace

HK_CONTENT_GENERATOR("mist-noise", MakeMistNoise);

} // namespace content
