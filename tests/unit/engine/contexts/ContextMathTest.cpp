// The arithmetic the tile and effect contexts draw with: rates, tints, frames, sheet cells, the
// explosive mine's reveal, billboards and spike frames.
#include "engine/contexts/ContextMath.h"

#include "unit/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265f;
}

TEST(ContextMath, ConveyorScrollsSlowlyOnlyInLevelThree)
{
    EXPECT_FLOAT_EQ(ConveyorScrollRate(3), 0.1361f);
    // Zero, negative and later levels share the fast rate, so level 3 is a single exception and
    // not a threshold.
    for (int level : {0, 1, 2, 4, 5, 6, -3})
        EXPECT_FLOAT_EQ(ConveyorScrollRate(level), 1.15f) << level;
}

TEST(ContextMath, DynamicTileGroupIsTheFirstDigitInSearchOrderNotPosition)
{
    // The group is the digit less one, and digits 1 to 4 are looked for in that order anywhere in
    // the name. "Dynamic_2_1" has a 2 first, but 1 is looked for first, so it gives group 0.
    // "Dynamic5_0" holds none of the four and gives -1.
    struct Case
    {
        const char* name;
        int group;
    } cases[] = {
        {"DynamicTile2", 1}, {"Dynamic_2_1", 0}, {"Dynamic21", 0}, {"Dynamic43", 2},
        {"Dynamic4", 3},     {"Dynamic", -1},    {"Dynamic5_0", -1}, {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DynamicTileGroup(c.name), c.group) << c.name;

    // One state character per group. "DynamicTile2" is group 1 and reads state[1], 'f';
    // "DynamicTile12" is group 0 and reads 'i'. With no group there is no valid index, and the
    // result is sand.
    const char state[4] = {'i', 'f', 'f', 's'};
    EXPECT_EQ(DynamicTileKey("DynamicTile2", state), 'f');
    EXPECT_EQ(DynamicTileKey("DynamicTile12", state), 'i');
    EXPECT_EQ(DynamicTileKey("DynamicTile", state), 's');
}

TEST(ContextMath, DynamicTileTintsByFloorEffectWithSandForAnythingElse)
{
    using Tint = std::array<float, 4>;
    EXPECT_EQ(DynamicTileTint('s'), (Tint{0.6f, 0.4f, 0.0f, -0.5f}));
    EXPECT_EQ(DynamicTileTint('f'), (Tint{1.0f, 0.0f, -0.3f, -0.4f}));
    EXPECT_EQ(DynamicTileTint('i'), (Tint{-0.3f, 0.0f, 1.0f, -0.4f}));
    // A state the level never sets (an unset level, a damaged state) draws as sand.
    for (char unknown : {'\0', '0', 'x', 'S', '1'})
        EXPECT_EQ(DynamicTileTint(unknown), DynamicTileTint('s')) << int(unknown);
    // Group 3 on fire: the glow copy loses half its alpha.
    const Tint glow = DynamicTileGlowTint(DynamicTileTint('f'));
    // Red and blue pass through unchanged. Alpha has 0.5 subtracted and is not halved: -0.4
    // becomes -0.9.
    EXPECT_FLOAT_EQ(glow[0], 1.0f);
    EXPECT_FLOAT_EQ(glow[2], -0.3f);
    EXPECT_FLOAT_EQ(glow[3], -0.9f);
}

TEST(ContextMath, HeatVisionRunsThirtyFramesASecondAndStillGratesNameAOne)
{
    // The frame is elapsed times 30, cut to a whole number and wrapped at 30: 2.5 s gives 75,
    // which wraps to 15. A negative time has to wrap into range too, so -0.5 s gives -15 and then
    // 15, not a negative frame.
    struct Case
    {
        float elapsed;
        int frame;
    } cases[] = {{0.0f, 0}, {0.033f, 0}, {0.034f, 1}, {0.999f, 29}, {1.0f, 0}, {2.5f, 15}, {-0.5f, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(HeatVisFrame(c.elapsed), c.frame) << c.elapsed;
    EXPECT_TRUE(HeatGrateIsStill("HeatGrate1"));
    // The digit 1 counts wherever it stands, so a name ending in 10 is still as well.
    EXPECT_TRUE(HeatGrateIsStill("Heat10"));
    EXPECT_FALSE(HeatGrateIsStill("HeatGrate2"));
}

TEST(ContextMath, SpriteCellsRunAlongRowsFromTheTopOfTextureSpace)
{
    // The sheet has eight columns, each 0.125 wide, and v runs down from 1. Frame 29 is column 5
    // of row 3: u starts at 5 * 0.125 = 0.625 and vTop is 1 - 3 * 0.25 = 0.25. A negative frame is
    // held at the first cell.
    struct Case
    {
        int frame;
        float rowHeight;
        SpriteCell cell;
    } cases[] = {
        {0, 0.25f, {0.0f, 0.125f, 1.0f, 0.75f}},
        {7, 0.25f, {0.875f, 1.0f, 1.0f, 0.75f}},
        {8, 0.25f, {0.0f, 0.125f, 0.75f, 0.5f}},
        {29, 0.25f, {0.625f, 0.75f, 0.25f, 0.0f}},
        {15, 0.5f, {0.875f, 1.0f, 0.5f, 0.0f}},
        {63, 0.125f, {0.875f, 1.0f, 0.125f, 0.0f}},
        {-4, 0.125f, {0.0f, 0.125f, 1.0f, 0.875f}},
    };
    for (const Case& c : cases)
    {
        const SpriteCell got = SpriteSheetCell(c.frame, c.rowHeight);
        EXPECT_FLOAT_EQ(got.u0, c.cell.u0) << c.frame;
        EXPECT_FLOAT_EQ(got.u1, c.cell.u1) << c.frame;
        EXPECT_FLOAT_EQ(got.vTop, c.cell.vTop) << c.frame;
        EXPECT_FLOAT_EQ(got.vBottom, c.cell.vBottom) << c.frame;
    }
    // Past its life a fireball reads the row below the sheet: texture coordinates wrap.
    EXPECT_LT(SpriteSheetCell(FireballFrame(0, 1.1f), FireballRowHeight(0)).vBottom, 0.0f);
}

TEST(ContextMath, FireballAndSmokeFramesFollowTheirSheets)
{
    // The second argument is the share of life gone. Kind 0 spreads 30 frames over it and kind 1
    // spreads 16, so half a life is frame 15 or frame 8. At 0.999 the cut to a whole number still
    // gives the last frame, 29 or 15.
    EXPECT_EQ(FireballFrame(0, 0.0f), 0);
    EXPECT_EQ(FireballFrame(0, 0.5f), 15);
    EXPECT_EQ(FireballFrame(0, 0.999f), 29);
    EXPECT_EQ(FireballFrame(1, 0.5f), 8);
    EXPECT_EQ(FireballFrame(1, 0.999f), 15);
    EXPECT_FLOAT_EQ(FireballRowHeight(0), 0.25f);
    EXPECT_FLOAT_EQ(FireballRowHeight(1), 0.5f);
    // Both smoke kinds share one sheet of 64 cells, 32 for each. Kind 1 starts at frame 32, which
    // is row 32 / 8 = 4, so its top edge is 1 - 4 * 0.125 = 0.5.
    EXPECT_EQ(SmokePuffFrame(0, 0.0f), 0);
    EXPECT_EQ(SmokePuffFrame(0, 0.999f), 31);
    EXPECT_EQ(SmokePuffFrame(1, 0.0f), 32); // row 4
    EXPECT_EQ(SmokePuffFrame(1, 0.999f), 63);
    EXPECT_FLOAT_EQ(SpriteSheetCell(SmokePuffFrame(1, 0.0f), kSmokeRowHeight).vTop, 0.5f);
}

TEST(ContextMath, ShockRingGrowsToRadiusThirtyAndIsGoneAtAFifth)
{
    const ShockRing start = ExplosionShockRing(0.0f, 2.1f);
    EXPECT_FLOAT_EQ(start.scale, 0.0f);
    EXPECT_FLOAT_EQ(start.alpha, 0.8f);
    // A tenth of the 2.1 s life is half of the ring's own span, which ends at a fifth, 0.42 s.
    // Alpha has therefore fallen halfway from 0.8 to 0.4.
    const ShockRing tenth = ExplosionShockRing(0.21f, 2.1f);
    EXPECT_FLOAT_EQ(tenth.scale, 0.6f);
    EXPECT_NEAR(tenth.alpha, 0.4f, 1e-6f);
    EXPECT_EQ(ExplosionShockRing(0.42f, 2.1f).alpha, 0.0f);
    EXPECT_EQ(ExplosionShockRing(2.1f, 2.1f).alpha, 0.0f);
    // A life of zero must not be divided by: the ring is invisible and its scale stays finite.
    EXPECT_EQ(ExplosionShockRing(0.1f, 0.0f).alpha, 0.0f);
    EXPECT_TRUE(std::isfinite(ExplosionShockRing(0.1f, 0.0f).scale));

    // The flash shows when both values are above zero; a second value of exactly zero already
    // hides it.
    EXPECT_TRUE(ExplosionFlashVisible(15.0f, 12.5f));
    EXPECT_FALSE(ExplosionFlashVisible(2.0f, 0.0f));
    EXPECT_FALSE(ExplosionFlashVisible(2.0f, -0.1f));
    EXPECT_FALSE(ExplosionFlashVisible(-0.5f, 0.3f));
}

TEST(ContextMath, ExplosiveMineRevealRunsDownThenTheSecondRevealRunsUp)
{
    // The first reveal follows a quarter cosine over three seconds, so 1.5 s is an eighth of a
    // turn. The second waits until 3 s and rises over one second, then holds at 1 however long the
    // mine stands.
    struct Case
    {
        float time, revealed, second;
    } cases[] = {
        {0.0f, 1.0f, 0.0f},
        {1.5f, std::cos(kPi / 4), 0.0f},
        {3.0f, 0.0f, 0.0f},
        {3.5f, 0.0f, std::cos(kPi / 4)},
        {4.0f, 0.0f, 1.0f},
        {60.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        const MineReveal r = ExplosiveMineReveal(c.time);
        EXPECT_NEAR(r.revealed, c.revealed, 1e-6f) << c.time;
        EXPECT_NEAR(r.secondRevealed, c.second, 1e-6f) << c.time;
    }
    // The fan opens from a point with its rim 1 up into the flat disc of radius 2.
    EXPECT_NEAR(ExplosiveMineFan(0.0f).radius, 0.0f, 1e-6f);
    EXPECT_NEAR(ExplosiveMineFan(0.0f).rimHeight, 1.0f, 1e-6f);
    EXPECT_NEAR(ExplosiveMineFan(1.5f).radius, 2.0f * std::sin(kPi / 4), 1e-6f);
    // Compared exactly: the finished fan must be precisely flat, with no rounding residue from a
    // cosine near zero.
    EXPECT_EQ(ExplosiveMineFan(3.0f).radius, 2.0f);
    EXPECT_EQ(ExplosiveMineFan(3.0f).rimHeight, 0.0f);

    // Two floats a point, x then y, in forty steps round the circle. Point 40, at index 80,
    // repeats point 0 bit for bit so that the ring closes without a gap.
    float circle[2 * kMineCirclePoints];
    FillMineCircle(circle);
    EXPECT_FLOAT_EQ(circle[0], 0.0f);
    EXPECT_FLOAT_EQ(circle[1], 1.0f);
    EXPECT_NEAR(circle[20], -1.0f, 1e-6f); // point 10, a quarter turn on
    EXPECT_NEAR(circle[21], 0.0f, 1e-6f);
    EXPECT_EQ(circle[80], circle[0]);
    EXPECT_EQ(circle[81], circle[1]);
    for (int k = 0; k < kMineCirclePoints; ++k)
        EXPECT_NEAR(std::hypot(circle[2 * k], circle[2 * k + 1]), 1.0f, 1e-6f);
}

TEST(ContextMath, CausticFramesLoopEveryThirtyTwoSixtieths)
{
    EXPECT_EQ(CausticFrame(0.0f), 0);
    EXPECT_EQ(CausticFrame(0.5f), 30);
    // The extra millisecond keeps float rounding from landing just short of frame 32, which would
    // read as 31. At 1 s, frame 60 wraps to 60 - 32 = 28.
    EXPECT_EQ(CausticFrame(32.0f / 60.0f + 0.001f), 0);
    EXPECT_EQ(CausticFrame(1.0f), 28);
}

TEST(ContextMath, BillboardsFaceTheCamera)
{
    const Vec3 camera{0, 0, 10};
    const Matrix4 b = Billboard({2, 0, 0}, camera);
    // Column 3 holds the position and column 2 the unit direction from the billboard to the
    // camera. Column 1 stays close to world up.
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(b, 3), {2, 0, 0}));
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(b, 2), Vec3Normalized({-2, 0, 10}), 1e-5f));
    EXPECT_GT(GetMatrixColumn(b, 1).y, 0.9f);

    // Eyes: 0.03 to the side along the head's right axis, 0.01 behind it.
    Matrix4 head = RotationYMatrix(kPi / 2); // right axis (0, 0, -1), forward (1, 0, 0)
    // The left eye is (1, 2, 3) + 0.03 * (0, 0, -1) - 0.01 * (1, 0, 0) = (0.99, 2, 2.97). Side -1
    // flips just the sideways step, giving z 3.03.
    SetMatrixColumn(head, 3, {1, 2, 3});
    const Matrix4 left = EyeBillboard(head, 1.0f, camera), right = EyeBillboard(head, -1.0f, camera);
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(left, 3), {0.99f, 2, 2.97f}, 1e-5f));
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(right, 3), {0.99f, 2, 3.03f}, 1e-5f));
    // The facing is taken from the eye's own position, not from the head's.
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(left, 2), Vec3Normalized(Vec3Subtract(camera, GetMatrixColumn(left, 3))), 1e-5f));
}

