// Model and clip files built byte by byte in the tests, so damaged files can be made field by
// field (the content tool's writers make the well-formed ones the game ships).
#pragma once

#include "engine/math/Math3D.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace modelbytes
{

class Bytes
{
  public:
    std::vector<uint8_t> data;

    Bytes& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    Bytes& I32(int32_t v) { return U32(uint32_t(v)); }
    Bytes& F32(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return U32(u);
    }
    Bytes& Text(const std::string& s)
    {
        U32(uint32_t(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Matrix(const Matrix4& m)
    {
        for (float f : m.m)
            F32(f);
        return *this;
    }
    // A mesh record: vertices at the given positions (normal +y unless given, uv 0), then the
    // indices.
    Bytes& Mesh(const std::string& name, const std::vector<Vec3>& positions,
                const std::vector<int32_t>& indices, const std::vector<Vec3>& normals = {})
    {
        Text(name).U32(uint32_t(positions.size()));
        for (size_t i = 0; i < positions.size(); ++i)
        {
            const Vec3& p = positions[i];
            Vec3 n = i < normals.size() ? normals[i] : Vec3{0, 1, 0};
            F32(p.x).F32(p.y).F32(p.z).F32(n.x).F32(n.y).F32(n.z).F32(0).F32(0);
        }
        U32(uint32_t(indices.size()));
        for (int32_t i : indices)
            I32(i);
        return *this;
    }
    // A bone-tree record head: index, bind, child count and links. The children's records follow.
    Bytes& Node(int32_t bone, const Matrix4& bind, const std::vector<int32_t>& children)
    {
        I32(bone).Matrix(bind).U32(uint32_t(children.size()));
        for (int32_t c : children)
            I32(c);
        return *this;
    }
};

inline Matrix4 Translation(float x, float y, float z)
{
    Matrix4 m = IdentityMatrix();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

inline const std::vector<Vec3>& Triangle()
{
    static const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    return points;
}

// An axis-aligned cube around the origin: four vertices per face with the face's normal, two
// counter-clockwise triangles each seen from outside.
struct CubeMesh
{
    std::vector<Vec3> positions, normals;
    std::vector<int32_t> indices;

    explicit CubeMesh(float half, Vec3 centre = {0, 0, 0})
    {
        // Per face: the normal and two in-face axes with u x v = normal.
        const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
        const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& f : faces)
        {
            int32_t base = int32_t(positions.size());
            for (const auto& c : corner)
            {
                positions.push_back({centre.x + half * (f[0].x + c[0] * f[1].x + c[1] * f[2].x),
                                     centre.y + half * (f[0].y + c[0] * f[1].y + c[1] * f[2].y),
                                     centre.z + half * (f[0].z + c[0] * f[1].z + c[1] * f[2].z)});
                normals.push_back(f[0]);
            }
            for (int32_t i : {0, 1, 2, 0, 2, 3})
                indices.push_back(base + i);
        }
    }
};

// A well-formed two-mesh model: bone 0 "body" (root, one triangle), bone 1 "head" its child.
inline Bytes TwoMeshModel()
{
    Bytes b;
    b.Text("tex.tga").U32(2);
    b.Mesh("body", Triangle(), {0, 1, 2});
    b.Mesh("head", Triangle(), {0, 2, 1});
    b.U32(2).I32(10).Text("body").I32(11).Text("head");
    b.Node(0, Translation(0, 1, 0), {1});
    b.Node(1, Translation(0, 2, 0), {});
    return b;
}

} // namespace modelbytes
