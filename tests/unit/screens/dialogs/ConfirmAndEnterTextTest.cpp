// The message box and the name entry, driven by scripted frames through the manager with the
// game's own Confirm.xml and EnterText.xml.
#include "engine/render/Renderer.h"
#include "platform/KeyCodes.h"
#include "screens/dialogs/ConfirmMenu.h"
#include "screens/dialogs/EnterTextMenu.h"
#include "screens/menus/MenuSelector.h"
#include "screens/menus/MenuSlides.h"
#include "unit/screens/dialogs/DialogFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace dialogtest;

namespace
{
// Fixture for the confirm box. A test opens the box through the manager's ShowConfirm, lets it
// finish animating with Settle, then sends one key per frame and reads the outcome from the box's
// active flag and the manager's confirmAnswer.
class ConfirmTest : public DialogTest
{
  protected:
    void SetUp() override
    {
        // The base fixture comes first because it sets m, which LoadGameMenu works on.
        DialogTest::SetUp();
        // The cast gives null both when the file fails to load and when the menu is of another
        // class, so the one assertion covers both.
        confirm = dynamic_cast<CConfirmMenu*>(LoadGameMenu("Confirm.xml", MENU_CONFIRM));
        ASSERT_NE(confirm, nullptr);
    }
    void Press(int key)
    {
        // A fresh Input holds the key for a single frame, so a press never carries over into the
        // next call.
        Input f;
        f.pressed = {key};
        Frame(f);
    }
    // With nothing selected this is the empty string, so a comparison fails with a readable
    // message instead of following a null pointer.
    std::string Selected() const { return m->selector->selected ? m->selector->selected->name : ""; }
    CConfirmMenu* confirm = nullptr;
};
} // namespace

TEST_F(ConfirmTest, YesNoStartsOnNoAndTheArrowsRingBetweenYesAndNo)
{
    m->ShowConfirm("Spend 100 points?", CONFIRM_YES_NO, 512, 384);
    Settle();
    EXPECT_EQ(Selected(), "ConfirmNo");
    EXPECT_FALSE(confirm->GetNode("ConfirmOK")->shown);
    EXPECT_EQ(confirm->GetNode("ConfirmText")->GetText(), "Spend 100 points?");
    Press(kKeyRight);
    EXPECT_EQ(Selected(), "ConfirmYes");
    Press(kKeyLeft);
    EXPECT_EQ(Selected(), "ConfirmNo");
    // With OK hidden there are only two stops, so Left from No wraps round to Yes, the same node
    // that Right reached above.
    Press(kKeyLeft);
    EXPECT_EQ(Selected(), "ConfirmYes");
    Press(kKeyReturn);
    // The manager keeps 1 for Yes and, as the second half shows, -1 for No.
    EXPECT_EQ(m->confirmAnswer, 1);
    EXPECT_FALSE(confirm->active) << "an answer closes the box";

    m->ShowConfirm("Again?", CONFIRM_YES_NO, 512, 384);
    EXPECT_EQ(confirm->answer, 0) << "each Show starts without an answer";
    Settle();
    // Return without an arrow key: the box has to start on No again, although Yes was selected
    // when it last closed.
    Press(kKeyReturn);
    EXPECT_EQ(m->confirmAnswer, -1);
}

TEST_F(ConfirmTest, OkOnlyKeepsOkSelectedAndItsAnswerIsNotKept)
{
    m->ShowConfirm("Saved.", CONFIRM_OK_ONLY, 512, 384);
    Settle();
    EXPECT_EQ(Selected(), "ConfirmOK");
    EXPECT_FALSE(confirm->GetNode("ConfirmYes")->shown);
    EXPECT_FALSE(confirm->GetNode("ConfirmNo")->shown);
    Press(kKeyLeft);
    Press(kKeyRight);
    EXPECT_EQ(Selected(), "ConfirmOK");
    Press(kKeyReturn);
    EXPECT_FALSE(confirm->active);
    // 0 is neither the 1 of Yes nor the -1 of No, so a plain message leaves no choice behind for a
    // caller to read.
    EXPECT_EQ(m->confirmAnswer, 0);
}

