// The value types of 3D math every subsystem passes around, and the free operations on them.
// Everything is single precision, allocation-free and copied member by member. The world is
// right-handed with y up; angles are radians; points transform as column vectors (p' = M * p).
#pragma once

#include <array>

struct Vec3
{
    float x, y, z;
};

// Sixteen floats in OpenGL's column-major order: row r, column c is m[4c + r], so the array can go
// to glLoadMatrixf unchanged. Column 3 (elements 12 to 14) is the translation.
struct Matrix4
{
    float m[16];

    float& operator[](int i) { return m[i]; }
    const float& operator[](int i) const { return m[i]; }
    float* data() { return m; }
    const float* data() const { return m; }
};

// A world object's placement. Forward and up are kept unit length and perpendicular by their owners.
struct Frame
{
    Vec3 position;
    Vec3 forward;
    Vec3 up;
};

// The radius comes first: Vec4Copy copies the four floats as one block.
struct BoundingSphere
{
    float radius;
    Vec3 centre;
};

// The maximum corner comes first.
struct AABB
{
    Vec3 max;
    Vec3 min;
};

// Seen from the side the normal points to, v0, v1, v2 run counter-clockwise.
struct CTriangle
{
    Vec3 v0, v1, v2;
    Vec3 normal;

    // normal = normalize((v1 - v0) x (v2 - v0)); a degenerate triangle gets a zero normal.
    void ComputeNormal();
};

// The direction must be unit length: the ray tests use it as given.
struct Ray
{
    Vec3 origin;
    Vec3 direction;
};

struct Segment
{
    Vec3 start;
    Vec3 end;
};

constexpr Vec3 WorldUp{0.0f, 1.0f, 0.0f};

// Vectors.
Vec3 Vec3Add(const Vec3& a, const Vec3& b);
Vec3 Vec3Subtract(const Vec3& a, const Vec3& b);
Vec3 Vec3Scale(const Vec3& v, float s);
Vec3 Vec3ScaleInt(const Vec3& v, int n);
Vec3 Vec3DivScalar(const Vec3& v, float s); // no guard for s = 0
Vec3 Vec3AddScalar(const Vec3& v, float s);
Vec3 Vec3SubtractScalar(const Vec3& v, float s);
Vec3 Vec3MulComponents(const Vec3& a, const Vec3& b);
float Vec3Dot(const Vec3& a, const Vec3& b);
Vec3 Vec3Cross(const Vec3& a, const Vec3& b);
float Vec3Length(const Vec3& v);
float Vec3DistanceSquared(const Vec3& a, const Vec3& b);
// Scales v to unit length in place and returns it. Many gameplay vectors can be zero: a vector of
// length zero stays zero (never NaN).
Vec3& Vec3Normalize(Vec3& v);
// The unit vector along v, or fallback when v has length zero.
Vec3 Vec3NormalizedOr(const Vec3& v, const Vec3& fallback);
// The unit vector along v, zero for a zero vector.
Vec3 Vec3Normalized(const Vec3& v);
float SqrtF(float x);
void Vec3Copy(Vec3& destination, const Vec3& source);
void Vec4Copy(BoundingSphere& destination, const BoundingSphere& source);
void CopyMatrix(Matrix4& destination, const Matrix4& source);

// Frames. Left is up x forward, not normalised.
Vec3 GetFrameForward(const Frame& frame);
Vec3 GetFrameUp(const Frame& frame);
Vec3 GetFrameLeft(const Frame& frame);
// Columns (up x forward, 0), (up, 0), (forward, 0), (position, 1).
Matrix4 FrameToMatrix(const Frame& frame);
// Turns up and forward about the axis; the position stays and nothing is re-normalised.
void RotateFrameAxisAngle(Frame& frame, float angle, float x, float y, float z);

// Matrices.
Matrix4 IdentityMatrix();
// out = a * b (b applied first); out may be a or b.
void MultiplyMatrix(const Matrix4& a, const Matrix4& b, Matrix4& out);
Matrix4 MultiplyMatrix(const Matrix4& a, const Matrix4& b);
// b becomes b * a: the second operand is multiplied on the right by the first.
void MultiplyMatrixInto(const Matrix4& a, Matrix4& b);
// m becomes m * T(v), as glTranslatef: the offset goes along m's own axes.
void TranslateMatrix(const Vec3& v, Matrix4& m);
// m becomes m * S(v), as glScalef.
void ScaleMatrix(const Vec3& v, Matrix4& m);
Matrix4 RotationXMatrix(float angle);
Matrix4 RotationYMatrix(float angle);
// glRotate's matrix with the angle in radians; the identity when the axis has length exactly 0.
Matrix4 MatrixFromAxisAngle(float angle, float x, float y, float z);
// Turns m's rotation so that column 2 points from m's translation to the target, column 1 tilted
// towards WorldUp. A target at the translation leaves the rotation as it was; a target straight
// above or below keeps column 0's horizontal direction.
void OrientTowards(Matrix4& m, const Vec3& target);
// m's translation becomes a + b; nothing else changes.
void SetTranslationSum(Matrix4& m, const Vec3& a, const Vec3& b);
// The x, y, z of column 0, then of column 1, then of column 2.
std::array<float, 9> ExtractRotation(const Matrix4& m);
void TransposeMatrix(Matrix4& m);
// The x, y, z of a column (0 to 3); setting one leaves its bottom-row element as it was.
Vec3 GetMatrixColumn(const Matrix4& m, int column);
void SetMatrixColumn(Matrix4& m, int column, const Vec3& v);
// M * p for a point (translation applied) and for a direction (rotation part only).
Vec3 TransformPoint(const Matrix4& m, const Vec3& p);
Vec3 TransformDirection(const Matrix4& m, const Vec3& d);
