// Sample level tiles of the four special floors, so the tile contexts have something of their own
// to draw before the levels exist: world models whose first mesh names pick their context the way
// the level loader does ("conveyor", "Dynamic", "Heat", "Ice"), each a 4 by 4 slab with its top at
// y = 0 like the floor tile, with a texture of its own. Pictures are stored bottom row first, as the
// world models' texture coordinates expect (v = 0 at the bottom).
#include "EffectArt.h"
#include "ModelFormat.h"
#include "TileNoise.h"

namespace content
{
namespace
{

// A belt of dark rubber with ridges across its length (the direction the texture scrolls) between
// two hazard-striped rails.
Colour Belt(float u, float v)
{
    const float grain = TileFractalNoise(u, v, 8, 3, 1301);
    if (u < 0.08f || u > 0.92f)
    {
        const bool yellow = std::fmod((u + v) * 10.0f + 20.0f, 1.0f) < 0.5f;
        return yellow ? Colour{0.85f, 0.7f, 0.1f, 1} : Colour{0.08f, 0.08f, 0.08f, 1};
    }
    const float ridge = std::fmod(v * 8.0f, 1.0f);
    const float shade = ridge < 0.25f ? 0.5f : (ridge < 0.35f ? 0.2f : 0.36f);
    const float s = shade + 0.05f * (grain - 0.5f);
    return {s, s, s * 1.05f, 1};
}

// A grey slab carved with a ring of runes: a middle grey, so the dynamic tint both lifts and
// takes away colour.
Colour RuneSlab(float u, float v)
{
    const float d = CentreDistance(u, v), a = CentreAngle(u, v);
    float s = 0.45f + 0.1f * (TileFractalNoise(u, v, 4, 4, 1302) - 0.5f);
    const bool ring = std::fabs(d - 0.7f) < 0.03f || std::fabs(d - 0.45f) < 0.02f;
    const bool rune = d > 0.5f && d < 0.66f && std::fmod(a / kTau * 12.0f + 12.0f, 1.0f) < 0.35f &&
                      std::fmod(d * 40.0f, 2.0f) < 1.2f;
    if (ring || rune)
        s *= 0.55f;
    if (u < 0.03f || v < 0.03f || u > 0.97f || v > 0.97f)
        s *= 0.5f;
    return {s, s, s * 0.97f, 1};
}

// Iron bars over a dark pit, a little rust on the metal.
Colour Grate(float u, float v)
{
    const float bar = std::fmod(v * 10.0f, 1.0f);
    const float rust = TileFractalNoise(u, v, 8, 3, 1303);
    if (bar < 0.35f || u < 0.06f || u > 0.94f)
        return {0.05f, 0.03f, 0.02f, 1};
    const float s = 0.3f + 0.25f * std::sin(bar * 3.14159f);
    return {s + 0.15f * rust, s * 0.9f, s * 0.8f, 1};
}

// Pale blue ice with white cracks.
Colour IceSheet(float u, float v)
{
    const float n = TileFractalNoise(u, v, 4, 5, 1304);
    const float crack = std::pow(1.0f - std::fabs(2.0f * n - 1.0f), 24.0f);
    const float depth = TileFractalNoise(u, v, 2, 3, 1305);
    return {Mix(0.55f, 1.0f, crack), Mix(0.75f, 1.0f, crack), Mix(0.9f, 1.0f, crack) - 0.1f * depth, 1};
}

bool WriteTile(const std::string& root, const std::string& file, const std::string& meshName,
               Colour (*paint)(float, float))
{
    const bool picture = WriteTga(OutPath(root, "Resource\\Texture\\World\\" + file + ".tga"), Paint(128, 128, paint), 24);
    MeshDef mesh{meshName, {}, {}};
    const UvRect edge{0.0f, 0.0f, 1.0f, 0.06f};
    AddBox(mesh, -2.0f, -0.2f, -2.0f, 2.0f, 0.0f, 2.0f, {edge, edge, UvRect{0, 0, 1, 1}, edge, edge, edge});
    const std::vector<uint8_t> bytes = WorldModelBytes(file + ".tga", mesh);
    return WriteFile(OutPath(root, "Resource\\Models\\World\\" + file + ".hkw"), bytes.data(), bytes.size()) &&
           picture;
}

bool MakeTileModels(const std::string& root)
{
    bool ok = WriteTile(root, "conveyor_tile", "conveyor_belt", Belt);
    ok = WriteTile(root, "dynamic_tile", "DynamicTile1", RuneSlab) && ok;
    ok = WriteTile(root, "heat_grate", "HeatGrate2", Grate) && ok;
    ok = WriteTile(root, "ice_tile", "IceFloor", IceSheet) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("tile-models", MakeTileModels);

} // namespace content
