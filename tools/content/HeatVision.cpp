// The heat grates' overlays: "E_TEX_HeatVis2" is the still glow of a cooling grate, "Vis 1" to
// "Vis 30" one second of rising heat, a loop of thirty frames. Orange light with its strength in
// alpha; the heat program lays it over the grate's own texture and bends both by the distortion map.
#include "EffectArt.h"
#include "TileNoise.h"

namespace content
{
namespace
{

constexpr int kFrames = 30;

Colour HeatColour(float heat)
{
    // Dull red through orange to a pale yellow at the hottest.
    const Colour cool{0.55f, 0.05f, 0.0f, 0.0f}, warm{1.0f, 0.45f, 0.05f, 0.7f}, hot{1.0f, 0.9f, 0.55f, 0.95f};
    return heat < 0.5f ? Mix(cool, warm, heat * 2.0f) : Mix(warm, hot, heat * 2.0f - 1.0f);
}

// Frame k of the loop: the noise field slides up one whole tile per second, so frame 30 meets
// frame 1 again without a jump; a gentle sway keeps the flames from looking like a conveyor.
Colour RisingHeat(int k, float u, float v)
{
    const float phase = float(k) / kFrames;
    float rise = v + phase;
    rise -= std::floor(rise);
    // Twice across for once up makes the tongues taller than wide; the sway bends them gently.
    float side = 2.0f * u + 0.06f * std::sin(kTau * (v + phase));
    side -= std::floor(side);
    const float plume = TileFractalNoise(side, rise, 4, 4, 511);
    const float flicker = TileFractalNoise(u, rise, 8, 2, 512);
    const float heat = Clamp01((plume * 0.75f + flicker * 0.25f - 0.35f) * 2.2f);
    return HeatColour(heat);
}

Colour StillHeat(float u, float v)
{
    // An even glow through the grate's slots: bars across, slow mottling along them.
    const float mottle = TileFractalNoise(u, v, 4, 4, 521);
    const float bars = 0.5f + 0.5f * std::cos(kTau * 8.0f * v);
    const float heat = Clamp01((mottle * (0.45f + 0.55f * bars) - 0.15f) * 2.0f);
    return HeatColour(heat);
}

bool MakeHeatVision(const std::string& root)
{
    bool ok = WriteEffect(root, "Resource\\Texture\\Effect\\E_TEX_HeatVis2.tga", Paint(128, 128, StillHeat));
    for (int k = 0; k < kFrames; ++k)
    {
        Image frame = Paint(128, 128, [k](float u, float v) { return RisingHeat(k, u, v); });
        ok = WriteEffect(root, "Resource\\Texture\\Effect\\Vis " + std::to_string(k + 1) + ".tga", frame) && ok;
    }
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("heat-vision", MakeHeatVision);

} // namespace content
