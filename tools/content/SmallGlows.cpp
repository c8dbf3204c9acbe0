// The small single sprites of the hit and gun effects: the blood splat "E_TEX_Blood2" (light, so
// the context's dark red shows through), the muzzle flash's centre "E_TEX_MuzzleCenter" and flame
// spike "E_TEX_MuzzleBurst" (its base at the bottom, v = 1, its point at the top), and the eye glow
// "E_TEX_EyeVis" that the eye program colours.
#include "EffectArt.h"
#include "TileNoise.h"

namespace content
{
namespace
{

Colour Blood(float u, float v)
{
    const float n = TileFractalNoise(u, v, 4, 4, 1101);
    const float d = CentreDistance(u, v) + (n - 0.5f) * 0.6f;
    float a = 1.0f - SmoothStep(0.45f, 0.6f, d);
    // A few droplets thrown clear of the splat.
    const float drops[4][3] = {{0.18f, 0.3f, 0.06f}, {0.8f, 0.22f, 0.05f}, {0.75f, 0.82f, 0.07f}, {0.25f, 0.78f, 0.04f}};
    for (const auto& drop : drops)
        a = std::max(a, 1.0f - SmoothStep(drop[2] * 0.6f, drop[2], std::hypot(u - drop[0], v - drop[1])));
    const float shade = 0.85f + 0.15f * n;
    return {1.0f, shade, shade, Clamp01(a * (0.8f + 0.2f * n))};
}

Colour MuzzleCentre(float u, float v)
{
    const float d = CentreDistance(u, v), a = CentreAngle(u, v);
    const float rays = std::pow(0.5f + 0.5f * std::cos(6.0f * a), 6.0f) * (1.0f - SmoothStep(0.2f, 1.0f, d));
    const float core = 1.0f - SmoothStep(0.0f, 0.5f, d);
    return {1.0f, Mix(0.8f, 1.0f, core), Mix(0.35f, 0.9f, core), Clamp01(core + rays * 0.9f)};
}

Colour MuzzleBurst(float u, float v)
{
    // v = 1 is the spike's base at the muzzle, v = 0 its point.
    const float along = 1.0f - v;
    const float halfWidth = 0.45f * (1.0f - along) + 0.03f;
    const float across = 1.0f - SmoothStep(halfWidth * 0.4f, halfWidth, std::fabs(u - 0.5f));
    const float heat = 1.0f - along;
    const float flicker = 0.8f + 0.2f * TileFractalNoise(u, v, 4, 2, 1201);
    return {1.0f, Mix(0.55f, 1.0f, heat), Mix(0.1f, 0.7f, heat * heat), Clamp01(across * flicker * (0.3f + 0.7f * heat))};
}

Colour EyeGlow(float u, float v)
{
    // An almond: two arcs meeting at the corners, brightest in the middle.
    const float x = (u - 0.5f) * 2.0f, y = (v - 0.5f) * 2.0f;
    const float lid = (1.0f - x * x) * 0.75f;
    const float inside = lid - std::fabs(y);
    const float shape = SmoothStep(-0.05f, 0.15f, inside);
    const float halo = std::exp(-(x * x + y * y) * 2.5f) * 0.5f;
    const float pupil = std::exp(-(x * x + y * y) * 12.0f);
    // Reddish already: the eye program pushes it further towards red.
    return {1.0f, Mix(0.5f, 0.8f, pupil), Mix(0.4f, 0.7f, pupil), Clamp01(shape * 0.85f + halo + pupil * 0.3f)};
}

bool MakeSmallGlows(const std::string& root)
{
    const std::string dir = "Resource\\Texture\\Effect\\";
    bool ok = WriteEffect(root, dir + "E_TEX_Blood2.tga", Paint(64, 64, Blood));
    ok = WriteEffect(root, dir + "E_TEX_MuzzleCenter.tga", Paint(64, 64, MuzzleCentre)) && ok;
    ok = WriteEffect(root, dir + "E_TEX_MuzzleBurst.tga", Paint(64, 128, MuzzleBurst)) && ok;
    ok = WriteEffect(root, dir + "E_TEX_EyeVis.tga", Paint(64, 64, EyeGlow)) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("small-glows", MakeSmallGlows);

} // namespace content
