// The five rooms of the game: for each, its world models (one mesh and one texture each, built in
// world coordinates so every instance sits at the identity), the world-model list, the level file
// (scenery, player start, spawn points, zones), the ground and wall collision meshes built from the
// same boxes that are drawn, and the terrain map painted from the same rectangles as the special
// floors. The game reads all of it through its own readers.
#include "EffectArt.h"
#include "ModelFormat.h"
#include "TileNoise.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <map>

namespace content
{
namespace
{

// Terrain-map colours of the tile kinds.
const Rgba kSand{255, 255, 0, 255};
const Rgba kFire{255, 0, 0, 255};
const Rgba kIce{0, 0, 255, 255};
const Rgba kConveyorUp{0, 255, 0, 255};     // toward -z
const Rgba kConveyorDown{0, 255, 255, 255}; // toward +z
const Rgba kConveyorLeft{255, 128, 0, 255}; // toward -x
const Rgba kConveyorRight{255, 0, 255, 255};
const Rgba kDynamic[4] = {{150, 150, 150, 255}, {175, 175, 175, 255}, {200, 200, 200, 255}, {225, 225, 225, 255}};

using PaintFn = Colour (*)(float, float);

// One world model of a room: its mesh in world coordinates and the picture painted for it.
struct Piece
{
    std::string name;
    MeshDef mesh;
    PaintFn paint;
    float tile; // world units per texture repeat
};

class Room
{
  public:
    int level;
    float w, d;         // the floor's extents
    float cellW, cellD; // the terrain map's extents; 0 for no map

    Room(int level, float width, float depth, float cellWidth, float cellDepth)
        : level(level), w(width), d(depth), cellW(cellWidth), cellD(cellDepth), terrain(1024, 1024, {0, 0, 0, 255})
    {
        ground.name = "ground";
        walls.name = "walls";
    }

    // A world model; its first mesh name chooses how it is drawn.
    Piece& Model(const std::string& name, const std::string& meshName, PaintFn paint, float tile)
    {
        Piece p;
        p.name = name;
        p.mesh.name = meshName;
        p.paint = paint;
        p.tile = tile;
        pieces.push_back(p);
        return pieces.back();
    }

    // A drawn box whose texture repeats every `tile` units on each face. solid: its sides are walls.
    void Box(Piece& piece, float x0, float y0, float z0, float x1, float y1, float z1, bool solid = true)
    {
        const float t = piece.tile;
        const float sx = (x1 - x0) / t, sy = (y1 - y0) / t, sz = (z1 - z0) / t;
        const BoxFaces faces = {UvRect{0, 0, sz, sy}, UvRect{0, 0, sz, sy}, UvRect{0, 0, sx, sz},
                                UvRect{0, 0, sx, sz}, UvRect{0, 0, sx, sy}, UvRect{0, 0, sx, sy}};
        AddBox(piece.mesh, x0, y0, z0, x1, y1, z1, faces);
        if (solid)
            WallSides(x0, y0, z0, x1, y1, z1);
    }

    // A flat ceiling, sky or lamp panel at height y over the rectangle, seen from below. Its normals
    // point up, toward the level's light: the underside of a roof faces away from the light, and the
    // toon bands would draw it as an empty dark colour; lit this way its paint shows as painted.
    void Overhead(Piece& piece, float x0, float z0, float x1, float z1, float y)
    {
        const float t = piece.tile;
        const int32_t b = int32_t(piece.mesh.vertices.size());
        piece.mesh.vertices.push_back({x0, y, z0, 0, 1, 0, 0, 0});
        piece.mesh.vertices.push_back({x0, y, z1, 0, 1, 0, 0, (z1 - z0) / t});
        piece.mesh.vertices.push_back({x1, y, z1, 0, 1, 0, (x1 - x0) / t, (z1 - z0) / t});
        piece.mesh.vertices.push_back({x1, y, z0, 0, 1, 0, (x1 - x0) / t, 0});
        for (int32_t j : {0, 2, 1, 0, 3, 2})
            piece.mesh.indices.push_back(b + j);
    }

    // The four side faces of a box into the wall mesh, normals outward.
    void WallSides(float x0, float y0, float z0, float x1, float y1, float z1)
    {
        MeshDef box;
        const UvRect none{0, 0, 1, 1};
        AddBox(box, x0, y0, z0, x1, y1, z1, AllFaces(none));
        for (int f : {0, 1, 4, 5}) // +x, -x, +z, -z
            AppendFace(walls, box, f);
    }

    // A floor slab with its top at `top`, painted into the terrain map with a tile colour.
    void FloorPatch(Piece& piece, float x0, float z0, float x1, float z1, float top, const Rgba* tileColour)
    {
        Box(piece, x0, top - 0.2f, z0, x1, top, z1, false);
        if (tileColour)
            PaintCells(x0, z0, x1, z1, *tileColour);
    }

    void PaintCells(float x0, float z0, float x1, float z1, Rgba c)
    {
        if (cellW <= 0 || cellD <= 0)
            return;
        auto cx = [&](float x) { return int(1024.0f * (x + cellW / 2) / cellW); };
        auto cz = [&](float z) { return int(1024.0f * (1.0f - (z + cellD / 2) / cellD)); };
        const int xa = std::max(0, cx(x0)), xb = std::min(1023, cx(x1));
        const int za = std::max(0, cz(z1)), zb = std::min(1023, cz(z0));
        for (int z = za; z <= zb; ++z)
            for (int x = xa; x <= xb; ++x)
                terrain.At(x, z) = c;
    }

