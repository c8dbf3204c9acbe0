// The renderer's pieces that need no GL context: the wipe fan, screenshot names, draw-list runs
// and the level reset of the contexts.
#include "engine/render/Renderer.h"

#include "engine/contexts/Context.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace
{

struct Point
{
    float x, y;
};

// Builds the table and the fan for one fraction and unpacks the first `count` x, y pairs of the
// flat array. A count of 0 gives an empty vector, which is how the zero and NaN fractions are
// checked.
std::vector<Point> Fan(float fraction)
{
    float circle[2 * kWipeCirclePoints];
    FillWipeCircle(circle);
    float out[2 * kMaxWipeFanPoints];
    int count = WipeFanPoints(circle, fraction, out);
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
        points.push_back({out[2 * i], out[2 * i + 1]});
    return points;
}

// Recomputes table point k in double, independently of the code under test. Each k turns 18
// degrees (pi / 10) from the top, and the minus sign sends x to the left first: k = 0 gives (0,
// 20), k = 5 gives (-20, 0) and k = 10 gives (0, -20).
Point TablePoint(int k)
{
    const double pi = 3.14159265358979323846;
    return {float(-20.0 * std::sin(k * pi / 10)), float(20.0 * std::cos(k * pi / 10))};
}

void ExpectPoint(const Point& p, const Point& q, float tolerance = 1e-4f)
{
    EXPECT_NEAR(p.x, q.x, tolerance);
    EXPECT_NEAR(p.y, q.y, tolerance);
}

} // namespace

TEST(WipeCircle, TwentyPointsFromTheTopCounterClockwiseThenTheFirstAgain)
{
    float circle[2 * kWipeCirclePoints];
    FillWipeCircle(circle);
    for (int k = 0; k < 20; ++k)
    {
        SCOPED_TRACE(k);
        ExpectPoint({circle[2 * k], circle[2 * k + 1]}, TablePoint(k));
    }
    // Indices 40 and 41 are the 21st pair. It must equal the first pair bit for bit, so the
    // comparison has no tolerance: the ring then closes without a gap.
    EXPECT_EQ(circle[40], circle[0]);
    EXPECT_EQ(circle[41], circle[1]);
    // The top, then a step to the left (counter-clockwise on a y-up screen).
    ExpectPoint({circle[0], circle[1]}, {0.0f, 20.0f});
    EXPECT_LT(circle[2], 0.0f);
}

TEST(WipeFan, FullFractionIsTheWholeEllipseEndingAtTheTop)
{
    // Anything above 1 has to behave exactly like 1, so all three values share one set of
    // expectations.
    for (float fraction : {1.0f, 1.5f, 100.0f})
    {
        SCOPED_TRACE(fraction);
        std::vector<Point> fan = Fan(fraction);
        ASSERT_EQ(fan.size(), 22u); // the centre and 21 rim points
        ExpectPoint(fan[0], {0.0f, 0.0f});
        // The centre takes fan[0], so table point k sits at fan[k + 1]; the closing point,
        // fan[21], is checked separately below.
        for (int k = 0; k < 20; ++k)
            ExpectPoint(fan[size_t(k) + 1], TablePoint(k));
        ExpectPoint(fan.back(), {0.0f, 20.0f}, 1e-3f);
    }
}

