// A model: a rigid hierarchy of meshes with one texture, one mesh per bone, drawn from one display
// list per mesh. Object models come from the object-model files, world models (a level's static
// geometry) from the world-model files. The model library owns the models it loads; the objects
// that draw one hold a CModelInstance of their own with the pose and the colours.
#pragma once

#include "engine/math/Math3D.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MeshUV
{
    float u, v;
};

// An edge of a mesh's triangles: its two vertices in the order `triangle` names them, and the
// triangle on its other side, kNoTriangle where the edge has no second triangle that runs it the
// other way (an open rim, or an edge three triangles share: each of those gets an edge of its own).
struct MeshEdge
{
    static constexpr uint32_t kNoTriangle = 0xffffffffu;
    uint32_t from, to;
    uint32_t triangle; // index of the triple in `indices` divided by 3
    uint32_t other;
};

class CMesh
{
  public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;     // one per position
    std::vector<MeshUV> uvs;       // one per position
    std::vector<uint32_t> indices; // consecutive triples, each below the position count
    // In the bone's space; set only when the model has two or more meshes.
    BoundingSphere sphere{0.0f, {0.0f, 0.0f, 0.0f}};
    // Every edge of the triangles once, vertices at the same position taken as one (a seam of the
    // texture is no edge); found at load for the meshes the toon context poses, which draws as
    // outline only the edges between a triangle turned towards the eye and one turned away.
    std::vector<MeshEdge> edges;

    // Fills `edges` from `positions` and `indices`.
    void FindEdges();
    // Meshes whose name contains "Attach" (exact case) are markers: never drawn, vertices kept.
    bool IsAttach() const { return name.find("Attach") != std::string::npos; }
    // Drops the vertex data and the edges with their storage (after the display list holds a copy).
    void ReleaseGeometry();
};

class CModelBone
{
  public:
    int32_t id = 0;
    Matrix4 bind = IdentityMatrix(); // rest transform relative to the parent
    std::string name;
    int32_t parent = -1; // -1 for the root and for bones no tree node lists as a child
};

class CModelBoneNode
{
  public:
    int32_t boneIndex = 0;
    std::vector<CModelBoneNode> children;
};

class CByteReader;
class CModelInstance;

class CModel
{
  public:
    // The deepest bone chain a file may hold; deeper trees are refused. Drawing pushes one GL
    // matrix per level on top of the caller's, and the model-view stack is only 32 deep.
    static constexpr int kMaxBoneDepth = 24;
    // Model files larger than this are refused.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // In model space; set for a model with exactly one mesh, else radius 0 at the origin.
    // Gameplay uses it as the collision sphere and may overwrite it.
    BoundingSphere sphere{0.0f, {0.0f, 0.0f, 0.0f}};
    std::vector<CMesh> meshes;
    std::vector<CModelBone> bones;
    CModelBoneNode root;
    std::vector<uint32_t> displayLists; // one per mesh; 0 for an "Attach" mesh
    uint32_t texture = 0;               // one reference held in the texture cache; 0 for none

    // Fills an empty model from an object-model file: texture, meshes, bones, bone tree and the
    // bounding spheres. A file that cannot be opened or fails a check leaves the model empty.
    void LoadObject(const std::string& path);
    // Fills an empty model from a world-model file: texture and its one mesh; no sphere.
    void LoadWorld(const std::string& path);

    // The file-format halves, without GL: they fill meshes, bones and tree and return the texture
    // name. Every count, index and length is checked against the bytes left and the other counts;
    // on any failure the model is left empty and false is returned.
    bool ParseObject(const uint8_t* data, size_t size, std::string& textureName);
    bool ParseWorld(const uint8_t* data, size_t size, std::string& textureName);
    // The smallest enclosing balls: per mesh for two or more meshes, the model's for exactly one.
    void ComputeSpheres();
    // The edges of every mesh but the attachment markers (CMesh::FindEdges).
    void FindEdges();

    // The bone's model-space matrix in the instance's pose. A bone outside the instance's pose is
    // taken as not animated; an index outside the model gives the identity.
    Matrix4 GetBoneMatrix(int32_t bone, const CModelInstance& instance) const;
    // Gives back the texture reference, then frees the display-list table (the GL lists are the
    // library's to delete), the bone tree, the bones and the meshes.
    void Release();

  private:
    // Reads one bone-tree record into the node and, recursively, its children's records. A child
    // record must name the bone its parent listed, and a bone may stand in the tree only once.
    bool ReadBoneNode(CByteReader& in, CModelBoneNode& node, int depth, std::vector<bool>& seen);
    // Reads and parses a file of either kind and loads its texture; false leaves the model empty.
    bool LoadFile(const std::string& path, bool world);
    void Empty();
};

// What differs between two objects sharing a model: the pose, the world matrix and the colours.
class CModelInstance
{
  public:
    std::vector<Matrix4> boneMatrices; // the pose: parent-relative, per bone
    std::vector<bool> animated;        // a set bit selects boneMatrices[i], a clear one the bind matrix
    Matrix4 world = IdentityMatrix();  // written by the owner every frame
    bool fixedCullSphere = false;      // cull with a radius-3 sphere at the origin instead
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // A red, green or blue above 0 makes a glowing outline (several meshes) and the 10000 sort key.
    float outline[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool useDiffuse = false;

    std::array<float, 4> GetOutline() const { return {outline[0], outline[1], outline[2], outline[3]}; }
    std::array<float, 4> GetDiffuse() const { return {diffuse[0], diffuse[1], diffuse[2], diffuse[3]}; }
    // Whether the pose or the bind matrix applies to bone b; bones past the pose are not animated.
    bool IsAnimated(size_t b) const { return b < animated.size() && b < boneMatrices.size() && animated[b]; }
    // The parent-relative matrix of bone b for drawing and bone queries.
    const Matrix4& LocalMatrix(size_t b, const Matrix4& bind) const
    {
        return IsAnimated(b) ? boneMatrices[b] : bind;
    }
    // Sizes the pose for n bones: existing entries kept, new matrices identity, new bits clear.
    void ResizePose(size_t n);
};
