// The object-model and world-model file formats, read from memory with every count checked, and
// the bounding spheres computed from them.
#include "engine/models/ByteReader.h"
#include "engine/models/Model.h"

#include "Miniball/Miniball.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{
constexpr uint64_t kVertexBytes = 32;               // position, normal, u, v
constexpr uint64_t kMinMeshBytes = 12;              // name length, vertex count, index count
constexpr uint64_t kMinBoneBytes = 8;               // id, name length
constexpr uint64_t kMinChildBytes = 4 + 4 + 64 + 4; // the link, then index, bind and child count

bool ReadMesh(CByteReader& in, CMesh& mesh)
{
    uint32_t vertexCount, indexCount;
    if (!in.Text(mesh.name) || !in.U32(vertexCount) || !in.CanHold(vertexCount, kVertexBytes))
        return false;
    mesh.positions.resize(vertexCount);
    mesh.normals.resize(vertexCount);
    mesh.uvs.resize(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        float f[8];
        in.Floats(f, 8);
        // Positions feed the enclosing balls and the hit tests: a damaged one spoils both.
        if (!std::isfinite(f[0]) || !std::isfinite(f[1]) || !std::isfinite(f[2]))
            return false;
        mesh.positions[v] = {f[0], f[1], f[2]};
        mesh.normals[v] = {f[3], f[4], f[5]};
        mesh.uvs[v] = {f[6], f[7]};
    }
    if (!in.U32(indexCount) || !in.CanHold(indexCount, 4) || indexCount % 3 != 0)
        return false;
    mesh.indices.resize(indexCount);
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        int32_t index;
        in.I32(index);
        if (index < 0 || uint32_t(index) >= vertexCount)
            return false;
        mesh.indices[i] = uint32_t(index);
    }
    return true;
}

BoundingSphere EnclosingSphere(const std::vector<Vec3>& points)
{
    BoundingSphere sphere{0.0f, {0.0f, 0.0f, 0.0f}};
    if (points.empty())
        return sphere;
    Miniball ball(3);
    ball.Reserve(int(points.size()));
    for (const Vec3& p : points)
        ball.AddPoint(MiniballPoint(double(p.x), double(p.y), double(p.z)));
    if (!ball.Build())
        return sphere;
    MiniballPoint c = ball.Centre();
    sphere.radius = float(std::sqrt(ball.SquaredRadius()));
    sphere.centre = {float(c[0]), float(c[1]), float(c[2])};
    return sphere;
}
} // namespace

void CMesh::FindEdges()
{
    std::vector<MeshEdge>().swap(edges);
    // Vertices at one position (the same bits; -0 taken as 0) share the id of the first of them.
    struct Key
    {
        uint32_t bits[3];
        bool operator==(const Key& o) const
        {
            return bits[0] == o.bits[0] && bits[1] == o.bits[1] && bits[2] == o.bits[2];
        }
    };
    struct KeyHash
    {
        size_t operator()(const Key& k) const
        {
            return size_t(k.bits[0]) * 73856093u ^ size_t(k.bits[1]) * 19349663u ^ size_t(k.bits[2]) * 83492791u;
        }
    };
    std::vector<uint32_t> weld(positions.size());
    {
        std::unordered_map<Key, uint32_t, KeyHash> first;
        first.reserve(positions.size());
        for (size_t v = 0; v < positions.size(); ++v)
        {
            Key key{};
            const float xyz[3] = {positions[v].x + 0.0f, positions[v].y + 0.0f, positions[v].z + 0.0f};
            std::memcpy(key.bits, xyz, sizeof key.bits);
            weld[v] = first.emplace(key, uint32_t(v)).first->second;
        }
    }
    // Every side of every triangle under the welded pair it joins, then grouped by that pair.
    struct Side
    {
        uint64_t pair;
        uint32_t from, to, triangle;
    };
    std::vector<Side> sides;
    sides.reserve(indices.size());
    const size_t triangles = indices.size() / 3;
    for (size_t t = 0; t < triangles; ++t)
    {
        const uint32_t* v = &indices[3 * t];
        if (v[0] >= weld.size() || v[1] >= weld.size() || v[2] >= weld.size())
            continue;
        const uint32_t w[3] = {weld[v[0]], weld[v[1]], weld[v[2]]};
        // A triangle with two corners at one position has no area: it shows nothing of its own.
        if (w[0] == w[1] || w[1] == w[2] || w[2] == w[0])
            continue;
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t a = w[k], b = w[(k + 1) % 3];
            const uint64_t pair = (uint64_t(std::min(a, b)) << 32) | std::max(a, b);
            sides.push_back({pair, v[k], v[(k + 1) % 3], uint32_t(t)});
        }
    }
    std::stable_sort(sides.begin(), sides.end(), [](const Side& x, const Side& y) { return x.pair < y.pair; });
    for (size_t i = 0; i < sides.size();)
    {
        size_t j = i;
        while (j < sides.size() && sides[j].pair == sides[i].pair)
            ++j;
        // Two triangles running the edge in opposite directions: one edge between them. Anything
        // else (one triangle, three or more, two wound the same way) gives each its own edge.
        if (j - i == 2 && weld[sides[i].from] == weld[sides[i + 1].to])
            edges.push_back({sides[i].from, sides[i].to, sides[i].triangle, sides[i + 1].triangle});
        else
            for (size_t k = i; k < j; ++k)
                edges.push_back({sides[k].from, sides[k].to, sides[k].triangle, MeshEdge::kNoTriangle});
        i = j;
    }
}

