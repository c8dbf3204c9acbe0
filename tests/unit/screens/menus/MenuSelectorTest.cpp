// The selector driven by scripted frames of keyboard, mouse and pad input.
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSelector.h"
#include "screens/menus/MenuSlides.h"
#include "unit/screens/menus/MenuFixture.h"

using namespace menutest;

namespace
{
std::string Node(const std::string& type, const std::string& name, int x, int y, const std::string& extra = "")
{
    return "<Node><Type>" + type + "</Type><Name>" + name + "</Name><Texture name=\"Btn.tga\"/>" +
           "<DrawStates num=\"1\"><State><Position><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
           "</y><z>0</z></Position></State></DrawStates>" + extra + "</Node>\n";
}

std::string Kids(std::initializer_list<const char*> names)
{
    std::string s = "<Children>";
    for (const char* n : names)
        s += std::string("<c>") + n + "</c>";
    return s + "</Children>";
}

// The main menu of these tests: Root holds Play (with a submenu of two levels), Settings (a bar and
// a binding row), Campaign (a level choice), Alone (whose submenu has one entry) and Cancel.
const char* const kMenu = R"(<Menu>
<Node><Type>Frame</Type><Name>Root</Name><Children><a>Play</a><b>Settings</b><c>Campaign</c><d>Alone</d><e>Cancel</e></Children></Node>
)";

class SelectorTest : public MenuTest
{
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        Textures().sizeOfPath[UiPath("M_TEX_SelectorMiddle.tga")] = {64, 32};
        Textures().sizeOfPath[UiPath("M_TEX_SelectorLeftCap.tga")] = {16, 32};
        Textures().sizeOfPath[UiPath("M_TEX_SelectorRightCap.tga")] = {16, 32};
        Textures().sizeOfPath[UiPath("Fill.tga")] = {200, 20};
        m = CMenuManager::GetInstance();
        m->selector = new CMenuSelector();
        m->selector->Init(true);
        sel = m->selector;
        std::string xml = kMenu;
        xml += Node("Button", "Play", 512, 600, Kids({"Easy", "Hard"}));
        xml += Node("Button", "Settings", 512, 500, Kids({"Volume", "Steps", "MoveForwardKeyboardBind"}));
        xml += Node("Button", "Campaign", 512, 400, Kids({"LevelSelectCampaign"}));
        xml += Node("Button", "Alone", 512, 300, Kids({"Single"}));
        xml += Node("Button", "Cancel", 512, 200);
        xml += Node("Button", "Easy", 800, 600, Kids({"Nightmare"}) + "<Hide>true</Hide>");
        xml += Node("Button", "Hard", 800, 550);
        xml += Node("Button", "Nightmare", 950, 600);
        xml += Node("ProgressBar", "Volume", 500, 500, "<FillTexture name=\"Fill.tga\"/>");
        xml += Node("ProgressBar", "Steps", 500, 450, "<FillTexture name=\"Fill.tga\"/><Segments>4</Segments>");
        xml += Node("Button", "MoveForwardKeyboardBind", 500, 400, "<Bindable>true</Bindable>");
        xml += "<Node><Type>Slides</Type><Name>LevelSelectCampaign</Name></Node>";
        xml += Node("Button", "StartCampaign", 700, 100);
        xml += Node("Button", "Single", 800, 300);
        xml += "</Menu>";
        const int i = m->LoadMenuFile(WriteMenu("selector.xml", xml), MENU_MAIN);
        ASSERT_GE(i, 0);
        g_mainMenuIndex = i;
        menu = m->menus[size_t(i)];
        m->OpenMenu(MENU_MAIN);
        Step({});
    }
    // One frame: the scripted input, then the menus' update as the manager runs it.
    void Step(const Input& in, float dt = 1.0f / 30.0f)
    {
        SetDt(dt);
        Script(in);
        m->Update();
    }
    void Press(int code)
    {
        Input in;
        in.pressed = {code};
        Step(in);
    }
    std::string Selected() const { return sel->selected ? sel->selected->name : std::string("(none)"); }
    CMenuNode* N(const char* name) const { return menu->GetNode(name); }
    // Moves the cursor onto the node's centre in one frame.
    void MoveOnto(const char* name, bool click = false)
    {
        CMenuNode* n = N(name);
        Input in;
        in.dx = int(n->current.position[0] - sel->cursorX);
        in.dy = -int(n->current.position[1] - sel->cursorY);
        in.click = click;
        // The default mouse-look factor 0.5 doubles to 1 unit per count.
        Step(in);
    }
    void Click() { Step(Input{{}, {}, 0, 0, true}); }

    CMenuManager* m = nullptr;
    CMenuSelector* sel = nullptr;
    CMenu* menu = nullptr;
};
} // namespace

