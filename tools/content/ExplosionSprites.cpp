// The explosion's single sprites: two kinds of ember, three smoke puffs and the white-hot flash.
// White and light grey with their shape in alpha, so the explosion context's colours tint them.
#include "EffectArt.h"
#include "TileNoise.h"

namespace content
{
namespace
{

// A glowing spark: white core, orange halo.
Colour Ember(float u, float v)
{
    const float d = CentreDistance(u, v);
    const float core = 1.0f - SmoothStep(0.0f, 0.35f, d);
    const float halo = 1.0f - SmoothStep(0.1f, 1.0f, d);
    return {1.0f, Mix(0.55f, 1.0f, core), Mix(0.15f, 0.85f, core), Clamp01(core + 0.7f * halo * halo)};
}

// A four-pointed glint, for embers caught turning.
Colour EmberStar(float u, float v)
{
    const float d = CentreDistance(u, v), a = CentreAngle(u, v);
    const float rays = std::pow(std::fabs(std::cos(2.0f * a)), 12.0f) * (1.0f - SmoothStep(0.0f, 1.0f, d));
    const float core = 1.0f - SmoothStep(0.0f, 0.25f, d);
    const float glow = (1.0f - SmoothStep(0.0f, 0.7f, d)) * 0.5f;
    return {1.0f, Mix(0.7f, 1.0f, core), Mix(0.3f, 0.9f, core), Clamp01(core + rays + glow * glow)};
}

// A billowing puff: a soft disc whose edge is eaten by noise, with darker folds inside.
Colour SmokePuff(float u, float v, uint32_t seed, float lumpiness)
{
    const float n = TileFractalNoise(u, v, 4, 4, seed);
    const float folds = TileFractalNoise(u, v, 8, 3, seed + 17);
    const float d = CentreDistance(u, v) + (n - 0.5f) * lumpiness;
    const float body = 1.0f - SmoothStep(0.45f, 0.95f, d);
    const float shade = 0.7f + 0.3f * folds;
    return {shade, shade, shade * 0.97f, Clamp01(body * (0.75f + 0.25f * n))};
}

// The flash: a white-hot centre with uneven rays, fading to yellow at the edge.
Colour Flash(float u, float v)
{
    const float d = CentreDistance(u, v), a = CentreAngle(u, v);
    float ray = 0.0f;
    for (int k = 1; k <= 3; ++k)
        ray += std::pow(0.5f + 0.5f * std::cos(float(4 * k + 1) * a + float(k)), 8.0f) / float(k);
    const float core = 1.0f - SmoothStep(0.0f, 0.45f, d);
    const float reach = 1.0f - SmoothStep(0.2f, 1.0f, d);
    return {1.0f, Mix(0.85f, 1.0f, core), Mix(0.45f, 1.0f, core), Clamp01(core + 0.8f * ray * reach * reach)};
}

bool MakeExplosionSprites(const std::string& root)
{
    const std::string dir = "Resource\\Texture\\Effect\\";
    bool ok = WriteEffect(root, dir + "E_TEX_Embers1.tga", Paint(64, 64, Ember));
    ok = WriteEffect(root, dir + "E_TEX_Embers2.tga", Paint(64, 64, EmberStar)) && ok;
    const struct
    {
        const char* name;
        uint32_t seed;
        float lumpiness;
    } puffs[] = {{"E_TEX_Smoke1.tga", 601, 0.6f}, {"E_TEX_Smoke2.tga", 602, 0.9f}, {"E_TEX_Smoke3.tga", 603, 1.2f}};
    for (const auto& p : puffs)
        ok = WriteEffect(root, dir + p.name,
                         Paint(128, 128, [&](float u, float v) { return SmokePuff(u, v, p.seed, p.lumpiness); })) &&
             ok;
    ok = WriteEffect(root, dir + "E_TEX_Fire2.tga", Paint(128, 128, Flash)) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("explosion-sprites", MakeExplosionSprites);

} // namespace content