void CMesh::ReleaseGeometry()
{
    std::vector<MeshEdge>().swap(edges);
    std::vector<Vec3>().swap(positions);
    std::vector<Vec3>().swap(normals);
    std::vector<MeshUV>().swap(uvs);
    std::vector<uint32_t>().swap(indices);
}

void CModel::Empty()
{
    sphere = {0.0f, {0.0f, 0.0f, 0.0f}};
    meshes.clear();
    bones.clear();
    root = CModelBoneNode();
    displayLists.clear();
}

bool CModel::ReadBoneNode(CByteReader& in, CModelBoneNode& node, int depth, std::vector<bool>& seen)
{
    int32_t b;
    if (!in.I32(b) || b < 0 || size_t(b) >= bones.size() || seen[size_t(b)])
        return false;
    if (depth > 0 && b != node.boneIndex)
        return false;
    seen[size_t(b)] = true;
    node.boneIndex = b;
    uint32_t childCount;
    if (!in.Floats(bones[size_t(b)].bind.m, 16) || !in.U32(childCount) ||
        !in.CanHold(childCount, kMinChildBytes))
        return false;
    if (childCount > 0 && depth + 1 >= kMaxBoneDepth)
        return false;
    node.children.resize(childCount);
    for (CModelBoneNode& child : node.children)
    {
        int32_t c;
        if (!in.I32(c) || c < 0 || size_t(c) >= bones.size())
            return false;
        child.boneIndex = c;
        bones[size_t(c)].parent = b;
    }
    for (CModelBoneNode& child : node.children)
        if (!ReadBoneNode(in, child, depth + 1, seen))
            return false;
    return true;
}

bool CModel::ParseObject(const uint8_t* data, size_t size, std::string& textureName)
{
    Empty();
    CByteReader in(data, size);
    uint32_t meshCount, boneCount;
    bool ok = in.Text(textureName) && in.U32(meshCount) && in.CanHold(meshCount, kMinMeshBytes);
    if (ok)
    {
        meshes.resize(meshCount);
        for (CMesh& mesh : meshes)
            if (!(ok = ReadMesh(in, mesh)))
                break;
    }
    // The tree names a bone, so there is at least one; with several meshes, drawing pairs bone i
    // with mesh i, so the counts must agree.
    ok = ok && in.U32(boneCount) && boneCount >= 1 && in.CanHold(boneCount, kMinBoneBytes) &&
         (meshCount < 2 || boneCount == meshCount);
    if (ok)
    {
        bones.resize(boneCount);
        for (CModelBone& bone : bones)
            if (!(ok = in.I32(bone.id) && in.Text(bone.name)))
                break;
    }
    if (ok)
    {
        std::vector<bool> seen(bones.size(), false);
        ok = ReadBoneNode(in, root, 0, seen);
    }
    if (!ok)
    {
        Empty();
        textureName.clear();
        return false;
    }
    displayLists.assign(meshes.size(), 0);
    return true;
}

bool CModel::ParseWorld(const uint8_t* data, size_t size, std::string& textureName)
{
    Empty();
    CByteReader in(data, size);
    meshes.resize(1);
    if (!in.Text(textureName) || !ReadMesh(in, meshes[0]))
    {
        Empty();
        textureName.clear();
        return false;
    }
    displayLists.assign(1, 0);
    return true;
}

void CModel::ComputeSpheres()
{
    sphere = {0.0f, {0.0f, 0.0f, 0.0f}};
    for (CMesh& mesh : meshes)
        mesh.sphere = {0.0f, {0.0f, 0.0f, 0.0f}};
    if (meshes.size() == 1)
        sphere = EnclosingSphere(meshes[0].positions);
    else if (meshes.size() >= 2)
        for (CMesh& mesh : meshes)
            mesh.sphere = EnclosingSphere(mesh.positions);
}

void CModel::FindEdges()
{
    for (CMesh& mesh : meshes)
        if (!mesh.IsAttach())
            mesh.FindEdges();
}
