// The health orb's layers: "E_TEX_HealthOrbCenter", a red heart of light with three swirling arms
// (two copies turn against each other), "E_TEX_HealthOrbPulse", the ring that swells and fades, and
// "E_TEX_HealthOrbBright", the white sparkle on top.
#include "EffectArt.h"

namespace content
{
namespace
{

Colour Centre(float u, float v)
{
    const float d = CentreDistance(u, v), a = CentreAngle(u, v);
    const float arms = std::pow(0.5f + 0.5f * std::cos(3.0f * a + 5.0f * d), 3.0f);
    const float core = 1.0f - SmoothStep(0.0f, 0.4f, d);
    const float reach = 1.0f - SmoothStep(0.15f, 0.95f, d);
    const float light = Clamp01(core + arms * reach * 0.85f);
    return {1.0f, Mix(0.12f, 0.75f, core), Mix(0.15f, 0.7f, core), light};
}

Colour Pulse(float u, float v)
{
    const float d = CentreDistance(u, v);
    const float ring = std::exp(-std::pow((d - 0.8f) / 0.08f, 2.0f));
    const float inner = 0.25f * (1.0f - SmoothStep(0.0f, 0.8f, d)) * SmoothStep(0.3f, 0.8f, d);
    return {1.0f, 0.35f, 0.35f, Clamp01(ring + inner)};
}

Colour Bright(float u, float v)
{
    const float d = CentreDistance(u, v), a = CentreAngle(u, v);
    const float star = std::pow(std::fabs(std::cos(2.0f * a + 0.785f)), 30.0f) * (1.0f - SmoothStep(0.0f, 0.9f, d));
    const float dot = 1.0f - SmoothStep(0.0f, 0.3f, d);
    return {1.0f, 0.95f, 0.95f, Clamp01(dot * 0.9f + star * 0.8f)};
}

bool MakeHealthOrb(const std::string& root)
{
    const std::string dir = "Resource\\Texture\\Effect\\";
    bool ok = WriteEffect(root, dir + "E_TEX_HealthOrbCenter.tga", Paint(128, 128, Centre));
    ok = WriteEffect(root, dir + "E_TEX_HealthOrbPulse.tga", Paint(128, 128, Pulse)) && ok;
    ok = WriteEffect(root, dir + "E_TEX_HealthOrbBright.tga", Paint(128, 128, Bright)) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("health-orb", MakeHealthOrb);

} // namespace content
