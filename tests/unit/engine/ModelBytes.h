// Model and clip files built byte by byte in the tests, so damaged files can be made field by
// field (the content tool's writers make the well-formed ones the game ships).
#pragma once

#include "engine/Math3D.h"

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
    // A mesh record: vertices at the given positions (normal +y, uv 0), then the indices.
    Bytes& Mesh(const std::string& name, const std::vector<Vec3>& positions, const std::vector<int32_t>& indices)
    {
        Text(name).U32(uint32_t(positions.size()));
        for (const Vec3& p : positions)
            F32(p.x).F32(p.y).F32(p.z).F32(0).F32(1).F32(0).F32(0).F32(0);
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