TEST(WipeFan, PartialFractions)
{
    // One 18-degree wedge.
    std::vector<Point> wedge = Fan(0.05f);
    // 0.05 is one step of twenty, but float rounding may land on either side of the table point,
    // so the number of points is only bounded from below.
    ASSERT_GE(wedge.size(), 3u);
    ExpectPoint(wedge[1], TablePoint(0));
    ExpectPoint(wedge.back(), TablePoint(1), 1e-3f);
    // Point 1 lies at x = -6.18 and is the leftmost place a single wedge reaches; a smaller x
    // would mean the fan ran on into the next step.
    for (const Point& p : wedge)
        EXPECT_GE(p.x, TablePoint(1).x - 1e-3f);

    // A fifth of the way along the chord from the top to the next point.
    std::vector<Point> sliver = Fan(0.01f);
    // 0.01 of the circle is 0.2 of a step: the centre, the top and one interpolated end point.
    ASSERT_EQ(sliver.size(), 3u);
    ExpectPoint(sliver[1], TablePoint(0));
    Point p0 = TablePoint(0), p1 = TablePoint(1);
    ExpectPoint(sliver[2], {p0.x + 0.2f * (p1.x - p0.x), p0.y + 0.2f * (p1.y - p0.y)}, 1e-4f);

    // Half: ends at the bottom of the circle.
    std::vector<Point> half = Fan(0.5f);
    ExpectPoint(half.back(), {0.0f, -20.0f}, 1e-3f);
    // A little more than half: past the bottom and on up the right side.
    std::vector<Point> more = Fan(0.525f);
    // 0.525 * 20 = 10.5 steps, midway between points 10 and 11, which puts x near +3.09.
    EXPECT_GT(more.back().x, 0.0f);
}

TEST(WipeFan, NothingForZeroOrLess)
{
    EXPECT_TRUE(Fan(0.0f).empty());
    EXPECT_TRUE(Fan(-0.5f).empty());
    // NaN compares false with everything, so a plain "fraction <= 0" test would let it through;
    // this keeps it on the empty path.
    EXPECT_TRUE(Fan(std::nanf("")).empty());
}

TEST(WipeFan, EveryFractionStaysInsideTheTable)
{
    // Fractions near the whole circle are where the walk could step past the last table point.
    for (int i = 0; i <= 2000; ++i)
    {
        // Runs from 0.9 to 1.1 in steps of 0.0001, crossing the full circle at i = 1000.
        float fraction = 0.9f + i * 0.0001f;
        std::vector<Point> fan = Fan(fraction);
        ASSERT_LE(fan.size(), size_t(kMaxWipeFanPoints));
        // Points on a chord lie within the circle, so a distance beyond 20 would mean coordinates
        // that did not come from the table.
        for (const Point& p : fan)
            ASSERT_LE(std::hypot(p.x, p.y), 20.001f) << fraction;
    }
}

TEST(ScreenshotPath, NamedByTheTimeWithoutSpacesOrColons)
{
    struct Case
    {
        int day;
        const char* expected;
    };
    // The expected names are the usual "Tue Dec 15 11:01:13 2026" text with spaces and colons
    // taken out. A one-digit day is padded with a space there, so the 5th leaves "Dec5" and a name
    // one character shorter.
    const Case cases[] = {
        {15, "Screenshots\\TueDec151101132026.tga"},
        {5, "Screenshots\\SatDec51101132026.tga"},
    };
    for (const Case& c : cases)
    {
        std::tm when{};
        when.tm_year = 2026 - 1900;
        when.tm_mon = 11;
        when.tm_mday = c.day;
        when.tm_hour = 11;
        when.tm_min = 1;
        when.tm_sec = 13;
        // -1 lets mktime work out daylight saving itself, so the wall-clock time stays 11:01:13
        // whatever the machine's time zone.
        when.tm_isdst = -1;
        EXPECT_EQ(ScreenshotPath(std::mktime(&when)), c.expected);
    }
}

namespace
{

// A context that records the runs it is handed and counts its own deletion.
class RecordingContext : public CContext
{
public:
    // The log and the counter belong to the fixture and are held by reference, so each context has
    // to be deleted before the fixture's members go.
    RecordingContext(int id, std::vector<std::pair<int, std::vector<CRenderNode*>>>& log, int& deleted)
        : id(id), log(log), deleted(deleted)
    {
    }
    ~RecordingContext() override { ++deleted; }
    // Stores a copy of the run, so it can still be examined after DrawList has returned.
    void Render(const std::vector<CRenderNode*>& nodes) override { log.push_back({id, nodes}); }

