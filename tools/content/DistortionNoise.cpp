// The distortion map the dynamic tiles, the heat grates and the eyes read as "Noise": smooth,
// tileable offsets in red and green (0.5 means no shift) and a finer shimmer in blue, so a program
// can bend its texture lookups and flicker its light from one picture.
#include "EffectArt.h"
#include "TileNoise.h"

namespace content
{
namespace
{

bool MakeDistortionNoise(const std::string& root)
{
    Image img = Paint(256, 256, [](float u, float v) {
        auto spread = [](float n) { return Clamp01((n - 0.5f) * 2.2f + 0.5f); };
        return Colour{spread(TileFractalNoise(u, v, 4, 4, 401)), spread(TileFractalNoise(u, v, 4, 4, 402)),
                      spread(TileFractalNoise(u, v, 16, 3, 403)), 1.0f};
    });
    return WriteEffect(root, "Resource\\Texture\\Effect\\E_TEX_Distortion.tga", img, false);
}

} // namespace

HK_CONTENT_GENERATOR("distortion-noise", MakeDistortionNoise);

} // namespace content
