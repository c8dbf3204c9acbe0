// The explosion's animated fireballs: "E_TEX_Explode1" an 8 by 4 sheet played as 30 frames,
// "E_TEX_Explode2" an 8 by 2 sheet of 16, and their glow twins "E_TEX_ExplodeBloom1" and "2" with
// the same cells holding only the hottest light. A ball of fire swells from a white-hot core, cools
// through orange and red and breaks up into dark smoke; the cells past the last played frame
// continue the fade to nothing.
#include "EffectArt.h"
#include "TileNoise.h"

namespace content
{
namespace
{

constexpr int kCell = 128;

Colour FireRamp(float heat)
{
    const Colour stops[] = {
        {0.12f, 0.1f, 0.09f, 1}, {0.5f, 0.08f, 0.02f, 1}, {0.95f, 0.35f, 0.05f, 1},
        {1.0f, 0.75f, 0.2f, 1},  {1.0f, 0.97f, 0.8f, 1},
    };
    const float at = Clamp01(heat) * 4.0f;
    const int i = std::min(int(at), 3);
    return Mix(stops[i], stops[i + 1], at - float(i));
}

// One frame at progress p (0 at the bang, 1 at the end of the played frames; beyond 1 for the spare
// cells). `seed` gives each sheet its own billows; `glow` keeps only the hot light.
Colour Fireball(float p, float u, float v, uint32_t seed, bool glow)
{
    const float radius = 0.3f + 0.6f * std::sqrt(std::min(p, 1.0f));
    // The billows roll outwards and upwards as the ball grows.
    const float churn = TileFractalNoise(u - 0.3f * p, v + 0.8f * p, 4, 4, seed);
    const float fine = TileFractalNoise(u + 0.2f * p, v + 0.5f * p, 8, 3, seed + 5);
    const float d = CentreDistance(u, v) + (churn - 0.5f) * (0.5f + 0.6f * p);
    const float body = 1.0f - SmoothStep(radius * 0.7f, radius, d);
    const float inner = Clamp01(1.0f - d / std::max(radius, 0.01f));
    const float cooling = std::pow(Clamp01(1.0f - p), 0.9f);
    // The rim cools first, so an older ball is a glowing heart in a shell of soot.
    const float rim = Mix(1.0f, 0.35f + 0.65f * inner, Clamp01(p * 1.5f));
    const float heat = Clamp01((0.45f * inner + 0.35f * fine + 0.35f) * cooling * rim * 1.25f);
    const float fade = 1.0f - SmoothStep(0.7f, 1.25f, p);
    if (glow)
    {
        const float hot = SmoothStep(0.35f, 0.9f, heat);
        const Colour c = FireRamp(0.6f + 0.4f * heat);
        return {c.r, c.g, c.b, Clamp01(body * hot * fade)};
    }
    const Colour c = FireRamp(heat);
    return {c.r, c.g, c.b, Clamp01(body * fade * (0.85f + 0.15f * fine))};
}

Image Sheet(int rows, int played, uint32_t seed, bool glow)
{
    return PaintSheet(8, rows, kCell, [=](int frame, float u, float v) {
        return Fireball(float(frame) / float(played - 1), u, v, seed, glow);
    });
}

bool MakeFireballSheets(const std::string& root)
{
    const std::string dir = "Resource\\Texture\\Effect\\";
    bool ok = WriteEffect(root, dir + "E_TEX_Explode1.tga", Sheet(4, 30, 701, false));
    ok = WriteEffect(root, dir + "E_TEX_Explode2.tga", Sheet(2, 16, 702, false)) && ok;
    ok = WriteEffect(root, dir + "E_TEX_ExplodeBloom1.tga", Sheet(4, 30, 701, true)) && ok;
    ok = WriteEffect(root, dir + "E_TEX_ExplodeBloom2.tga", Sheet(2, 16, 702, true)) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("fireball-sheets", MakeFireballSheets);

} // namespace content
