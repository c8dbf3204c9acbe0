// The two ribbons: "E_TEX_Bullet", the tracer, bright along the middle of its width and broken
// into dashes along its length (the context repeats it once per unit of length); and
// "E_TEX_SwordSlash", the swing trail, running from the hand (v = 0, top) to a bright edge at the
// blade's tip (v = 1, bottom), streaked along the swing's time (u, repeating).
#include "EffectArt.h"
#include "TileNoise.h"

namespace content
{
namespace
{

Colour Tracer(float u, float v)
{
    const float across = std::exp(-std::pow((u - 0.5f) / 0.16f, 2.0f));
    const float core = std::exp(-std::pow((u - 0.5f) / 0.05f, 2.0f));
    // One long dash and one short per unit, soft at their ends.
    const float dash = SmoothStep(0.0f, 0.08f, v) * (1.0f - SmoothStep(0.52f, 0.6f, v)) +
                       SmoothStep(0.7f, 0.74f, v) * (1.0f - SmoothStep(0.84f, 0.9f, v)) * 0.6f;
    return {1.0f, Mix(0.85f, 1.0f, core), Mix(0.5f, 1.0f, core), Clamp01((across * 0.7f + core) * (0.25f + 0.75f * dash))};
}

Colour Slash(float u, float v)
{
    const float streaks = TileFractalNoise(u, 0.5f, 8, 3, 901);
    const float edge = std::exp(-std::pow((v - 0.9f) / 0.05f, 2.0f));
    const float body = std::pow(SmoothStep(0.15f, 0.95f, v), 1.5f) * (1.0f - SmoothStep(0.97f, 1.0f, v));
    const float light = Clamp01(body * (0.2f + 0.35f * streaks) + 0.9f * edge);
    return {Mix(0.75f, 1.0f, edge), Mix(0.85f, 1.0f, edge), 1.0f, light};
}

bool MakeTrails(const std::string& root)
{
    bool ok = WriteEffect(root, "Resource\\Texture\\Effect\\E_TEX_Bullet.tga", Paint(32, 128, Tracer));
    ok = WriteEffect(root, "Resource\\Texture\\Effect\\E_TEX_SwordSlash.tga", Paint(128, 64, Slash)) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("trails", MakeTrails);

} // namespace content
