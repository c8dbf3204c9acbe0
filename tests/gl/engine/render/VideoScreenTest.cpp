// Intro clips in a real window: the pictures reach the window right side up, the renderer's playback
// paces itself by the clip's clock, puts back the GL state it changed and clears the next frame, and a
// clip that cannot be played leaves the window untouched.
#include "engine/input/Gamepad.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoScreen.h"
#include "platform/Pad.h"
#include "platform/Platform.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const char* const kLogo = "Resource\\Videos\\StudioLogo.avi";
const char* const kBlank = "Resource\\Videos\\Blank.avi";

double g_clockStart = 0.0;
double RealSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
// Twice real time: the 1.5 s logo plays in under a second, still paced by its own clock, and a
// loaded machine still shows enough of its frames to count them.
double FastClock()
{
    return (RealSeconds() - g_clockStart) * 2.0;
}

struct Rgb
{
    int r, g, b;
};

Rgb ReadPixel(GLenum buffer, int x, int y)
{
    unsigned char p[4] = {};
    glReadBuffer(buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

// The window's pixel for a picture pixel counted from the top-left.
Rgb PicturePixel(GLenum buffer, int x, int rowFromTop)
{
    return ReadPixel(buffer, x, 767 - rowFromTop);
}

// Samples the finished picture nearest 4 s before it goes on screen.
class SampledScreen : public CVideoScreen
{
public:
    bool sampled = false;
    Rgb glass{}, gap{}, corner{};
    int shown = 0;

protected:
    void ShowFrame(const plat::VideoFrame& frame) override
    {
        sampleThis = !sampled && frame.time >= 0.7;
        CVideoScreen::ShowFrame(frame);
        ++shown;
    }
    void SwapWindow() override
    {
        if (sampleThis)
        {
            glass = PicturePixel(GL_BACK, 512 - 30, 313);
            gap = PicturePixel(GL_BACK, 512, 455);
            corner = PicturePixel(GL_BACK, 5, 5);
            sampled = true;
        }
        CVideoScreen::SwapWindow();
    }

private:
    bool sampleThis = false;
};

class VideoScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PadSetStateSource([](int, PadState& state) {
            state = PadState{};
            return false;
        });
        // A window of its own: the one the tests before it share goes first.
        plat::DestroyWindowAndContext();
        ASSERT_TRUE(plat::CreateWindowAndContext({"video test", 1024, 768, true}));
        int w = 0, h = 0;
        plat::WindowSize(w, h);
        ASSERT_EQ(w, 1024);
        ASSERT_EQ(h, 768);
        glViewport(0, 0, 1024, 768);
        g_clockStart = RealSeconds();
    }
    void TearDown() override
    {
        SetVideoClock(nullptr);
        DestroyRenderer();
        CGamepad::Destroy();
        PadSetStateSource(nullptr);
        plat::DestroyWindowAndContext();
        plat::ClearEvents();
    }
    static void ClearBackTo(float r, float g, float b)
    {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
    }
};
} // namespace

TEST_F(VideoScreenTest, PicturesReachTheWindowRightSideUp)
{
    SetVideoClock(FastClock);
    ClearBackTo(0.0f, 0.0f, 1.0f);
    plat::SwapBuffers();
    ClearBackTo(0.0f, 0.0f, 1.0f);
    SampledScreen screen;
    ASSERT_TRUE(screen.Open(kLogo));
    EXPECT_EQ(RunVideoLoop(screen), VideoEnd::Ended);
    screen.Close();
    ASSERT_TRUE(screen.sampled);
    EXPECT_GT(screen.shown, 10);
    // The lit glass a third of the way down is warm and bright; the gap under the lantern is dark.
    EXPECT_GT(screen.glass.r, 120);
    EXPECT_GT(screen.glass.r, screen.glass.b + 60);
    EXPECT_LT(screen.gap.r, 60);
    // The picture covers the window: no blue of the clear colour is left in a corner.
    EXPECT_LT(screen.corner.b, 30);
}

TEST_F(VideoScreenTest, PlayVideoPutsBackTheGLStateAndStartsTheNextFrameClear)
{
    SetVideoClock(FastClock);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glViewport(10, 20, 300, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(2.0f, 3.0f, 4.0f);
    glMatrixMode(GL_MODELVIEW);
    CRenderer* renderer = GetRenderer();
    renderer->fogColour[0] = 0.2f;
    renderer->fogColour[1] = 0.4f;
    renderer->fogColour[2] = 0.6f;
    ClearBackTo(1.0f, 0.0f, 0.0f);

    renderer->PlayVideo(kBlank);

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{10, 20, 300, 200}));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_FLOAT_EQ(projection[5], 3.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // BeginFrame ran: the back buffer holds the fog colour, not the red from before.
    Rgb p = ReadPixel(GL_BACK, 150, 100);
    EXPECT_NEAR(p.r, 51, 2);
    EXPECT_NEAR(p.g, 102, 2);
    EXPECT_NEAR(p.b, 153, 2);
}

TEST_F(VideoScreenTest, AClipPlaysAtItsOwnPaceInRealTime)
{
    auto start = std::chrono::steady_clock::now();
    GetRenderer()->PlayVideo(kLogo);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(seconds, 1.4);
    EXPECT_LT(seconds, 6.0);
}

TEST_F(VideoScreenTest, AClipThatCannotPlayReturnsAtOnceAndLeavesTheWindowAlone)
{
    const std::string garbage = ::testing::TempDir() + "not_a_clip.avi";
    std::ofstream(garbage, std::ios::binary) << std::string(5000, 'q');
    const char* const paths[] = {"Resource\\Videos\\NoSuchClip.avi", garbage.c_str(), nullptr};
    for (const char* path : paths)
    {
        ClearBackTo(1.0f, 0.0f, 0.0f);
        auto start = std::chrono::steady_clock::now();
        GetRenderer()->PlayVideo(path);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 0.5) << (path ? path : "null");
        Rgb p = ReadPixel(GL_BACK, 512, 384);
        EXPECT_EQ(p.r, 255) << "no BeginFrame cleared it";
        EXPECT_EQ(p.g, 0);
    }
}
