/*
 * Carries out the vector, frame and matrix arithmetic that the camera, frustum and geometry code
 * run on. The vector normalisers share NormalizeInto, which reports a zero length so that each
 * caller picks its own outcome: keep the vector, use a fallback or leave a matrix alone. Frames
 * and axis-angle rotations become matrices column by column through SetColumn, while the matrix
 * operations index the sixteen floats directly as 4 * column + row. Functions that take a
 * non-const reference change the caller's object in place; the others return a new value.
 */
#include "engine/math/Math3D.h"

#include <cmath>

void CTriangle::ComputeNormal()
{
    // The winding sets the direction: corners (0, 0, 0), (1, 0, 0), (0, 1, 0) give (0, 0, 1). It
    // is not refreshed when a corner changes, so call this again after moving one.
    normal = Vec3Normalized(Vec3Cross(Vec3Subtract(v1, v0), Vec3Subtract(v2, v0)));
}

Vec3 Vec3Add(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 Vec3Subtract(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Vec3Scale(const Vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

Vec3 Vec3ScaleInt(const Vec3& v, int n)
{
    return Vec3Scale(v, static_cast<float>(n));
}

Vec3 Vec3DivScalar(const Vec3& v, float s)
{
    return {v.x / s, v.y / s, v.z / s};
}

Vec3 Vec3AddScalar(const Vec3& v, float s)
{
    return {v.x + s, v.y + s, v.z + s};
}

Vec3 Vec3SubtractScalar(const Vec3& v, float s)
{
    return {v.x - s, v.y - s, v.z - s};
}

Vec3 Vec3MulComponents(const Vec3& a, const Vec3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

float Vec3Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Vec3Cross(const Vec3& a, const Vec3& b)
{
    // Right-handed and order-dependent: x cross y is z, and swapping the operands negates the
    // result.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vec3Length(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float Vec3DistanceSquared(const Vec3& a, const Vec3& b)
{
    // Left squared, so compare it with a squared radius or reach.
    float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return dx * dx + dy * dy + dz * dz;
}

namespace
{
// Length in double: squares of tiny float components neither underflow to zero nor does 1/length
// overflow, so every non-zero float vector normalises to a finite unit vector.
bool NormalizeInto(const Vec3& v, Vec3& out)
{
    // Copied out before out is written, because Vec3Normalize passes the same vector as input and
    // output.
    double x = v.x, y = v.y, z = v.z;
    double length = std::sqrt(x * x + y * y + z * z);
    // Also true for a NaN length. On this path out is not written, so a caller must use the return
    // value or have filled out beforehand.
    if (!(length > 0.0))
        return false;
    double inverse = 1.0 / length;
    out = {static_cast<float>(x * inverse), static_cast<float>(y * inverse), static_cast<float>(z * inverse)};
    return true;
}
} // namespace

Vec3& Vec3Normalize(Vec3& v)
{
    // The result can be ignored: on failure v is untouched, which is how a zero vector stays zero.
    NormalizeInto(v, v);
    return v;
}

Vec3 Vec3NormalizedOr(const Vec3& v, const Vec3& fallback)
{
    Vec3 out;
    return NormalizeInto(v, out) ? out : fallback;
}

Vec3 Vec3Normalized(const Vec3& v)
{
    return Vec3NormalizedOr(v, {0.0f, 0.0f, 0.0f});
}

float SqrtF(float x)
{
    return std::sqrt(x);
}

void Vec3Copy(Vec3& destination, const Vec3& source)
{
    destination = source;
}

void Vec4Copy(BoundingSphere& destination, const BoundingSphere& source)
{
    destination = source;
}

void CopyMatrix(Matrix4& destination, const Matrix4& source)
{
    if (&destination != &source)
        destination = source;
}

Vec3 GetFrameForward(const Frame& frame)
{
    return frame.forward;
}

Vec3 GetFrameUp(const Frame& frame)
{
    return frame.up;
}

Vec3 GetFrameLeft(const Frame& frame)
{
    // With up on y and forward on z this gives +x, matching column 0 of the matrices. It is unit
    // length only while up and forward are unit and perpendicular.
    return Vec3Cross(frame.up, frame.forward);
}

namespace
{
void SetColumn(Matrix4& m, int column, const Vec3& v, float w)
{
    // SetMatrixColumn does not touch the fourth element, so it is set separately; callers start
    // from an uninitialised matrix and need all four.
    SetMatrixColumn(m, column, v);
    m[4 * column + 3] = w;
}
} // namespace

Matrix4 FrameToMatrix(const Frame& frame)
{
    // Not initialised here; the four SetColumn calls below fill all sixteen elements.
    Matrix4 m;
    SetColumn(m, 0, GetFrameLeft(frame), 0.0f);
    SetColumn(m, 1, frame.up, 0.0f);
    SetColumn(m, 2, frame.forward, 0.0f);
    SetColumn(m, 3, frame.position, 1.0f);
    return m;
}

void RotateFrameAxisAngle(Frame& frame, float angle, float x, float y, float z)
{
    // One rotation serves both vectors, so the angle between them is kept apart from rounding,
    // which can build up over many turns.
    Matrix4 r = MatrixFromAxisAngle(angle, x, y, z);
    frame.up = TransformDirection(r, frame.up);
    frame.forward = TransformDirection(r, frame.forward);
}

Matrix4 IdentityMatrix()
{
    Matrix4 m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}

Matrix4 MultiplyMatrix(const Matrix4& a, const Matrix4& b)
{
    // Column c of the result is a applied to column c of b. Building it in a local lets callers
    // assign the product back over an operand.
    Matrix4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[4 * c + r] = a[r] * b[4 * c] + a[4 + r] * b[4 * c + 1] + a[8 + r] * b[4 * c + 2] +
                             a[12 + r] * b[4 * c + 3];
    return out;
}

void MultiplyMatrix(const Matrix4& a, const Matrix4& b, Matrix4& out)
{
    // The product goes through a temporary, so out may alias either input.
    out = MultiplyMatrix(a, b);
}

void MultiplyMatrixInto(const Matrix4& a, Matrix4& b)
{
    // The operands are swapped on purpose: a takes effect before the old b when a point is
    // transformed.
    b = MultiplyMatrix(b, a);
}

void TranslateMatrix(const Vec3& v, Matrix4& m)
{
    // Only column 3 changes, by the first three columns weighted with v. If m already scales by 2,
    // an offset of (1, 0, 0) therefore moves the translation by 2.
    for (int r = 0; r < 4; ++r)
        m[12 + r] += m[r] * v.x + m[4 + r] * v.y + m[8 + r] * v.z;
}

void ScaleMatrix(const Vec3& v, Matrix4& m)
{
    // Scales whole columns and skips column 3, so the translation keeps its value.
    for (int r = 0; r < 4; ++r)
    {
        m[r] *= v.x;
        m[4 + r] *= v.y;
        m[8 + r] *= v.z;
    }
}

Matrix4 RotationXMatrix(float angle)
{
    float s = std::sin(angle), c = std::cos(angle);
    Matrix4 m = IdentityMatrix();
    // Column 1 becomes (0, c, s), so a positive angle turns y towards z.
    m[5] = c;
    m[6] = s;
    m[9] = -s;
    m[10] = c;
    return m;
}

Matrix4 RotationYMatrix(float angle)
{
    float s = std::sin(angle), c = std::cos(angle);
    Matrix4 m = IdentityMatrix();
    // The signs are opposite to those in the x rotation: column 2 becomes (s, 0, c), so a positive
    // angle turns z towards x.
    m[0] = c;
    m[2] = -s;
    m[8] = s;
    m[10] = c;
    return m;
}

Matrix4 MatrixFromAxisAngle(float angle, float x, float y, float z)
{
    float s = std::sin(angle), c = std::cos(angle);
    float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f)
        return IdentityMatrix();
    // The terms below form a pure rotation only for a unit axis, so any non-zero axis length is
    // divided out first.
    x /= length;
    y /= length;
    z /= length;
    float C = 1.0f - c;
    Matrix4 m;
    // A quarter turn about z has c = 0, s = 1 and C = 1, which makes this column (0, 1, 0): x
    // turns to y.
    SetColumn(m, 0, {x * x * C + c, x * y * C + z * s, x * z * C - y * s}, 0.0f);
    SetColumn(m, 1, {x * y * C - z * s, y * y * C + c, y * z * C + x * s}, 0.0f);
    SetColumn(m, 2, {x * z * C + y * s, y * z * C - x * s, z * z * C + c}, 0.0f);
    SetColumn(m, 3, {0.0f, 0.0f, 0.0f}, 1.0f);
    return m;
}

void OrientTowards(Matrix4& m, const Vec3& target)
{
    Vec3 f;
    if (!NormalizeInto(Vec3Subtract(target, GetMatrixColumn(m, 3)), f))
        return; // the target is the translation itself: no direction to face
    Vec3 s;
    if (!NormalizeInto(Vec3Cross(WorldUp, f), s))
    {
        // Looking straight up or down: WorldUp gives no side, so keep the side m already has.
        Vec3 side = GetMatrixColumn(m, 0);
        // Takes out the part along f so that the side is perpendicular to the view. If column 0
        // itself was vertical, nothing is left and world x steps in, which is perpendicular to a
        // vertical f.
        side = Vec3Subtract(side, Vec3Scale(f, Vec3Dot(side, f)));
        s = Vec3NormalizedOr(side, {1.0f, 0.0f, 0.0f});
    }
    // f and s are perpendicular unit vectors here, so the order f cross s gives the up that
    // completes a right-handed set.
    Vec3 u = Vec3Normalized(Vec3Cross(f, s));
    SetMatrixColumn(m, 0, s);
    SetMatrixColumn(m, 1, u);
    SetMatrixColumn(m, 2, f);
}

void SetTranslationSum(Matrix4& m, const Vec3& a, const Vec3& b)
{
    SetMatrixColumn(m, 3, Vec3Add(a, b));
}

std::array<float, 9> ExtractRotation(const Matrix4& m)
{
    return {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
}

void TransposeMatrix(Matrix4& m)
{
    // The inner loop starts past the diagonal so that each pair is swapped once; starting at 0
    // would swap every pair back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
        {
            float t = m[4 * c + r];
            m[4 * c + r] = m[4 * r + c];
            m[4 * r + c] = t;
        }
}

Vec3 GetMatrixColumn(const Matrix4& m, int column)
{
    return {m[4 * column], m[4 * column + 1], m[4 * column + 2]};
}

void SetMatrixColumn(Matrix4& m, int column, const Vec3& v)
{
    m[4 * column + 0] = v.x;
    m[4 * column + 1] = v.y;
    m[4 * column + 2] = v.z;
}

Vec3 TransformPoint(const Matrix4& m, const Vec3& p)
{
    // The bottom row is not read and there is no divide by w, so this suits matrices whose bottom
    // row is 0, 0, 0, 1.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 TransformDirection(const Matrix4& m, const Vec3& d)
{
    // Leaves out elements 12 to 14, so moving the matrix has no effect. Any scale in the columns
    // does carry into the result, which is not normalised.
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}