    // The walkable floor: a grid of 1-unit quads facing up at y = 0 over the room, for the ground mesh.
    void GroundGrid()
    {
        const int nx = int(std::ceil(w)), nz = int(std::ceil(d));
        for (int i = 0; i < nx; ++i)
            for (int k = 0; k < nz; ++k)
            {
                const float x0 = -w / 2 + w * i / nx, x1 = -w / 2 + w * (i + 1) / nx;
                const float z0 = -d / 2 + d * k / nz, z1 = -d / 2 + d * (k + 1) / nz;
                const int32_t b = int32_t(ground.vertices.size());
                ground.vertices.push_back({x0, 0, z0, 0, 1, 0, 0, 0});
                ground.vertices.push_back({x0, 0, z1, 0, 1, 0, 0, 1});
                ground.vertices.push_back({x1, 0, z1, 0, 1, 0, 1, 1});
                ground.vertices.push_back({x1, 0, z0, 0, 1, 0, 1, 0});
                for (int32_t j : {0, 1, 2, 0, 2, 3})
                    ground.indices.push_back(b + j);
            }
    }

    // The four walls around the room: thick boxes outside the floor, `height` tall.
    void Enclose(Piece& piece, float height, float thickness = 1.0f)
    {
        const float hw = w / 2, hd = d / 2, t = thickness;
        Box(piece, -hw - t, 0, -hd - t, hw + t, height, -hd);
        Box(piece, -hw - t, 0, hd, hw + t, height, hd + t);
        Box(piece, -hw - t, 0, -hd, -hw, height, hd);
        Box(piece, hw, 0, -hd, hw + t, height, hd);
    }

    // Places the player at (x, z) facing (fx, fz).
    void PlayerStart(float x, float z, float fx, float fz) { start = Placement(x, z, fx, fz); }
    // A spawn point at (x, z) facing the middle of the room, and its zone: a square of half side
    // `reach` round it, which an enemy walks straight out of before it turns toward the player. The
    // zones are kept small and by the walls, away from the player's start and from the middle, so
    // an enemy leaves its zone where the straight way to the open floor is clear.
    void SpawnPoint(float x, float z, float reach = 2.0f)
    {
        spawns.push_back(Placement(x, z, -x, -z));
        Zone(x - reach, z - reach, x + reach, z + reach);
    }
    void Zone(float x0, float z0, float x1, float z1) { zones.push_back({x0, -1.0f, z0, x1, 4.0f, z1}); }

    bool Write(const std::string& root) const
    {
        const std::string L = "Level" + std::to_string(level);
        const std::string modelDir = "Resource\\Models\\World\\" + L + "\\";
        std::string list;
        bool ok = true;
        std::map<PaintFn, std::string> painted;
        for (const Piece& p : pieces)
        {
            auto it = painted.find(p.paint);
            if (it == painted.end())
            {
                const std::string file = L + "_" + p.name + ".tga";
                ok = WriteTga(OutPath(root, "Resource\\Texture\\World\\" + file), Paint(128, 128, p.paint), 24) && ok;
                it = painted.emplace(p.paint, file).first;
            }
            const std::vector<uint8_t> bytes = WorldModelBytes(it->second, p.mesh);
            ok = WriteFile(OutPath(root, modelDir + p.name + ".hkw"), bytes.data(), bytes.size()) && ok;
            list += p.name + " : " + modelDir + p.name + ".hkw\n";
        }
        const std::string listPath = "Resource\\Data\\Lists\\" + L + "World.txt";
        ok = WriteText(OutPath(root, listPath), list) && ok;

        const std::string meshDir = "Resource\\Model\\World\\" + L + "\\";
        const std::vector<uint8_t> g = WorldModelBytes("none.tga", ground);
        const std::vector<uint8_t> wl = WorldModelBytes("none.tga", walls);
        ok = WriteFile(OutPath(root, meshDir + L + "GroundCollision.hkm"), g.data(), g.size()) && ok;
        ok = WriteFile(OutPath(root, meshDir + L + "Collision_Geometry.hkm"), wl.data(), wl.size()) && ok;

        // The level file.
        std::vector<uint8_t> f;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                f.push_back(uint8_t(v >> (8 * i)));
        };
        auto f32 = [&](float v) {
            uint32_t u;
            std::memcpy(&u, &v, 4);
            u32(u);
        };
        auto text = [&](const std::string& s) {
            u32(uint32_t(s.size()));
            f.insert(f.end(), s.begin(), s.end());
        };
        auto matrix = [&](const Mat4& m) {
            for (float v : m)
                f32(v);
        };
        text(listPath);
        u32(uint32_t(pieces.size()));
        for (const Piece& p : pieces)
        {
            text(p.name);
            matrix(Identity());
        }
        matrix(start);
        u32(uint32_t(spawns.size()));
        for (const Mat4& s : spawns)
            matrix(s);
        u32(uint32_t(zones.size()));
        for (const auto& z : zones)
            for (float v : z)
                f32(v);
        ok = WriteFile(OutPath(root, "Resource\\Data\\Levels\\" + L + ".hklvl"), f.data(), f.size()) && ok;
        ok = WriteTga(OutPath(root, "Resource\\Texture\\World\\" + L + "Terrain.tga"), terrain, 32, true) && ok;
        return ok;
    }

  private:
    static Mat4 Placement(float x, float z, float fx, float fz)
    {
        float len = std::sqrt(fx * fx + fz * fz);
        if (len < 1e-4f)
        {
            fx = 0;
            fz = -1;
            len = 1;
        }
        fx /= len;
        fz /= len;
        // Columns: side = up x forward, up, forward, position.
        return {fz, 0, -fx, 0, 0, 1, 0, 0, fx, 0, fz, 0, x, 0, z, 1};
    }

    static void AppendFace(MeshDef& to, const MeshDef& box, int face)
    {
        const int32_t base = int32_t(to.vertices.size());
        for (int i = 0; i < 4; ++i)
            to.vertices.push_back(box.vertices[size_t(face * 4 + i)]);
        for (int32_t j : {0, 1, 2, 0, 2, 3})
            to.indices.push_back(base + j);
    }

