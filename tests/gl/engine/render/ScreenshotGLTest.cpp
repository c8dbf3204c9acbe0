// Screenshots: the file is the 24-bit picture of what was on screen, in a folder made on demand.
#include "gl/RendererFixture.h"

#include "gltools/GLTools.h"
#include "support/TestFiles.h"

#include <dirent.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace
{

std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str()))
    {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Runs the test body in a folder of its own, so the run directory's Screenshots folder is never
// touched.
class ScreenshotTest : public gltest::RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        folder = testfiles::TempPath("shots-" + std::to_string(getpid()));
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir(previous), 0);
        // The next test of the same process makes a folder of the same name.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        RendererTest::TearDown();
    }

    // A picture no two rows or columns of which are alike.
    void DrawPattern()
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer->Begin2D();
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glColor3f(1, 0, 0);
        glVertex2f(0, 0);
        glColor3f(0, 1, 0);
        glVertex2f(1024, 0);
        glColor3f(0, 0, 1);
        glVertex2f(1024, 700);
        glColor3f(1, 1, 1);
        glVertex2f(0, 700);
        glEnd();
        renderer->End2D();
        renderer->DrawTitle();
    }

    char previous[4096] = {};
    std::string folder;
};

} // namespace

TEST_F(ScreenshotTest, TheFileIsTheBackBufferOfTheFrameJustShown)
{
    DrawPattern();
    // What the frame drew, read from the back buffer before the swap shows it.
    std::vector<uint8_t> shown(1024 * 768 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1024, 768, GL_BGR, GL_UNSIGNED_BYTE, shown.data());
    plat::SwapBuffers();

    renderer->Screenshot();
    std::vector<std::string> files = FilesIn("Screenshots");
    ASSERT_EQ(files.size(), 1u) << "the Screenshots folder is made when missing";
    // Like TueDec151101132026.tga, a day below 10 one character shorter.
    EXPECT_TRUE(files[0].size() == 22 || files[0].size() == 21) << files[0];
    EXPECT_EQ(files[0].find_first_of(" :\n"), std::string::npos);
    std::vector<uint8_t> file = testfiles::ReadBytes("Screenshots/" + files[0]);
    ASSERT_EQ(file.size(), 18u + 1024 * 768 * 3);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 18), MakeTgaHeader24(1024, 768));
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), file.begin() + 18)) << "picture differs from the screen";
    // Not a black picture.
    EXPECT_GT(std::count_if(file.begin() + 18, file.end(), [](uint8_t v) { return v > 40; }), 1024 * 768 * 3 / 5);
}

TEST_F(ScreenshotTest, TheNameIsTheTimeOfTheShot)
{
    DrawPattern();
    plat::SwapBuffers();
    std::time_t before = std::time(nullptr);
    renderer->Screenshot();
    std::time_t after = std::time(nullptr);
    std::vector<std::string> files = FilesIn("Screenshots");
    ASSERT_EQ(files.size(), 1u);
    std::string name = "Screenshots\\" + files[0];
    EXPECT_TRUE(name == ScreenshotPath(before) || name == ScreenshotPath(after)) << name;
    // A second shot in the same second writes the same file (checked only when the first shot
    // did not straddle a second, so its name is that second's).
    if (before == after && std::time(nullptr) == after)
    {
        renderer->Screenshot();
        if (std::time(nullptr) == after)
        {
            EXPECT_EQ(FilesIn("Screenshots").size(), 1u);
        }
    }
}

TEST_F(ScreenshotTest, WriteTGATakesTheViewport)
{
    DrawPattern();
    plat::SwapBuffers();
    ASSERT_TRUE(WriteTGA("viewport.tga"));
    EXPECT_EQ(testfiles::ReadBytes("viewport.tga").size(), 18u + 1024 * 768 * 3);
    renderer->SetPerspective(640, 480);
    ASSERT_TRUE(WriteTGA("small.tga"));
    std::vector<uint8_t> small = testfiles::ReadBytes("small.tga");
    ASSERT_EQ(small.size(), 18u + 640 * 480 * 3);
    EXPECT_EQ(std::vector<uint8_t>(small.begin(), small.begin() + 18), MakeTgaHeader24(640, 480));
    EXPECT_FALSE(WriteTGA("no-such-folder/shot.tga"));
}
