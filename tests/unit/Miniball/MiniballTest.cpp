/*
 * Checks Miniball's smallest enclosing ball of 3D points against an exhaustive search and against
 * sets whose ball follows from geometry. SolveBall feeds points to a fresh solver, builds it and
 * copies the result into a plain Ball, while BruteForceBall reaches its answer through CircumBall
 * without touching the solver. ExpectEncloses then confirms that no point lies outside a ball.
 * Random sets come from the game's generator, so a test seeds it before its first draw.
 */
#include "Miniball/Miniball.h"
#include "engine/app/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
using P3 = std::array<double, 3>;

struct Ball
{
    P3 centre;
    double squaredRadius;
};

double Distance2(const P3& a, const P3& b)
{
    double s = 0;
    for (int j = 0; j < 3; ++j)
        s += (a[j] - b[j]) * (a[j] - b[j]);
    return s;
}

double Uniform(double lo, double hi)
{
    return lo + (hi - lo) * GameRand() / GAME_RAND_MAX;
}

// The smallest ball whose boundary passes through every point of a small support set: the centre
// lies in their affine hull, equally far from all. False when the set is affinely dependent.
bool CircumBall(const std::vector<P3>& support, Ball& ball)
{
    // The support must hold one to four points: an empty one would wrap k around, and a fifth
    // would overrun the 3 by 4 matrix. With one point k is 0, the loops do nothing and the ball is
    // that point with radius 0.
    const size_t k = support.size() - 1;
    const P3& q0 = support[0];
    std::vector<P3> v(k);
    for (size_t i = 0; i < k; ++i)
        for (int j = 0; j < 3; ++j)
            v[i][j] = support[i + 1][j] - q0[j];
    // 2 (v_i . v_j) lambda_j = |v_i|^2, solved by Gaussian elimination with partial pivoting.
    double a[3][4] = {};
    // For (0, 0, 0) and (2, 4, -4) the single row is 72 | 36, so lambda is 0.5, the centre (1, 2,
    // -2) and the squared radius 9.
    for (size_t i = 0; i < k; ++i)
    {
        for (size_t j = 0; j < k; ++j)
            a[i][j] = 2 * (v[i][0] * v[j][0] + v[i][1] * v[j][1] + v[i][2] * v[j][2]);
        a[i][k] = v[i][0] * v[i][0] + v[i][1] * v[i][1] + v[i][2] * v[i][2];
    }
    for (size_t col = 0; col < k; ++col)
    {
        size_t best = col;
        for (size_t r = col + 1; r < k; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[best][col]))
                best = r;
        // A repeated point gives a zero row and ends here. The limit is absolute: a pair has the
        // pivot 2 |v|^2, so points closer than about 7e-7 count as one.
        if (std::fabs(a[best][col]) < 1e-12)
            return false;
        std::swap(a[col], a[best]);
        // Rows above the pivot are cleared as well as those below, which leaves a diagonal matrix:
        // each lambda is then one division, with no back substitution.
        for (size_t r = 0; r < k; ++r)
            if (r != col)
            {
                double f = a[r][col] / a[col][col];
                for (size_t c = col; c <= k; ++c)
                    a[r][c] -= f * a[col][c];
            }
    }
    ball.centre = q0;
    for (size_t i = 0; i < k; ++i)
        for (int j = 0; j < 3; ++j)
            ball.centre[j] += a[i][k] / a[i][i] * v[i][j];
    ball.squaredRadius = Distance2(ball.centre, q0);
    return true;
}

// Tries every support set of one to four points and keeps the smallest ball holding all points.
Ball BruteForceBall(const std::vector<P3>& points)
{
    // A negative squared radius means no ball found yet; an empty point set returns it unchanged.
    Ball best{{0, 0, 0}, -1};
    const size_t n = points.size();
    auto consider = [&](const std::vector<P3>& support) {
        Ball ball;
        if (!CircumBall(support, ball))
            return;
        if (best.squaredRadius >= 0 && ball.squaredRadius >= best.squaredRadius)
            return;
        // The support points themselves can land just outside by rounding. The slack is relative
        // for large balls and stays at 1e-9 once the squared radius drops below 1.
        double slack = 1e-9 * std::max(1.0, ball.squaredRadius);
        for (const P3& p : points)
            if (Distance2(p, ball.centre) > ball.squaredRadius + slack)
                return;
        best = ball;
    };
    // Indices only rise, so each subset is tried once. The work grows with the fourth power of n:
    // 24 points already give 12950 supports.
    for (size_t a = 0; a < n; ++a)
    {
        consider({points[a]});
        for (size_t b = a + 1; b < n; ++b)
        {
            consider({points[a], points[b]});
            for (size_t c = b + 1; c < n; ++c)
            {
                consider({points[a], points[b], points[c]});
                for (size_t d = c + 1; d < n; ++d)
                    consider({points[a], points[b], points[c], points[d]});
            }
        }
    }
    return best;
}

