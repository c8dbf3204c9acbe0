// The texts a level draws over itself stand where they cover nothing the player must read: the
// frame rate, the end-of-level questions and the victory banner stay clear of a full stack of
// achievement pop-ups (their header included) and of one another, and on the screen. Drawn with the
// real pictures and font; the boxes come from the renderer's draw log.
#include "gl/RendererFixture.h"

#include "gameplay/LevelEnd.h"
#include "platform/Platform.h"
#include "records/AchievementManager.h"
#include "records/StatsManager.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSelector.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// An axis-aligned rectangle with y growing upwards, plus a label that only serves the failure
// messages.
struct Box
{
    std::string what;
    float left, bottom, right, top;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // x = 100 and another starting at x = 100 stand clear of each other.
    bool Overlaps(const Box& o) const
    {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// Lets the expectations below stream a box into their messages, so a failure names both texts and
// their extents.
std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << b.what << " [" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
}

class OverlayLayoutTest : public gltest::RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // Swallows message boxes, since a modal one would leave the unattended test waiting for a
        // click.
        plat::SetMessageSink([](const std::string&, const std::string&, plat::MessageIcon) {});
    }
    // Unhooks the draw log first, because it points at a local of the test body, then takes down
    // the managers while the renderer they were used with still exists.
    void TearDown() override
    {
        renderer->drawLog = nullptr;
        CMenuManager::Destroy();
        delete CAchievementManager::GetInstance();
        delete CStatsManager::GetInstance();
        plat::SetMessageSink(nullptr);
        RendererTest::TearDown();
    }

    // Turns each logged item into a box, labelled with its quoted text or, for an item without
    // text, with its owner.
    static std::vector<Box> Boxes(const DrawLog& log, const std::string& what)
    {
        std::vector<Box> out;
        for (const DrawnItem& d : log.items)
            out.push_back({what + " " + (d.text.empty() ? d.owner : "\"" + d.text + "\""), d.left, d.bottom, d.right,
                           d.top});
        return out;
    }

    // Computes the box from the text's measurements instead of the draw log, so these texts need
    // not be drawn; the four values are taken as left, bottom, right, top.
    Box Text(const std::string& what, const char* text, float x, float y, float size, bool centred) const
    {
        const auto b = renderer->TextInkBox(text, x, y, size, centred);
        return {what, b[0], b[1], b[2], b[3]};
    }
};
} // namespace

TEST_F(OverlayLayoutTest, TheLevelsTextsStandClearOfAFullStackOfPopups)
{
    // Four pop-ups with the widest titles, slid in, under their header.
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    achievements->BuildTable();
    // A copy, so sorting by width leaves the manager's own order alone.
    std::vector<std::string> titles = achievements->titlesInOrder;
    ASSERT_GE(titles.size(), 4u);
    std::sort(titles.begin(), titles.end(), [this](const std::string& a, const std::string& b) {
        return renderer->MeasureText(a.c_str()) > renderer->MeasureText(b.c_str());
    });
    for (size_t i = 0; i < 4; ++i)
        achievements->popups.push_back({titles[i], 1.0f + 0.1f * float(i)});
    achievements->headerOffset = 0;
    achievements->headerShowTime = 1.0f;
    DrawLog popupLog;
    // The log is attached only around this one render, so it holds the pop-ups and nothing else.
    renderer->drawLog = &popupLog;
    Clear2D(0, 0, 0);
    achievements->Render();
    renderer->End2D();
    renderer->drawLog = nullptr;
    const std::vector<Box> popups = Boxes(popupLog, "pop-up");
    // One header plus a panel and a title for each of four pop-ups: 1 + 4 * 2 = 9.
    ASSERT_GE(popups.size(), 9u) << "the header and four pop-ups with their titles";

    // The restart question as the level asks it: the confirm box without its backdrop.
    CMenuManager* m = CMenuManager::GetInstance();
    m->renderer = renderer;
    m->selector = new CMenuSelector();
    m->selector->Init(false);
    *MenuIndexOfType(MENU_CONFIRM) = m->LoadMenuFile("Resource\\Data\\Menu\\Confirm.xml", MENU_CONFIRM);
    ASSERT_NE(m->MenuOfType(MENU_CONFIRM), nullptr);
    m->ShowConfirm("Would you like to restart?", CONFIRM_YES_NO, kEndQuestionX, kEndQuestionY);
    CMenu* confirm = m->MenuOfType(MENU_CONFIRM);
    // Whatever the menu draws lands in the question's log and is tested against the pop-ups, so
    // the backdrop has to be hidden before rendering.
    if (CMenuNode* backdrop = confirm->GetNode("ConfirmBackdrop"))
        backdrop->SetShown(false);
    // Twelve updates of 0.25 s carry the box through 3 s of its animation before it is measured.
    // The qualified call runs the base class's update even if the menu's type overrides it.
    CTimer::GetInstance()->deltaSeconds = 0.25f;
    for (int i = 0; i < 12; ++i)
        confirm->CMenu::Update();
    CTimer::GetInstance()->deltaSeconds = 0.0f;
    DrawLog questionLog;
    renderer->drawLog = &questionLog;
    Clear2D(0, 0, 0);
    m->Render();
    renderer->End2D();
    renderer->drawLog = nullptr;
    const std::vector<Box> question = Boxes(questionLog, "restart question");
    ASSERT_FALSE(question.empty());

    const Box rate = Text("frame rate", "9999.9 FPS", kFrameRateX, kFrameRateY, kFrameRateSize, false);
    std::vector<Box> banners;
    // Five levels, each paused and not paused, give ten banners, so the longest wording is among
    // those tested.
    for (int32_t level = 1; level <= 5; ++level)
        for (bool paused : {false, true})
            banners.push_back(
                Text("banner", VictoryBannerText(paused, level), kBannerX, kBannerY, kBannerSize, true));

    const Box screen{"screen", 0, 0, 1024, 768};
    // Edges are inclusive here: a box ending exactly at x = 1024 is still on the screen.
    auto onScreen = [&](const Box& b) {
        EXPECT_TRUE(b.left >= screen.left && b.right <= screen.right && b.bottom >= screen.bottom &&
                    b.top <= screen.top)
            << b << " leaves the screen";
    };
    onScreen(rate);
    for (const Box& b : banners)
        onScreen(b);
    for (const Box& b : question)
        onScreen(b);
    for (const Box& p : popups)
    {
        EXPECT_FALSE(rate.Overlaps(p)) << rate << " under " << p;
        for (const Box& q : question)
            EXPECT_FALSE(q.Overlaps(p)) << q << " under " << p;
        for (const Box& b : banners)
            EXPECT_FALSE(b.Overlaps(p)) << b << " under " << p;
    }
    for (const Box& q : question)
        EXPECT_FALSE(rate.Overlaps(q)) << rate << " over " << q;
}
