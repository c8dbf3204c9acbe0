// The help overlay with the game's HelpMenu.xml: its texts by situation, and the loop from scripted
// passes (F1 held, then released; a quit request inside it).
#include "platform/Platform.h"
#include "screens/dialogs/HelpOverlay.h"
#include "screens/menus/MenuSelector.h"
#include "unit/screens/dialogs/DialogFixture.h"

using namespace dialogtest;

namespace
{
// Key numbers as DirectInput counts them, in decimal: F1 is 0x3B, Alt 0x38 and F4 0x3E.
constexpr int kF1 = 59, kAlt = 56, kF4 = 62;

// Fixture for the help, whose loop runs inside a single manager Update. The pass hook is called
// from within that loop and scripts the input it goes on with, so a hook has to release F1 or
// otherwise end the help, or Frame would not return.
class HelpTest : public DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        help = LoadGameMenu("HelpMenu.xml", MENU_HELP);
        ASSERT_NE(help, nullptr);
        // The event queue is not part of the fixture; a quit left in it by an earlier test would
        // end the help too soon.
        plat::ClearEvents();
        passes = 0;
    }
    void TearDown() override
    {
        // The hook and the queue outlive the test object, so both are reset here.
        SetHelpPassHook(nullptr);
        plat::ClearEvents();
        DialogTest::TearDown();
    }
    std::string Line(int i) { return help->GetNode("HelpText" + std::to_string(i))->GetText(); }
    CMenu* help = nullptr;
    // Static, so that the hooks can reach these without capturing anything. They keep their values
    // from one test to the next, which is why SetUp resets passes.
    static inline int passes = 0;
    static inline int releaseAfter = 3;
    static inline bool helpWasActive = false;
};
} // namespace

TEST_F(HelpTest, TextsFollowTheSituation)
{
    const struct
    {
        HelpSituation s;
        const char* lines[6];
    } cases[] = {
        {{false, 0, 1, 0, 0},
         {"Tip: Press Enter to select things in the menu.", "Tip: Press Escape to move backwards through menus.", "", "", "",
          ""}},
        {{true, 0, 3, 0, 12},
         {"Objective: Survive while you defeat all the zombies in this level.",
          "Tip: Abominations will try to blow up near you, so stay away!",
          "Tip: Heat grates will set you on fire, so watch your step.",
          "Tip: Be sure to make use of all your weapon types!",
          "Tip: You can pause the game to change options and view controls with the Escape key.",
          "Progress: You are on wave 1 of 12."}},
        {{true, 0, 9, 4, 5},
         {"Objective: Survive while you defeat all the zombies in this level.", "", "",
          "Tip: Be sure to make use of all your weapon types!",
          "Tip: You can pause the game to change options and view controls with the Escape key.",
          "Progress: You are on wave 5 of 5."}},
        {{true, 2, 1, 0, 0},
         {"Objective: Defeat all the Abominations in this level.", "Tip: Be sure to make use of all your weapon types!",
          "Tip: You can pause the game to change options and view controls with the Escape key.", "", "", ""}},
        {{true, 5, 1, 0, 0},
         {"Objective: Survive while you defeat all the zombies in this level.",
          "Tip: Be sure to make use of all your weapon types!",
          "Tip: You can pause the game to change options and view controls with the Escape key.", "", "", ""}},
    };
    for (const auto& c : cases)
    {
        // The same menu is filled again for each case, so an empty line expected here also proves
        // that the text of the case before was wiped.
        FillHelpTexts(*help, c.s);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Line(i + 1), c.lines[i]) << "mode " << c.s.mode << " level " << c.s.level << " line " << i + 1;
    }
}

TEST_F(HelpTest, HoldingF1ShowsTheHelpAndReleasingItRestoresTheScreen)
{
    CMenu* main = Load("<Menu><Node><Type>Frame</Type><Name>Root</Name><Children><a>Play</a></Children></Node>"
                       "<Node><Type>Button</Type><Name>Play</Name><Selectable>true</Selectable></Node></Menu>",
                       MENU_MAIN, "main.xml");
    *MenuIndexOfType(MENU_MAIN) = int(m->menus.size()) - 1;
    m->OpenMenu(MENU_MAIN);
    ASSERT_EQ(m->selector->selected, main->GetNode("Play"));
    SetHelpPassHook([](CMenu& h) {
        // Noted during the loop, because the help is closed again by the time Frame returns.
        helpWasActive = h.active;
        ++passes;
        Input f;
        // With releaseAfter at 3, passes 1 and 2 keep F1 held and pass 3 scripts no key, so the
        // loop ends with passes at 3.
        if (passes < releaseAfter)
            f.held = {kF1};
        Script(f);
    });
    Input f;
    f.held = {kF1};
    Frame(f);
    EXPECT_EQ(passes, releaseAfter) << "the loop runs until F1 is released";
    EXPECT_TRUE(helpWasActive);
    EXPECT_EQ(Line(1), "Tip: Press Enter to select things in the menu.");
    EXPECT_FALSE(help->active);
    // The help borrows the selector, so both its menu and its selected node have to come back.
    EXPECT_EQ(m->selector->menu, main);
    EXPECT_EQ(m->selector->selected, main->GetNode("Play"));

    // Without F1 the overlay returns at once.
    passes = 0;
    Frame({});
    EXPECT_EQ(passes, 0);
}

TEST_F(HelpTest, AQuitRequestEndsTheHelpAndStillReachesTheShell)
{
    // F1 is never released here, so only the quit can end the loop.
    SetHelpPassHook([](CMenu&) {
        ++passes;
        Input f;
        f.held = {kF1};
        Script(f);
    });
    plat::PostEvent({plat::EventType::Quit, 0, 0});
    Input f;
    f.held = {kF1};
    Frame(f);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(help->active);
    plat::WindowEvent event;
    ASSERT_TRUE(plat::PeekEvent(event));
    EXPECT_EQ(event.type, plat::EventType::Quit) << "the quit is kept for the frame loop";

    // Alt+F4 pressed inside the help only closes the help.
    passes = 0;
    SetHelpPassHook([](CMenu&) {
        ++passes;
        Input g;
        g.held = {kF1};
        // F1 stays held alongside, so it is not its release that closes the help.
        g.pressed = {kAlt, kF4};
        Script(g);
    });
    Frame(f);
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(help->active);
}