Ball SolveBall(const std::vector<P3>& points)
{
    Miniball mb(3);
    for (const P3& p : points)
        EXPECT_TRUE(mb.AddPoint(MiniballPoint(p[0], p[1], p[2])));
    EXPECT_TRUE(mb.Build());
    MiniballPoint c = mb.Centre();
    EXPECT_EQ(c.dim(), 3);
    return {{c[0], c[1], c[2]}, mb.SquaredRadius()};
}

// A failed ASSERT leaves only this function; the calling test goes on.
void ExpectEncloses(const Ball& ball, const std::vector<P3>& points)
{
    double slack = 1e-9 * std::max(1.0, ball.squaredRadius);
    for (const P3& p : points)
        ASSERT_LE(Distance2(p, ball.centre), ball.squaredRadius + slack)
            << p[0] << " " << p[1] << " " << p[2];
}

TEST(Miniball, MatchesBruteForceOnRandomSets)
{
    for (uint32_t seed = 1; seed <= 120; ++seed)
    {
        SCOPED_TRACE(seed);
        GameSrand(seed);
        // Sizes run from 1 to 24 points, at three scales, so that tolerances are tried on both
        // large and tiny coordinates.
        const int count = 1 + static_cast<int>(seed % 24);
        const double spread = seed % 3 == 0 ? 1000.0 : (seed % 3 == 1 ? 1.0 : 0.01);
        std::vector<P3> points;
        for (int i = 0; i < count; ++i)
            points.push_back({Uniform(-spread, spread), Uniform(-spread, spread) * 0.5, Uniform(0, spread)});
        Ball expected = BruteForceBall(points);
        Ball actual = SolveBall(points);
        ExpectEncloses(actual, points);
        double r = std::sqrt(actual.squaredRadius), rExpected = std::sqrt(expected.squaredRadius);
        // The tolerance is relative to the radius; the 1e-12 floor keeps it above zero for a
        // single point, whose radius is 0.
        EXPECT_NEAR(r, rExpected, 1e-4 * std::max(rExpected, 1e-12));
    }
}

TEST(Miniball, KnownBalls)
{
    // One point: the point itself, radius 0.
    Ball one = SolveBall({{2, -3, 4}});
    EXPECT_EQ(one.centre, (P3{2, -3, 4}));
    EXPECT_EQ(one.squaredRadius, 0.0);

    // Two points: their midpoint, half their distance.
    Ball two = SolveBall({{0, 0, 0}, {2, 4, -4}});
    EXPECT_NEAR(two.centre[0], 1, 1e-12);
    EXPECT_NEAR(two.centre[1], 2, 1e-12);
    EXPECT_NEAR(two.centre[2], -2, 1e-12);
    EXPECT_NEAR(two.squaredRadius, 9, 1e-12);

    // The corners of a cube of side 2 centred at (1, 1, 1).
    std::vector<P3> cube;
    // The three low bits of i pick the corner: 5 gives (2, 0, 2).
    for (int i = 0; i < 8; ++i)
        cube.push_back({double(i & 1) * 2, double((i >> 1) & 1) * 2, double((i >> 2) & 1) * 2});
    Ball ball = SolveBall(cube);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(ball.centre[j], 1, 1e-12);
    EXPECT_NEAR(ball.squaredRadius, 3, 1e-12);

    // Interior points change nothing.
    cube.push_back({1, 1, 1});
    cube.push_back({0.5, 1.5, 0.2});
    EXPECT_NEAR(SolveBall(cube).squaredRadius, 3, 1e-12);
}

