/*
 * Turns clocks, life fractions, mesh names and positions into the numbers and matrices the
 * contexts draw with. Results depend on the arguments alone, so the caller keeps the clocks. For
 * sprites the functions chain: a frame function gives an index, and SpriteSheetCell turns it into
 * a texture rectangle using the row height of the same sheet.
 */
#include "engine/contexts/ContextMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr int kSheetColumns = 8;
constexpr float kColumnWidth = 1.0f / kSheetColumns;

// The tints of the dynamic tiles by the floor effect their group acts as.
constexpr std::array<float, 4> kSandTint{0.6f, 0.4f, 0.0f, -0.5f};
constexpr std::array<float, 4> kFireTint{1.0f, 0.0f, -0.3f, -0.4f};
constexpr std::array<float, 4> kIceTint{-0.3f, 0.0f, 1.0f, -0.4f};

// A frame index that loops over `count`, for a clock that might (through a careless caller) be
// negative.
int Loop(float frames, int count)
{
    const int whole = int(frames);
    // A C++ remainder keeps the sign of its dividend, so count is added before the second
    // remainder: with count 32, frame -1 stays -1, becomes 31 and is returned as 31.
    return ((whole % count) + count) % count;
}

bool Contains(const std::string& s, const char* part)
{
    return s.find(part) != std::string::npos;
}
} // namespace

float ConveyorScrollRate(int32_t level)
{
    return level == 3 ? 0.1361f : 1.15f;
}

int DynamicTileGroup(const std::string& meshName)
{
    static const char* const kDigits[4] = {"1", "2", "3", "4"};
    // The digits are tried in turn, so a name containing "21" gives group 0: "1" is found before
    // "2" is tried.
    for (int group = 0; group < 4; ++group)
        if (Contains(meshName, kDigits[group]))
            return group;
    return -1;
}

char DynamicTileKey(const std::string& meshName, const char state[4])
{
    const int group = DynamicTileGroup(meshName);
    return group < 0 ? 's' : state[group];
}

std::array<float, 4> DynamicTileTint(char key)
{
    switch (key)
    {
    case 'f':
        return kFireTint;
    case 'i':
        return kIceTint;
    default:
        return kSandTint;
    }
}

std::array<float, 4> DynamicTileGlowTint(const std::array<float, 4>& tint)
{
    // The result may go further below zero: fire's -0.4 becomes -0.9.
    return {tint[0], tint[1], tint[2], tint[3] - 0.5f};
}

bool HeatGrateIsStill(const std::string& meshName)
{
    return Contains(meshName, "1");
}

int HeatVisFrame(float elapsed)
{
    // After 1.5 s this is frame 45, which loops to 15.
    return Loop(elapsed * float(kHeatVisFrames), kHeatVisFrames);
}

SpriteCell SpriteSheetCell(int frame, float rowHeight)
{
    // A negative frame would give a negative column, so it shows the first cell instead.
    frame = std::max(frame, 0);
    const int column = frame % kSheetColumns, row = frame / kSheetColumns;
    SpriteCell cell;
    cell.u0 = float(column) * kColumnWidth;
    cell.u1 = cell.u0 + kColumnWidth;
    // Rows run downwards from v = 1. Frame 10 with a row height of 0.25 is column 2 of row 1: u
    // from 0.25 to 0.375, v from 0.75 down to 0.5.
    cell.vTop = 1.0f - float(row) * rowHeight;
    cell.vBottom = cell.vTop - rowHeight;
    return cell;
}

int FireballFrame(int sprite, float lifeFraction)
{
    // Halfway through its life sprite 0 shows frame 15 and sprite 1 frame 8.
    return int(lifeFraction * (sprite == 0 ? 30.0f : 16.0f));
}

float FireballRowHeight(int sprite)
{
    return sprite == 0 ? 0.25f : 0.5f;
}

int SmokePuffFrame(int variant, float lifeFraction)
{
    // Variant 1 at half life gives 16 + 32 = 48, the first cell of row 6.
    return int(lifeFraction * 32.0f) + 32 * variant;
}