TEST_F(SelectorTest, KeysWalkTheRingAndPadsDoTheSame)
{
    ASSERT_EQ(Selected(), "Play");
    const struct
    {
        int key;
        const char* after;
    } walk[] = {{kKeyUp, "Cancel"},   {kKeyDown, "Play"},
                {kKeyRight, "Settings"}, {kKeyLeft, "Play"},
                {kKeyDown, "Settings"}};
    for (const auto& w : walk)
    {
        Press(w.key);
        EXPECT_EQ(Selected(), w.after) << w.key;
    }
    pad.wButtons = PAD_DPAD_UP;
    Step({});
    EXPECT_EQ(Selected(), "Play") << "the pad's Up";
    Step({});
    EXPECT_EQ(Selected(), "Play") << "a held pad button moves once";
    pad.wButtons = 0;
    Step({});
    pad.wButtons = PAD_A;
    Step({});
    EXPECT_EQ(Selected(), "Easy") << "the pad's A opens the submenu";
    EXPECT_TRUE(N("Hard")->shown);
    pad.wButtons = PAD_B;
    Step({});
    EXPECT_EQ(Selected(), "Play") << "the pad's B closes it";
    EXPECT_FALSE(N("Hard")->shown);
}

TEST_F(SelectorTest, SubmenusOpenCloseAndHideTheirLevel)
{
    Press(kKeyReturn);
    EXPECT_EQ(Selected(), "Easy");
    EXPECT_EQ(sel->navList, std::vector<CMenuNode*>{N("Play")});
    Press(kKeyReturn);
    EXPECT_EQ(Selected(), "Nightmare");
    EXPECT_FALSE(N("Easy")->shown) << "a node with hide leaves while a node of its level is open";
    EXPECT_TRUE(N("Hard")->shown);
    Press(kKeyEscape);
    EXPECT_EQ(Selected(), "Easy");
    EXPECT_TRUE(N("Easy")->shown) << "and comes back when it closes";
    EXPECT_FALSE(N("Nightmare")->shown);

    // A single selectable entry has no ring: Up and Down leave it.
    Press(kKeyEscape);
    Press(kKeyUp);
    Press(kKeyUp); // Alone
    Press(kKeyReturn);
    ASSERT_EQ(Selected(), "Single");
    Press(kKeyDown);
    Press(kKeyUp);
    EXPECT_EQ(Selected(), "Single");

    // Escape at the outermost level goes to the sibling named Cancel, without activating it.
    Press(kKeyEscape);
    EXPECT_EQ(Selected(), "Alone");
    Press(kKeyEscape);
    EXPECT_EQ(Selected(), "Cancel");
    EXPECT_TRUE(sel->navList.empty());
    EXPECT_EQ(m->GetActivatedNodeName(), "Cancel");
}