TEST(ContextMath, MuzzleSpikeFrameStandsOnItsDirectionAcrossTheView)
{
    const float k = 1.0f / std::sqrt(3.0f);
    // Parallel to none of the three directions, so each has a width axis. k gives the diagonal
    // directions unit length.
    const Vec3 view = Vec3Normalized({0.3f, -0.2f, -1.0f});
    for (const Vec3& d : {Vec3{0, 1, 0}, Vec3{k, k, k}, Vec3{-k, k, -k}})
    {
        Matrix4 m;
        ASSERT_TRUE(MuzzleSpikeFrame(d, view, m));
        const Vec3 x = GetMatrixColumn(m, 0), y = GetMatrixColumn(m, 1), z = GetMatrixColumn(m, 2);
        // Zero tolerance: the direction goes into the Y column as given, without being normalized
        // again.
        EXPECT_TRUE(Vec3Near(y, d, 0.0f));
        EXPECT_NEAR(Vec3Length(x), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3Dot(x, d), 0.0f, 1e-5f);
        EXPECT_NEAR(Vec3Dot(x, view), 0.0f, 1e-5f); // the spike's width lies across the view
        EXPECT_NEAR(Vec3Dot(z, d), 0.0f, 1e-5f);
        EXPECT_NEAR(Vec3Dot(z, x), 0.0f, 1e-5f);
        EXPECT_TRUE(Vec3Near(GetMatrixColumn(m, 3), {0, 0, 0}, 0.0f));
    }
    // Looking straight along a spike leaves it no width direction: skipped, nothing written.
    Matrix4 untouched = DistinctMatrix(2.0f);
    EXPECT_FALSE(MuzzleSpikeFrame({0, 1, 0}, {0, -1, 0}, untouched));
    EXPECT_TRUE(MatrixNear(untouched, DistinctMatrix(2.0f), 0.0f));
    // A zero view vector leaves the width direction just as undefined as a parallel one.
    EXPECT_FALSE(MuzzleSpikeFrame({0, 1, 0}, {0, 0, 0}, untouched));
}

TEST(ContextMath, NumberedPathsAreFormattedIntoABoundedBuffer)
{
    EXPECT_EQ(NumberedPath("Resource\\Texture\\Effect\\E_TEX_Caust%d.tga", 31),
              "Resource\\Texture\\Effect\\E_TEX_Caust31.tga");
    EXPECT_EQ(NumberedPath("Resource\\Texture\\Effect\\Vis %d.tga", 1), "Resource\\Texture\\Effect\\Vis 1.tga");
    // The full text would be 301 characters. It is cut at 255, as in a 256-byte buffer with its
    // terminator, and the number is lost with the tail.
    const std::string longFormat = std::string(300, 'a') + "%d";
    EXPECT_EQ(NumberedPath(longFormat.c_str(), 5), std::string(255, 'a'));
}
