/*
 * Builds box meshes and matrices for the model generators and turns finished models and clips into
 * byte vectors. Each of the three Bytes functions fills a fresh ByteWriter in a fixed field order
 * and returns its buffer, so no state outlives a call. Counts and text lengths go ahead of what
 * they measure, which lets a reader size things in a single pass. The order of the writer calls is
 * therefore the file layout, and moving one changes the format.
 */
#include "ModelFormat.h"

#include <cmath>
#include <cstring>

namespace content
{

Mat4 Identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Mat4 Translation(float x, float y, float z)
{
    Mat4 m = Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

namespace
{
constexpr float kPi = 3.14159265358979f;

// The rotation in the plane of axes a and b (a turning towards b).
Mat4 PlaneRotation(int a, int b, float degrees)
{
    // Column a receives the image of axis a, which is cos along a and sin along b. For
    // RotationX(90), a is 1 and b is 2, so m[6] becomes 1 and m[9] becomes -1, and +y lands on +z.
    float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    Mat4 m = Identity();
    m[4 * a + a] = c;
    m[4 * a + b] = s;
    m[4 * b + a] = -s;
    m[4 * b + b] = c;
    return m;
}
} // namespace

Mat4 RotationX(float degrees)
{
    return PlaneRotation(1, 2, degrees);
}

Mat4 RotationY(float degrees)
{
    // The axes go in as z then x, not x then z, because a right-handed turn about y carries z
    // towards x. Swapping them would reverse the angle's sign.
    return PlaneRotation(2, 0, degrees);
}

Mat4 RotationZ(float degrees)
{
    return PlaneRotation(0, 1, degrees);
}

Mat4 Multiply(const Mat4& a, const Mat4& b)
{
    Mat4 out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            // Element 4 * column + row: row r of a meets column c of b. The result is built apart
            // from both inputs, so a caller may assign it back over either one.
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + r] * b[4 * c + k];
            out[4 * c + r] = sum;
        }
    return out;
}

BoxFaces AllFaces(const UvRect& rect)
{
    return {rect, rect, rect, rect, rect, rect};
}

void AddBox(MeshDef& mesh, float x0, float y0, float z0, float x1, float y1, float z1, const BoxFaces& faces)
{
    struct Face
    {
        float n[3], u[3], v[3];
    };
    // u x v = n for every face, so the corners below run counter-clockwise seen from outside.
    static const Face kFaces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // The minimum must not exceed the maximum on an axis: a negative half size would mirror the
    // corners while the normals stayed put.
    const float centre[3] = {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2};
    const float half[3] = {(x1 - x0) / 2, (y1 - y0) / 2, (z1 - z0) / 2};
    for (int f = 0; f < 6; ++f)
    {
        const Face& face = kFaces[f];
        const UvRect& uv = faces[f];
        // Taken before this face's vertices go in, so boxes can be appended to a mesh that already
        // holds some. Faces share no vertices, since each needs its own normal and texture
        // coordinates.
        int32_t base = int32_t(mesh.vertices.size());
        static const float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : kCorner)
        {
            Vertex vx{};
            float p[3];
            // The normal picks the side and the two signs pick the corner. With x from 0 to 2,
            // centre and half are both 1, so the +x face gets x = 1 + 1 * 1 = 2 at all four
            // corners.
            for (int i = 0; i < 3; ++i)
                p[i] = centre[i] + half[i] * (face.n[i] + c[0] * face.u[i] + c[1] * face.v[i]);
            vx.px = p[0];
            vx.py = p[1];
            vx.pz = p[2];
            vx.nx = face.n[0];
            vx.ny = face.n[1];
            vx.nz = face.n[2];
            vx.u = c[0] < 0 ? uv.u0 : uv.u1;
            vx.v = c[1] < 0 ? uv.v0 : uv.v1;
            mesh.vertices.push_back(vx);
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2. With base 24 they are 24,
        // 25, 26 and 24, 26, 27.
        for (int32_t i : {0, 1, 2, 0, 2, 3})
            mesh.indices.push_back(base + i);
    }
}

namespace
{
class ByteWriter
{
  public:
    std::vector<uint8_t> bytes;

    void U32(uint32_t v)
    {
        // Shifting puts the low byte first whatever the host's own byte order: 0x01020304 is
        // stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float f)
    {
        uint32_t u;
        // Copies the bit pattern; a cast would convert the value instead, turning 1.5 into 1.
        std::memcpy(&u, &f, 4);
        U32(u);
    }
    void Text(const std::string& s)
    {
        // The length stands in for a terminator, so an empty string is just four zero bytes.
        U32(uint32_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Matrix(const Mat4& m)
    {
        for (float f : m)
            F32(f);
    }
    void Mesh(const MeshDef& mesh)
    {
        Text(mesh.name);
        U32(uint32_t(mesh.vertices.size()));
        // Written float by float, 32 bytes a vertex, so the layout doesn't hang on how the struct
        // sits in memory.
        for (const Vertex& v : mesh.vertices)
            for (float f : {v.px, v.py, v.pz, v.nx, v.ny, v.nz, v.u, v.v})
                F32(f);
        U32(uint32_t(mesh.indices.size()));
        for (int32_t i : mesh.indices)
            I32(i);
    }
    void BoneTree(const ObjectModelDef& model, int32_t bone)
    {
        // Writes this bone's record and then its children's whole subtrees, depth first. Parents
        // are matched by position in model.bones, not by id, and the parent links must form no
        // loop or the recursion would not end.
        std::vector<int32_t> children;
        for (size_t i = 0; i < model.bones.size(); ++i)
            if (model.bones[i].parent == bone)
                children.push_back(int32_t(i));
        I32(bone);
        Matrix(model.bones[size_t(bone)].bind);
        U32(uint32_t(children.size()));
        for (int32_t c : children)
            I32(c);
        for (int32_t c : children)
            BoneTree(model, c);
    }
};
} // namespace

std::vector<uint8_t> ObjectModelBytes(const ObjectModelDef& model)
{
    ByteWriter w;
    w.Text(model.texture);
    w.U32(uint32_t(model.meshes.size()));
    for (const MeshDef& mesh : model.meshes)
        w.Mesh(mesh);
    w.U32(uint32_t(model.bones.size()));
    for (const BoneDef& bone : model.bones)
    {
        w.I32(bone.id);
        w.Text(bone.name);
    }
    // Starts from bones[0], so the model needs at least one bone, and a bone that doesn't descend
    // from it gets no tree record.
    w.BoneTree(model, 0);
    return w.bytes;
}

std::vector<uint8_t> WorldModelBytes(const std::string& texture, const MeshDef& mesh)
{
    ByteWriter w;
    w.Text(texture);
    w.Mesh(mesh);
    return w.bytes;
}

std::vector<uint8_t> ClipBytes(const ClipDef& clip)
{
    ByteWriter w;
    w.F32(clip.duration);
    w.U32(uint32_t(clip.tracks.size()));
    for (const TrackDef& track : clip.tracks)
    {
        w.I32(track.bone);
        w.U32(uint32_t(track.keys.size()));
        for (const KeyDef& key : track.keys)
        {
            w.F32(key.time);
            w.Matrix(key.local);
        }
    }
    return w.bytes;
}

} // namespace content