TEST_F(ConfirmTest, TheBoxGrowsWithTheTextAndTheDialogMovesWithItsPlace)
{
    // The text is measured with the glyph widths the game loads with its font.
    CRenderer* renderer = GetRenderer();
    // The renderer is reached through a global accessor, so its width table is saved here and put
    // back as soon as the scale has been checked. What follows looks only at positions.
    std::vector<int32_t> savedWidths(std::begin(renderer->glyphWidth), std::end(renderer->glyphWidth));
    std::ifstream metrics(std::string(HK_RUN_DIR) + "/Resource/Texture/UI/TEX_FontMetrics2.bmf", std::ios::binary);
    const std::string metricsText((std::istreambuf_iterator<char>(metrics)), std::istreambuf_iterator<char>());
    // The whole table has to be in place before anything is measured, since the scale expected
    // below rests on these widths.
    ASSERT_EQ(ParseFontMetrics(metricsText, renderer->glyphWidth), 256);
    const std::string text = "A question long enough to measure";
    const int32_t w = renderer->MeasureText(text.c_str());
    // The floor keeps the rounding of w / 2 small. For w = 201 the picture is 100 wide and the
    // scale is 201 / 100 + 1 = 3.01, still within the 0.05 allowed.
    ASSERT_GT(w, 200);
    CMenuNode* box = confirm->GetNode("ConfirmBox");
    // The box picture half as wide as the text: the final scale is 2 + 1.
    Textures().sizes[box->sprite.textureId] = {w / 2, 64};
    m->ShowConfirm(text, CONFIRM_YES_NO, 512, 384);
    EXPECT_NEAR(box->GetFinalState().scale[0], 3.0f, 0.05f);
    // Only the width follows the text; the height keeps its scale.
    EXPECT_FLOAT_EQ(box->GetFinalState().scale[1], 1.0f);
    std::copy(savedWidths.begin(), savedWidths.end(), renderer->glyphWidth);

    const CMenuNode* yes = confirm->GetNode("ConfirmYes");
    const float x0 = yes->states[0].position[0], y0 = yes->states[0].position[1];
    m->CloseMenu(MENU_CONFIRM);
    // From 512, 384 to 612, 284 is +100 across and -100 down, and the button has to move by just
    // that much.
    m->ShowConfirm(text, CONFIRM_YES_NO, 612, 284);
    EXPECT_FLOAT_EQ(yes->states[0].position[0], x0 + 100.0f);
    EXPECT_FLOAT_EQ(yes->states[0].position[1], y0 - 100.0f);
    m->CloseMenu(MENU_CONFIRM);
    // Back at the first place the button has to land on x0 and y0 again; an offset added to the
    // already moved position would miss them.
    m->ShowConfirm(text, CONFIRM_YES_NO, 512, 384);
    EXPECT_FLOAT_EQ(yes->states[0].position[0], x0) << "offsets apply to the saved places, never add up";
    EXPECT_FLOAT_EQ(yes->states[0].position[1], y0);
    EXPECT_FLOAT_EQ(confirm->GetNode("ConfirmBackdrop")->states[0].position[0], 512.0f);
}

namespace
{
// Fixture in which the name entry lies open over a small profile menu, with the confirm box loaded
// for its refusals and an empty main menu for a good name to open. Names are typed a frame per
// letter, and results are read from typedText, the menus' active flags and the profile manager.
class EnterTextTest : public DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_NE(LoadGameMenu("Confirm.xml", MENU_CONFIRM), nullptr);
        entry = dynamic_cast<CEnterTextMenu*>(LoadGameMenu("EnterText.xml", MENU_ENTER_TEXT));
        ASSERT_NE(entry, nullptr);
        // The Profiles slides node is where a newly created name is expected to appear as the
        // current slide.
        profileMenu = Load(Menu("<Node><Type>Frame</Type><Name>Root</Name><Children><a>Profiles</a></Children></Node>"
                                "<Node><Type>Slides</Type><Name>Profiles</Name><Selectable>true</Selectable></Node>"),
                           MENU_PROFILE, "profile.xml");
        *MenuIndexOfType(MENU_PROFILE) = 2;
        // LoadGameMenu records a menu's index itself, but here it is set by hand from the load
        // order: 2, after Confirm.xml at 0 and EnterText.xml at 1. Loading another menu earlier
        // would shift the number, and this assertion catches that.
        ASSERT_EQ(m->MenuOfType(MENU_PROFILE), profileMenu);
        mainMenu = Load(Menu("<Node><Type>Frame</Type><Name>Root</Name></Node>"), MENU_MAIN, "main.xml");
        *MenuIndexOfType(MENU_MAIN) = 3;
        // The profile menu is opened first so that the entry lies on top of it.
        m->OpenMenu(MENU_PROFILE);
        m->OpenMenu(MENU_ENTER_TEXT);
        Settle();
    }
    static std::string Menu(const std::string& body) { return "<Menu>" + body + "</Menu>"; }
    // Shift goes in as held during the same frame in which the letter is pressed.
    void Type(int key, bool shift = false)
    {
        Input f;
        f.pressed = {key};
        if (shift)
            f.held = {kKeyLeftShift};
        Frame(f);
    }
    void TypeName(const std::string& letters)
    {
        // Only the letters that the tests use are listed; at() throws for another one, so a new
        // test name may need its letters added. 'D' is looked up as 'd' and typed with Shift.
        static const std::map<char, int> codes = {{'a', kKeyA}, {'b', kKeyB}, {'c', kKeyC}, {'d', kKeyD}, {'n', kKeyN}, {'e', kKeyE}, {'w', kKeyW}};
        for (char c : letters)
            Type(codes.at(char(std::tolower(c))), std::isupper(static_cast<unsigned char>(c)) != 0);
    }
    CConfirmMenu* Confirm() const { return static_cast<CConfirmMenu*>(m->MenuOfType(MENU_CONFIRM)); }
    void SelectOk() { m->selector->Select(entry->GetNode("OK")); }

    CEnterTextMenu* entry = nullptr;
    CMenu* profileMenu = nullptr;
    CMenu* mainMenu = nullptr;
};
} // namespace