    int id;
    std::vector<std::pair<int, std::vector<CRenderNode*>>>& log;
    int& deleted;
};

class DrawListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Contexts are pushed in id order, so the index in the renderer's vector equals the id
        // each one logs.
        for (int id = 0; id < CONTEXT_COUNT; ++id)
            renderer.contexts.push_back(new RecordingContext(id, log, deleted));
    }
    // Clears the vector after deleting, so the renderer is not left with dangling pointers when it
    // is destroyed after this. After ResetLevel the vector is already empty and the loop deletes
    // nothing.
    void TearDown() override
    {
        for (CContext* c : renderer.contexts)
            delete c;
        renderer.contexts.clear();
        for (CRenderNode* n : owned)
            delete n;
    }

    // The returned list only borrows its nodes; `owned` keeps them until TearDown.
    std::list<CRenderNode*> List(std::initializer_list<int> contextIds)
    {
        std::list<CRenderNode*> list;
        for (int id : contextIds)
        {
            CRenderNode* node = new CRenderNode();
            node->contextId = id;
            owned.push_back(node);
            list.push_back(node);
        }
        return list;
    }

    // Reduces the log to pairs of context id and run length, which compare easily with a literal
    // list.
    std::vector<std::pair<int, size_t>> Calls() const
    {
        std::vector<std::pair<int, size_t>> calls;
        for (const auto& entry : log)
            calls.push_back({entry.first, entry.second.size()});
        return calls;
    }

    CRenderer renderer;
    std::vector<std::pair<int, std::vector<CRenderNode*>>> log;
    int deleted = 0;
    std::vector<CRenderNode*> owned;
};

} // namespace

TEST_F(DrawListTest, HandsEachRunOfOneContextToThatContext)
{
    std::list<CRenderNode*> list = List({0, 0, 3, 0, 2});
    renderer.DrawList(list);
    // The fourth node uses context 0 again but is not merged with the first two: grouping it with
    // them would change the drawing order.
    std::vector<std::pair<int, size_t>> expected = {{0, 2}, {3, 1}, {0, 1}, {2, 1}};
    EXPECT_EQ(Calls(), expected);
    // Each run holds the list's own entries in list order.
    auto it = list.begin();
    EXPECT_EQ(log[0].second[0], *it++);
    EXPECT_EQ(log[0].second[1], *it++);
    EXPECT_EQ(log[1].second[0], *it++);
}

TEST_F(DrawListTest, ThreeRunsAndNoneForAnEmptyList)
{
    std::list<CRenderNode*> list = List({0, 0, 3, 0});
    renderer.DrawList(list);
    std::vector<std::pair<int, size_t>> expected = {{0, 2}, {3, 1}, {0, 1}};
    EXPECT_EQ(Calls(), expected);

    log.clear();
    std::list<CRenderNode*> empty;
    renderer.DrawList(empty);
    EXPECT_TRUE(log.empty());
}

TEST_F(DrawListTest, RunsOfIdsWithoutAContextAreDropped)
{
    std::list<CRenderNode*> list = List({-1, 16, 17, 17, 1000, 5});
    renderer.DrawList(list);
    // 16 is the last valid id. The pair of 17s forms a run without a context, and the 5 after the
    // dropped runs must still be drawn.
    std::vector<std::pair<int, size_t>> expected = {{16, 1}, {5, 1}};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(DrawListTest, ResetLevelDeletesEveryContextAndEmptiesTheDebugLists)
{
    GetDebugDraw()->lines.push_back(DebugLine{{0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, 100.0f, 1});
    GetDebugDraw()->spheres.push_back(DebugSphere{1.0f, {0, 0, 0}, {1, 1, 1, 1}, 100.0f, false});
    renderer.ResetLevel();
    EXPECT_EQ(deleted, CONTEXT_COUNT);
    EXPECT_TRUE(renderer.contexts.empty());
    EXPECT_TRUE(GetDebugDraw()->lines.empty());
    EXPECT_TRUE(GetDebugDraw()->spheres.empty());
    // The debug lists are global, so they are destroyed here rather than carried into later tests.
    DestroyDebugDraw();
}