TEST_F(SelectorTest, AStillMouseNeverTakesTheSelectionFromTheKeys)
{
    MoveOnto("Settings");
    EXPECT_EQ(Selected(), "Settings") << "hovering selects";
    Press(kKeyDown);
    EXPECT_EQ(Selected(), "Campaign") << "the cursor still rests on Settings";
    Press(kKeyDown);
    EXPECT_EQ(Selected(), "Alone");
    // Below 0.01 units on both axes is no movement: the factor makes one count 0.008 units.
    CGameConfig::GetInstance()->mouseLookX = 0.004f;
    CGameConfig::GetInstance()->mouseLookY = 0.004f;
    Step(Input{{}, {}, 1, 1});
    EXPECT_EQ(Selected(), "Alone");
    // Holding the button over a node takes it, moving or not.
    Step(Input{{}, {}, 0, 0, false, true});
    EXPECT_EQ(Selected(), "Settings");
}

TEST_F(SelectorTest, TheCursorStaysOnTheScreen)
{
    CGameConfig::GetInstance()->mouseLookX = 0.5f;
    CGameConfig::GetInstance()->mouseLookY = 0.5f;
    Step(Input{{}, {}, 10, -10});
    EXPECT_FLOAT_EQ(sel->cursorX, 522.0f) << "factor 0.5: ten counts, ten units";
    EXPECT_FLOAT_EQ(sel->cursorY, 394.0f) << "the mouse's y grows downward";
    const struct
    {
        int dx, dy;
        float x, y;
    } moves[] = {{5000, 0, 1024.0f, 394.0f}, {0, 5000, 1024.0f, 0.0f}, {-9000, -9000, 0.0f, 768.0f}};
    for (const auto& mv : moves)
    {
        Step(Input{{}, {}, mv.dx, mv.dy});
        EXPECT_FLOAT_EQ(sel->cursorX, mv.x);
        EXPECT_FLOAT_EQ(sel->cursorY, mv.y);
    }
}

TEST_F(SelectorTest, ClickingAnOuterOpenNodeClosesWhatIsInsideIt)
{
    Press(kKeyReturn);
    Press(kKeyReturn);
    ASSERT_EQ(sel->navList.size(), 2u);
    MoveOnto("Play");
    EXPECT_EQ(Selected(), "Nightmare") << "a node on the open path is not taken by hovering";
    Click();
    EXPECT_EQ(Selected(), "Play");
    EXPECT_TRUE(sel->navList.empty());
    EXPECT_FALSE(N("Easy")->shown);
    EXPECT_FALSE(N("Nightmare")->shown);

    // A click on a closed node opens its submenu.
    MoveOnto("Campaign");
    Click();
    EXPECT_EQ(sel->navList, std::vector<CMenuNode*>{N("Campaign")});
    EXPECT_TRUE(N("LevelSelectCampaign")->shown);
}

TEST_F(SelectorTest, BarsTurnWithKeysAndMouse)
{
    Press(kKeyDown);
    Press(kKeyReturn);
    ASSERT_EQ(Selected(), "Volume");
    auto* volume = static_cast<CMenuProgressBar*>(N("Volume"));
    volume->SetValue(1.0f);
    for (int i = 0; i < 30; ++i)
        Step(Input{{}, {kKeyLeft}});
    EXPECT_NEAR(volume->value, 0.5f, 1e-4) << "held for one second";
    Press(kKeyDown);
    ASSERT_EQ(Selected(), "Steps");
    auto* steps = static_cast<CMenuProgressBar*>(N("Steps"));
    steps->SetSegment(3);
    Press(kKeyLeft);
    EXPECT_EQ(steps->segment, 2) << "one press, one segment";
    for (int i = 0; i < 5; ++i)
        Step(Input{{}, {kKeyLeft}});
    EXPECT_EQ(steps->segment, 2) << "holding does not repeat on a segmented bar";
    Press(kKeyRight);
    EXPECT_EQ(steps->segment, 3);

    // The mouse: a click on the right arrow steps it, holding on the fill sets it.
    Step(Input{{}, {}, int(770 - sel->cursorX), -int(450 - sel->cursorY)});
    ASSERT_EQ(Selected(), "Steps");
    Click();
    EXPECT_EQ(steps->segment, 4);
    Step(Input{{}, {}, int(400 + 50 - sel->cursorX), 0, false, true});
    EXPECT_EQ(steps->segment, 1) << "a quarter along the fill";
}

