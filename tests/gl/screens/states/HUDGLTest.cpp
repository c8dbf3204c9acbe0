// The health bar on screen: the red fill is cut to the health, the ring shows the multiplier's
// progress between the bezel and the medallion, and the score's digits stand right-aligned.
#include "gl/RendererFixture.h"

#include "engine/render/TextureManager.h"
#include "screens/states/HUD.h"

#include <cstdlib>
#include <vector>

using gltest::ReadPixel;

namespace
{
bool IsRed(const gltest::Rgba8& p)
{
    return p[0] > 150 && p[1] < 90 && p[2] < 90;
}

class HealthBarGLTest : public gltest::RendererTest
{
  protected:
    void TearDown() override
    {
        bar.ReleaseTextures();
        RendererTest::TearDown();
    }
    void Draw()
    {
        Clear2D(0.0f, 0.0f, 0.0f);
        bar.Render();
        renderer->End2D();
    }
    CHealthBar bar;
};
} // namespace

TEST_F(HealthBarGLTest, TheFillIsCutToTheHealth)
{
    bar.Init();
    ASSERT_GT(bar.fillWidth, 300);
    // The strip's middle row, on the screen: the picture stands at (10, 10).
    const int y = 10 + 110 - 43;
    bar.healthFraction = 1.0f;
    Draw();
    EXPECT_TRUE(IsRed(ReadPixel(10 + 90, y)));
    EXPECT_TRUE(IsRed(ReadPixel(10 + 300, y)));

    bar.healthFraction = 0.5f; // 78 + 116 = 194 pixels of the picture
    Draw();
    EXPECT_TRUE(IsRed(ReadPixel(10 + 185, y)));
    EXPECT_FALSE(IsRed(ReadPixel(10 + 205, y)));

    bar.healthFraction = 0.0f;
    Draw();
    EXPECT_FALSE(IsRed(ReadPixel(10 + 90, y)));
}

TEST_F(HealthBarGLTest, TheRingShowsTheProgressAndTheScoreSitsRightAligned)
{
    bar.Init();
    bar.healthFraction = 1.0f;
    bar.progress = 0.0f;
    Draw();
    // The band of the ring straight above the centre (64, 56): dark without progress.
    const gltest::Rgba8 empty = ReadPixel(64, 56 + 26);
    bar.progress = 0.5f;
    bar.score = 120;
    Draw();
    // Half the ring from the top counter-clockwise: its left half lights, its right half not.
    const gltest::Rgba8 left = ReadPixel(64 - 36, 56);
    const gltest::Rgba8 right = ReadPixel(64 + 36, 56);
    EXPECT_GT(int(left[0]) + left[1] + left[2], int(right[0]) + right[1] + right[2] + 200) << left << right;
    EXPECT_LT(int(empty[0]) + empty[1] + empty[2], 300);
    // "120": the last digit ends near x 251 + 14, none stands right of it.
    auto inkBetween = [](int x0, int x1) {
        int ink = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 33; y < 48; ++y)
            {
                gltest::Rgba8 p = ReadPixel(x, y);
                ink += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return ink;
    };
    EXPECT_GT(inkBetween(223, 237), 5) << "the 1";
    EXPECT_GT(inkBetween(251, 265), 5) << "the 0";
    EXPECT_EQ(inkBetween(270, 300), 0);
}

// The HUD's pictures are drawn as the tiles near their ink (the health fill through its source
// rectangle too), those at their own size from their own-size copies: the screen is what drawing
// every picture's whole quad from the picture itself gives.
TEST_F(HealthBarGLTest, TheHUDDrawnAsItsInkShowsWhatItsWholeQuadsShow)
{
    bar.Init();
    bar.healthFraction = 0.63f;
    bar.progress = 0.4f;
    bar.score = 1234;
    bar.multiplierIndex = 2;
    CHUDWeaponBar weapons;
    weapons.Reset();
    weapons.SetBackTexture(renderer->LoadTexture("Resource\\Texture\\UI\\H_TEX_WeaponBack.tga", false, false));
    weapons.SetFrontTexture(renderer->LoadTexture("Resource\\Texture\\UI\\H_TEX_WeaponFront.tga", false, false));
    weapons.InitKeyframes(760);
    HUDWeaponIcon icon;
    icon.textureId = renderer->LoadTexture("Resource\\Texture\\UI\\H_TEX_PistolIcon.tga", false, true);
    icon.width = icon.height = 128;
    icon.halfWidth = icon.halfHeight = 64;
    icon.fill = 0.7f;
    weapons.AddIcon(icon);
    std::vector<uint8_t> shown[2];
    for (int k = 0; k < 2; ++k)
    {
        renderer->textures->trimToInk = k == 1;
        renderer->textures->ownSizeCopies = k == 1;
        // A ground with detail, so that a quad which changed what it should leave would show.
        Clear2D(0.3f, 0.5f, 0.2f);
        renderer->DrawTexture(renderer->noTexture, 0, 0, 8.0f, 6.0f, nullptr, 0.0f, 1, 1, 1, 1);
        bar.Render();
        weapons.Render();
        shown[k].resize(1024 * 768 * 4);
        glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, shown[k].data());
        renderer->End2D();
    }
    size_t moved = 0;
    for (size_t i = 0; i < shown[0].size(); ++i)
        moved += std::abs(int(shown[0][i]) - int(shown[1][i])) > 2;
    EXPECT_EQ(moved, 0u);
    weapons.ReleaseTextures();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