ShockRing ExplosionShockRing(float age, float duration)
{
    // The negated test also catches a duration that is not a number, which a plain "<= 0" would
    // let through to the division.
    if (!(duration > 0.0f))
        return {0.0f, 0.0f};
    const float t = age / duration;
    // The opacity starts at 0.8 and reaches 0 at t = 0.2, while the scale keeps growing: at t =
    // 0.1 they are 0.4 and 0.6.
    return {6.0f * t, std::max(0.0f, 1.0f - 4.0f * t - 0.2f)};
}

bool ExplosionFlashVisible(float flashSize, float flashAlpha)
{
    return flashSize > 0.0f && flashAlpha > 0.0f;
}

int CausticFrame(float time)
{
    return Loop(time * 60.0f, 32);
}

MineReveal ExplosiveMineReveal(float time)
{
    if (time <= 3.0f)
        return {std::cos(time / 3.0f * kPi / 2.0f), 0.0f};
    // The cosine starts from 0 at 3 s and reaches 1 at 4 s, so both values join their neighbouring
    // stretches without a jump. At 3.5 s it is about 0.71.
    if (time < 4.0f)
        return {0.0f, std::cos((4.0f - time) * kPi / 2.0f)};
    return {0.0f, 1.0f};
}

MineFan ExplosiveMineFan(float time)
{
    if (time < 3.0f)
    {
        // A quarter turn over 3 s: the radius starts at 0 with the rim at height 1, and at 1.5 s
        // they are about 1.41 and 0.71.
        const float l = time / 3.0f * kPi / 2.0f;
        return {2.0f * std::sin(l), std::cos(l)};
    }
    return {2.0f, 0.0f};
}

// Writes kMineCirclePoints pairs, so the caller's array must hold at least 82 floats.
void FillMineCircle(float* circle)
{
    for (int k = 0; k < kMineCirclePoints - 1; ++k)
    {
        const float a = 2.0f * float(k) * kPi * 0.025f;
        circle[2 * k] = -std::sin(a);
        circle[2 * k + 1] = std::cos(a);
    }
    // Copying the first point instead of computing it again closes the rim exactly, with no
    // rounding gap.
    circle[2 * (kMineCirclePoints - 1)] = circle[0];
    circle[2 * (kMineCirclePoints - 1) + 1] = circle[1];
}

Matrix4 Billboard(const Vec3& position, const Vec3& camera)
{
    Matrix4 m = IdentityMatrix();
    SetMatrixColumn(m, 3, position);
    OrientTowards(m, camera);
    return m;
}

Matrix4 EyeBillboard(const Matrix4& world, float side, const Vec3& camera)
{
    Matrix4 m = world;
    // Both axes are read before OrientTowards turns the matrix, so the offsets follow the axes of
    // world and not those of the billboard.
    const Vec3 right = GetMatrixColumn(m, 0), forward = GetMatrixColumn(m, 2);
    const Vec3 at = Vec3Subtract(Vec3Add(GetMatrixColumn(m, 3), Vec3Scale(right, side * 0.03f)),
                                 Vec3Scale(forward, 0.01f));
    SetMatrixColumn(m, 3, at);
    OrientTowards(m, camera);
    return m;
}

bool MuzzleSpikeFrame(const Vec3& d, const Vec3& view, Matrix4& out)
{
    const Vec3 across = Vec3Cross(d, view);
    // A cross product this short has no usable direction, and normalizing it would divide by
    // almost zero.
    if (Vec3Length(across) < 1e-6f)
        return false;
    const Vec3 x = Vec3Normalized(across);
    const Vec3 z = Vec3Normalized(Vec3Cross(x, d));
    out = IdentityMatrix();
    SetMatrixColumn(out, 0, x);
    // d is stored as given, so its length stretches the spike; the other two columns have length
    // 1.
    SetMatrixColumn(out, 1, d);
    SetMatrixColumn(out, 2, z);
    return true;
}

// The format must contain exactly one conversion, and it must take an int.
std::string NumberedPath(const char* format, int number)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}