TEST_F(EnterTextTest, TakesUpToNineLettersShiftForCapitalsAndNothingElse)
{
    Type(kKeyA, true);
    TypeName("bc");
    EXPECT_EQ(entry->typedText, "Abc");
    for (int key : {kKey1, kKeySpace, kKeyComma, kKeyEscape})
        Type(key);
    EXPECT_EQ(entry->typedText, "Abc") << "digits, spaces, punctuation and Escape add nothing";
    // Three letters are there already and six more make nine, so the single "c" after them is the
    // tenth.
    TypeName("abcdab");
    TypeName("c");
    EXPECT_EQ(entry->typedText, "Abcabcdab") << "a tenth letter is ignored";
    // Twelve presses against nine letters: the last three meet an empty name.
    for (int i = 0; i < 12; ++i)
        Type(kKeyBackspace);
    EXPECT_EQ(entry->typedText, "") << "Backspace on an empty name does nothing";
    EXPECT_TRUE(entry->active);
}

TEST_F(EnterTextTest, RefusedNamesShowTheirMessageAndKeepTheText)
{
    // This profile exists beforehand so that "bAD" collides with it in everything but case.
    ASSERT_TRUE(CProfileManager::GetInstance()->Create("Bad"));
    const struct
    {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "Please enter a user name."},
        {"new", "You can't create a profile with that name."},
        {"NEW", "You can't create a profile with that name."},
        {"bAD", "A user with that name already exists."},
    };
    for (const auto& c : cases)
    {
        // A refusal keeps the text, so it is cleared by hand before the next name is typed.
        entry->typedText.clear();
        TypeName(c.typed);
        SelectOk();
        Type(kKeyReturn);
        ASSERT_TRUE(Confirm()->active) << c.typed;
        EXPECT_EQ(Confirm()->GetNode("ConfirmText")->GetText(), c.message) << c.typed;
        EXPECT_TRUE(Confirm()->okOnly);
        EXPECT_EQ(entry->typedText, c.typed) << "the entry stays open beneath with its text";
        m->CloseMenu(MENU_CONFIRM);
        EXPECT_TRUE(entry->active);
    }
    // The whole name is compared, not its beginning, and case is ignored.
    EXPECT_FALSE(IsReservedProfileName("news"));
    EXPECT_TRUE(IsReservedProfileName("New"));
}

TEST_F(EnterTextTest, AGoodNameCreatesLoadsAndOpensTheMainMenu)
{
    TypeName("Dad");
    SelectOk();
    Type(kKeyReturn);
    CProfileManager* profiles = CProfileManager::GetInstance();
    EXPECT_STREQ(profiles->current.name, "Dad");
    EXPECT_TRUE(profiles->profileActive);
    auto* list = static_cast<CMenuSlides*>(profileMenu->GetNode("Profiles"));
    EXPECT_EQ(list->GetCurrentSlide(), "Dad");
    EXPECT_FALSE(entry->active);
    EXPECT_FALSE(profileMenu->active);
    EXPECT_TRUE(mainMenu->active);
    EXPECT_TRUE(entry->typedText.empty());
    // The path is relative, so the file lands in the test's own working directory.
    EXPECT_TRUE(std::filesystem::exists("Resource/Data/Profiles/Dad.hkp"));
}

TEST_F(EnterTextTest, ReturnAwayFromOkAndCancelCloseWithoutAProfile)
{
    TypeName("ab");
    // The text "ab" is not empty, so it is the selected node that decides what Return does here.
    m->selector->Select(entry->GetNode("Cancel"));
    Type(kKeyReturn);
    EXPECT_FALSE(entry->active);
    EXPECT_TRUE(entry->typedText.empty());
    EXPECT_TRUE(profileMenu->active);
    EXPECT_TRUE(CProfileManager::GetInstance()->profiles.empty());
}

TEST_F(EnterTextTest, TypingIsIgnoredWhileTheMenuAnimatesIn)
{
    // SetUp has already let the entry settle, so it is closed and opened again to start its
    // animation afresh.
    m->CloseMenu(MENU_ENTER_TEXT);
    m->OpenMenu(MENU_ENTER_TEXT);
    // One frame of 0.01 s is far short of the 12 frames of 0.1 s that Settle runs.
    SetDt(0.01f);
    Type(kKeyA);
    EXPECT_EQ(entry->typedText, "");
}
