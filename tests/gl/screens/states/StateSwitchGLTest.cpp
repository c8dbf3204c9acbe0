// The state switch on a real GL context: pending pop-ups are dropped, the pictures loaded without
// the keep flag are gone before the old state's Exit runs, the new state is entered, and a code
// that is no state keeps the current one. The loading screen's bar on screen.
#include "gl/RendererFixture.h"

#include "engine/render/TextureManager.h"
#include "platform/Platform.h"
#include "engine/sound/SoundManager.h"
#include "records/AchievementManager.h"
#include "screens/menus/MenuManager.h"
#include "screens/states/CreditState.h"
#include "screens/states/LoadingScreen.h"

using gltest::ReadPixel;

namespace
{
class RecordingState : public CAbstractState
{
  public:
    uint32_t levelTexture = 0;
    bool textureGoneAtExit = false;
    int exits = 0;
    int Enter() override { return 0; }
    int Execute() override { return StateStay; }
    int Exit() override
    {
        ++exits;
        textureGoneAtExit = GetTextureManager()->Find(levelTexture) == nullptr;
        return 0;
    }
};

class StateSwitchGLTest : public gltest::RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // Menu files the concrete menus have not written yet are reported, not shown.
        plat::SetMessageSink([](const std::string&, const std::string&, plat::MessageIcon) {});
    }
    void TearDown() override
    {
        plat::SetMessageSink(nullptr);
        CCreditState::GetInstance()->Exit();
        CLoadingScreen* loading = CLoadingScreen::GetInstance();
        loading->Release();
        CLoadingScreen::Destroy();
        CMenuManager::Destroy();
        CSoundManager::Destroy();
        RendererTest::TearDown();
    }
};
} // namespace

TEST_F(StateSwitchGLTest, PopupsGoAndLevelPicturesAreReleasedBeforeTheOldStateExits)
{
    CLoadingScreen* loading = CLoadingScreen::GetInstance();
    RecordingState old;
    old.levelTexture = GetRenderer()->LoadTexture("Resource\\Texture\\UI\\M_TEX_Level1LevelSelect.tga", false, true);
    ASSERT_NE(GetTextureManager()->Find(old.levelTexture), nullptr);
    CAchievementManager::GetInstance()->popups.push_back(AchievementPopup());
    loading->progress = 0.7f;

    EXPECT_EQ(loading->ChangeState(&old, 9), &old); // no state: nothing happens but the resets
    EXPECT_EQ(old.exits, 0);
    EXPECT_TRUE(CAchievementManager::GetInstance()->popups.empty());
    EXPECT_EQ(loading->progress, 0.0f);

    CAchievementManager::GetInstance()->popups.push_back(AchievementPopup());
    CAbstractState* next = loading->ChangeState(&old, StateCredits);
    EXPECT_EQ(next, CCreditState::GetInstance());
    EXPECT_EQ(old.exits, 1);
    EXPECT_TRUE(old.textureGoneAtExit) << "the level's picture outlived the old state's Exit";
    EXPECT_TRUE(CAchievementManager::GetInstance()->popups.empty());
    EXPECT_FALSE(CCreditState::GetInstance()->lines.empty()) << "the credits were not entered";
}

TEST_F(StateSwitchGLTest, TheBarsFullPartGrowsFromItsLeftEdge)
{
    CLoadingScreen* loading = CLoadingScreen::GetInstance();
    auto filledTo = [&](float progress) {
        loading->progress = progress;
        loading->Render(true);
        int red = 0;
        for (int x = 480; x < 480 + 400; ++x)
        {
            gltest::Rgba8 p = ReadPixel(x, 75 + 14);
            red += p[0] > 110 && p[0] > p[2] + 40;
        }
        return red;
    };
    const int empty = filledTo(0.0f);
    const int half = filledTo(0.5f);
    const int full = filledTo(1.0f);
    // 13 + 371 x p pixels of the picture: about 185 more at half, 371 more when full.
    EXPECT_NEAR(half - empty, 185, 25);
    EXPECT_NEAR(full - empty, 371, 25);
}
