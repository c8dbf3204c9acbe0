// The player's six weapons, one-bone models held at the attach meshes, sharing the atlas
// "weapons.tga": the knife, the bat and the sword lie along +x from the grip at the origin (the
// game turns them a quarter about y into the hand, and the slash trail runs along that axis); the
// pistol and the shotgun point their barrels along -z with the muzzle at the height where the game
// puts their flash (0.09 above the origin, at z -0.5 and -1.7); the rocket launcher's tube opens
// along +z.
#include "Content.h"
#include "ModelFormat.h"

#include <cmath>
#include <utility>

namespace content
{
namespace
{

constexpr int kAtlasSize = 256;
constexpr int kCell = 64;

enum WeaponCell
{
    W_STEEL,      // bright blade steel with a polished streak
    W_GUNMETAL,   // dark blued metal
    W_WOOD,       // walnut stock and handle
    W_ASH,        // the bat's pale ash
    W_LEATHER,    // grip wrap
    W_BRASS,      // guards and pommels
    W_OLIVE,      // the launcher's tube
    W_RED,        // the launcher's warning band
    W_BLACK,      // grips, sights
};

UvRect AtlasCell(int index)
{
    const float inset = 4.0f;
    const int column = index % 4, row = index / 4;
    const float x0 = column * kCell + inset, x1 = (column + 1) * kCell - inset;
    const float y0 = row * kCell + inset, y1 = (row + 1) * kCell - inset;
    return {x0 / kAtlasSize, 1.0f - y1 / kAtlasSize, x1 / kAtlasSize, 1.0f - y0 / kAtlasSize};
}

BoxFaces Faces(WeaponCell cell)
{
    return AllFaces(AtlasCell(cell));
}

uint8_t Shade(uint8_t c, float k)
{
    return uint8_t(std::fmin(255.0f, std::fmax(0.0f, c * k)));
}

// A cell of base colour with noise, streaks along x (wood grain, brushed metal) or a wrap pattern.
void PaintCell(Image& img, int cell, Rgba base, uint32_t seed, float noise, float streaks, bool wrap)
{
    const int x0 = (cell % 4) * kCell, y0 = (cell / 4) * kCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
        {
            float k = 1.0f + noise * (FractalNoise(x / 6.0f, y / 6.0f, 3, seed) - 0.5f) * 2.0f;
            k += streaks * (FractalNoise(x / 40.0f, y / 2.5f, 2, seed + 7) - 0.5f);
            if (wrap && ((x + y) / 6) % 2 == 0)
                k *= 0.7f;
            img.At(x0 + x, y0 + y) = {Shade(base.r, k), Shade(base.g, k), Shade(base.b, k), 255};
        }
}

bool WriteAtlas(const std::string& root)
{
    Image img(kAtlasSize, kAtlasSize, {128, 128, 128, 255});
    PaintCell(img, W_STEEL, {205, 210, 218, 255}, 1, 0.05f, 0.35f, false);
    PaintCell(img, W_GUNMETAL, {58, 62, 72, 255}, 2, 0.12f, 0.2f, false);
    PaintCell(img, W_WOOD, {112, 66, 34, 255}, 3, 0.1f, 0.6f, false);
    PaintCell(img, W_ASH, {214, 180, 128, 255}, 4, 0.06f, 0.4f, false);
    PaintCell(img, W_LEATHER, {92, 52, 30, 255}, 5, 0.15f, 0.0f, true);
    PaintCell(img, W_BRASS, {200, 160, 60, 255}, 6, 0.12f, 0.2f, false);
    PaintCell(img, W_OLIVE, {86, 98, 52, 255}, 7, 0.15f, 0.1f, false);
    PaintCell(img, W_RED, {190, 30, 24, 255}, 8, 0.1f, 0.0f, false);
    PaintCell(img, W_BLACK, {30, 30, 32, 255}, 9, 0.1f, 0.0f, false);
    return WriteTga(OutPath(root, "Resource\\Texture\\Object\\weapons.tga"), img, 24);
}

ObjectModelDef OneMesh(const std::string& name, MeshDef mesh)
{
    ObjectModelDef m;
    m.texture = "weapons.tga";
    mesh.name = name;
    m.bones.push_back({0, name, Identity(), -1});
    m.meshes.push_back(std::move(mesh));
    return m;
}

// A blade along +x from x0 to x1 that narrows in steps to a point.
void AddBlade(MeshDef& mesh, float x0, float x1, float halfHeight, float halfThickness, float yOffset)
{
    const int steps = 4;
    const float tipStart = x1 - (x1 - x0) * 0.18f;
    AddBox(mesh, x0, yOffset - halfHeight, -halfThickness, tipStart, yOffset + halfHeight, halfThickness,
           Faces(W_STEEL));
    for (int i = 0; i < steps; ++i)
    {
        const float a = tipStart + (x1 - tipStart) * i / steps, b = tipStart + (x1 - tipStart) * (i + 1) / steps;
        const float h = halfHeight * (1.0f - float(i + 1) / (steps + 1));
        AddBox(mesh, a, yOffset - h, -halfThickness * 0.8f, b, yOffset + h, halfThickness * 0.8f, Faces(W_STEEL));
    }
}

ObjectModelDef Knife()
{
    MeshDef mesh;
    AddBox(mesh, -0.13f, -0.025f, -0.02f, 0.02f, 0.025f, 0.02f, Faces(W_LEATHER));  // handle
    AddBox(mesh, -0.15f, -0.03f, -0.025f, -0.13f, 0.03f, 0.025f, Faces(W_BRASS));  // pommel
    AddBox(mesh, 0.02f, -0.055f, -0.03f, 0.04f, 0.055f, 0.03f, Faces(W_BRASS));    // guard
    AddBlade(mesh, 0.04f, 0.42f, 0.03f, 0.006f, 0.005f);
    return OneMesh("knife", std::move(mesh));
}

ObjectModelDef Bat()
{
    MeshDef mesh;
    AddBox(mesh, -0.14f, -0.04f, -0.04f, -0.12f, 0.04f, 0.04f, Faces(W_ASH));      // knob
    AddBox(mesh, -0.12f, -0.026f, -0.026f, 0.18f, 0.026f, 0.026f, Faces(W_LEATHER)); // taped handle
    // The body thickens in steps toward the barrel end.
    const float widths[] = {0.032f, 0.042f, 0.052f, 0.062f, 0.068f};
    for (int i = 0; i < 5; ++i)
    {
        const float a = 0.18f + i * 0.16f, b = a + 0.16f, w = widths[i];
        AddBox(mesh, a, -w, -w, b, w, w, Faces(W_ASH));
    }
    AddBox(mesh, 0.98f, -0.06f, -0.06f, 1.0f, 0.06f, 0.06f, Faces(W_WOOD)); // end cap
    return OneMesh("bat", std::move(mesh));
}

ObjectModelDef Sword()
{
    MeshDef mesh;
    AddBox(mesh, -0.2f, -0.035f, -0.035f, -0.17f, 0.035f, 0.035f, Faces(W_BRASS));  // pommel
    AddBox(mesh, -0.17f, -0.022f, -0.022f, 0.02f, 0.022f, 0.022f, Faces(W_LEATHER)); // grip
    AddBox(mesh, 0.02f, -0.035f, -0.17f, 0.06f, 0.035f, 0.17f, Faces(W_BRASS));      // cross-guard
    AddBlade(mesh, 0.06f, 1.25f, 0.045f, 0.01f, 0.0f);
    return OneMesh("sword", std::move(mesh));
}

ObjectModelDef Pistol()
{
    MeshDef mesh;
    AddBox(mesh, -0.04f, 0.03f, -0.5f, 0.04f, 0.15f, 0.1f, Faces(W_GUNMETAL));   // slide
    AddBox(mesh, -0.02f, 0.07f, -0.52f, 0.02f, 0.11f, -0.5f, Faces(W_BLACK));    // muzzle
    AddBox(mesh, -0.035f, -0.26f, -0.02f, 0.035f, 0.03f, 0.1f, Faces(W_WOOD));   // grip
    AddBox(mesh, -0.015f, -0.08f, -0.16f, 0.015f, 0.03f, -0.13f, Faces(W_BLACK)); // trigger guard
    AddBox(mesh, -0.015f, -0.08f, -0.16f, 0.015f, -0.06f, -0.02f, Faces(W_BLACK));
    AddBox(mesh, -0.01f, 0.15f, -0.47f, 0.01f, 0.18f, -0.44f, Faces(W_BLACK));   // sight
    return OneMesh("pistol", std::move(mesh));
}

ObjectModelDef Shotgun()
{
    MeshDef mesh;
    AddBox(mesh, -0.035f, 0.055f, -1.7f, 0.035f, 0.125f, -0.2f, Faces(W_GUNMETAL));  // barrel
    AddBox(mesh, -0.03f, -0.02f, -1.35f, 0.03f, 0.05f, -0.3f, Faces(W_GUNMETAL));    // magazine tube
    AddBox(mesh, -0.055f, -0.05f, -1.05f, 0.055f, 0.07f, -0.6f, Faces(W_WOOD));      // pump
    AddBox(mesh, -0.06f, -0.08f, -0.2f, 0.06f, 0.15f, 0.3f, Faces(W_GUNMETAL));      // receiver
    AddBox(mesh, -0.015f, -0.17f, 0.05f, 0.015f, -0.08f, 0.2f, Faces(W_BLACK));      // trigger guard
    AddBox(mesh, -0.045f, -0.2f, 0.3f, 0.045f, 0.1f, 0.55f, Faces(W_WOOD));          // grip of the stock
    AddBox(mesh, -0.05f, -0.28f, 0.55f, 0.05f, 0.08f, 0.95f, Faces(W_WOOD));         // stock
    AddBox(mesh, -0.055f, -0.3f, 0.95f, 0.055f, 0.09f, 1.0f, Faces(W_BLACK));        // butt pad
    return OneMesh("shotgun", std::move(mesh));
}

ObjectModelDef RocketLauncher()
{
    MeshDef mesh;
    AddBox(mesh, -0.16f, -0.16f, -0.9f, 0.16f, 0.16f, 1.3f, Faces(W_OLIVE));     // tube
    AddBox(mesh, -0.19f, -0.19f, 1.05f, 0.19f, 0.19f, 1.4f, Faces(W_RED));       // muzzle band
    AddBox(mesh, -0.19f, -0.19f, -1.0f, 0.19f, 0.19f, -0.85f, Faces(W_BLACK));   // rear flare
    AddBox(mesh, -0.05f, -0.42f, -0.05f, 0.05f, -0.16f, 0.12f, Faces(W_BLACK));  // grip
    AddBox(mesh, -0.05f, -0.36f, 0.35f, 0.05f, -0.16f, 0.48f, Faces(W_BLACK));   // fore grip
    AddBox(mesh, -0.05f, 0.16f, 0.1f, 0.05f, 0.34f, 0.45f, Faces(W_GUNMETAL));   // sight
    AddBox(mesh, -0.03f, 0.34f, 0.25f, 0.03f, 0.4f, 0.3f, Faces(W_RED));         // sight bead
    return OneMesh("rocketlauncher", std::move(mesh));
}

bool WriteModel(const std::string& root, const ObjectModelDef& model)
{
    std::vector<uint8_t> bytes = ObjectModelBytes(model);
    return WriteFile(OutPath(root, "Resource\\Models\\Object\\" + model.meshes[0].name + ".hkm"), bytes.data(),
                     bytes.size());
}

bool MakeWeaponModels(const std::string& root)
{
    bool ok = WriteAtlas(root);
    for (const ObjectModelDef& model : {Knife(), Bat(), Sword(), Pistol(), Shotgun(), RocketLauncher()})
        ok = WriteModel(root, model) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("weapon-models", MakeWeaponModels);

} // namespace content
