// The content tool's writers of the object-model, world-model and animation-clip files, with the
// small matrix and box-building helpers the model generators use. Written apart from the game's
// readers so a fault in either shows when the game loads what the tool wrote.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content
{

// Column-major 4x4, translation in elements 12 to 14 (OpenGL's layout).
using Mat4 = std::array<float, 16>;

Mat4 Identity();
Mat4 Translation(float x, float y, float z);
// Rotations by degrees about the x, y and z axes (right-handed).
Mat4 RotationX(float degrees);
Mat4 RotationY(float degrees);
Mat4 RotationZ(float degrees);
Mat4 Multiply(const Mat4& a, const Mat4& b); // a * b, b applied first

struct Vertex
{
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

struct MeshDef
{
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<int32_t> indices; // triangles, counter-clockwise seen from outside
};

// A rectangle of a texture in texture coordinates (v = 0 at the picture's bottom row).
struct UvRect
{
    float u0, v0, u1, v1;
};

// The six faces of a box in this order: +x (the model's left), -x, +y (top), -y, +z (front), -z.
using BoxFaces = std::array<UvRect, 6>;
BoxFaces AllFaces(const UvRect& rect);

// Appends an axis-aligned box from min to max with outward normals; each face maps its
// rectangle upright (v up the face; the top and bottom faces have v towards the back).
void AddBox(MeshDef& mesh, float x0, float y0, float z0, float x1, float y1, float z1, const BoxFaces& faces);

struct BoneDef
{
    int32_t id;
    std::string name;
    Mat4 bind;      // relative to the parent
    int32_t parent; // -1 for the root
};

// One mesh per bone at the same index; bone 0 is the root. The bone-tree record lists each bone's
// children in index order.
struct ObjectModelDef
{
    std::string texture; // file name under "Resource\Texture\Object\"
    std::vector<MeshDef> meshes;
    std::vector<BoneDef> bones;
};

struct KeyDef
{
    float time;
    Mat4 local;
};

struct TrackDef
{
    int32_t bone;
    std::vector<KeyDef> keys;
};

struct ClipDef
{
    float duration;
    std::vector<TrackDef> tracks;
};

std::vector<uint8_t> ObjectModelBytes(const ObjectModelDef& model);
// texture: file name under "Resource\Texture\World\".
std::vector<uint8_t> WorldModelBytes(const std::string& texture, const MeshDef& mesh);
std::vector<uint8_t> ClipBytes(const ClipDef& clip);

} // namespace content