    std::deque<Piece> pieces; // a deque: the builders hold references to earlier pieces
    MeshDef ground, walls;
    Image terrain;
    Mat4 start = Identity();
    std::vector<Mat4> spawns;
    std::vector<std::array<float, 6>> zones;
};

float Noise(float u, float v, int cells, uint32_t seed)
{
    return TileFractalNoise(u, v, cells, 3, seed);
}

// Mortar lines of a brick or block pattern in one texture repeat: 0 on mortar, 1 on the stone.
float Blocks(float u, float v, int rows, int columns, float mortar)
{
    const float y = v * rows;
    const int row = int(y);
    const float x = u * columns + (row % 2 ? 0.5f : 0.0f);
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    return (fx < mortar || fy < mortar * columns / rows) ? 0.0f : 1.0f;
}

// ---- Level 1, the Courtyard: an open keep yard at night. ----
Colour Cobbles(float u, float v)
{
    const float n = Noise(u, v, 8, 11);
    const float stone = Blocks(u, v, 6, 6, 0.08f);
    // Moonlit stone: the level's grey fog and light dim are fixed, so the night is in the paint.
    const float s = stone > 0 ? 0.24f + 0.14f * n : 0.06f;
    return {s * 0.86f, s * 0.92f, s * 1.08f, 1};
}
Colour KeepWall(float u, float v)
{
    const float n = Noise(u, v, 4, 12);
    const float stone = Blocks(u, v, 4, 2, 0.04f);
    const float s = stone > 0 ? 0.26f + 0.14f * n : 0.1f;
    return {s * 0.84f, s * 0.9f, s * 1.05f, 1};
}
Colour SandPatch(float u, float v)
{
    const float n = Noise(u, v, 8, 13);
    return {0.62f + 0.1f * n, 0.52f + 0.08f * n, 0.32f + 0.05f * n, 1};
}
Colour Timber(float u, float v)
{
    const float grain = std::sin((u * 3 + 0.4f * Noise(u, v, 4, 14)) * 30.0f) * 0.5f + 0.5f;
    const float plank = std::fmod(v * 4, 1.0f) < 0.05f ? 0.5f : 1.0f;
    const float s = (0.32f + 0.12f * grain) * plank;
    return {s, s * 0.65f, s * 0.35f, 1};
}
Colour GateIron(float u, float v)
{
    const float band = std::fmod(v * 4, 1.0f) < 0.15f ? 1.0f : 0.0f;
    const float stud = std::fmod(u * 6, 1.0f) < 0.2f && band > 0 ? 1.0f : 0.0f;
    const Colour wood = Timber(u, v);
    if (band > 0)
        return stud > 0 ? Colour{0.5f, 0.5f, 0.5f, 1} : Colour{0.15f, 0.15f, 0.16f, 1};
    return wood;
}
Colour Torch(float u, float v)
{
    const float n = Noise(u, v, 4, 15);
    return {1.0f, 0.6f + 0.3f * n, 0.15f, 1};
}

// The night sky over the yard: deep blue with scattered stars, a few of them bright.
Colour NightSky(float u, float v)
{
    const float n = Noise(u, v, 4, 16);
    Colour c{0.04f + 0.04f * n, 0.06f + 0.05f * n, 0.16f + 0.08f * n, 1};
    // Stars: one chance in three per cell of an 8 x 8 grid, at a hashed place in the cell.
    const int cx = int(u * 8.0f) % 8, cy = int(v * 8.0f) % 8;
    const uint32_t h = uint32_t(cx * 73856093) ^ uint32_t(cy * 19349663);
    if (h % 3 == 0)
    {
        const float sx = float(h % 97) / 97.0f, sy = float((h / 97) % 89) / 89.0f;
        const float dx = u * 8.0f - std::floor(u * 8.0f) - (0.2f + 0.6f * sx);
        const float dy = v * 8.0f - std::floor(v * 8.0f) - (0.2f + 0.6f * sy);
        const float d2 = dx * dx + dy * dy;
        const float size = h % 7 == 0 ? 0.02f : 0.007f;
        if (d2 < size)
            return {0.95f, 0.95f, 0.85f, 1};
    }
    return c;
}
Colour Moon(float u, float v)
{
    const float d = CentreDistance(u, v);
    if (d > 0.95f)
        return {0.04f, 0.06f, 0.16f, 1};
    const float n = Noise(u, v, 4, 17);
    const float s = 0.85f + 0.12f * n;
    return {s, s, s * 0.92f, 1};
}

void Courtyard(Room& r)
{
    const float hw = r.w / 2, hd = r.d / 2;
    Piece& floor = r.Model("courtyard_cobbles", "courtyard_cobbles", Cobbles, 4.0f);
    r.FloorPatch(floor, -hw, -hd, hw, hd, 0.0f, nullptr);
    Piece& sand = r.Model("courtyard_sand", "courtyard_sand", SandPatch, 3.0f);
    r.FloorPatch(sand, -18, -16, -8, -7, 0.02f, &kSand);
    r.FloorPatch(sand, 9, 6, 19, 15, 0.02f, &kSand);
    r.FloorPatch(sand, -6, 12, 3, 19, 0.02f, &kSand);
    Piece& wall = r.Model("courtyard_walls", "courtyard_walls", KeepWall, 4.0f);
    r.Enclose(wall, 7.0f, 1.5f);
    // Battlements along the wall tops and a square tower in each corner.
    for (float x = -hw; x < hw; x += 3.0f)
    {
        r.Box(wall, x, 7, -hd - 1.5f, x + 1.5f, 8.2f, -hd, false);
        r.Box(wall, x, 7, hd, x + 1.5f, 8.2f, hd + 1.5f, false);
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
        {
            const float cx = sx * (hw - 2.0f), cz = sz * (hd - 2.0f);
            r.Box(wall, cx - 3, 0, cz - 3, cx + 3, 11, cz + 3);
            for (float a : {-3.0f, 1.5f})
                for (float b : {-3.0f, 1.5f})
                    r.Box(wall, cx + a, 11, cz + b, cx + a + 1.5f, 12.2f, cz + b + 1.5f, false);
        }
    // The well in the middle: a stone rim round a dark shaft, a timber roof on four posts. The rim is
    // lower than the middle of an enemy's collision sphere, which would carry it over the rim into
    // the shaft, and steering alone never leads out again: the well's wall sides rise to the roof.
    r.Box(wall, -1.6f, 0, -1.6f, 1.6f, 0.9f, -1.2f, false);
    r.Box(wall, -1.6f, 0, 1.2f, 1.6f, 0.9f, 1.6f, false);
    r.Box(wall, -1.6f, 0, -1.2f, -1.2f, 0.9f, 1.2f, false);
    r.Box(wall, 1.2f, 0, -1.2f, 1.6f, 0.9f, 1.2f, false);
    r.WallSides(-1.6f, 0, -1.6f, 1.6f, 3.2f, 1.6f);
    Piece& timber = r.Model("courtyard_timber", "courtyard_timber", Timber, 2.0f);
    for (float sx : {-1.4f, 1.2f})
        for (float sz : {-1.4f, 1.2f})
            r.Box(timber, sx, 0.9f, sz, sx + 0.2f, 3.2f, sz + 0.2f, false);
    r.Box(timber, -2.0f, 3.2f, -2.0f, 2.0f, 3.5f, 2.0f, false);
    // Crates and a hay cart by the walls.
    r.Box(timber, 14, 0, -20, 16, 2, -18);
    r.Box(timber, 16.2f, 0, -20, 18.2f, 1.5f, -18.2f);
    r.Box(timber, 14.6f, 2, -19.6f, 15.8f, 3.0f, -18.4f, false);
    r.Box(timber, -20, 0, 8, -17, 1.2f, 13);
    // The great gate in the north wall and torches beside it.
    Piece& gate = r.Model("courtyard_gate", "courtyard_gate", GateIron, 4.0f);
    r.Box(gate, -3, 0, -hd - 0.3f, 3, 5.5f, -hd + 0.1f, false);
    Piece& torch = r.Model("courtyard_torches", "courtyard_torches", Torch, 1.0f);
    for (float x : {-4.2f, 3.8f})
        r.Box(torch, x, 3.6f, -hd, x + 0.4f, 4.4f, -hd + 0.4f, false);
    for (float z : {-10.0f, 10.0f})
    {
        r.Box(torch, -hw, 3.6f, z, -hw + 0.4f, 4.4f, z + 0.4f, false);
        r.Box(torch, hw - 0.4f, 3.6f, z, hw, 4.4f, z + 0.4f, false);
    }
    // The open sky above the walls, high over the towers, and the moon over the gate.
    Piece& sky = r.Model("courtyard_sky", "courtyard_sky", NightSky, 24.0f);
    r.Overhead(sky, -100, -100, 100, 100, 14.0f);
    Piece& moon = r.Model("courtyard_moon", "courtyard_moon", Moon, 5.0f);
    r.Overhead(moon, -9, -34, -4, -29, 13.9f);
    // The gate's spawn point stands east of the gate, so the way from it to the start misses the well.
    r.PlayerStart(4, 16, -0.25f, -1);
    for (auto [x, z] : {std::pair{4.5f, -21.0f}, {-3.0f, 22.0f}, {-20.0f, 0.0f}, {20.0f, 0.0f}, {-14.0f, -18.0f},
                        {13.0f, 18.0f}})
        r.SpawnPoint(x, z);
}

// ---- Level 2, the Refrigerator: a cold store with an ice floor. ----
Colour ColdTiles(float u, float v)
{
    const float line = Blocks(u, v, 4, 4, 0.03f);
    const float n = Noise(u, v, 4, 21);
    const float s = line > 0 ? 0.78f + 0.1f * n : 0.45f;
    return {s * 0.9f, s * 0.96f, s, 1};
}
Colour IceSheet(float u, float v)
{
    const float n = Noise(u, v, 4, 22);
    const float crack = std::pow(1.0f - std::fabs(2.0f * n - 1.0f), 20.0f);
    return {Mix(0.6f, 1.0f, crack), Mix(0.8f, 1.0f, crack), 0.95f, 1};
}
Colour Steel(float u, float v)
{
    const float brush = Noise(u * 8, v * 0.5f, 8, 23);
    const float rivet = (std::fmod(u * 4, 1.0f) < 0.08f && std::fmod(v * 4, 1.0f) < 0.08f) ? 0.25f : 0.0f;
    const float s = 0.55f + 0.12f * brush + rivet;
    return {s * 0.95f, s, s * 1.05f, 1};
}
Colour Carcass(float u, float v)
{
    const float n = Noise(u, v, 4, 24);
    const float fat = std::fmod(v * 5 + n, 1.0f) < 0.2f ? 1.0f : 0.0f;
    return fat > 0 ? Colour{0.9f, 0.85f, 0.75f, 1} : Colour{0.65f + 0.15f * n, 0.15f, 0.15f, 1};
}
Colour Cardboard(float u, float v)
{
    const float n = Noise(u, v, 8, 25);
    const float tape = std::fabs(u - 0.5f) < 0.06f ? 0.8f : 1.0f;
    return {(0.62f + 0.08f * n) * tape, (0.48f + 0.06f * n) * tape, 0.3f * tape, 1};
}

// The cold store's ceiling: insulated panels with their seams, and the light strips under it.
Colour FridgeCeiling(float u, float v)
{
    const float seam = (std::fmod(u * 2, 1.0f) < 0.03f || std::fmod(v * 2, 1.0f) < 0.03f) ? 0.55f : 1.0f;
    const float n = Noise(u, v, 4, 26);
    const float s = (0.55f + 0.08f * n) * seam;
    return {s * 0.92f, s * 0.97f, s, 1};
}
Colour ColdLight(float u, float v)
{
    const float edge = (u < 0.08f || u > 0.92f || v < 0.02f || v > 0.98f) ? 0.6f : 1.0f;
    return {0.92f * edge, 0.97f * edge, 1.0f * edge, 1};
}

void Refrigerator(Room& r)
{
    const float hw = r.w / 2, hd = r.d / 2;
    Piece& floor = r.Model("fridge_floor", "fridge_floor", ColdTiles, 2.0f);
    r.FloorPatch(floor, -hw, -hd, hw, hd, 0.0f, nullptr);
    Piece& ice = r.Model("fridge_ice", "IceFloor", IceSheet, 4.0f);
    r.FloorPatch(ice, -14, -14, 14, 14, 0.03f, &kIce);
    r.FloorPatch(ice, -22, 17, -10, 22, 0.03f, &kIce);
    Piece& wall = r.Model("fridge_walls", "fridge_walls", ColdTiles, 2.0f);
    r.Enclose(wall, 6.0f);
    Piece& steel = r.Model("fridge_steel", "fridge_steel", Steel, 2.0f);
    // The insulated door, the cooling units on the ceiling line and the storage racks.
    r.Box(steel, -3, 0, hd - 0.3f, 3, 4.5f, hd + 0.1f, false);
    for (float x : {-16.0f, 0.0f, 16.0f})
        r.Box(steel, x - 2, 4.6f, -hd, x + 2, 5.8f, -hd + 1.2f, false);
    Piece& boxes = r.Model("fridge_boxes", "fridge_boxes", Cardboard, 1.0f);
    for (float z : {-18.0f, -8.0f, 2.0f})
        for (float side : {-1.0f, 1.0f})
        {
            const float x0 = side < 0 ? -hw + 0.5f : hw - 2.5f;
            r.Box(steel, x0, 0, z, x0 + 2, 0.15f, z + 6); // rack feet line
            for (float y : {0.0f, 1.3f, 2.6f})
            {
                r.Box(steel, x0, y + 1.1f, z, x0 + 2, y + 1.2f, z + 6, false);
                r.Box(boxes, x0 + 0.2f, y + 0.15f + (y > 0 ? 1.05f : 0), z + 0.4f, x0 + 1.6f,
                      y + 1.0f + (y > 0 ? 1.05f : 0), z + 2.4f, false);
            }
            r.WallSides(x0, 0, z, x0 + 2, 3.9f, z + 6);
            for (float px : {x0, x0 + 1.9f})
                for (float pz : {z, z + 5.9f})
                    r.Box(steel, px, 0, pz, px + 0.1f, 3.9f, pz + 0.1f, false);
        }
    // Carcasses hanging from a rail across the middle.
    r.Box(steel, -12, 5.0f, -0.1f, 12, 5.2f, 0.1f, false);
    Piece& meat = r.Model("fridge_meat", "fridge_meat", Carcass, 1.0f);
    for (float x = -10.0f; x <= 10.0f; x += 4.0f)
    {
        r.Box(steel, x - 0.03f, 4.0f, -0.03f, x + 0.03f, 5.0f, 0.03f, false);
        r.Box(meat, x - 0.45f, 2.2f, -0.3f, x + 0.45f, 4.0f, 0.3f, false);
    }
    // The ceiling on the walls, with rows of light strips along the room.
    Piece& ceiling = r.Model("fridge_ceiling", "fridge_ceiling", FridgeCeiling, 4.0f);
    r.Overhead(ceiling, -hw - 1, -hd - 1, hw + 1, hd + 1, 6.0f);
    Piece& lights = r.Model("fridge_lights", "fridge_lights", ColdLight, 1.0f);
    for (float x : {-15.0f, -5.0f, 5.0f, 15.0f})
        r.Overhead(lights, x - 0.5f, -hd + 2, x + 0.5f, hd - 2, 5.95f);
    r.PlayerStart(0, 18, 0, -1);
    for (auto [x, z] : {std::pair{0.0f, -22.0f}, {-20.0f, 14.0f}, {20.0f, 14.0f}, {-8.0f, -21.0f}, {8.0f, -21.0f}})
        r.SpawnPoint(x, z);
}

// ---- Level 3, the Furnace: fire grates, heat and conveyor belts. ----
// The walls are dark soot so that figures stand out against them through the red heat; the floor
// plates are a light steel grey for the same reason.
Colour SootBrick(float u, float v)
{
    const float b = Blocks(u, v, 8, 4, 0.05f);
    const float n = Noise(u, v, 8, 31);
    const float s = b > 0 ? 0.14f + 0.08f * n : 0.04f;
    return {s * 1.3f, s * 0.7f, s * 0.55f, 1};
}
Colour IronPlate(float u, float v)
{
    const float tread = std::fmod((u + v) * 8, 1.0f) < 0.2f && std::fmod((u - v) * 8 + 8, 1.0f) < 0.5f ? 0.1f : 0.0f;
    const float n = Noise(u, v, 4, 32);
    const float s = 0.42f + 0.1f * n + tread;
    return {s, s, s * 1.02f, 1};
}
Colour Grate(float u, float v)
{
    const float bar = std::fmod(v * 8, 1.0f);
    if (bar < 0.4f)
        return {0.35f, 0.06f, 0.02f, 1};
    const float s = 0.25f + 0.2f * std::sin(bar * 3.14159f);
    return {s + 0.1f * Noise(u, v, 8, 33), s * 0.8f, s * 0.7f, 1};
}
Colour Belt(float u, float v)
{
    if (u < 0.08f || u > 0.92f)
        return std::fmod((u + v) * 10 + 20, 1.0f) < 0.5f ? Colour{0.85f, 0.7f, 0.1f, 1} : Colour{0.08f, 0.08f, 0.08f, 1};
    const float ridge = std::fmod(v * 8, 1.0f);
    const float s = ridge < 0.25f ? 0.45f : 0.3f;
    return {s, s, s * 1.05f, 1};
}
Colour Glow(float u, float v)
{
    const float n = Noise(u, v, 4, 34);
    return {1.0f, 0.45f + 0.35f * n, 0.08f, 1};
}

// The vault over the furnace hall: soot-black brick ribs with glowing cracks between them.
Colour FurnaceVault(float u, float v)
{
    const float rib = std::fmod(u * 4, 1.0f) < 0.18f ? 1.0f : 0.0f;
    const float n = Noise(u, v, 8, 35);
    if (rib > 0)
        return {0.2f + 0.05f * n, 0.1f, 0.08f, 1};
    const float b = Blocks(u, v, 8, 4, 0.06f);
    return b > 0 ? Colour{0.09f + 0.04f * n, 0.05f, 0.04f, 1} : Colour{0.8f, 0.3f, 0.05f, 1};
}

void Furnace(Room& r)
{
    const float hw = r.w / 2, hd = r.d / 2;
    Piece& floor = r.Model("furnace_floor", "furnace_floor", IronPlate, 2.0f);
    r.FloorPatch(floor, -hw, -hd, hw, hd, 0.0f, nullptr);
    Piece& grates = r.Model("furnace_grates", "HeatGrate", Grate, 2.0f);
    r.FloorPatch(grates, -21, -21, -13, -13, 0.03f, &kFire);
    r.FloorPatch(grates, 13, -21, 21, -13, 0.03f, &kFire);
    r.FloorPatch(grates, -3, -3, 3, 3, 0.03f, &kFire);
    Piece& belts = r.Model("furnace_belts", "conveyor_belt", Belt, 2.0f);
    r.FloorPatch(belts, -10, -20, -7, 20, 0.04f, &kConveyorUp);
    r.FloorPatch(belts, 7, -20, 10, 20, 0.04f, &kConveyorDown);
    r.FloorPatch(belts, -20, 8, 20, 11, 0.05f, &kConveyorRight);
    r.FloorPatch(belts, -20, -11, -12, -8, 0.05f, &kConveyorLeft);
    Piece& wall = r.Model("furnace_walls", "furnace_walls", SootBrick, 3.0f);
    r.Enclose(wall, 8.0f);
    // Three furnaces along the north wall, mouths glowing, chimneys up into the dark.
    Piece& glow = r.Model("furnace_fire", "furnace_fire", Glow, 1.0f);
    for (float x : {-14.0f, 0.0f, 14.0f})
    {
        r.Box(wall, x - 3.5f, 0, -hd, x + 3.5f, 5, -hd + 4);
        r.Box(wall, x - 1.5f, 5, -hd, x + 1.5f, 8, -hd + 2.5f, false);
        r.Box(glow, x - 1.8f, 0.6f, -hd + 3.95f, x + 1.8f, 2.8f, -hd + 4.05f, false);
    }
    // Pipes and iron pillars.
    Piece& iron = r.Model("furnace_iron", "furnace_iron", IronPlate, 1.0f);
    for (float x : {-16.0f, 16.0f})
        for (float z : {2.0f, 16.0f})
            r.Box(iron, x - 0.6f, 0, z - 0.6f, x + 0.6f, 8, z + 0.6f);
    r.Box(iron, -hw, 6.5f, 4.7f, hw, 7.1f, 5.3f, false);
    // The vault on the walls, and the vents of the chimneys glowing in it.
    Piece& vault = r.Model("furnace_vault", "furnace_vault", FurnaceVault, 6.0f);
    r.Overhead(vault, -hw - 1, -hd - 1, hw + 1, hd + 1, 8.0f);
    for (float x : {-14.0f, 0.0f, 14.0f})
        r.Overhead(glow, x - 1.2f, -hd + 3.0f, x + 1.2f, -hd + 5.0f, 7.95f);
    for (float x : {-8.0f, 8.0f})
        r.Overhead(glow, x - 0.6f, -12.0f, x + 0.6f, 12.0f, 7.95f);
    r.PlayerStart(0, 18, 0, -1);
    for (auto [x, z] : {std::pair{-18.0f, 22.0f}, {18.0f, 22.0f}, {-22.0f, -6.0f}, {22.0f, -6.0f}, {-5.0f, -15.0f},
                        {5.0f, -15.0f}})
        r.SpawnPoint(x, z);
}

// ---- Level 4, the Test Chamber: four groups of switching tiles. ----
Colour Panel(float u, float v)
{
    const float seam = (std::fmod(u * 2, 1.0f) < 0.02f || std::fmod(v * 2, 1.0f) < 0.02f) ? 0.6f : 1.0f;
    const float n = Noise(u, v, 4, 41);
    const float s = (0.82f + 0.06f * n) * seam;
    return {s, s, s * 1.02f, 1};
}
Colour RuneSlab(float u, float v)
{
    const float d = CentreDistance(u, v), a = CentreAngle(u, v);
    float s = 0.48f + 0.08f * (Noise(u, v, 4, 42) - 0.5f);
    const bool ring = std::fabs(d - 0.7f) < 0.03f || std::fabs(d - 0.45f) < 0.02f;
    const bool rune = d > 0.5f && d < 0.66f && std::fmod(a / kTau * 12 + 12, 1.0f) < 0.35f;
    if (ring || rune)
        s *= 0.55f;
    if (u < 0.03f || v < 0.03f || u > 0.97f || v > 0.97f)
        s *= 0.5f;
    return {s, s, s, 1};
}
Colour Hazard(float u, float v)
{
    return std::fmod((u + v) * 4 + 8, 1.0f) < 0.5f ? Colour{0.9f, 0.75f, 0.1f, 1} : Colour{0.1f, 0.1f, 0.1f, 1};
}
Colour Glass(float u, float v)
{
    const float streak = std::fmod((u + v * 0.5f) * 3, 1.0f) < 0.1f ? 0.2f : 0.0f;
    return {0.1f + streak, 0.22f + streak, 0.3f + streak, 1};
}

void TestChamber(Room& r)
{
    const float hw = r.w / 2, hd = r.d / 2;
    Piece& floor = r.Model("chamber_floor", "chamber_floor", Panel, 4.0f);
    r.FloorPatch(floor, -hw, -hd, hw, hd, 0.0f, nullptr);
    // One quadrant per group; each model's mesh name carries its group's digit.
    const float q[4][4] = {{-21, -21, -5, -5}, {5, -21, 21, -5}, {-21, 5, -5, 21}, {5, 5, 21, 21}};
    for (int g = 0; g < 4; ++g)
    {
        const std::string digit = std::to_string(g + 1);
        Piece& tiles = r.Model("chamber_dynamic" + digit, "DynamicTile" + digit, RuneSlab, 4.0f);
        r.FloorPatch(tiles, q[g][0], q[g][1], q[g][2], q[g][3], 0.03f, &kDynamic[g]);
    }
    Piece& border = r.Model("chamber_borders", "DynamicBorder", Hazard, 1.0f);
    for (int g = 0; g < 4; ++g)
    {
        const float x0 = q[g][0], z0 = q[g][1], x1 = q[g][2], z1 = q[g][3];
        r.Box(border, x0 - 0.4f, 0, z0 - 0.4f, x1 + 0.4f, 0.06f, z0, false);
        r.Box(border, x0 - 0.4f, 0, z1, x1 + 0.4f, 0.06f, z1 + 0.4f, false);
        r.Box(border, x0 - 0.4f, 0, z0, x0, 0.06f, z1, false);
        r.Box(border, x1, 0, z0, x1 + 0.4f, 0.06f, z1, false);
    }
    Piece& wall = r.Model("chamber_walls", "chamber_walls", Panel, 4.0f);
    r.Enclose(wall, 9.0f);
    // The observation window high on the north wall, and four test pylons in the cross of aisles.
    Piece& glass = r.Model("chamber_glass", "chamber_glass", Glass, 4.0f);
    r.Box(glass, -8, 5, -hd - 0.1f, 8, 8, -hd + 0.1f, false);
    r.Box(wall, -8.5f, 4.6f, -hd, 8.5f, 5.0f, -hd + 1.0f, false);
    for (auto [x, z] : {std::pair{-2.5f, -12.0f}, {2.5f, 12.0f}, {-12.0f, 2.5f}, {12.0f, -2.5f}})
    {
        r.Box(wall, x - 0.7f, 0, z - 0.7f, x + 0.7f, 2.4f, z + 0.7f);
        r.Box(border, x - 0.8f, 2.4f, z - 0.8f, x + 0.8f, 2.6f, z + 0.8f, false);
    }
    // The ceiling on the walls, with square light panels over each quadrant and the aisles.
    Piece& ceiling = r.Model("chamber_ceiling", "chamber_ceiling", Panel, 4.0f);
    r.Overhead(ceiling, -hw - 1, -hd - 1, hw + 1, hd + 1, 9.0f);
    Piece& lights = r.Model("chamber_lights", "chamber_lights", ColdLight, 2.0f);
    for (float x : {-13.0f, 13.0f})
        for (float z : {-13.0f, 13.0f})
            r.Overhead(lights, x - 2, z - 2, x + 2, z + 2, 8.95f);
    r.Overhead(lights, -1, -20, 1, 20, 8.95f);
    r.PlayerStart(0, 0, 0, -1);
    for (auto [x, z] : {std::pair{0.0f, -24.0f}, {0.0f, 24.0f}, {-24.0f, 0.0f}, {24.0f, 0.0f}, {-24.0f, -24.0f},
                        {24.0f, 24.0f}})
        r.SpawnPoint(x, z);
}

// ---- Level 5, the Conference Hall: a dark hall, no floor effects. ----
Colour Carpet(float u, float v)
{
    const float n = Noise(u, v, 16, 51);
    const float border = (u < 0.06f || u > 0.94f) ? 1.0f : 0.0f;
    if (border > 0)
        return {0.55f, 0.42f, 0.12f, 1};
    const float diamond = std::fabs(std::fmod(u * 4, 1.0f) - 0.5f) + std::fabs(std::fmod(v * 4, 1.0f) - 0.5f) < 0.2f;
    return {0.35f + 0.05f * n + 0.1f * diamond, 0.06f, 0.08f, 1};
}
Colour Panelling(float u, float v)
{
    const float frame = (std::fmod(u * 2, 1.0f) < 0.08f || std::fmod(v * 2, 1.0f) < 0.08f) ? 0.7f : 1.0f;
    const float grain = std::sin((v * 2 + 0.3f * Noise(u, v, 4, 52)) * 40) * 0.5f + 0.5f;
    const float s = (0.28f + 0.08f * grain) * frame;
    return {s, s * 0.6f, s * 0.38f, 1};
}
Colour Polished(float u, float v)
{
    const float grain = std::sin((u * 2 + 0.3f * Noise(u, v, 4, 53)) * 24) * 0.5f + 0.5f;
    const float s = 0.22f + 0.1f * grain;
    return {s, s * 0.55f, s * 0.3f, 1};
}
Colour Screen(float u, float v)
{
    const bool bar = v > 0.3f && v < 0.8f && std::fmod(u * 5, 1.0f) < 0.6f && u > 0.1f && u < 0.9f &&
                     v < 0.3f + 0.5f * (0.3f + 0.7f * std::fmod(std::floor(u * 5) * 0.37f, 1.0f));
    return bar ? Colour{0.3f, 0.5f, 0.9f, 1} : Colour{0.85f, 0.88f, 0.9f, 1};
}

// The hall's coffered wooden ceiling and its warm lamp panels.
Colour Coffers(float u, float v)
{
    const float fu = std::fmod(u * 2, 1.0f), fv = std::fmod(v * 2, 1.0f);
    const bool beam = fu < 0.14f || fv < 0.14f;
    const float grain = std::sin((u * 2 + 0.3f * Noise(u, v, 4, 54)) * 30) * 0.5f + 0.5f;
    const float s = beam ? 0.34f + 0.06f * grain : 0.18f + 0.04f * grain;
    return {s, s * 0.62f, s * 0.4f, 1};
}
Colour WarmLamp(float u, float v)
{
    const float d = CentreDistance(u, v);
    const float s = d < 0.8f ? 1.0f : 0.55f;
    return {1.0f * s, 0.85f * s, 0.55f * s, 1};
}

void ConferenceHall(Room& r)
{
    const float hw = r.w / 2, hd = r.d / 2;
    Piece& floor = r.Model("hall_carpet", "hall_carpet", Carpet, 6.0f);
    r.FloorPatch(floor, -hw, -hd, hw, hd, 0.0f, nullptr);
    Piece& wall = r.Model("hall_walls", "hall_walls", Panelling, 3.0f);
    r.Enclose(wall, 7.0f);
    // The long table with its chairs, the lectern and the projection screen at the head.
    Piece& wood = r.Model("hall_table", "hall_table", Polished, 2.0f);
    // The table stands toward the head of the hall and short enough that the straight way from
    // every spawn point to the start, at its foot, passes beside it.
    r.Box(wood, -5, 0.85f, -2, 7, 1.0f, 2);
    for (float x : {-4.5f, 6.2f})
        for (float z : {-1.7f, 1.4f})
            r.Box(wood, x, 0, z, x + 0.3f, 0.85f, z + 0.3f, false);
    for (float x = -4.0f; x <= 6.1f; x += 2.5f)
        for (float side : {-1.0f, 1.0f})
        {
            const float z = side * 2.9f;
            r.Box(wood, x - 0.3f, 0.45f, z - 0.3f, x + 0.3f, 0.55f, z + 0.3f, false);
            const float bz = z + side * 0.3f;
            r.Box(wood, x - 0.3f, 0.55f, std::min(bz, bz + side * 0.08f), x + 0.3f, 1.3f,
                  std::max(bz, bz + side * 0.08f), false);
            r.Box(wood, x - 0.05f, 0, z - 0.05f, x + 0.05f, 0.45f, z + 0.05f, false);
        }
    r.Box(wood, 12, 0, -0.7f, 13.2f, 1.3f, 0.7f);
    Piece& screen = r.Model("hall_screen", "hall_screen", Screen, 8.0f);
    r.Box(screen, hw - 0.2f, 2.0f, -4, hw - 0.05f, 6.0f, 4, false);
    // Pillars down both long walls.
    for (float x = -hw + 4; x < hw - 2; x += 6.0f)
    {
        r.Box(wall, x - 0.5f, 0, -hd, x + 0.5f, 7, -hd + 0.8f);
        r.Box(wall, x - 0.5f, 0, hd - 0.8f, x + 0.5f, 7, hd);
    }
    // The ceiling on the walls, with a row of lamps down each side of the table.
    Piece& ceiling = r.Model("hall_ceiling", "hall_ceiling", Coffers, 3.0f);
    r.Overhead(ceiling, -hw - 1, -hd - 1, hw + 1, hd + 1, 7.0f);
    Piece& lamps = r.Model("hall_lamps", "hall_lamps", WarmLamp, 1.2f);
    for (float x = -12.0f; x <= 12.0f; x += 6.0f)
        for (float z : {-6.0f, 6.0f})
            r.Overhead(lamps, x - 0.6f, z - 0.6f, x + 0.6f, z + 0.6f, 6.95f);
    r.PlayerStart(-14, 0, 1, 0);
    for (auto [x, z] : {std::pair{14.0f, -12.0f}, {14.0f, 12.0f}, {0.0f, -11.5f}, {0.0f, 11.5f}, {-16.0f, 10.0f}})
        r.SpawnPoint(x, z);
}

bool MakeRooms(const std::string& root)
{
    bool ok = true;
    struct Def
    {
        int level;
        float w, d;       // the room's floor
        float cellW, cellD; // the terrain map's extents (0 for no map)
        void (*build)(Room&);
    } defs[] = {
        {1, 49.0f, 50.0f, 49.0f, 50.0f, Courtyard},
        {2, 50.2f, 49.6f, 50.2f, 49.6f, Refrigerator},
        {3, 50.0f, 50.0f, 50.0f, 50.0f, Furnace},
        {4, 53.2f, 53.2f, 53.2f, 53.2f, TestChamber},
        {5, 36.0f, 28.0f, 0.0f, 0.0f, ConferenceHall},
    };
    for (const Def& def : defs)
    {
        Room room(def.level, def.w, def.d, def.cellW, def.cellD);
        def.build(room);
        room.GroundGrid();
        ok = room.Write(root) && ok;
    }
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("rooms", MakeRooms);

} // namespace content
