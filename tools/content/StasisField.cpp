// The stasis mine's ground pictures: "E_TEX_STASISDETAIL2", a dial of rings and ticks;
// "E_TEX_STASIS2" to "E_TEX_STASIS4", three rings broken into arcs at different radii (they turn
// at their own rates, so the arcs must not be symmetric); "E_TEX_STASISPULSE", the thin wave that
// runs out from the mine. Pale blue light with its strength in alpha.
#include "EffectArt.h"

namespace content
{
namespace
{

float Band(float d, float radius, float width)
{
    return std::exp(-std::pow((d - radius) / width, 2.0f));
}

constexpr Colour kIce{0.7f, 0.9f, 1.0f, 1.0f};

Colour WithAlpha(const Colour& c, float a)
{
    return {c.r, c.g, c.b, Clamp01(a)};
}

Colour Detail(float u, float v)
{
    const float d = CentreDistance(u, v), a = CentreAngle(u, v);
    float light = Band(d, 0.95f, 0.015f) + Band(d, 0.88f, 0.01f) + 0.6f * Band(d, 0.55f, 0.012f) +
                  0.5f * Band(d, 0.2f, 0.02f);
    // Sixty ticks between the outer rings, a longer one every fifth.
    const float tick = std::fmod(a / kTau * 60.0f + 60.0f, 1.0f);
    const bool major = int(std::floor(a / kTau * 60.0f + 60.0f)) % 5 == 0;
    if (d > (major ? 0.72f : 0.78f) && d < 0.87f && std::fabs(tick - 0.5f) < 0.12f)
        light += 0.9f;
    // Three spokes in the middle.
    const float spoke = std::pow(std::fabs(std::cos(1.5f * a)), 80.0f);
    if (d > 0.22f && d < 0.53f)
        light += 0.6f * spoke;
    const float outside = d > 1.0f ? 0.0f : 1.0f;
    return WithAlpha(kIce, light * outside);
}

// A ring of `arcs` arcs around `radius`, each covering `fill` of its share, starting at `start`.
Colour Arcs(float u, float v, float radius, int arcs, float fill, float start)
{
    const float d = CentreDistance(u, v), a = CentreAngle(u, v);
    float share = std::fmod((a - start) / kTau * arcs + 10.0f * arcs, 1.0f);
    // Each arc fades in along its length, so a turning ring shows which way it turns.
    const float on = share < fill ? SmoothStep(0.0f, fill, share) * 0.6f + 0.4f : 0.0f;
    return WithAlpha(kIce, on * (Band(d, radius, 0.03f) + 0.5f * Band(d, radius + 0.06f, 0.012f)));
}

Colour Pulse(float u, float v)
{
    const float d = CentreDistance(u, v);
    return WithAlpha({0.85f, 0.95f, 1.0f, 1.0f}, Band(d, 0.9f, 0.05f) + 0.3f * Band(d, 0.8f, 0.15f) * (d < 0.9f));
}

bool MakeStasisField(const std::string& root)
{
    const std::string dir = "Resource\\Texture\\Effect\\";
    bool ok = WriteEffect(root, dir + "E_TEX_STASISDETAIL2.tga", Paint(256, 256, Detail));
    ok = WriteEffect(root, dir + "E_TEX_STASIS2.tga",
                     Paint(256, 256, [](float u, float v) { return Arcs(u, v, 0.8f, 3, 0.7f, 0.0f); })) && ok;
    ok = WriteEffect(root, dir + "E_TEX_STASIS3.tga",
                     Paint(256, 256, [](float u, float v) { return Arcs(u, v, 0.62f, 5, 0.55f, 0.4f); })) && ok;
    ok = WriteEffect(root, dir + "E_TEX_STASIS4.tga",
                     Paint(256, 256, [](float u, float v) { return Arcs(u, v, 0.42f, 2, 0.8f, 1.1f); })) && ok;
    ok = WriteEffect(root, dir + "E_TEX_STASISPULSE.tga", Paint(256, 256, Pulse)) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("stasis-field", MakeStasisField);

} // namespace content
