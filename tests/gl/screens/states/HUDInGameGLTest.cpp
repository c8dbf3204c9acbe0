// A frame of a level being played, as the game state draws it (the room, the bloom, the HUD and an
// achievement pop-up): the 2D pictures drawn at their own size from their own-size copies give the
// screen the pictures themselves give.
#include "gl/gameplay/LevelFixture.h"

#include "engine/render/TextureManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

class HUDInGame : public gltest::LevelTest
{
  protected:
    HUDInGame() : LevelTest("HUDInGame") {}

    // The frame drawn again (no time passing) into the back buffer, read back.
    std::vector<uint8_t> Frame(bool copies)
    {
        renderer->textures->ownSizeCopies = copies;
        CTimer::GetInstance()->deltaSeconds = 0.0f;
        run.game.Render(0.0f);
        glFinish();
        std::vector<uint8_t> pixels(1024 * 768 * 4);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

size_t Moved(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int by)
{
    size_t moved = 0;
    for (size_t i = 0; i < a.size(); ++i)
        moved += std::abs(int(a[i]) - int(b[i])) > by;
    return moved;
}

} // namespace

TEST_F(HUDInGame, TheHUDAndAPopupFromOwnSizeCopiesShowWhatThePicturesShow)
{
    run.Start(GameMode::Campaign, 1, 1234);
    CAchievementManager* medals = CAchievementManager::GetInstance();
    // Two seconds into the fight a medal is unlocked; its pop-up comes in under the header.
    while (run.frames < 60)
        run.Step(run.frames % 30 == 0);
    ASSERT_FALSE(medals->byTitle.empty());
    medals->OnUnlock(medals->byTitle.begin()->first);
    // The pop-ups move as they are drawn.
    while (run.frames < 200 && (medals->popups.empty() || medals->headerOffset != 0 ||
                                medals->popups.front().time < 1.0f))
        run.Step(true);
    ASSERT_FALSE(medals->popups.empty());
    ASSERT_EQ(medals->headerOffset, 0);
    ASSERT_TRUE(run.game.Playing());
    const std::vector<uint8_t> reference = Frame(false);
    EXPECT_EQ(Moved(reference, Frame(false), 0), 0u) << "the same frame drawn twice differs";
    const std::vector<uint8_t> fromCopies = Frame(true);
    EXPECT_FALSE(renderer->textures->copies.empty());
    EXPECT_EQ(Moved(reference, fromCopies, 2), 0u);
    run.Finish();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
