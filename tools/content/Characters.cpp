// The characters: the player's two bodies ("player_top", "player_bottom"), boxy
// figures with one mesh per bone, their texture atlases, and their idle and walk clips.
//
// Model space: the origin between the feet, y up, the front along +z and the figure's left along
// +x (the world matrix's first column is up x forward). The upper body is drawn on the lower
// body's root bone (the hips), so its torso stands on the hips' top rather than at the feet.
#include "CharacterModels.h"
#include "Content.h"
#include "ModelFormat.h"

#include <cmath>
#include <functional>

namespace content
{
namespace
{

// ---- Texture atlases: 256 x 256 pictures of 4 x 4 cells ---------------------------------------
constexpr int kAtlasSize = 256;
constexpr int kCell = 64;

UvRect Cell(int column, int row)
{
    // Rows count from the top of the picture; the file is stored bottom row first, so v = 0 is
    // the picture's bottom. A small inset keeps filtering inside the cell.
    const float inset = 3.0f;
    float x0 = column * kCell + inset, x1 = (column + 1) * kCell - inset;
    float y0 = row * kCell + inset, y1 = (row + 1) * kCell - inset;
    return {x0 / kAtlasSize, 1.0f - y1 / kAtlasSize, x1 / kAtlasSize, 1.0f - y0 / kAtlasSize};
}

using CellPainter = std::function<void(Image&, int x0, int y0)>;

CellPainter Cloth(Rgba base, uint32_t seed, float grain = 0.18f)
{
    return [=](Image& img, int x0, int y0)
    {
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
            {
                float n = FractalNoise((x0 + x) / 9.0f, (y0 + y) / 9.0f, 3, seed);
                float k = 1.0f + grain * (n - 0.5f) * 2.0f;
                auto ch = [&](uint8_t c) { return uint8_t(std::fmin(255.0f, c * k)); };
                img.At(x0 + x, y0 + y) = {ch(base.r), ch(base.g), ch(base.b), 255};
            }
    };
}

// A cloth cell with darker seams along its edges and a stitched line across the middle.
CellPainter Tunic(Rgba base, Rgba trim, uint32_t seed)
{
    CellPainter cloth = Cloth(base, seed);
    return [=](Image& img, int x0, int y0)
    {
        cloth(img, x0, y0);
        img.FillRect(x0, y0 + kCell - 12, x0 + kCell, y0 + kCell, trim);
        img.FillRect(x0, y0, x0 + kCell, y0 + 6, trim);
        for (int x = 4; x < kCell; x += 8)
            img.FillRect(x0 + x, y0 + 30, x0 + x + 4, y0 + 32, trim);
    };
}

CellPainter Face(Rgba skin, Rgba eye, Rgba pupil, Rgba mouth, bool ragged)
{
    CellPainter base = Cloth(skin, ragged ? 41u : 7u, ragged ? 0.3f : 0.08f);
    return [=](Image& img, int x0, int y0)
    {
        base(img, x0, y0);
        // Brows, eyes and mouth; the picture's top row is the top of the head's front face.
        img.FillRect(x0 + 10, y0 + 14, x0 + 28, y0 + 18, {40, 28, 20, 255});
        img.FillRect(x0 + 36, y0 + 14, x0 + 54, y0 + 18, {40, 28, 20, 255});
        img.FillRect(x0 + 12, y0 + 21, x0 + 27, y0 + 31, eye);
        img.FillRect(x0 + 37, y0 + 21, x0 + 52, y0 + 31, eye);
        img.FillRect(x0 + 18, y0 + 23, x0 + 24, y0 + 30, pupil);
        img.FillRect(x0 + 40, y0 + 23, x0 + 46, y0 + 30, pupil);
        img.FillRect(x0 + 29, y0 + 31, x0 + 35, y0 + 40,
                     {uint8_t(skin.r * 0.8f), uint8_t(skin.g * 0.8f), uint8_t(skin.b * 0.8f), 255});
        img.FillRect(x0 + 18, y0 + 45, x0 + 46, y0 + 51, mouth);
        if (ragged)
            for (int x = 20; x < 46; x += 6)
                img.FillRect(x0 + x, y0 + 45, x0 + x + 3, y0 + 48, {220, 210, 170, 255});
    };
}

bool WriteAtlas(const std::string& root, const std::string& name,
                const std::vector<std::pair<int, CellPainter>>& cells)
{
    Image img(kAtlasSize, kAtlasSize, {128, 128, 128, 255});
    for (const auto& [index, paint] : cells)
        paint(img, (index % 4) * kCell, (index / 4) * kCell);
    return WriteTga(OutPath(root, "Resource\\Texture\\Object\\" + name), img, 24);
}

// ---- Shapes ---------------------------------------------------------------------------------------
MeshDef Box(const std::string& name, float x0, float y0, float z0, float x1, float y1, float z1,
            const BoxFaces& f)
{
    MeshDef mesh{name, {}, {}};
    AddBox(mesh, x0, y0, z0, x1, y1, z1, f);
    return mesh;
}

// An attachment marker: one vertex that gameplay reads as the attachment point in its bone's space.
MeshDef Marker(const std::string& name, float x, float y, float z)
{
    MeshDef mesh{name, {}, {}};
    mesh.vertices.push_back({x, y, z, 0, 1, 0, 0, 0});
    return mesh;
}

void AddBone(ObjectModelDef& model, MeshDef mesh, const Mat4& bind, int32_t parent)
{
    int32_t id = int32_t(model.bones.size());
    model.bones.push_back({id, mesh.name, bind, parent});
    model.meshes.push_back(std::move(mesh));
}

// A right limb and its left twin: the same mesh, named "left_..." for "right_...", at its own bone.
void AddPair(ObjectModelDef& model, MeshDef right, const Mat4& rightBind, const Mat4& leftBind,
             int32_t parent)
{
    MeshDef left = right;
    left.name = "left_" + right.name.substr(right.name.find('_') + 1);
    AddBone(model, std::move(right), rightBind, parent);
    AddBone(model, std::move(left), leftBind, parent);
}

// Two legs hanging from hip joints 0.14 either side of the pelvis, each a trouser leg over a foot.
void AddLegs(ObjectModelDef& model, const UvRect& trousers, const UvRect& foot, float footBottom, float toe)
{
    MeshDef leg = Box("right_leg", -0.11f, -0.74f, -0.11f, 0.11f, 0.0f, 0.11f, AllFaces(trousers));
    AddBox(leg, -0.12f, footBottom, -0.13f, 0.12f, -0.74f, toe, AllFaces(foot));
    AddPair(model, std::move(leg), Translation(-0.14f, -0.1f, 0), Translation(0.14f, -0.1f, 0), 0);
}

bool WriteModel(const std::string& root, const std::string& name, const ObjectModelDef& model)
{
    std::vector<uint8_t> bytes = ObjectModelBytes(model);
    return WriteFile(OutPath(root, "Resource\\Models\\Object\\" + name + ".hkm"), bytes.data(), bytes.size());
}

// The player's atlas cells.
enum PlayerCell
{
    P_SKIN,
    P_FACE,
    P_HAIR,
    P_TUNIC,
    P_SLEEVE,
    P_TROUSERS,
    P_BOOT,
    P_BELT,
    P_GLOVE,
};

UvRect PC(PlayerCell c)
{
    return Cell(c % 4, c / 4);
}

// A head whose front face shows the face cell, the top the hair.
BoxFaces HeadFaces(UvRect side, UvRect face, UvRect top)
{
    return {side, side, top, side, face, side};
}

bool MakeCharacters(const std::string& root)
{
    const Rgba skin{226, 178, 140, 255};
    bool ok =
        WriteAtlas(root, "player.tga",
                   {{P_SKIN, Cloth(skin, 3, 0.06f)},
                    {P_FACE, Face(skin, {245, 245, 240, 255}, {40, 70, 140, 255}, {150, 60, 60, 255}, false)},
                    {P_HAIR, Cloth({86, 52, 26, 255}, 5, 0.35f)},
                    {P_TUNIC, Tunic({38, 84, 168, 255}, {200, 170, 60, 255}, 11)},
                    {P_SLEEVE, Cloth({38, 84, 168, 255}, 12)},
                    {P_TROUSERS, Cloth({104, 78, 50, 255}, 13)},
                    {P_BOOT, Cloth({50, 34, 24, 255}, 14, 0.25f)},
                    {P_BELT, Tunic({70, 48, 30, 255}, {200, 170, 60, 255}, 15)},
                    {P_GLOVE, Cloth({120, 84, 52, 255}, 16)}});
    ok = WriteModel(root, "player_top", PlayerTop()) && ok;
    ok = WriteModel(root, "player_bottom", PlayerBottom()) && ok;
    return ok;
}

// ---- Clips: one track per bone, each key the bind matrix turned by a pose angle ------------------

using A = std::array<float, 4>;

bool MakeClips(const std::string& root)
{
    const ObjectModelDef top = PlayerTop(), bottom = PlayerBottom();
    // Bones: torso, head, right_arm, left_arm, three markers.
    ClipDef topIdle =
        MakeClip(top, 2.0f,
                 {{0.0f, {A{0, 0, 0, 0}, A{0, 0, 0, 0}, A{0, 0, -4, 0}, A{0, 0, 4, 0}}},
                  {1.0f, {A{-2, 0, 0, 0.015f}, A{-4, 6, 0, 0}, A{4, 0, -7, 0}, A{4, 0, 7, 0}}}});
    ClipDef topWalk = MakeClip(top, 1.0f,
                               {{0.0f, {A{0, 6, 0, 0}, A{0, -6, 0, 0}, A{-35, 0, 0, 0}, A{35, 0, 0, 0}}},
                                {0.25f, {A{-3, 0, 0, 0.03f}, A{0, 0, 0, 0}, A{0, 0, 0, 0}, A{0, 0, 0, 0}}},
                                {0.5f, {A{0, -6, 0, 0}, A{0, 6, 0, 0}, A{35, 0, 0, 0}, A{-35, 0, 0, 0}}},
                                {0.75f, {A{-3, 0, 0, 0.03f}, A{0, 0, 0, 0}, A{0, 0, 0, 0}, A{0, 0, 0, 0}}}});
    // Bones: hips, right_leg, left_leg, marker.
    ClipDef bottomIdle = MakeClip(bottom, 2.0f,
                                  {{0.0f, {A{0, 0, 0, 0}, A{0, 0, -2, 0}, A{0, 0, 2, 0}}},
                                   {1.0f, {A{0, 0, 0, -0.015f}, A{3, 0, -2, 0.015f}, A{3, 0, 2, 0.015f}}}});
    ClipDef bottomWalk = MakeClip(bottom, 1.0f,
                                  {{0.0f, {A{0, -6, 0, 0}, A{35, 0, 0, 0}, A{-35, 0, 0, 0}}},
                                   {0.25f, {A{0, 0, 0, 0.03f}, A{-10, 0, 0, 0}, A{10, 0, 0, 0}}},
                                   {0.5f, {A{0, 6, 0, 0}, A{-35, 0, 0, 0}, A{35, 0, 0, 0}}},
                                   {0.75f, {A{0, 0, 0, 0.03f}, A{10, 0, 0, 0}, A{-10, 0, 0, 0}}}});
    bool ok = WriteClip(root, "player_top_idle", topIdle);
    ok = WriteClip(root, "player_top_walk", topWalk) && ok;
    ok = WriteClip(root, "player_bottom_idle", bottomIdle) && ok;
    ok = WriteClip(root, "player_bottom_walk", bottomWalk) && ok;
    return ok;
}

} // namespace

// The player is built at this size: the game looks over the aim point two units above the
// player's feet, and a figure whose head stayed below it leaves the cross-hair on what the player
// aims at, not on the back of their own head.
namespace
{
constexpr float kPlayerScale = 0.87f;

// Scales a whole figure about its origin: every vertex and every bone's offset from its parent.
void ScaleFigure(ObjectModelDef& m, float scale)
{
    for (MeshDef& mesh : m.meshes)
        for (Vertex& v : mesh.vertices)
        {
            v.px *= scale;
            v.py *= scale;
            v.pz *= scale;
        }
    for (BoneDef& bone : m.bones)
        for (int i : {12, 13, 14})
            bone.bind[size_t(i)] *= scale;
}
} // namespace

// ---- Shared with the player's clips ---------------------------------------------------------------
ObjectModelDef PlayerTop()
{
    ObjectModelDef m;
    m.texture = "player.tga";
    BoxFaces tunic = AllFaces(PC(P_TUNIC));
    AddBone(m, Box("torso", -0.3f, 0.0f, -0.17f, 0.3f, 0.66f, 0.17f, tunic), Translation(0, 0.04f, 0), -1);
    AddBone(
        m,
        Box("head", -0.17f, 0.04f, -0.17f, 0.17f, 0.4f, 0.17f, HeadFaces(PC(P_HAIR), PC(P_FACE), PC(P_HAIR))),
        Translation(0, 0.66f, 0), 0);
    BoxFaces sleeve = AllFaces(PC(P_SLEEVE));
    MeshDef arm = Box("right_arm", -0.08f, -0.46f, -0.08f, 0.08f, 0.04f, 0.08f, sleeve);
    AddBox(arm, -0.075f, -0.62f, -0.075f, 0.075f, -0.46f, 0.075f, AllFaces(PC(P_GLOVE)));
    AddPair(m, std::move(arm), Translation(-0.39f, 0.6f, 0), Translation(0.39f, 0.6f, 0), 0);
    // Weapons go in the right hand, the knife rides on the outside of the left forearm, the other
    // weapon on the back. A carried blade lies along its marker's x, a gun's barrel along its -z:
    // the forearm's marker turns x down the arm, and the back's turns -z (the barrels and, after
    // the game's quarter turn, the blades) down across the back, slung a little diagonally.
    AddBone(m, Marker("RightHandAttach", 0, 0, 0.04f), Translation(0, -0.58f, 0), 2);
    AddBone(m, Marker("LeftArmAttach", 0, 0.09f, 0), Multiply(Translation(0, -0.35f, 0), RotationZ(-90.0f)), 3);
    AddBone(m, Marker("BackAttach", 0, 0, -0.02f),
            Multiply(Translation(0, 0.42f, -0.18f), Multiply(RotationZ(25.0f), RotationX(-90.0f))), 0);
    ScaleFigure(m, kPlayerScale);
    return m;
}

ObjectModelDef PlayerBottom()
{
    ObjectModelDef m;
    m.texture = "player.tga";
    AddBone(m, Box("hips", -0.28f, -0.14f, -0.16f, 0.28f, 0.04f, 0.16f, AllFaces(PC(P_BELT))),
            Translation(0, 1.0f, 0), -1);
    AddLegs(m, PC(P_TROUSERS), PC(P_BOOT), -0.9f, 0.19f);
    AddBone(m, Marker("LeftHipAttach", 0.02f, 0, 0), Translation(0.3f, -0.06f, 0), 0);
    ScaleFigure(m, kPlayerScale);
    return m;
}

ClipDef MakeClip(const ObjectModelDef& model, float duration, const std::vector<PoseKey>& keys)
{
    ClipDef clip{duration, {}};
    for (size_t b = 0; b < model.bones.size(); ++b)
    {
        TrackDef track{int32_t(b), {}};
        for (const PoseKey& key : keys)
        {
            std::array<float, 4> a = b < key.bones.size() ? key.bones[b] : std::array<float, 4>{0, 0, 0, 0};
            Mat4 local = Multiply(model.bones[b].bind, Translation(0, a[3], 0));
            local = Multiply(local, Multiply(RotationY(a[1]), Multiply(RotationZ(a[2]), RotationX(a[0]))));
            track.keys.push_back({key.time, local});
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

bool WriteClip(const std::string& root, const std::string& name, const ClipDef& clip)
{
    std::vector<uint8_t> bytes = ClipBytes(clip);
    return WriteFile(OutPath(root, "Resource\\Animations\\" + name + ".hka"), bytes.data(), bytes.size());
}

HK_CONTENT_GENERATOR("characters", MakeCharacters);
HK_CONTENT_GENERATOR("clips", MakeClips);

} // namespace content
