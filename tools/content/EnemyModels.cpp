// The enemies: three zombie variants ("zombie1" to "zombie3"), the crawling ghoul, the skeleton, the
// bloated abomination and the Surgeon ("necromancer", with its enraged look "necromancer_enraged"),
// boxy figures with one mesh per bone, a "head" mesh for head shots and an "EyeAttach" marker where
// the glowing eyes sit; their texture atlases; and every clip their tuning files name.
//
// Model space as for the player: the origin between the feet, y up, the front along +z, the figure's
// left along +x. Every humanoid shares one bone layout (pelvis, torso, head, right and left arm,
// right and left leg, eye marker), so a kind's variants share its clips.
#include "Content.h"
#include "ModelFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace content
{
namespace
{

// ---- Atlases: 256 x 256, a 4 x 4 grid of 64-pixel cells ------------------------------------------
constexpr int kSheet = 256;
constexpr int kTile = 64;

UvRect TileUv(int index)
{
    const int col = index % 4, row = index / 4;
    const float in = 2.5f;
    const float x0 = col * kTile + in, x1 = (col + 1) * kTile - in;
    const float y0 = row * kTile + in, y1 = (row + 1) * kTile - in;
    return {x0 / kSheet, 1.0f - y1 / kSheet, x1 / kSheet, 1.0f - y0 / kSheet};
}

uint8_t Shade(uint8_t c, float k)
{
    return uint8_t(std::fmax(0.0f, std::fmin(255.0f, c * k)));
}

// A mottled cell: the base colour varied by noise, with blotches of a second colour.
void PaintFlesh(Image& img, int index, Rgba base, Rgba blotch, float blotchAmount, uint32_t seed)
{
    const int x0 = (index % 4) * kTile, y0 = (index / 4) * kTile;
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
        {
            const float n = FractalNoise((x0 + x) / 8.0f, (y0 + y) / 8.0f, 3, seed);
            const float k = 0.8f + 0.4f * n;
            img.At(x0 + x, y0 + y) = {Shade(base.r, k), Shade(base.g, k), Shade(base.b, k), 255};
            const float m = FractalNoise((x0 + x) / 15.0f, (y0 + y) / 15.0f, 2, seed + 99);
            if (m > 1.0f - blotchAmount)
                img.Blend(x0 + x, y0 + y, blotch, std::fmin(1.0f, (m - (1.0f - blotchAmount)) * 5.0f));
        }
}

void Rect(Image& img, int index, int x0, int y0, int x1, int y1, Rgba c)
{
    const int ox = (index % 4) * kTile, oy = (index / 4) * kTile;
    img.FillRect(ox + x0, oy + y0, ox + x1, oy + y1, c);
}

// A face on a painted cell: close-set eye holes with glowing pupils (where the eye glow shines,
// either side of the head's eye marker) and a mouth, optionally with teeth.
void PaintFace(Image& img, int index, Rgba socket, Rgba pupil, Rgba mouth, bool teeth, int mouthWidth)
{
    Rect(img, index, 16, 16, 30, 30, socket);
    Rect(img, index, 34, 16, 48, 30, socket);
    Rect(img, index, 21, 20, 28, 27, pupil);
    Rect(img, index, 36, 20, 43, 27, pupil);
    const int m0 = 32 - mouthWidth / 2, m1 = 32 + mouthWidth / 2;
    Rect(img, index, m0, 42, m1, 52, mouth);
    if (teeth)
        for (int x = m0 + 2; x < m1 - 2; x += 5)
        {
            Rect(img, index, x, 42, x + 3, 46, {226, 218, 180, 255});
            Rect(img, index, x + 1, 48, x + 4, 52, {210, 200, 160, 255});
        }
}

// Stitches: dark crosses along a line across the cell.
void PaintStitches(Image& img, int index, int y, Rgba c)
{
    Rect(img, index, 4, y, 60, y + 2, c);
    for (int x = 6; x < 60; x += 8)
        Rect(img, index, x, y - 4, x + 2, y + 6, c);
}

bool WriteSheet(const std::string& root, const std::string& name, const Image& img)
{
    return WriteTga(OutPath(root, "Resource\\Texture\\Object\\" + name), img, 24);
}

// ---- Building the figures -------------------------------------------------------------------------
struct Figure
{
    ObjectModelDef def;

    int Bone(const std::string& name, const Mat4& bind, int parent)
    {
        const int id = int(def.bones.size());
        def.bones.push_back({id, name, bind, parent});
        def.meshes.push_back({name, {}, {}});
        return id;
    }
    void Block(int bone, float x0, float y0, float z0, float x1, float y1, float z1, int tile)
    {
        AddBox(def.meshes[size_t(bone)], x0, y0, z0, x1, y1, z1, AllFaces(TileUv(tile)));
    }
    void Block(int bone, float x0, float y0, float z0, float x1, float y1, float z1, const BoxFaces& faces)
    {
        AddBox(def.meshes[size_t(bone)], x0, y0, z0, x1, y1, z1, faces);
    }
    // The eye marker: one vertex, the point between the eyes in the head bone's space.
    void EyeMarker(int head, float y, float z)
    {
        const int id = Bone("EyeAttach", Translation(0, y, z), head);
        def.meshes[size_t(id)].vertices.push_back({0, 0, 0, 0, 1, 0, 0, 0});
    }
};

// A head box whose front shows the face tile and whose top the scalp tile.
BoxFaces HeadTiles(int side, int face, int top)
{
    return {TileUv(side), TileUv(side), TileUv(top), TileUv(side), TileUv(face), TileUv(side)};
}

// The shared joints of the humanoids. Indices: 0 pelvis, 1 torso, 2 head, 3 right arm, 4 left arm,
// 5 right leg, 6 left leg, 7 the eye marker (then any extras).
struct Joints
{
    float hip = 0.98f;        // pelvis height
    float torsoHunch = 16.0f; // degrees forward
    float neck = 0.62f;       // head joint above the torso's base
    float shoulderX = 0.39f, shoulderY = 0.55f;
    float armReach = -84.0f; // arms' rest angle about x (negative: forward)
    float legX = 0.14f;
};

void Skeleton(Figure& f, const Joints& j)
{
    f.Bone("pelvis", Translation(0, j.hip, 0), -1);
    f.Bone("torso", Multiply(Translation(0, 0.06f, 0), RotationX(j.torsoHunch)), 0);
    f.Bone("head", Multiply(Translation(0, j.neck, 0.02f), RotationZ(8.0f)), 1);
    f.Bone("right_arm", Multiply(Translation(-j.shoulderX, j.shoulderY, 0), RotationX(j.armReach)), 1);
    f.Bone("left_arm", Multiply(Translation(j.shoulderX, j.shoulderY, 0), RotationX(j.armReach + 8.0f)), 1);
    f.Bone("right_leg", Translation(-j.legX, -0.1f, 0), 0);
    f.Bone("left_leg", Translation(j.legX, -0.1f, 0), 0);
}

// ---- Zombies --------------------------------------------------------------------------------------
enum ZombieTile
{
    ZT_SKIN,
    ZT_FACE,
    ZT_SCALP,
    ZT_SHIRT,
    ZT_ARM,
    ZT_TROUSERS,
    ZT_FEET,
};

struct ZombieLook
{
    const char* texture;
    Rgba skin, shirt, trousers, scalp;
    float girth;   // 1 = the common build
    bool sleeves;  // the shirt's cloth goes down the upper arm
};

const ZombieLook kZombieLooks[3] = {
    // A rotting villager in brown rags.
    {"zombie1.tga", {120, 160, 92, 255}, {112, 100, 82, 255}, {60, 66, 84, 255}, {96, 128, 80, 255}, 1.0f, false},
    // A heavy labourer in blue overalls, bald and grey-green.
    {"zombie2.tga", {132, 150, 118, 255}, {48, 74, 128, 255}, {44, 62, 110, 255}, {120, 136, 108, 255}, 1.35f, true},
    // A thin one in a torn white shirt, blood down the front, yellowed skin.
    {"zombie3.tga", {168, 168, 96, 255}, {214, 210, 196, 255}, {36, 36, 40, 255}, {70, 52, 36, 255}, 0.82f, false},
};

ObjectModelDef Zombie(const ZombieLook& look)
{
    Figure f;
    f.def.texture = look.texture;
    Skeleton(f, Joints{});
    const float g = look.girth;
    f.Block(0, -0.27f * g, -0.14f, -0.15f * g, 0.27f * g, 0.06f, 0.15f * g, ZT_TROUSERS);
    f.Block(1, -0.3f * g, 0.0f, -0.16f * g, 0.3f * g, 0.62f, 0.18f * g, ZT_SHIRT);
    f.Block(2, -0.18f, 0.03f, -0.18f, 0.18f, 0.4f, 0.18f, HeadTiles(ZT_SKIN, ZT_FACE, ZT_SCALP));
    for (int arm : {3, 4})
    {
        const float t = 0.08f * std::sqrt(g);
        f.Block(arm, -t, -0.3f, -t, t, 0.04f, t, look.sleeves ? ZT_SHIRT : ZT_ARM);
        f.Block(arm, -t * 0.9f, -0.62f, -t * 0.9f, t * 0.9f, -0.3f, t * 0.9f, ZT_ARM);
        // Clawed fingers.
        f.Block(arm, -t * 0.8f, -0.72f, -0.02f, t * 0.8f, -0.62f, t * 0.9f, ZT_SKIN);
    }
    for (int leg : {5, 6})
    {
        f.Block(leg, -0.11f * g, -0.74f, -0.11f * g, 0.11f * g, 0.0f, 0.11f * g, ZT_TROUSERS);
        f.Block(leg, -0.12f, -0.88f, -0.13f, 0.12f, -0.74f, 0.17f, ZT_FEET);
    }
    f.EyeMarker(2, 0.25f, 0.2f);
    return f.def;
}

Image ZombieSheet(const ZombieLook& look, uint32_t seed)
{
    Image img(kSheet, kSheet, {128, 128, 128, 255});
    const Rgba blood{110, 18, 18, 255};
    PaintFlesh(img, ZT_SKIN, look.skin, {70, 40, 40, 255}, 0.35f, seed);
    PaintFlesh(img, ZT_FACE, look.skin, {70, 40, 40, 255}, 0.3f, seed + 1);
    PaintFace(img, ZT_FACE, {30, 10, 10, 255}, {255, 50, 20, 255}, {40, 12, 14, 255}, true, 30);
    PaintFlesh(img, ZT_SCALP, look.scalp, {40, 34, 26, 255}, 0.45f, seed + 2);
    PaintFlesh(img, ZT_SHIRT, look.shirt, blood, 0.4f, seed + 3);
    Rect(img, ZT_SHIRT, 0, 56, 64, 64, {Shade(look.shirt.r, 0.6f), Shade(look.shirt.g, 0.6f), Shade(look.shirt.b, 0.6f), 255});
    PaintFlesh(img, ZT_ARM, look.skin, blood, 0.35f, seed + 4);
    PaintFlesh(img, ZT_TROUSERS, look.trousers, {40, 30, 24, 255}, 0.3f, seed + 5);
    PaintFlesh(img, ZT_FEET, {Shade(look.skin.r, 0.7f), Shade(look.skin.g, 0.7f), Shade(look.skin.b, 0.7f), 255},
               {40, 30, 24, 255}, 0.3f, seed + 6);
    return img;
}

// ---- Ghoul: a pale, long-limbed crawler on all fours -----------------------------------------------
enum GhoulTile
{
    GT_SKIN,
    GT_FACE,
    GT_SCALP,
    GT_RIBS,
    GT_LIMB,
    GT_CLAW,
};

ObjectModelDef Ghoul()
{
    Figure f;
    f.def.texture = "ghoul.tga";
    Joints j;
    j.hip = 0.62f;
    j.torsoHunch = 78.0f; // the torso lies almost flat, reaching forward
    j.neck = 0.74f;
    j.shoulderX = 0.27f;
    j.shoulderY = 0.62f;
    j.armReach = -88.0f; // in torso space: straight down to the ground
    j.legX = 0.16f;
    Skeleton(f, j);
    f.Block(0, -0.22f, -0.1f, -0.16f, 0.22f, 0.08f, 0.14f, GT_SKIN);
    f.Block(1, -0.24f, 0.0f, -0.15f, 0.24f, 0.74f, 0.13f, GT_RIBS);
    // The head looks forward out of the flat torso: lift it back by the hunch.
    f.def.bones[2].bind = Multiply(Translation(0, j.neck, 0.0f), RotationX(-70.0f));
    f.Block(2, -0.17f, 0.0f, -0.16f, 0.17f, 0.3f, 0.22f, HeadTiles(GT_SKIN, GT_FACE, GT_SCALP));
    // A long jaw.
    f.Block(2, -0.13f, -0.08f, -0.02f, 0.13f, 0.02f, 0.24f, GT_SKIN);
    for (int arm : {3, 4})
    {
        f.Block(arm, -0.06f, -0.72f, -0.06f, 0.06f, 0.03f, 0.06f, GT_LIMB);
        f.Block(arm, -0.08f, -0.8f, -0.04f, 0.08f, -0.72f, 0.14f, GT_CLAW);
    }
    // Legs folded under the hips.
    f.def.bones[5].bind = Multiply(Translation(-j.legX, -0.06f, 0), RotationX(-30.0f));
    f.def.bones[6].bind = Multiply(Translation(j.legX, -0.06f, 0), RotationX(-30.0f));
    for (int leg : {5, 6})
    {
        f.Block(leg, -0.07f, -0.62f, -0.07f, 0.07f, 0.0f, 0.07f, GT_LIMB);
        f.Block(leg, -0.08f, -0.68f, -0.2f, 0.08f, -0.6f, 0.06f, GT_CLAW);
    }
    f.EyeMarker(2, 0.18f, 0.23f);
    return f.def;
}

Image GhoulSheet()
{
    Image img(kSheet, kSheet, {128, 128, 128, 255});
    const Rgba pale{170, 182, 196, 255};
    PaintFlesh(img, GT_SKIN, pale, {90, 100, 120, 255}, 0.35f, 301);
    PaintFlesh(img, GT_FACE, pale, {90, 100, 120, 255}, 0.25f, 302);
    PaintFace(img, GT_FACE, {16, 16, 24, 255}, {250, 240, 90, 255}, {50, 8, 16, 255}, true, 44);
    PaintFlesh(img, GT_SCALP, {120, 128, 140, 255}, {60, 64, 74, 255}, 0.5f, 303);
    PaintFlesh(img, GT_RIBS, pale, {90, 100, 120, 255}, 0.3f, 304);
    for (int y = 8; y < 60; y += 10)
        Rect(img, GT_RIBS, 6, y, 58, y + 3, {110, 118, 134, 255});
    PaintFlesh(img, GT_LIMB, {150, 160, 176, 255}, {100, 30, 30, 255}, 0.3f, 305);
    PaintFlesh(img, GT_CLAW, {50, 46, 40, 255}, {20, 18, 16, 255}, 0.3f, 306);
    return img;
}

// ---- Skeleton: thin bones, a ribcage and a skull ----------------------------------------------------
enum SkeletonTile
{
    ST_BONE,
    ST_SKULL,
    ST_CRANIUM,
    ST_DARK,
};

ObjectModelDef SkeletonModel()
{
    Figure f;
    f.def.texture = "skeleton.tga";
    Joints j;
    j.torsoHunch = 6.0f;
    j.armReach = -12.0f;
    Skeleton(f, j);
    // Hip bones.
    f.Block(0, -0.22f, -0.1f, -0.08f, 0.22f, 0.04f, 0.08f, ST_BONE);
    // Spine and ribs: a column with four hoops.
    f.Block(1, -0.04f, 0.0f, -0.1f, 0.04f, 0.62f, -0.04f, ST_BONE);
    for (int i = 0; i < 4; ++i)
    {
        const float y = 0.2f + i * 0.1f;
        f.Block(1, -0.24f, y, -0.12f, 0.24f, y + 0.05f, 0.12f, ST_BONE);
    }
    f.Block(1, -0.32f, 0.52f, -0.06f, 0.32f, 0.58f, 0.06f, ST_BONE); // collar bones
    f.Block(2, -0.16f, 0.04f, -0.17f, 0.16f, 0.38f, 0.17f, HeadTiles(ST_BONE, ST_SKULL, ST_CRANIUM));
    f.Block(2, -0.11f, -0.04f, -0.06f, 0.11f, 0.06f, 0.16f, ST_BONE); // jaw
    f.Block(2, -0.03f, -0.06f, -0.03f, 0.03f, 0.04f, 0.03f, ST_BONE); // neck
    for (int arm : {3, 4})
    {
        f.Block(arm, -0.035f, -0.6f, -0.035f, 0.035f, 0.02f, 0.035f, ST_BONE);
        f.Block(arm, -0.06f, -0.7f, -0.02f, 0.06f, -0.6f, 0.05f, ST_BONE); // hand
    }
    for (int leg : {5, 6})
    {
        f.Block(leg, -0.04f, -0.78f, -0.04f, 0.04f, 0.0f, 0.04f, ST_BONE);
        f.Block(leg, -0.06f, -0.88f, -0.05f, 0.06f, -0.78f, 0.14f, ST_BONE);
    }
    f.EyeMarker(2, 0.22f, 0.18f);
    return f.def;
}

Image SkeletonSheet()
{
    Image img(kSheet, kSheet, {128, 128, 128, 255});
    const Rgba bone{228, 220, 196, 255};
    PaintFlesh(img, ST_BONE, bone, {150, 138, 110, 255}, 0.3f, 401);
    PaintFlesh(img, ST_SKULL, bone, {150, 138, 110, 255}, 0.2f, 402);
    // Deep round sockets, a triangular nose hole and a row of teeth.
    img.FillCircle(kTile * (ST_SKULL % 4) + 24.0f, 24.0f, 7.5f, {20, 14, 10, 255});
    img.FillCircle(kTile * (ST_SKULL % 4) + 40.0f, 24.0f, 7.5f, {20, 14, 10, 255});
    Rect(img, ST_SKULL, 29, 34, 35, 41, {30, 22, 16, 255});
    Rect(img, ST_SKULL, 14, 46, 50, 56, {30, 22, 16, 255});
    for (int x = 15; x < 50; x += 5)
        Rect(img, ST_SKULL, x, 47, x + 3, 55, {236, 230, 210, 255});
    PaintFlesh(img, ST_CRANIUM, bone, {170, 160, 130, 255}, 0.25f, 403);
    PaintFlesh(img, ST_DARK, {40, 34, 28, 255}, {20, 16, 12, 255}, 0.3f, 404);
    return img;
}

// ---- Abomination: a huge stitched belly on stubby legs with a small head ---------------------------
enum AbomTile
{
    AT_BELLY,
    AT_FACE,
    AT_SKIN,
    AT_STITCHED,
    AT_LEG,
    AT_FUSE,
};

ObjectModelDef Abomination()
{
    Figure f;
    f.def.texture = "abomination.tga";
    Joints j;
    j.hip = 0.62f;
    j.torsoHunch = 4.0f;
    j.neck = 1.52f;
    j.shoulderX = 0.78f;
    j.shoulderY = 1.1f;
    j.armReach = -20.0f;
    j.legX = 0.34f;
    Skeleton(f, j);
    f.Block(0, -0.5f, -0.12f, -0.4f, 0.5f, 0.1f, 0.4f, AT_SKIN);
    // The belly: stacked slabs that swell out to nearly two units across and back in.
    const float widths[7] = {0.6f, 0.78f, 0.88f, 0.92f, 0.88f, 0.76f, 0.52f};
    for (int i = 0; i < 7; ++i)
    {
        const float y0 = i * 0.22f, w = widths[i];
        f.Block(1, -w, y0, -w * 0.8f, w, y0 + 0.22f, w * 0.9f + 0.05f, i % 2 ? AT_STITCHED : AT_BELLY);
    }
    // A navel knot with a burning fuse sticking out of the front.
    f.Block(1, -0.08f, 0.62f, 0.82f, 0.08f, 0.78f, 0.98f, AT_FUSE);
    f.Block(2, -0.2f, 0.0f, -0.2f, 0.2f, 0.36f, 0.2f, HeadTiles(AT_SKIN, AT_FACE, AT_SKIN));
    for (int arm : {3, 4})
    {
        f.Block(arm, -0.14f, -0.7f, -0.14f, 0.14f, 0.08f, 0.14f, AT_SKIN);
        f.Block(arm, -0.16f, -0.86f, -0.1f, 0.16f, -0.7f, 0.18f, AT_LEG);
    }
    for (int leg : {5, 6})
    {
        f.Block(leg, -0.2f, -0.46f, -0.2f, 0.2f, 0.0f, 0.2f, AT_LEG);
        f.Block(leg, -0.22f, -0.52f, -0.22f, 0.22f, -0.46f, 0.3f, AT_SKIN);
    }
    f.EyeMarker(2, 0.22f, 0.21f);
    return f.def;
}

Image AbominationSheet()
{
    Image img(kSheet, kSheet, {128, 128, 128, 255});
    const Rgba flesh{190, 120, 130, 255};
    const Rgba bruise{110, 60, 110, 255};
    PaintFlesh(img, AT_BELLY, flesh, bruise, 0.45f, 501);
    PaintFlesh(img, AT_FACE, flesh, bruise, 0.3f, 502);
    PaintFace(img, AT_FACE, {40, 10, 20, 255}, {255, 220, 60, 255}, {60, 10, 20, 255}, false, 22);
    PaintFlesh(img, AT_SKIN, {170, 110, 120, 255}, bruise, 0.4f, 503);
    PaintFlesh(img, AT_STITCHED, flesh, bruise, 0.4f, 504);
    PaintStitches(img, AT_STITCHED, 30, {40, 20, 20, 255});
    PaintFlesh(img, AT_LEG, {140, 90, 96, 255}, {60, 30, 40, 255}, 0.3f, 505);
    PaintFlesh(img, AT_FUSE, {240, 150, 40, 255}, {255, 240, 120, 255}, 0.5f, 506);
    return img;
}

// ---- Surgeon: a tall figure in a bloodied surgical gown, cap and mask, with a scalpel ---------------
enum SurgeonTile
{
    SU_GOWN,
    SU_FACE,
    SU_CAP,
    SU_SKIN,
    SU_GLOVE,
    SU_BLADE,
    SU_BOOT,
};

ObjectModelDef Surgeon(bool enraged)
{
    Figure f;
    f.def.texture = enraged ? "necromancer_enraged.tga" : "necromancer.tga";
    Joints j;
    j.hip = 1.08f;
    j.torsoHunch = enraged ? 14.0f : 4.0f;
    j.neck = 0.74f;
    j.shoulderX = 0.38f;
    j.shoulderY = 0.66f;
    j.armReach = enraged ? -60.0f : -10.0f;
    Skeleton(f, j);
    // The gown flares below the waist.
    f.Block(0, -0.32f, -0.5f, -0.22f, 0.32f, 0.08f, 0.22f, SU_GOWN);
    f.Block(1, -0.3f, 0.0f, -0.17f, 0.3f, 0.74f, 0.17f, SU_GOWN);
    f.Block(2, -0.16f, 0.04f, -0.16f, 0.16f, 0.4f, 0.16f, HeadTiles(SU_SKIN, SU_FACE, SU_CAP));
    f.Block(2, -0.18f, 0.34f, -0.18f, 0.18f, 0.44f, 0.18f, SU_CAP);
    for (int arm : {3, 4})
    {
        f.Block(arm, -0.075f, -0.52f, -0.075f, 0.075f, 0.04f, 0.075f, SU_GOWN);
        f.Block(arm, -0.065f, -0.72f, -0.065f, 0.065f, -0.52f, 0.065f, SU_GLOVE);
    }
    for (int leg : {5, 6})
    {
        f.Block(leg, -0.1f, -0.9f, -0.1f, 0.1f, -0.4f, 0.1f, SU_SKIN);
        f.Block(leg, -0.12f, -0.98f, -0.13f, 0.12f, -0.9f, 0.18f, SU_BOOT);
    }
    f.EyeMarker(2, 0.26f, 0.18f);
    // The scalpel in the right hand, pointing forward.
    const int blade = f.Bone("scalpel", Multiply(Translation(0, -0.72f, 0), RotationX(90.0f)), 3);
    f.Block(blade, -0.02f, -0.02f, -0.03f, 0.02f, 0.14f, 0.03f, SU_BOOT);
    f.Block(blade, -0.008f, 0.14f, -0.04f, 0.008f, 0.42f, 0.04f, SU_BLADE);
    return f.def;
}

Image SurgeonSheet(bool enraged)
{
    Image img(kSheet, kSheet, {128, 128, 128, 255});
    const Rgba blood{150, 12, 12, 255};
    const Rgba gown = enraged ? Rgba{150, 40, 36, 255} : Rgba{200, 224, 214, 255};
    PaintFlesh(img, SU_GOWN, gown, blood, enraged ? 0.6f : 0.35f, 601);
    PaintFlesh(img, SU_FACE, {200, 190, 170, 255}, {150, 130, 120, 255}, 0.1f, 602);
    // Eyes over a surgical mask that covers the lower face.
    PaintFace(img, SU_FACE, {30, 20, 20, 255}, enraged ? Rgba{255, 30, 10, 255} : Rgba{120, 220, 255, 255},
              {0, 0, 0, 255}, false, 2);
    Rect(img, SU_FACE, 4, 34, 60, 60, {150, 196, 186, 255});
    Rect(img, SU_FACE, 4, 34, 60, 36, {110, 150, 140, 255});
    Rect(img, SU_FACE, 20, 46, 40, 52, blood);
    PaintFlesh(img, SU_CAP, {120, 170, 160, 255}, {90, 130, 120, 255}, 0.2f, 603);
    PaintFlesh(img, SU_SKIN, {96, 100, 106, 255}, {60, 60, 66, 255}, 0.3f, 604);
    PaintFlesh(img, SU_GLOVE, {230, 226, 150, 255}, blood, 0.5f, 605);
    PaintFlesh(img, SU_BLADE, {220, 226, 236, 255}, {160, 170, 180, 255}, 0.2f, 606);
    PaintFlesh(img, SU_BOOT, {40, 40, 44, 255}, {20, 20, 22, 255}, 0.2f, 607);
    return img;
}

bool WriteObjectModel(const std::string& root, const std::string& name, const ObjectModelDef& model)
{
    const std::vector<uint8_t> bytes = ObjectModelBytes(model);
    return WriteFile(OutPath(root, "Resource\\Models\\Object\\" + name + ".hkm"), bytes.data(), bytes.size());
}

bool MakeEnemyModels(const std::string& root)
{
    bool ok = true;
    for (int v = 0; v < 3; ++v)
    {
        ok = WriteSheet(root, kZombieLooks[v].texture, ZombieSheet(kZombieLooks[v], 200u + 10u * v)) && ok;
        ok = WriteObjectModel(root, "zombie" + std::to_string(v + 1), Zombie(kZombieLooks[v])) && ok;
    }
    ok = WriteSheet(root, "ghoul.tga", GhoulSheet()) && ok;
    ok = WriteObjectModel(root, "ghoul", Ghoul()) && ok;
    ok = WriteSheet(root, "skeleton.tga", SkeletonSheet()) && ok;
    ok = WriteObjectModel(root, "skeleton", SkeletonModel()) && ok;
    ok = WriteSheet(root, "abomination.tga", AbominationSheet()) && ok;
    ok = WriteObjectModel(root, "abomination", Abomination()) && ok;
    ok = WriteSheet(root, "necromancer.tga", SurgeonSheet(false)) && ok;
    ok = WriteObjectModel(root, "necromancer", Surgeon(false)) && ok;
    ok = WriteSheet(root, "necromancer_enraged.tga", SurgeonSheet(true)) && ok;
    ok = WriteObjectModel(root, "necromancer_enraged", Surgeon(true)) && ok;
    return ok;
}

// ---- Clips -------------------------------------------------------------------------------------------
// One pose of the bones at a time: per bone the degrees about x (swing forward is negative for a
// hanging limb), y (twist), z (lean) and a lift along the bone's y, applied after its bind.
struct Pose
{
    float time;
    std::vector<std::array<float, 4>> bones;
};

using P = std::array<float, 4>;

ClipDef PoseClip(const ObjectModelDef& model, float duration, const std::vector<Pose>& poses)
{
    ClipDef clip{duration, {}};
    for (size_t b = 0; b < model.bones.size(); ++b)
    {
        TrackDef track{int32_t(b), {}};
        for (const Pose& pose : poses)
        {
            const P a = b < pose.bones.size() ? pose.bones[b] : P{0, 0, 0, 0};
            const Mat4 turn = Multiply(RotationY(a[1]), Multiply(RotationZ(a[2]), RotationX(a[0])));
            track.keys.push_back({pose.time, Multiply(Multiply(model.bones[b].bind, Translation(0, a[3], 0)), turn)});
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

bool WriteAnim(const std::string& root, const std::string& name, const ClipDef& clip)
{
    const std::vector<uint8_t> bytes = ClipBytes(clip);
    return WriteFile(OutPath(root, "Resource\\Animations\\" + name + ".hka"), bytes.data(), bytes.size());
}

const P Z0{0, 0, 0, 0};

// A looping walk: legs and arms swing in opposition, the body bobs and sways.
std::vector<Pose> Walk(float period, float leg, float arm, float sway, float bob)
{
    const float q = period / 4.0f;
    return {{0.0f, {P{0, -sway, sway * 0.5f, 0}, P{0, sway, 0, 0}, P{0, 0, 6, 0}, P{-arm, 0, 0, 0}, P{arm, 0, 0, 0},
                    P{-leg, 0, 0, 0}, P{leg, 0, 0, 0}}},
            {q, {P{0, 0, 0, bob}, P{3, 0, 0, 0}, P{4, 0, 0, 0}, Z0, Z0, P{leg * 0.2f, 0, 0, 0}, P{-leg * 0.2f, 0, 0, 0}}},
            {2 * q, {P{0, sway, -sway * 0.5f, 0}, P{0, -sway, 0, 0}, P{0, 0, -6, 0}, P{arm, 0, 0, 0},
                     P{-arm, 0, 0, 0}, P{leg, 0, 0, 0}, P{-leg, 0, 0, 0}}},
            {3 * q, {P{0, 0, 0, bob}, P{3, 0, 0, 0}, P{-4, 0, 0, 0}, Z0, Z0, P{-leg * 0.2f, 0, 0, 0}, P{leg * 0.2f, 0, 0, 0}}},
            {period, {P{0, -sway, sway * 0.5f, 0}, P{0, sway, 0, 0}, P{0, 0, 6, 0}, P{-arm, 0, 0, 0}, P{arm, 0, 0, 0},
                      P{-leg, 0, 0, 0}, P{leg, 0, 0, 0}}}};
}

std::vector<Pose> Idle(float period, float breathe)
{
    return {{0.0f, {Z0, Z0, Z0, P{0, 0, -3, 0}, P{0, 0, 3, 0}}},
            {period / 2, {P{0, 0, 0, -0.02f}, P{breathe, 3, 0, 0}, P{8, -10, -6, 0}, P{-6, 0, 5, 0}, P{5, 0, -5, 0}}},
            {period, {Z0, Z0, Z0, P{0, 0, -3, 0}, P{0, 0, 3, 0}}}};
}

// A fall onto the back (forward = false) or the face, holding the last pose: the body tips over
// about the hips while sinking to the ground, arms thrown out, legs buckling.
std::vector<Pose> Death(float length, bool forward, float hip)
{
    const float tip = forward ? 84.0f : -84.0f;
    const float sink = -(hip - 0.22f);
    return {{0.0f, {Z0, Z0, Z0, Z0, Z0, Z0, Z0}},
            {length * 0.3f, {P{tip * 0.25f, 10, 0, sink * 0.2f}, P{tip * 0.2f, 0, 0, 0}, P{-20, 0, 15, 0},
                             P{-60, 0, -30, 0}, P{-40, 0, 30, 0}, P{-30, 0, 0, 0}, P{-10, 0, 0, 0}}},
            {length * 0.75f, {P{tip, 20, 0, sink}, P{tip * 0.1f, 0, 0, 0}, P{-30, 0, 25, 0}, P{-100, 0, -60, 0},
                              P{-80, 0, 60, 0}, P{-15, 0, -8, 0}, P{8, 0, 10, 0}}},
            {length, {P{tip, 20, 0, sink}, Z0, P{-30, 0, 30, 0}, P{-90, 0, -70, 0}, P{-90, 0, 70, 0},
                      P{-10, 0, -10, 0}, P{5, 0, 12, 0}}}};
}

bool MakeEnemyClips(const std::string& root)
{
    const ObjectModelDef zombie = Zombie(kZombieLooks[0]);
    const ObjectModelDef ghoul = Ghoul(), skeleton = SkeletonModel(), abom = Abomination();
    const ObjectModelDef surgeon = Surgeon(false);
    bool ok = true;
    // Zombie: a shambling walk, an overhead swipe of the right arm, a two-handed lunge.
    ok = WriteAnim(root, "zombie_idle", PoseClip(zombie, 2.4f, Idle(2.4f, 6))) && ok;
    ok = WriteAnim(root, "zombie_walk", PoseClip(zombie, 1.6f, Walk(1.6f, 26, 8, 8, 0.03f))) && ok;
    ok = WriteAnim(root, "zombie_attack1",
                   PoseClip(zombie, 1.0f,
                            {{0.0f, {Z0, Z0, Z0, Z0, Z0}},
                             {0.3f, {P{0, 20, 0, 0}, P{-12, 15, 0, 0}, P{-10, 0, 0, 0}, P{-95, 0, -20, 0}, Z0}},
                             {0.45f, {P{0, -25, 0, 0}, P{18, -20, 0, 0}, P{10, 0, 0, 0}, P{60, 0, 25, 0}, P{10, 0, 0, 0}}},
                             {1.0f, {Z0, Z0, Z0, Z0, Z0}}})) &&
         ok;
    ok = WriteAnim(root, "zombie_attack2",
                   PoseClip(zombie, 1.1f,
                            {{0.0f, {Z0, Z0, Z0, Z0, Z0}},
                             {0.3f, {P{0, 0, 0, 0}, P{-18, 0, 0, 0}, P{-15, 0, 0, 0}, P{-40, 0, -15, 0}, P{-40, 0, 15, 0}}},
                             {0.45f, {P{0, 0, 0, -0.05f}, P{26, 0, 0, 0}, P{20, 0, 0, 0}, P{40, 0, 10, 0}, P{40, 0, -10, 0},
                                      P{-25, 0, 0, 0}, P{15, 0, 0, 0}}},
                             {1.1f, {Z0, Z0, Z0, Z0, Z0}}})) &&
         ok;
    ok = WriteAnim(root, "zombie_die", PoseClip(zombie, 1.4f, Death(1.4f, true, 0.98f))) && ok;

    // Ghoul: a low scuttle, a snapping bite, a stretched leap, a roll onto its side.
    std::vector<Pose> crawl = Walk(0.8f, 30, 34, 10, 0.04f);
    ok = WriteAnim(root, "ghoul_idle", PoseClip(ghoul, 1.6f, Idle(1.6f, -8))) && ok;
    ok = WriteAnim(root, "ghoul_crawl", PoseClip(ghoul, 0.8f, crawl)) && ok;
    ok = WriteAnim(root, "ghoul_attack",
                   PoseClip(ghoul, 1.0f,
                            {{0.0f, {Z0, Z0, Z0, Z0, Z0}},
                             {0.25f, {P{0, 0, 0, 0.12f}, P{-20, 0, 0, 0}, P{-30, 0, 0, 0}, P{20, 0, -10, 0}, P{20, 0, 10, 0}}},
                             {0.4f, {P{0, 0, 0, -0.05f}, P{14, 0, 0, 0}, P{30, 0, 0, 0}, P{-50, 0, -15, 0},
                                     P{-50, 0, 15, 0}}},
                             {0.55f, {P{0, 0, 0, 0}, P{6, 0, 0, 0}, P{-20, 0, 0, 0}, P{-30, 0, 0, 0}, P{-30, 0, 0, 0}}},
                             {1.0f, {Z0, Z0, Z0, Z0, Z0}}})) &&
         ok;
    ok = WriteAnim(root, "ghoul_leap",
                   PoseClip(ghoul, 2.0f,
                            {{0.0f, {P{0, 0, 0, -0.15f}, P{10, 0, 0, 0}, P{-10, 0, 0, 0}, P{40, 0, 0, 0}, P{40, 0, 0, 0},
                                     P{-40, 0, 0, 0}, P{-40, 0, 0, 0}}},
                             {0.5f, {P{-25, 0, 0, 0.1f}, P{-14, 0, 0, 0}, P{-20, 0, 0, 0}, P{-80, 0, -20, 0},
                                     P{-80, 0, 20, 0}, P{60, 0, 0, 0}, P{60, 0, 0, 0}}},
                             {1.5f, {P{-10, 0, 0, 0.1f}, P{-14, 0, 0, 0}, P{-30, 0, 0, 0}, P{-90, 0, -30, 0},
                                     P{-90, 0, 30, 0}, P{50, 0, 0, 0}, P{50, 0, 0, 0}}},
                             {2.0f, {Z0, Z0, Z0, Z0, Z0}}})) &&
         ok;
    ok = WriteAnim(root, "ghoul_die",
                   PoseClip(ghoul, 1.2f,
                            {{0.0f, {Z0, Z0, Z0, Z0, Z0, Z0, Z0}},
                             {0.4f, {P{0, 0, 50, -0.2f}, Z0, P{20, 0, 0, 0}, P{-30, 0, 0, 0}, P{30, 0, 0, 0}}},
                             {1.0f, {P{0, 0, 170, -0.3f}, P{-10, 0, 0, 0}, P{30, 0, 20, 0}, P{-70, 0, -20, 0},
                                     P{-70, 0, 20, 0}, P{60, 0, 0, 0}, P{40, 0, 0, 0}}},
                             {1.2f, {P{0, 0, 175, -0.3f}, P{-10, 0, 0, 0}, P{30, 0, 20, 0}, P{-80, 0, -25, 0},
                                     P{-80, 0, 25, 0}, P{70, 0, 0, 0}, P{50, 0, 0, 0}}}})) &&
         ok;

    // Skeleton: a stiff rattling walk, a wind-up and overarm throw with the right arm, a collapse.
    ok = WriteAnim(root, "skeleton_idle", PoseClip(skeleton, 1.8f, Idle(1.8f, 4))) && ok;
    ok = WriteAnim(root, "skeleton_walk", PoseClip(skeleton, 1.0f, Walk(1.0f, 30, 30, 5, 0.02f))) && ok;
    ok = WriteAnim(root, "skeleton_attack",
                   PoseClip(skeleton, 1.0f,
                            {{0.0f, {Z0, Z0, Z0, Z0, Z0}},
                             {0.35f, {P{0, 25, 0, 0}, P{8, 25, 0, 0}, P{0, -15, 0, 0}, P{-170, 0, -20, 0}, P{-50, 0, 0, 0},
                                      P{-20, 0, 0, 0}, P{15, 0, 0, 0}}},
                             {0.5f, {P{0, -20, 0, 0}, P{-14, -20, 0, 0}, Z0, P{-40, 0, 0, 0}, P{30, 0, 0, 0},
                                     P{10, 0, 0, 0}, P{-20, 0, 0, 0}}},
                             {1.0f, {Z0, Z0, Z0, Z0, Z0}}})) &&
         ok;
    ok = WriteAnim(root, "skeleton_die",
                   PoseClip(skeleton, 1.2f,
                            {{0.0f, {Z0, Z0, Z0, Z0, Z0, Z0, Z0}},
                             {0.3f, {P{0, 0, 0, -0.3f}, P{20, 0, 15, 0}, P{30, 0, -20, 0}, P{-30, 0, -40, 0},
                                     P{-30, 0, 40, 0}, P{-60, 0, -10, 0}, P{-60, 0, 10, 0}}},
                             {0.8f, {P{0, 0, 0, -0.8f}, P{70, 0, 25, 0}, P{40, 30, -40, 0}, P{-10, 0, -80, 0},
                                     P{-10, 0, 80, 0}, P{-90, 0, -30, 0}, P{-90, 0, 30, 0}}},
                             {1.2f, {P{0, 0, 0, -0.82f}, P{80, 0, 25, 0}, P{50, 30, -50, 0}, P{0, 0, -90, 0},
                                     P{0, 0, 90, 0}, P{-90, 0, -35, 0}, P{-90, 0, 35, 0}}}})) &&
         ok;

    // Abomination: a heavy waddle (its default pose is the same clip) and a burst that flattens it.
    ok = WriteAnim(root, "abomination_walk", PoseClip(abom, 1.8f,
                                                      {{0.0f, {P{0, 0, 8, 0}, P{0, 0, -4, 0}, P{0, 0, 10, 0},
                                                               P{-20, 0, -20, 0}, P{20, 0, 20, 0}, P{-22, 0, 0, 0},
                                                               P{16, 0, 0, 0}}},
                                                       {0.45f, {P{0, 0, 0, 0.05f}, P{4, 0, 0, 0}, Z0, P{-35, 0, -30, 0},
                                                                P{-35, 0, 30, 0}, Z0, Z0}},
                                                       {0.9f, {P{0, 0, -8, 0}, P{0, 0, 4, 0}, P{0, 0, -10, 0},
                                                               P{20, 0, -20, 0}, P{-20, 0, 20, 0}, P{16, 0, 0, 0},
                                                               P{-22, 0, 0, 0}}},
                                                       {1.35f, {P{0, 0, 0, 0.05f}, P{4, 0, 0, 0}, Z0, P{-35, 0, -30, 0},
                                                                P{-35, 0, 30, 0}, Z0, Z0}},
                                                       {1.8f, {P{0, 0, 8, 0}, P{0, 0, -4, 0}, P{0, 0, 10, 0},
                                                               P{-20, 0, -20, 0}, P{20, 0, 20, 0}, P{-22, 0, 0, 0},
                                                               P{16, 0, 0, 0}}}})) &&
         ok;
    ok = WriteAnim(root, "abomination_die", PoseClip(abom, 1.0f, Death(1.0f, false, 0.62f))) && ok;

    // Surgeon: a stalking walk, a scalpel slash, arms raised over a corpse to raise it, a fall.
    ok = WriteAnim(root, "necromancer_idle", PoseClip(surgeon, 2.0f, Idle(2.0f, 5))) && ok;
    ok = WriteAnim(root, "necromancer_walk", PoseClip(surgeon, 1.2f, Walk(1.2f, 24, 20, 4, 0.02f))) && ok;
    ok = WriteAnim(root, "necromancer_attack",
                   PoseClip(surgeon, 0.9f,
                            {{0.0f, {Z0, Z0, Z0, Z0, Z0}},
                             {0.3f, {P{0, 30, 0, 0}, P{-6, 20, 0, 0}, Z0, P{-130, 0, -40, 0}, P{-30, 0, 20, 0}}},
                             {0.45f, {P{0, -30, 0, 0}, P{20, -25, 0, 0}, P{10, 0, 0, 0}, P{-50, 60, 30, 0}, P{10, 0, 0, 0},
                                      P{-20, 0, 0, 0}, P{10, 0, 0, 0}}},
                             {0.9f, {Z0, Z0, Z0, Z0, Z0}}})) &&
         ok;
    ok = WriteAnim(root, "necromancer_rez",
                   PoseClip(surgeon, 2.0f,
                            {{0.0f, {Z0, Z0, Z0, Z0, Z0}},
                             {0.5f, {P{0, 0, 0, -0.05f}, P{25, 0, 0, 0}, P{30, 0, 0, 0}, P{-30, 0, 0, 0}, P{-30, 0, 0, 0}}},
                             {1.2f, {P{0, 0, 0, 0.04f}, P{-14, 0, 0, 0}, P{-30, 0, 0, 0}, P{-170, 0, -25, 0},
                                     P{-170, 0, 25, 0}}},
                             {1.6f, {P{0, 0, 0, 0.04f}, P{-16, 0, 0, 0}, P{-35, 0, 0, 0}, P{-175, 0, -35, 0},
                                     P{-175, 0, 35, 0}}},
                             {2.0f, {Z0, Z0, Z0, Z0, Z0}}})) &&
         ok;
    ok = WriteAnim(root, "necromancer_die", PoseClip(surgeon, 1.5f, Death(1.5f, false, 1.08f))) && ok;
    return ok;
}

} // namespace

// ---- The enemies drawn into pictures -------------------------------------------------------------
namespace
{

struct ScreenVertex
{
    float x, y, depth, u, v;
};

// One textured triangle, flat-shaded by `shade`, into the picture (no depth test: the caller draws
// back to front).
void FillTexturedTriangle(Image& img, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                          const Image& sheet, float shade)
{
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-6f)
        return;
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x})))),
              x1 = std::min(img.width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y})))),
              y1 = std::min(img.height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
            const float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0)
                continue;
            const float u = wa * a.u + wb * b.u + wc * c.u, v = wa * a.v + wb * b.v + wc * c.v;
            const int sx = std::clamp(int(u * float(sheet.width)), 0, sheet.width - 1);
            const int sy = std::clamp(int((1.0f - v) * float(sheet.height)), 0, sheet.height - 1);
            const Rgba t = sheet.At(sx, sy);
            img.At(x, y) = {uint8_t(std::min(255.0f, t.r * shade)), uint8_t(std::min(255.0f, t.g * shade)),
                            uint8_t(std::min(255.0f, t.b * shade)), 255};
        }
}