TEST_F(SelectorTest, LevelChoiceAndBindingNodes)
{
    Press(kKeyDown);
    Press(kKeyDown);
    Press(kKeyReturn);
    ASSERT_EQ(Selected(), "LevelSelectCampaign");
    Press(kKeyReturn);
    EXPECT_EQ(Selected(), "StartCampaign") << "Start + the parent's name";

    // Without such a node the selection stays.
    N("LevelSelectCampaign")->parent = N("Alone");
    sel->Select(N("LevelSelectCampaign"));
    Press(kKeyReturn);
    EXPECT_EQ(Selected(), "LevelSelectCampaign");

    sel->Select(N("MoveForwardKeyboardBind"));
    Script({});
    EXPECT_EQ(sel->Update(), 1);
    sel->Select(N("Volume"));
    EXPECT_EQ(sel->Update(), 0);
    sel->Select(N("MoveForwardKeyboardBind"));
    Step({});
    EXPECT_TRUE(m->keyCaptureActive) << "the manager starts the key capture";
    Step({});
    EXPECT_FALSE(m->keyCaptureActive) << "no Options menu to capture with: it ends";
}

TEST_F(SelectorTest, TheSelectedNodeTakesTheBarAsItsMouseTarget)
{
    // Btn.tga is 100 wide: the middle piece (64) scales to it; the caps add 8 a side.
    const CMenuNode* play = N("Play");
    EXPECT_FLOAT_EQ(sel->barScaleX, 100.0f / 64.0f);
    EXPECT_FLOAT_EQ(sel->barHalfWidth, 50.0f);
    EXPECT_EQ(play->box.left, 512 - 50 - 8);
    EXPECT_EQ(play->box.right, 512 + 50 + 8);
    // The bar is lower than the 40-pixel picture: the box keeps the whole picture, so a click at
    // its top or bottom edge still lands.
    EXPECT_EQ(play->box.top, 620);
    EXPECT_EQ(play->box.bottom, 580);
    Press(kKeyDown);
    Step({});
    EXPECT_EQ(N("Play")->box.left, 462) << "given up, it fits its picture again";
    EXPECT_FALSE(N("Play")->selected);

    // A node drawn at 1.5 times its picture gets a bar 1.5 times as wide.
    CMenuNode* big = N("Play");
    big->current.scale[0] = 1.5f;
    sel->Select(big);
    EXPECT_FLOAT_EQ(sel->barHalfWidth, 75.0f);
    EXPECT_EQ(big->box.left, 512 - 75 - 8);
    EXPECT_EQ(big->box.right, 512 + 75 + 8);
}

TEST_F(SelectorTest, ATapShorterThanAFrameStillTurnsTheSlides)
{
    Press(kKeyDown);
    Press(kKeyDown);
    Press(kKeyReturn);
    ASSERT_EQ(Selected(), "LevelSelectCampaign");
    auto* slides = static_cast<CMenuSlides*>(N("LevelSelectCampaign"));
    ASSERT_TRUE(slides->horizontal);
    for (const char* level : {"1", "2", "3"})
        slides->AddSlide(level);
    ASSERT_EQ(slides->GetCurrentSlide(), "1");
    // Right brings in the next level, Left goes back.
    for (auto [key, after] : {std::pair{kKeyRight, "2"}, std::pair{kKeyLeft, "1"}})
    {
        // Down and up between two reads: the press is buffered, the key state is already up.
        SetDt(1.0f / 30.0f);
        Input in;
        in.pressed = {key};
        Script(in);
        CKVR_DirectInput::GetInstance()->keys[key] = 0;
        m->Update();
        EXPECT_TRUE(slides->animating) << key;
        Step({});
        EXPECT_FALSE(slides->animating) << "a slide of no length ends on its next frame";
        EXPECT_EQ(slides->GetCurrentSlide(), after) << key;
    }
}
