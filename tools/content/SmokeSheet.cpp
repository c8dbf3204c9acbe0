// The rocket's smoke trail sheet "E_TEX_Smoke": 8 by 8 cells, two variants of a 32-frame puff,
// variant 0 on rows 0 to 3 and variant 1 on rows 4 to 7 (rows counted as the context reads them,
// row 0 at the bottom of the picture). A dense little puff swells, loosens into wisps and thins out;
// light grey with its density in alpha (the context draws it mid grey and fades it with age).
#include "EffectArt.h"
#include "TileNoise.h"

namespace content
{
namespace
{

constexpr int kFramesPerVariant = 32;

Colour Puff(int frame, float u, float v)
{
    const int variant = frame / kFramesPerVariant;
    const float p = float(frame % kFramesPerVariant) / float(kFramesPerVariant - 1);
    const uint32_t seed = variant == 0 ? 1001u : 1002u;
    // Variant 1 is a little wider than tall, as a puff caught by the wind.
    const float stretch = variant == 0 ? 1.0f : 1.25f;
    const float du = (u - 0.5f) / stretch + 0.5f;
    const float lumps = TileFractalNoise(u + 0.15f * p, v - 0.25f * p, 4, 4, seed);
    const float wisps = TileFractalNoise(u - 0.1f * p, v - 0.4f * p, 8, 3, seed + 9);
    const float radius = 0.35f + 0.55f * std::sqrt(p);
    const float d = CentreDistance(du, v) + (lumps - 0.5f) * (0.4f + 0.6f * p);
    const float body = 1.0f - SmoothStep(radius * 0.55f, radius, d);
    // Older puffs are torn: the fine noise eats into them more and more.
    const float torn = Clamp01(1.0f - p * 0.8f * (1.0f - wisps) * 1.4f);
    const float density = body * torn * (1.0f - 0.55f * p);
    const float shade = 0.72f + 0.28f * wisps;
    return {shade, shade, shade, Clamp01(density)};
}

bool MakeSmokeSheet(const std::string& root)
{
    return WriteEffect(root, "Resource\\Texture\\Effect\\E_TEX_Smoke.tga", PaintSheet(8, 8, 128, Puff));
}

} // namespace

HK_CONTENT_GENERATOR("smoke-sheet", MakeSmokeSheet);

} // namespace content
