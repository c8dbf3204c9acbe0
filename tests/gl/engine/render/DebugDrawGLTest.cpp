// Debug primitives: drawn in world space every frame until their lifetime runs out, that frame
// included, then erased in place.
#include "gl/RendererFixture.h"

#include "engine/render/DebugDraw.h"

using gltest::ReadPixel;
using gltest::Rgba8;

namespace
{

class DebugDrawTest : public gltest::RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        renderer->bloomEnabled = false;
        debug = GetDebugDraw();
    }

    // One frame of the 3D pass from the identity view (the eye at the origin looking along -z).
    void Frame(float delta)
    {
        CTimer::GetInstance()->deltaSeconds = delta;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_FOG);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        debug->Draw();
    }

    static DebugSphere Sphere(float x, float lifetime, float r = 1, float g = 1, float b = 1, bool wire = false)
    {
        return DebugSphere{0.5f, {x, 0.0f, -5.0f}, {r, g, b, 1}, lifetime, wire};
    }

    CDebugDraw* debug = nullptr;
};

} // namespace

TEST_F(DebugDrawTest, LifetimeZeroIsDrawnOnceAndErasedInTheSameFrame)
{
    debug->spheres.push_back(Sphere(0, 0.0f, 1, 0, 0));
    Frame(0.016f);
    EXPECT_GT(ReadPixel(512, 384)[0], 200) << ReadPixel(512, 384);
    EXPECT_TRUE(debug->spheres.empty());
    Frame(0.016f);
    EXPECT_LT(ReadPixel(512, 384)[0], 5);
}

TEST_F(DebugDrawTest, LifetimeOneSecondLastsAboutSixtyFramesAtSixtyPerSecond)
{
    debug->spheres.push_back(Sphere(0, 1.0f));
    int frames = 0;
    while (!debug->spheres.empty() && frames < 1000)
    {
        Frame(1.0f / 60.0f);
        ASSERT_GT(ReadPixel(512, 384)[0], 200) << "frame " << frames;
        ++frames;
    }
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
}

TEST_F(DebugDrawTest, RecordsThatExpireTogetherAreAllDrawnAndErasedInOrder)
{
    debug->spheres.push_back(Sphere(-1.2f, 0.5f, 1, 0, 0));
    debug->spheres.push_back(Sphere(0.0f, 0.01f, 0, 1, 0));
    debug->spheres.push_back(Sphere(1.2f, 0.02f, 0, 0, 1));
    debug->spheres.push_back(Sphere(0.0f, 5.0f, 1, 1, 1, true));
    Frame(0.1f);
    // Both short-lived spheres were drawn in the frame that erased them.
    EXPECT_GT(ReadPixel(760, 384)[2], 200) << ReadPixel(760, 384);
    ASSERT_EQ(debug->spheres.size(), 2u);
    EXPECT_EQ(debug->spheres[0].rgba[0], 1.0f);
    EXPECT_EQ(debug->spheres[0].rgba[1], 0.0f);
    EXPECT_TRUE(debug->spheres[1].wireframe);
    EXPECT_NEAR(debug->spheres[0].lifetime, 0.4f, 1e-6f);
    // The wireframe sphere leaves its middle open and polygon mode filled again.
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
}

TEST_F(DebugDrawTest, RaysLinesAndBoxes)
{
    debug->rays.push_back(DebugRay{{0.0f, -1.0f, -5.0f}, {1.0f, 0.0f, 0.0f}, {1, 0, 0, 1}, 1.0f, 3});
    debug->lines.push_back(DebugLine{{-2.0f, 1.0f, -5.0f}, {2.0f, 1.0f, -5.0f}, {0, 1, 0, 1}, 1.0f, 3});
    debug->boxes.push_back(DebugBox{{-0.5f, -0.5f, -5.5f}, {0.5f, 0.5f, -4.5f}, {0, 0, 1, 1}, 1.0f, false});
    Frame(0.1f);
    // The ray runs from its origin to the right edge of the screen, never to the left.
    auto row = [](int y, int channel) {
        int first = -1, last = -1;
        for (int x = 0; x < 1024; ++x)
        {
            Rgba8 p = ReadPixel(x, y);
            if (p[channel] > 150)
            {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return std::make_pair(first, last);
    };
    // y = -1 at depth 5 is 1 / (5 tan 17.5 deg) of the half height below the centre.
    const int rayY = 384 - int(384 * 1.0 / (5 * 0.31530)), lineY = 384 + int(384 * 1.0 / (5 * 0.31530));
    auto ray = row(rayY, 0);
    EXPECT_NEAR(ray.first, 512, 3);
    EXPECT_EQ(ray.second, 1023);
    auto line = row(lineY, 1);
    EXPECT_GT(line.first, 0);
    EXPECT_LT(line.second, 1023);
    EXPECT_NEAR((line.first + line.second) / 2.0, 511.5, 3);
    // The box's outline, with its inside empty: the near face (z = -4.5) is the widest,
    // x = +-0.5 at 4.5 units.
    auto edges = row(384, 2);
    const int halfWidth = int(512 * 0.5 / (4.5 * 0.31530 * 4 / 3));
    EXPECT_NEAR(edges.first, 512 - halfWidth, 3);
    EXPECT_NEAR(edges.second, 511 + halfWidth, 3);
    EXPECT_LT(ReadPixel(512, 384)[2], 50);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    // The last record's colour stays current.
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[2], 1.0f);
    EXPECT_EQ(colour[0], 0.0f);
}

TEST_F(DebugDrawTest, ClearEmptiesEveryListWhateverTheLifetimes)
{
    debug->spheres.push_back(Sphere(0, 100.0f));
    debug->rays.push_back(DebugRay{{0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 100.0f, 1});
    debug->lines.push_back(DebugLine{{0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 100.0f, 1});
    debug->boxes.push_back(DebugBox{{0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, 100.0f, true});
    debug->Clear();
    EXPECT_TRUE(debug->spheres.empty());
    EXPECT_TRUE(debug->rays.empty());
    EXPECT_TRUE(debug->lines.empty());
    EXPECT_TRUE(debug->boxes.empty());
}