TEST(Miniball, DuplicatesAndOrderDoNotChangeTheBall)
{
    GameSrand(99);
    // Many points on one sphere (radius 5 about (1, 2, 3)), each given twice, plus one point repeated.
    std::vector<P3> points;
    for (int i = 0; i < 200; ++i)
    {
        // A uniform height z with a uniform angle spreads points evenly over a sphere; s is the
        // radius of the circle at that height.
        double theta = Uniform(0, 6.283185307179586), z = Uniform(-1, 1), s = std::sqrt(1 - z * z);
        P3 p{1 + 5 * s * std::cos(theta), 2 + 5 * s * std::sin(theta), 3 + 5 * z};
        points.push_back(p);
        points.push_back(p);
    }
    for (int i = 0; i < 10; ++i)
        points.push_back(points[7]);
    Ball reference = SolveBall(points);
    ExpectEncloses(reference, points);
    EXPECT_NEAR(std::sqrt(reference.squaredRadius), 5, 5e-4);

    for (uint32_t shuffle = 0; shuffle < 5; ++shuffle)
    {
        SCOPED_TRACE(shuffle);
        // The first round reverses the points; the others are Fisher-Yates shuffles, each
        // continuing the generator's sequence and so giving a different order.
        std::vector<P3> order = points;
        if (shuffle == 0)
            std::reverse(order.begin(), order.end());
        else
            for (size_t i = order.size() - 1; i > 0; --i)
                std::swap(order[i], order[static_cast<size_t>(GameRand()) % (i + 1)]);
        Ball ball = SolveBall(order);
        ExpectEncloses(ball, order);
        EXPECT_NEAR(ball.squaredRadius, reference.squaredRadius, 1e-9 * reference.squaredRadius);
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(ball.centre[j], reference.centre[j], 1e-6);
    }

    // Only duplicates of one point.
    Ball same = SolveBall(std::vector<P3>(50, P3{-1, 0.5, 7}));
    EXPECT_EQ(same.squaredRadius, 0.0);
    EXPECT_EQ(same.centre, (P3{-1, 0.5, 7}));
}

TEST(Miniball, DegenerateSetsStayExact)
{
    // Collinear and coplanar sets: the support can never reach four affinely independent points.
    std::vector<P3> line, plane;
    for (int i = 0; i <= 20; ++i)
        line.push_back({i * 0.5, i * 0.25, -i * 1.0});
    Ball l = SolveBall(line);
    // The two ends, (0, 0, 0) and (10, 5, -20), span the diameter: 525 / 4 = 131.25.
    EXPECT_NEAR(l.squaredRadius, Distance2(line.front(), line.back()) / 4, 1e-9);
    // Forty steps of 0.157 reach 6.123 radians, nearly a full turn of the unit circle.
    for (int i = 0; i < 40; ++i)
        plane.push_back({std::cos(i * 0.157), std::sin(i * 0.157), 2.0});
    Ball p = SolveBall(plane);
    ExpectEncloses(p, plane);
    EXPECT_NEAR(p.squaredRadius, BruteForceBall(plane).squaredRadius, 1e-9);
}

TEST(Miniball, EmptySetIsRefused)
{
    Miniball mb(3);
    EXPECT_FALSE(mb.Build());
    EXPECT_EQ(mb.SquaredRadius(), -1.0); // the empty ball
    MiniballPoint c = mb.Centre();
    EXPECT_EQ(c[0], 0.0);
    EXPECT_EQ(c[1], 0.0);
    EXPECT_EQ(c[2], 0.0);

    // Building again after points arrive works, and a second build gives the same ball.
    mb.AddPoint(MiniballPoint(1, 1, 1));
    mb.AddPoint(MiniballPoint(3, 1, 1));
    ASSERT_TRUE(mb.Build());
    EXPECT_NEAR(mb.SquaredRadius(), 1.0, 1e-12);
    ASSERT_TRUE(mb.Build());
    EXPECT_NEAR(mb.SquaredRadius(), 1.0, 1e-12);
    EXPECT_NEAR(mb.Centre()[0], 2.0, 1e-12);
}

TEST(Miniball, PointOfAnotherDimensionIsAProgrammingError)
{
    Miniball mb(3);
    MiniballPoint flat(2);
#ifdef NDEBUG
    EXPECT_FALSE(mb.AddPoint(flat));
    EXPECT_EQ(mb.PointCount(), 0);
#else
    EXPECT_DEATH(mb.AddPoint(flat), "d == p.dim\\(\\)");
#endif
}
} // namespace