// The model in its bind pose seen from the front left, drawn with its own texture: feet at (x, y)
// of the picture (rows top first), `h` pixels tall, outlined dark like the game's toon figures.
void DrawModel(Image& img, const ObjectModelDef& model, const Image& sheet, float x, float y, float h)
{
    std::vector<Mat4> world(model.bones.size());
    for (size_t i = 0; i < model.bones.size(); ++i)
    {
        const int32_t parent = model.bones[i].parent;
        world[i] = parent >= 0 && size_t(parent) < i ? Multiply(world[size_t(parent)], model.bones[i].bind)
                                                     : model.bones[i].bind;
    }
    constexpr float kYaw = 0.6f, kPitch = 0.15f;
    const float cy = std::cos(kYaw), sy = std::sin(kYaw), cp = std::cos(kPitch), sp = std::sin(kPitch);
    struct Triangle
    {
        std::array<ScreenVertex, 3> v;
        float depth, shade;
    };
    std::vector<Triangle> triangles;
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (size_t m = 0; m < model.meshes.size() && m < world.size(); ++m)
    {
        const MeshDef& mesh = model.meshes[m];
        if (mesh.name.find("Attach") != std::string::npos)
            continue;
        const Mat4& w = world[m];
        auto place = [&](const Vertex& p, float& ox, float& oy, float& oz) {
            const float wx = w[0] * p.px + w[4] * p.py + w[8] * p.pz + w[12];
            const float wy = w[1] * p.px + w[5] * p.py + w[9] * p.pz + w[13];
            const float wz = w[2] * p.px + w[6] * p.py + w[10] * p.pz + w[14];
            const float rx = wx * cy - wz * sy, rz = wx * sy + wz * cy;
            ox = rx;
            oy = wy * cp - rz * sp;
            oz = wy * sp + rz * cp;
        };
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        {
            Triangle t{};
            float p[3][3];
            for (int k = 0; k < 3; ++k)
            {
                const Vertex& vert = mesh.vertices[size_t(mesh.indices[i + k])];
                place(vert, p[k][0], p[k][1], p[k][2]);
                t.v[k] = {p[k][0], p[k][1], p[k][2], vert.u, vert.v};
                minX = std::min(minX, p[k][0]);
                maxX = std::max(maxX, p[k][0]);
                minY = std::min(minY, p[k][1]);
                maxY = std::max(maxY, p[k][1]);
            }
            // Facing: the normal's part toward the viewer; faces turned away are not drawn.
            const float ax = p[1][0] - p[0][0], ay = p[1][1] - p[0][1], az = p[1][2] - p[0][2];
            const float bx = p[2][0] - p[0][0], by = p[2][1] - p[0][1], bz = p[2][2] - p[0][2];
            const float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
            const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (len <= 0.0f || nz <= 0.0f)
                continue;
            // Light from above and the viewer's left, in three flat bands as the game draws figures.
            const float light = (0.45f * nz - 0.35f * nx + 0.8f * ny) / len;
            t.shade = light > 0.6f ? 1.05f : light > 0.2f ? 0.8f : 0.55f;
            t.depth = (p[0][2] + p[1][2] + p[2][2]) / 3.0f;
            triangles.push_back(t);
        }
    }
    if (triangles.empty() || maxY <= minY)
        return;
    const float scale = h / (maxY - minY), midX = 0.5f * (minX + maxX);
    std::sort(triangles.begin(), triangles.end(), [](const Triangle& a, const Triangle& b) { return a.depth < b.depth; });
    auto toScreen = [&](ScreenVertex s) {
        s.x = x + (s.x - midX) * scale;
        s.y = y - (s.y - minY) * scale;
        return s;
    };
    // The outline: every face drawn dark a little larger first, then the faces themselves.
    Image figure(img.width, img.height, {0, 0, 0, 0});
    for (const Triangle& t : triangles)
    {
        const ScreenVertex a = toScreen(t.v[0]), b = toScreen(t.v[1]), c = toScreen(t.v[2]);
        FillTexturedTriangle(figure, a, b, c, sheet, t.shade);
    }
    Image mask = figure;
    for (int py = 0; py < img.height; ++py)
        for (int px = 0; px < img.width; ++px)
        {
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx)
                {
                    const int qx = px + dx, qy = py + dy;
                    near = qx >= 0 && qy >= 0 && qx < img.width && qy < img.height && mask.At(qx, qy).a > 0;
                }
            if (mask.At(px, py).a > 0)
                img.At(px, py) = mask.At(px, py);
            else if (near)
                img.At(px, py) = {10, 8, 8, 255};
        }
}

} // namespace

void DrawEnemyModel(Image& img, int kind, float x, float y, float h)
{
    switch (kind)
    {
    case 0: DrawModel(img, Zombie(kZombieLooks[0]), ZombieSheet(kZombieLooks[0], 200u), x, y, h); break;
    case 1: DrawModel(img, Ghoul(), GhoulSheet(), x, y, h); break;
    case 2: DrawModel(img, Abomination(), AbominationSheet(), x, y, h); break;
    case 3: DrawModel(img, SkeletonModel(), SkeletonSheet(), x, y, h); break;
    case 4: DrawModel(img, Surgeon(false), SurgeonSheet(false), x, y, h); break;
    default: break;
    }
}

HK_CONTENT_GENERATOR("enemy models", MakeEnemyModels);
HK_CONTENT_GENERATOR("enemy clips", MakeEnemyClips);

} // namespace content
