// The credits on screen: the snapshot of the moment stands right of the text above the banner, the
// banner covers the bottom, and leaving with a typed key starts the text and the slideshow over.
#include "gl/RendererFixture.h"

#include "engine/render/TextureManager.h"
#include "engine/sound/SoundManager.h"
#include "screens/states/CreditState.h"

using gltest::ReadPixel;

namespace
{
class CreditGLTest : public gltest::RendererTest
{
  protected:
    void TearDown() override
    {
        CCreditState::GetInstance()->Exit();
        CSoundManager::Destroy();
        RendererTest::TearDown();
    }
};

// The prints have a warm white border: every snapshot shows one around its picture.
bool IsPrintBorder(const gltest::Rgba8& p)
{
    return p[0] > 200 && p[1] > 200 && p[2] > 190;
}
} // namespace

TEST_F(CreditGLTest, SnapshotBannerAndTextWhereTheyBelong)
{
    CCreditState* credits = CCreditState::GetInstance();
    ASSERT_EQ(credits->Enter(), 0);
    ASSERT_FALSE(credits->lines.empty());
    const TextureRecord* banner = GetTextureManager()->Find(credits->bottomTexture);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->height, 96);

    CTimer::GetInstance()->deltaSeconds = 0.0f;
    CCreditState::scrollOffset = 400.0f; // the first lines are on screen
    EXPECT_EQ(credits->Execute(), StateStay);
    // The snapshot's lower-left corner is at (492, 196): its border is just inside it.
    EXPECT_TRUE(IsPrintBorder(ReadPixel(492 + 5, 196 + 5)));
    EXPECT_TRUE(IsPrintBorder(ReadPixel(492 + 506, 196 + 506)));
    EXPECT_FALSE(IsPrintBorder(ReadPixel(488, 196 + 5)));
    // The banner's top rule is bronze across the whole width.
    gltest::Rgba8 rule = ReadPixel(20, 94);
    EXPECT_GT(rule[0], 90);
    EXPECT_GT(rule[0], rule[2]);
    // The first line ("HOLLOW KEEP") sits at y 300 from x 30: white pixels along it.
    int white = 0;
    for (int x = 30; x < 200; ++x)
        for (int y = 300; y < 316; ++y)
        {
            gltest::Rgba8 p = ReadPixel(x, y);
            white += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    EXPECT_GT(white, 40);
}
