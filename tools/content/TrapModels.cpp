// The placed traps and the projectiles: the spike trap ("spiketrap"), the stasis mine
// ("stasismine"), the explosive mine ("exmine"), the rocket ("rocket") and the skeleton's bone
// ("bone"), one-bone models sharing the atlas "traps.tga".
//
// Model space as for the characters: y up, the front along +z. The placed traps stand on their
// origin. The rocket's nose points along -z, since the game turns its model by half a turn about
// its up axis; the bone lies along x, so the quarter turn the game gives it at the throw makes it
// tumble end over end along its flight.
#include "Content.h"
#include "ModelFormat.h"

#include <cmath>
#include <functional>
#include <utility>

namespace content
{
namespace
{

constexpr float kPi = 3.14159265358979f;
constexpr int kAtlasSize = 256;
constexpr int kCell = 64;

enum TrapCell
{
    C_IRON,        // the spike trap's riveted plate
    C_STEEL,       // spikes, bright at the tip
    C_STASIS_BODY, // slate blue casing with a thin glowing seam
    C_STASIS_GLOW, // pale cyan light
    C_MINE_BODY,   // olive casing with hazard stripes
    C_MINE_LIGHT,  // red warning light
    C_ROCKET_BODY, // light grey tube with a red band
    C_ROCKET_NOSE, // red nose
    C_FIN,         // dark fins
    C_BONE,        // ivory bone
    C_EXHAUST,     // the hot nozzle
    C_MINE_TOP,    // dark top plate of the explosive mine
};

UvRect Cell(int index)
{
    const float inset = 3.0f;
    int column = index % 4, row = index / 4;
    float x0 = column * kCell + inset, x1 = (column + 1) * kCell - inset;
    float y0 = row * kCell + inset, y1 = (row + 1) * kCell - inset;
    return {x0 / kAtlasSize, 1.0f - y1 / kAtlasSize, x1 / kAtlasSize, 1.0f - y0 / kAtlasSize};
}

uint8_t Scale(uint8_t c, float k)
{
    return uint8_t(std::fmin(255.0f, std::fmax(0.0f, c * k)));
}

using Painter = std::function<Rgba(int x, int y)>; // x, y inside the cell, y from the cell's top

Painter Grain(Rgba base, uint32_t seed, float amount)
{
    return [=](int x, int y)
    {
        float n = FractalNoise(x / 7.0f, y / 7.0f, 3, seed);
        float k = 1.0f + amount * (n - 0.5f) * 2.0f;
        return Rgba{Scale(base.r, k), Scale(base.g, k), Scale(base.b, k), 255};
    };
}

bool WriteAtlas(const std::string& root)
{
    Image img(kAtlasSize, kAtlasSize, {128, 128, 128, 255});
    auto paint = [&](int cell, const Painter& p)
    {
        int x0 = (cell % 4) * kCell, y0 = (cell / 4) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                img.At(x0 + x, y0 + y) = p(x, y);
    };
    auto origin = [](int cell) { return std::pair<int, int>{(cell % 4) * kCell, (cell / 4) * kCell}; };

    paint(C_IRON, Grain({78, 70, 62, 255}, 3, 0.3f));
    {
        auto [x0, y0] = origin(C_IRON);
        for (int i : {10, 32, 54})
            for (int j : {10, 32, 54})
                img.FillCircle(x0 + i, y0 + j, 3.0f, {150, 140, 128, 255});
    }
    paint(C_STEEL, [](int, int y) {
        // Dark at the root (the cell's bottom), bright at the tip.
        float t = 1.0f - y / float(kCell);
        uint8_t c = uint8_t(120 + 125 * t);
        return Rgba{c, c, uint8_t(std::fmin(255, c + 8)), 255};
    });
    paint(C_STASIS_BODY, [](int x, int y) {
        Rgba c = Grain({52, 66, 92, 255}, 5, 0.15f)(x, y);
        if (std::abs(y - kCell / 2) < 3)
            c = {140, 230, 255, 255};
        return c;
    });
    paint(C_STASIS_GLOW, [](int x, int y) {
        float d = std::hypot(x - kCell / 2.0f, y - kCell / 2.0f) / (kCell / 2.0f);
        float k = 1.0f - 0.35f * std::fmin(1.0f, d);
        return Rgba{Scale(170, k), Scale(245, k), 255, 255};
    });
    paint(C_MINE_BODY, [](int x, int y) {
        // Yellow and black stripes running at 45 degrees round the casing.
        bool stripe = ((x + y) / 10) % 2 == 0;
        Rgba c = stripe ? Rgba{220, 180, 30, 255} : Rgba{30, 28, 24, 255};
        if (y < 10 || y > kCell - 10)
            c = Grain({88, 96, 52, 255}, 9, 0.2f)(x, y);
        return c;
    });
    paint(C_MINE_LIGHT, [](int x, int y) {
        float d = std::hypot(x - kCell / 2.0f, y - kCell / 2.0f) / (kCell / 2.0f);
        float k = 1.0f - 0.5f * std::fmin(1.0f, d);
        return Rgba{255, Scale(70, k), Scale(50, k), 255};
    });
    paint(C_ROCKET_BODY, [](int x, int y) {
        Rgba c = Grain({200, 200, 195, 255}, 13, 0.08f)(x, y);
        if (y > 20 && y < 30)
            c = {190, 30, 25, 255};
        return c;
    });
    paint(C_ROCKET_NOSE, Grain({205, 40, 30, 255}, 17, 0.12f));
    paint(C_FIN, Grain({55, 58, 62, 255}, 19, 0.15f));
    paint(C_BONE, [](int x, int y) {
        Rgba c = Grain({232, 222, 196, 255}, 23, 0.12f)(x, y);
        float n = FractalNoise(x / 4.0f, y / 4.0f, 2, 29);
        if (n > 0.72f)
            c = {196, 178, 140, 255}; // small stains
        return c;
    });
    paint(C_EXHAUST, Grain({255, 150, 40, 255}, 31, 0.2f));
    paint(C_MINE_TOP, Grain({60, 64, 44, 255}, 37, 0.25f));
    return WriteTga(OutPath(root, "Resource\\Texture\\Object\\traps.tga"), img, 24);
}

// ---- Shapes ---------------------------------------------------------------------------------------
struct V3
{
    float x, y, z;
};

V3 Sub(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

V3 Cross(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

V3 Unit(V3 a)
{
    float l = std::sqrt(Dot(a, a));
    return l > 0 ? V3{a.x / l, a.y / l, a.z / l} : V3{0, 1, 0};
}

// One triangle; its winding is turned to run counter-clockwise seen from the side `outward` points to.
void AddTriangle(MeshDef& mesh, const Vertex& a, const Vertex& b, const Vertex& c, V3 outward)
{
    V3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
    int32_t base = int32_t(mesh.vertices.size());
    mesh.vertices.push_back(a);
    bool flip = Dot(Cross(Sub(pb, pa), Sub(pc, pa)), outward) < 0;
    mesh.vertices.push_back(flip ? c : b);
    mesh.vertices.push_back(flip ? b : c);
    for (int i = 0; i < 3; ++i)
        mesh.indices.push_back(base + i);
}

Vertex MakeVertex(V3 p, V3 n, float u, float v)
{
    return {p.x, p.y, p.z, n.x, n.y, n.z, u, v};
}

// A solid of revolution about the y axis. The profile runs from the axis at the bottom round the
// outside to the axis at the top, as (radius, height) pairs; each band of it is shaded flat.
void AddLathe(MeshDef& mesh, const std::vector<std::pair<float, float>>& profile, int segments, const UvRect& uv)
{
    for (size_t i = 0; i + 1 < profile.size(); ++i)
    {
        auto [r0, y0] = profile[i];
        auto [r1, y1] = profile[i + 1];
        float dr = r1 - r0, dy = y1 - y0;
        float v0 = uv.v0 + (uv.v1 - uv.v0) * float(i) / float(profile.size() - 1);
        float v1 = uv.v0 + (uv.v1 - uv.v0) * float(i + 1) / float(profile.size() - 1);
        for (int j = 0; j < segments; ++j)
        {
            float a0 = 2 * kPi * j / segments, a1 = 2 * kPi * (j + 1) / segments;
            float am = 0.5f * (a0 + a1);
            V3 n = Unit({dy * std::sin(am), -dr, dy * std::cos(am)});
            float u0 = uv.u0 + (uv.u1 - uv.u0) * float(j) / segments;
            float u1 = uv.u0 + (uv.u1 - uv.u0) * float(j + 1) / segments;
            Vertex p00 = MakeVertex({r0 * std::sin(a0), y0, r0 * std::cos(a0)}, n, u0, v0);
            Vertex p01 = MakeVertex({r0 * std::sin(a1), y0, r0 * std::cos(a1)}, n, u1, v0);
            Vertex p10 = MakeVertex({r1 * std::sin(a0), y1, r1 * std::cos(a0)}, n, u0, v1);
            Vertex p11 = MakeVertex({r1 * std::sin(a1), y1, r1 * std::cos(a1)}, n, u1, v1);
            if (r0 > 0.0f)
                AddTriangle(mesh, p00, p01, p11, n);
            if (r1 > 0.0f)
                AddTriangle(mesh, p00, p11, p10, n);
        }
    }
}

// A four-sided spike from a square base of half-width s at height y0 to its tip at y1.
void AddSpike(MeshDef& mesh, float cx, float cz, float s, float y0, float y1, const UvRect& uv)
{
    V3 tip{cx, y1, cz};
    const V3 corners[4] = {{cx - s, y0, cz - s}, {cx + s, y0, cz - s}, {cx + s, y0, cz + s}, {cx - s, y0, cz + s}};
    for (int k = 0; k < 4; ++k)
    {
        V3 a = corners[k], b = corners[(k + 1) % 4];
        V3 mid{(a.x + b.x) / 2 - cx, 0, (a.z + b.z) / 2 - cz};
        V3 n = Unit(Cross(Sub(b, a), Sub(tip, a)));
        if (Dot(n, mid) < 0)
            n = {-n.x, -n.y, -n.z};
        AddTriangle(mesh, MakeVertex(a, n, uv.u0, uv.v0), MakeVertex(b, n, uv.u1, uv.v0),
                    MakeVertex(tip, n, 0.5f * (uv.u0 + uv.u1), uv.v1), n);
    }
}

// Carries the vertices from `first` on by m (positions and normals; m has no scale).
void TransformFrom(MeshDef& mesh, size_t first, const Mat4& m)
{
    for (size_t i = first; i < mesh.vertices.size(); ++i)
    {
        Vertex& v = mesh.vertices[i];
        float p[3] = {v.px, v.py, v.pz}, n[3] = {v.nx, v.ny, v.nz};
        v.px = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
        v.py = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
        v.pz = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14];
        v.nx = m[0] * n[0] + m[4] * n[1] + m[8] * n[2];
        v.ny = m[1] * n[0] + m[5] * n[1] + m[9] * n[2];
        v.nz = m[2] * n[0] + m[6] * n[1] + m[10] * n[2];
    }
}

ObjectModelDef OneMesh(const std::string& name, MeshDef mesh)
{
    ObjectModelDef m;
    m.texture = "traps.tga";
    mesh.name = name;
    m.bones.push_back({0, name, Identity(), -1});
    m.meshes.push_back(std::move(mesh));
    return m;
}

// A plate of iron on the ground with a three by three bed of spikes.
ObjectModelDef SpikeTrap()
{
    MeshDef mesh;
    AddBox(mesh, -0.5f, 0.0f, -0.5f, 0.5f, 0.1f, 0.5f, AllFaces(Cell(C_IRON)));
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            AddSpike(mesh, i * 0.3f, j * 0.3f, 0.09f, 0.1f, i == 0 && j == 0 ? 0.6f : 0.48f, Cell(C_STEEL));
    return OneMesh("spiketrap", std::move(mesh));
}

// A squat slate disc with a glowing seam, a lit cap and three feet pointing out.
ObjectModelDef StasisMine()
{
    MeshDef mesh;
    AddLathe(mesh, {{0.0f, 0.0f}, {0.32f, 0.0f}, {0.38f, 0.06f}, {0.38f, 0.14f}, {0.3f, 0.2f}, {0.0f, 0.2f}}, 16,
             Cell(C_STASIS_BODY));
    AddLathe(mesh, {{0.0f, 0.19f}, {0.16f, 0.19f}, {0.14f, 0.28f}, {0.0f, 0.31f}}, 12, Cell(C_STASIS_GLOW));
    for (int k = 0; k < 3; ++k)
    {
        size_t first = mesh.vertices.size();
        AddBox(mesh, -0.04f, 0.0f, 0.3f, 0.04f, 0.08f, 0.52f, AllFaces(Cell(C_STASIS_GLOW)));
        TransformFrom(mesh, first, RotationY(120.0f * k));
    }
    return OneMesh("stasismine", std::move(mesh));
}

// A puck with hazard stripes round its side, a dark top and a red light in the middle.
ObjectModelDef ExplosiveMine()
{
    MeshDef mesh;
    AddLathe(mesh, {{0.0f, 0.0f}, {0.42f, 0.0f}, {0.45f, 0.04f}, {0.45f, 0.16f}, {0.4f, 0.2f}}, 16,
             Cell(C_MINE_BODY));
    AddLathe(mesh, {{0.4f, 0.2f}, {0.0f, 0.2f}}, 16, Cell(C_MINE_TOP));
    AddLathe(mesh, {{0.0f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.26f}, {0.06f, 0.3f}, {0.0f, 0.3f}}, 10,
             Cell(C_MINE_LIGHT));
    // Four bolts on the top plate.
    for (int k = 0; k < 4; ++k)
    {
        size_t first = mesh.vertices.size();
        AddBox(mesh, -0.03f, 0.2f, 0.25f, 0.03f, 0.24f, 0.31f, AllFaces(Cell(C_FIN)));
        TransformFrom(mesh, first, RotationY(90.0f * k + 45.0f));
    }
    return OneMesh("exmine", std::move(mesh));
}

// A red-nosed tube with four tail fins and a glowing nozzle; the nose along -z.
ObjectModelDef Rocket()
{
    MeshDef mesh;
    // Built along y (nose up), then laid down with the nose along -z.
    AddLathe(mesh, {{0.0f, -0.32f}, {0.06f, -0.32f}, {0.08f, -0.28f}, {0.08f, 0.18f}}, 12, Cell(C_ROCKET_BODY));
    AddLathe(mesh, {{0.08f, 0.18f}, {0.065f, 0.28f}, {0.035f, 0.36f}, {0.0f, 0.4f}}, 12, Cell(C_ROCKET_NOSE));
    AddLathe(mesh, {{0.0f, -0.36f}, {0.05f, -0.36f}, {0.06f, -0.32f}, {0.0f, -0.32f}}, 10, Cell(C_EXHAUST));
    for (int k = 0; k < 4; ++k)
    {
        size_t first = mesh.vertices.size();
        AddBox(mesh, -0.01f, -0.32f, 0.06f, 0.01f, -0.14f, 0.18f, AllFaces(Cell(C_FIN)));
        TransformFrom(mesh, first, RotationY(90.0f * k + 45.0f));
    }
    TransformFrom(mesh, 0, RotationX(-90.0f));
    return OneMesh("rocket", std::move(mesh));
}

// A thigh bone: a shaft with two knuckles at each end, along x.
ObjectModelDef Bone()
{
    MeshDef mesh;
    AddLathe(mesh, {{0.0f, -0.26f}, {0.045f, -0.26f}, {0.035f, -0.15f}, {0.035f, 0.15f}, {0.045f, 0.26f},
                    {0.0f, 0.26f}},
             10, Cell(C_BONE));
    for (float end : {-0.27f, 0.27f})
        for (float side : {-0.045f, 0.045f})
        {
            size_t first = mesh.vertices.size();
            AddLathe(mesh, {{0.0f, -0.06f}, {0.045f, -0.04f}, {0.06f, 0.0f}, {0.045f, 0.04f}, {0.0f, 0.06f}}, 10,
                     Cell(C_BONE));
            TransformFrom(mesh, first, Translation(side, end, 0.0f));
        }
    TransformFrom(mesh, 0, RotationZ(-90.0f));
    return OneMesh("bone", std::move(mesh));
}

bool WriteModel(const std::string& root, const std::string& name, const ObjectModelDef& model)
{
    std::vector<uint8_t> bytes = ObjectModelBytes(model);
    return WriteFile(OutPath(root, "Resource\\Models\\Object\\" + name + ".hkm"), bytes.data(), bytes.size());
}

bool MakeTrapModels(const std::string& root)
{
    bool ok = WriteAtlas(root);
    ok = WriteModel(root, "spiketrap", SpikeTrap()) && ok;
    ok = WriteModel(root, "stasismine", StasisMine()) && ok;
    ok = WriteModel(root, "exmine", ExplosiveMine()) && ok;
    ok = WriteModel(root, "rocket", Rocket()) && ok;
    ok = WriteModel(root, "bone", Bone()) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("trap-models", MakeTrapModels);

} // namespace content
