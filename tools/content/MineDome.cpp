// The explosive mine's dome pictures: "E_TEX_Caust0" to "E_TEX_Caust31", 32 frames of rippling
// caustic light that loop (the context plays them at 60 a second); "E_TEX_ExplosiveGradient", the
// warning colours the dome is shaded with from its rim (left) to its crown (right); and
// "E_TEX_Hex", the tileable hexagon mesh the dome reveals.
#include "EffectArt.h"
#include "TileNoise.h"

namespace content
{
namespace
{

constexpr int kCausticFrames = 32;

// Light gathered by rippling water: the ridges of two noise fields that circle against each other
// once per loop, so the last frame runs into the first.
Colour Caustic(int frame, float u, float v)
{
    const float phase = kTau * float(frame) / kCausticFrames;
    auto ridge = [&](float du, float dv, int cells, uint32_t seed) {
        float x = u + du, y = v + dv;
        x -= std::floor(x);
        y -= std::floor(y);
        const float n = TileFractalNoise(x, y, cells, 3, seed);
        return 1.0f - std::fabs(2.0f * n - 1.0f);
    };
    const float a = ridge(0.08f * std::cos(phase), 0.08f * std::sin(phase), 4, 801);
    const float b = ridge(-0.06f * std::sin(phase), 0.06f * std::cos(phase), 6, 802);
    const float light = Clamp01(std::pow(a, 20.0f) * 1.1f + std::pow(b, 24.0f) * 0.8f + 0.04f);
    return {light, light, light, 1.0f};
}

Colour Gradient(float u, float)
{
    // Dark red and nearly clear at the rim, through orange to a hot yellow crown.
    const Colour rim{0.45f, 0.02f, 0.0f, 0.15f}, body{1.0f, 0.3f, 0.02f, 0.55f}, crown{1.0f, 0.85f, 0.3f, 0.85f};
    return u < 0.6f ? Mix(rim, body, u / 0.6f) : Mix(body, crown, (u - 0.6f) / 0.4f);
}

// Hexagons 8 across and 10 rows down (every other row shifted half a cell), so the picture tiles.
Colour Hex(float u, float v)
{
    const float x = u * 8.0f, y = v * 10.0f;
    constexpr float kRowScale = 0.866f; // row spacing of regular hexagons, in cell widths
    float nearest = 1e9f, second = 1e9f;
    const int j0 = int(std::floor(y));
    for (int j = j0 - 1; j <= j0 + 1; ++j)
    {
        const float shift = (j % 2 + 2) % 2 ? 0.5f : 0.0f;
        const int i0 = int(std::floor(x - shift));
        for (int i = i0 - 1; i <= i0 + 1; ++i)
        {
            const float d = std::hypot(x - (float(i) + shift + 0.5f), (y - (float(j) + 0.5f)) * kRowScale);
            if (d < nearest)
            {
                second = nearest;
                nearest = d;
            }
            else if (d < second)
                second = d;
        }
    }
    const float edge = second - nearest; // 0 on a cell border
    const float line = 1.0f - SmoothStep(0.03f, 0.1f, edge);
    const float glow = 1.0f - SmoothStep(0.0f, 0.35f, edge);
    return {Mix(1.0f, 1.0f, line), Mix(0.55f, 0.95f, line), Mix(0.2f, 0.7f, line), Clamp01(0.08f + 0.3f * glow + line)};
}

bool MakeMineDome(const std::string& root)
{
    bool ok = true;
    for (int k = 0; k < kCausticFrames; ++k)
    {
        Image frame = Paint(128, 128, [k](float u, float v) { return Caustic(k, u, v); });
        ok = WriteEffect(root, "Resource\\Texture\\Effect\\E_TEX_Caust" + std::to_string(k) + ".tga", frame, false) && ok;
    }
    ok = WriteEffect(root, "Resource\\Texture\\Effect\\E_TEX_ExplosiveGradient.tga", Paint(256, 8, Gradient)) && ok;
    ok = WriteEffect(root, "Resource\\Texture\\Effect\\E_TEX_Hex.tga", Paint(256, 256, Hex)) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("mine-dome", MakeMineDome);

} // namespace content
