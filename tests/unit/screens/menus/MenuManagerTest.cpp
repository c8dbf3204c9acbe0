// The menu base and the manager: opening and closing as a modal stack, the confirm answer, the
// drawing order, the Options widgets shared by their hosts, and the pages the menus keep up.
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "screens/menus/MenuButton.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSelector.h"
#include "screens/menus/MenuSlides.h"
#include "unit/screens/menus/MenuFixture.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace menutest;

namespace
{
// A button at (x, y) with a 100 x 40 picture, optionally with children.
std::string Button(const std::string& name, int x, int y, const std::string& children = "", float z = 0.0f)
{
    // The name and the children go into the XML unescaped, so callers must pass text without
    // characters that XML reserves. The position is the node's only draw state, so it is also
    // where the node ends up.
    std::string xml = "<Node><Type>Button</Type><Name>" + name + "</Name><Texture name=\"Btn.tga\"/>" +
                      "<DrawStates num=\"1\"><State><Position><x>" + std::to_string(x) + "</x><y>" +
                      std::to_string(y) + "</y><z>" + std::to_string(z) + "</z></Position></State></DrawStates>";
    if (!children.empty())
        xml += "<Children>" + children + "</Children>";
    return xml + "</Node>\n";
}

// The children argument is ready-made XML with one element per child name. The nodes it names are
// written separately as siblings of the frame and are joined to it by name, not by nesting.
std::string FrameNode(const std::string& name, const std::string& children, float z = 0.0f)
{
    return "<Node><Type>Frame</Type><Name>" + name + "</Name><DrawStates num=\"1\"><State><Position><x>0</x><y>0</y><z>" +
           std::to_string(z) + "</z></Position></State></DrawStates><Children>" + children + "</Children></Node>\n";
}

std::string Menu(const std::string& body)
{
    return "<Menu>" + body + "</Menu>";
}

// Gives each test a manager with a live selector and no menus loaded. Tests write small XML files,
// load them through LoadAs and then drive the manager or the selector directly.
class ManagerTest : public MenuTest
{
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        m = CMenuManager::GetInstance();
        m->selector = new CMenuSelector();
        m->selector->Init(true);
        sel = m->selector;
    }
    // Loads a file as the menu of its type, as Initialize does.
    CMenu* LoadAs(int32_t type, const std::string& xml)
    {
        // The type is part of the file name, so a test that loads several types does not overwrite
        // one file with another.
        const int i = m->LoadMenuFile(WriteMenu("t" + std::to_string(type) + ".xml", xml), type);
        // The index is stored even when loading failed, so a type whose file is bad is recorded as
        // -1, which the manager treats as not loaded. A type without an index variable gives null
        // and is skipped.
        if (int* index = MenuIndexOfType(type))
            *index = i;
        // The sign is tested before the cast, because -1 as a size_t would index far past the end.
        return i < 0 ? nullptr : m->menus[size_t(i)];
    }
    CMenuManager* m = nullptr;
    // Borrowed from the manager, not owned. InitializeTest deletes this object in its SetUp, so
    // tests built on that fixture must go through m->selector instead.
    CMenuSelector* sel = nullptr;
};
} // namespace

TEST_F(ManagerTest, OpeningAMenuClosesTheOthersAndAModalOneRestoresTheSelector)
{
    CMenu* profile = LoadAs(MENU_PROFILE, Menu(FrameNode("Root", "<c>Pick</c>") + Button("Pick", 500, 500)));
    // Hint is a plain frame placed first among Root's children, so the first child and the first
    // selectable child are different nodes. Easy and Hard hang below Play, one level deeper than
    // what opening the menu shows.
    CMenu* main = LoadAs(MENU_MAIN, Menu(FrameNode("Root", "<a>Hint</a><b>Play</b><c>Quit</c>") +
                                         "<Node><Type>Frame</Type><Name>Hint</Name></Node>" +
                                         Button("Play", 512, 400, "<a>Easy</a><b>Hard</b>") + Button("Quit", 512, 300) +
                                         Button("Easy", 700, 400) + Button("Hard", 700, 350)));
    CMenu* confirm = LoadAs(MENU_CONFIRM, Menu(FrameNode("Root", "<a>Yes</a><b>No</b>") + Button("Yes", 400, 300) +
                                               Button("No", 600, 300)));
    ASSERT_TRUE(profile && main && confirm);
    // The loader picks the class from the type it is given, and the static_casts to CConfirmMenu
    // in these tests rely on that.
    EXPECT_NE(dynamic_cast<CConfirmMenu*>(confirm), nullptr);

    m->OpenMenu(MENU_PROFILE);
    EXPECT_TRUE(profile->active);
    m->OpenMenu(MENU_MAIN);
    EXPECT_FALSE(profile->active);
    // The selector serves one menu at a time, so a closed menu must let go of its pointer as well
    // as its active flag.
    EXPECT_EQ(profile->selector, nullptr);
    EXPECT_TRUE(main->active);
    ASSERT_EQ(sel->menu, main);
    ASSERT_NE(sel->selected, nullptr);
    EXPECT_EQ(sel->selected->name, "Play") << "the first selectable child of Root";
    EXPECT_TRUE(main->GetNode("Quit")->shown);
    EXPECT_FALSE(main->GetNode("Easy")->shown);
    // A ring of the two selectable children, both ways; the frame is left out.
    EXPECT_EQ(main->GetNode("Play")->next, main->GetNode("Quit"));
    // With two entries, next and prev both lead to the other one. Checking both directions shows
    // that the ring is closed at each end and not just a forward chain.
    EXPECT_EQ(main->GetNode("Play")->prev, main->GetNode("Quit"));
    EXPECT_EQ(main->GetNode("Quit")->next, main->GetNode("Play"));

    ASSERT_TRUE(sel->OpenSubmenu());
    EXPECT_EQ(sel->selected->name, "Easy");
    // A copy, because opening the dialog empties the selector's own list. It is compared again
    // once the dialog has closed.
    const std::vector<CMenuNode*> openBefore = sel->navList;

    // Unlike OpenMenu for an ordinary menu, this keeps the open menu active and puts its menu,
    // navigation path and selection aside, to be restored when the dialog closes.
    m->ShowConfirm("Really?", CONFIRM_YES_NO, 512, 384);
    EXPECT_TRUE(main->active) << "the menu beneath stays open";
    EXPECT_TRUE(confirm->active);
    EXPECT_EQ(sel->menu, confirm);
    EXPECT_EQ(sel->selected->name, "Yes");
    EXPECT_TRUE(sel->navList.empty());
    EXPECT_EQ(static_cast<CConfirmMenu*>(confirm)->text, "Really?");

    m->CloseMenu(MENU_CONFIRM);
    EXPECT_FALSE(confirm->active);
    EXPECT_EQ(sel->menu, main);
    // The whole path comes back, not just the selected node. Without it Easy would be selected
    // while the selector believed it stood at the outermost level.
    EXPECT_EQ(sel->navList, openBefore);
    EXPECT_EQ(sel->selected->name, "Easy");
    EXPECT_FALSE(main->GetNode("Yes")) << "menus keep their own nodes";
    EXPECT_FALSE(confirm->GetNode("Yes")->selected) << "the dialog's node gave up the selection";
    // The three stacks must grow and shrink together. An entry left in one of them would be paired
    // with the wrong menu the next time a dialog closes.
    EXPECT_TRUE(m->savedMenus.empty() && m->savedNavLists.empty() && m->savedSelections.empty());

    // Closing puts every node back to its start look at once.
    m->CloseMenu(MENU_MAIN);
    EXPECT_FALSE(main->active || main->animating);
    EXPECT_FALSE(main->GetNode("Play")->shown);
    // Play's only draw state puts it at x 512, so 0 can only be the value from before any state
    // was applied.
    EXPECT_FLOAT_EQ(main->GetNode("Play")->current.position[0], 0.0f);
}

TEST_F(ManagerTest, WhileTheConfirmBoxIsOpenOnlyItRuns)
{
    CMenu* main = LoadAs(MENU_MAIN, Menu(FrameNode("Root", "<a>Play</a>") + Button("Play", 512, 400)));
    auto* confirm = static_cast<CConfirmMenu*>(
        LoadAs(MENU_CONFIRM, Menu(FrameNode("Root", "<a>OK</a>") + Button("OK", 512, 300))));
    CMenuNode* play = main->GetNode("Play");
    // Adds a second state that ends after one second at x 612, so Play moves 100 units per second
    // from 512. Its position then tells how much time has reached the menu.
    play->states.push_back(play->states[0]);
    play->states.back().time = 1.0f;
    play->states.back().position[0] = 612.0f;
    m->OpenMenu(MENU_MAIN);
    m->ShowConfirm("Saved.", CONFIRM_OK_ONLY, 512, 384);
    // This step length stays in force for the later updates of the test too, so each Update that
    // reaches a menu advances it by half a second.
    SetDt(0.5f);
    m->Update();
    EXPECT_FLOAT_EQ(play->current.position[0], 512.0f) << "the menu beneath is frozen";

    // The dialog answers: an OK-only answer is not kept, a Yes/No one is, until the caller clears it.
    confirm->answer = 1;
    m->Update();
    EXPECT_EQ(m->confirmAnswer, 0);
    // The open dialog is given a new question directly, without going through ShowConfirm again,
    // and the single CloseMenu further down is enough to return to the main menu.
    confirm->Show("Quit?", CONFIRM_YES_NO, 512, 384);
    confirm->answer = -1;
    m->Update();
    EXPECT_EQ(m->confirmAnswer, -1);
    m->CloseMenu(MENU_CONFIRM);
    m->Update();
    EXPECT_EQ(m->confirmAnswer, -1) << "stays until the caller reads it";
    // 512 plus half of 100 is 562, exactly one half-second step. Had any of the three updates made
    // under the dialog reached Play, it would be further along.
    EXPECT_FLOAT_EQ(play->current.position[0], 562.0f) << "the menu beneath runs again";
}

TEST_F(ManagerTest, MenusThatDidNotLoadAreIgnored)
{
    // The inner Node is never closed, so parsing fails. LoadMenuFile is called directly here,
    // which leaves the confirm index at its not-loaded value.
    EXPECT_EQ(m->LoadMenuFile(WriteMenu("broken.xml", "<Menu><Node>"), MENU_CONFIRM), -1);
    CMenu* main = LoadAs(MENU_MAIN, Menu(FrameNode("Root", "<a>Play</a>") + Button("Play", 512, 400)));
    m->OpenMenu(MENU_MAIN);
    m->OpenMenu(MENU_CONFIRM);
    // With no dialog to open, nothing may be put aside either. A saved menu that no closing dialog
    // ever restores would stay on the stack, which the savedMenus check below would catch.
    m->ShowConfirm("Nobody sees this", CONFIRM_OK_ONLY, 512, 384);
    m->OpenMenu(MENU_ENTER_TEXT);
    m->CloseMenu(MENU_HELP);
    // 42 is no menu type, so this covers a lookup that finds no index at all, while the calls
    // above cover known types that have no menu loaded.
    m->OpenMenu(42);
    m->Update();
    EXPECT_TRUE(main->active);
    EXPECT_EQ(sel->menu, main);
    EXPECT_EQ(sel->selected, main->GetNode("Play"));
    EXPECT_TRUE(m->savedMenus.empty());
    EXPECT_EQ(m->GetProfileMenuNode("Profiles"), nullptr);
}

TEST_F(ManagerTest, DrawingOrderFollowsTheFinalZThenTheName)
{
    // b is written before a at the same z, so file order cannot pass for name order. 0Slides has
    // no draw state of its own. It is drawn after c although a digit sorts before a letter, so its
    // place comes from its z and not from a tie at 0.
    CMenu* menu = LoadAs(MENU_PAUSE, Menu(Button("b", 0, 0, "", 1.0f) + Button("a", 0, 0, "", 1.0f) +
                                          Button("c", 0, 0, "", 0.0f) + Button("z", 0, 0, "", -2.0f) +
                                          "<Node><Type>Slides</Type><Name>0Slides</Name></Node>"));
    std::vector<std::string> order;
    for (CMenuNode* n : menu->renderOrder)
        order.push_back(n->name);
    EXPECT_EQ(order, (std::vector<std::string>{"z", "c", "0Slides", "a", "b"}));
    // The index counts through the nodes by name. 0Slides is neither the first in the file, which
    // is b, nor the first drawn, which is z.
    EXPECT_EQ(menu->GetNodeByIndex(0)->name, "0Slides");
    // Five nodes have the indices 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(menu->GetNodeByIndex(5), nullptr);
}

TEST_F(ManagerTest, TheOptionsWidgetsAreSharedByEveryHost)
{
    // The Options menu has to be in place before its hosts are loaded, since they pick up its
    // widgets while loading.
    const int i = m->LoadMenuFile(WriteMenu("options.xml", Menu(FrameNode("Root", "<a>MusicVolumeBar</a><b>Back</b>") +
                                                                 "<Node><Type>ProgressBar</Type><Name>MusicVolumeBar</Name></Node>" +
                                                                 Button("Back", 300, 100))),
                                  MENU_OPTIONS);
    ASSERT_GE(i, 0);
    m->optionsMenu = static_cast<COptionsMenu*>(m->menus[size_t(i)]);
    // The menu now belongs to optionsMenu alone. Left in the list as well, it would have two
    // owners and be freed twice at shutdown. It is erased before the hosts load, so their indices
    // are not shifted.
    m->menus.erase(m->menus.begin() + i);
    m->optionsMenu->SetActive(true);
    EXPECT_TRUE(m->optionsMenu->GetNode("Back")->shown) << "without a selector every Options node shows";

    // This host has its own Back at another position, so it collides by name with the shared one;
    // the pause menu below has no such node.
    CMenu* main = LoadAs(MENU_MAIN, Menu(FrameNode("Root", "<a>Options</a>") + Button("Options", 512, 400) +
                                         Button("Back", 100, 100)));
    CMenu* pause = LoadAs(MENU_PAUSE, Menu(FrameNode("Root", "<a>Options</a>") + Button("Options", 512, 400)));
    auto* bar = m->optionsMenu->GetNode("MusicVolumeBar");
    EXPECT_EQ(main->GetNode("MusicVolumeBar"), bar);
    EXPECT_EQ(pause->GetNode("MusicVolumeBar"), bar);
    EXPECT_NE(main->GetNode("Back"), m->optionsMenu->GetNode("Back")) << "the host's own node keeps its name";
    // The host's Options button had no children in its file. It takes over the child names of the
    // Options menu's Root, and since children are found by name, Back leads to the host's own
    // button here.
    EXPECT_EQ(main->GetNode("Options")->childNames, (std::vector<std::string>{"MusicVolumeBar", "Back"}));
    // Root is what each menu starts from, so each keeps its own.
    EXPECT_NE(main->GetNode("Root"), m->optionsMenu->GetNode("Root"));

    m->OpenMenu(MENU_MAIN);
    ASSERT_EQ(sel->selected, main->GetNode("Options"));
    ASSERT_TRUE(sel->OpenSubmenu());
    EXPECT_EQ(sel->selected, bar);

    // A host must drop its borrowed pointers without deleting them, because the main menu and the
    // Options menu still use the same objects.
    pause->Exit();
    EXPECT_EQ(pause->GetNode("MusicVolumeBar"), nullptr);
    EXPECT_EQ(m->optionsMenu->GetNode("MusicVolumeBar"), bar) << "the host's exit leaves the shared widgets alone";
    // Shutdown frees every node once (the sanitizer checks).
    m->Shutdown();
    EXPECT_EQ(m->optionsMenu, nullptr);
    EXPECT_EQ(m->selector, nullptr);
    // A leftover index would point into the emptied menu list the next time the main menu is asked
    // for.
    EXPECT_EQ(g_mainMenuIndex, -1);
}

TEST_F(ManagerTest, APageMadeAgainFindsItsNodesInsteadOfDuplicatingThem)
{
    CMenu* menu = LoadAs(MENU_UPGRADE, Menu(Button("Cost", 0, 0)));
    CMenuNode* cost = menu->GetNode("Cost");
    // The lookup goes by name, so a page can run its setup again and get back the same pointer,
    // with the node's state kept.
    EXPECT_EQ(menu->GetOrMakeNode<CMenuButton>("Cost"), cost);
    CMenuNode* made = menu->GetOrMakeNode<CMenuProgressBar>("Level");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->nodeType, NODE_PROGRESS_BAR);
    EXPECT_EQ(menu->GetOrMakeNode<CMenuProgressBar>("Level"), made);
    // AddNode takes ownership even when it refuses a duplicate name, so the caller must not delete
    // the node or use it afterwards.
    EXPECT_EQ(menu->AddNode(new CMenuNode("Level")), nullptr) << "refused and freed (the sanitizer checks)";
    EXPECT_EQ(menu->nodes.size(), 2u);
}

TEST_F(ManagerTest, TheActivatedNodeIsTheSelectedOneUnlessAClickMissesIt)
{
    LoadAs(MENU_MAIN, Menu(FrameNode("Root", "<a>Play</a>") + Button("Play", 512, 400)));
    EXPECT_EQ(m->GetActivatedNodeName(), "");
    m->OpenMenu(MENU_MAIN);
    Script({});
    EXPECT_EQ(m->GetActivatedNodeName(), "Play");
    // Play is 100 x 40 around (512, 400), so (10, 10) is well outside it.
    sel->cursorX = 10;
    sel->cursorY = 10;
    Input click;
    click.click = true;
    // No Update runs between the scripted click and the question, so the name is worked out from
    // the current input and cursor at the time of the call.
    Script(click);
    EXPECT_EQ(m->GetActivatedNodeName(), "");
    // The click is still scripted; only the cursor has moved, and that alone turns the miss into a
    // hit.
    sel->cursorX = 512;
    sel->cursorY = 400;
    EXPECT_EQ(m->GetActivatedNodeName(), "Play");
}

TEST_F(ManagerTest, StatisticsPagesShowTheLinesOfTheirTitle)
{
    // The category is an index into the displayLines of the statistics manager. The match is
    // exact, including case, and whatever is not recognised falls back to 0, the same category as
    // Player.
    const struct
    {
        const char* title;
        int category;
    } titles[] = {{"Rocket Launcher", 6}, {"Test Chamber", 18}, {"Aboms Away!", 22}, {"Player", 0},
                  {"rocket launcher", 0}, {"Nonsense", 0},     {"", 0}};
    for (const auto& t : titles)
        EXPECT_EQ(StatCategoryOfTitle(t.title), t.category) << t.title;

    // A title node and a list node work as a pair: the update reads the title, finds its category
    // and fills the list. The levels title is a frame with a fixed label, to cover the case
    // without slides.
    CMenu* main = LoadAs(MENU_MAIN, Menu("<Node><Type>Slides</Type><Name>UserStatsWeaponsSlide</Name></Node>"
                                         "<Node><Type>Slides</Type><Name>UserStatsWeaponsStats</Name></Node>"
                                         "<Node><Type>Frame</Type><Name>UserStatsLevelsSlide</Name><Text>Furnace</Text></Node>"
                                         "<Node><Type>Slides</Type><Name>UserStatsLevelsStats</Name></Node>"));
    auto& lines = CStatsManager::GetInstance()->displayLines;
    lines[0] = {"player line"};
    lines[6] = {"rockets fired: 3", "rocket kills: 1"};
    lines[17] = {"furnace line"};
    auto* title = static_cast<CMenuSlides*>(main->GetNode("UserStatsWeaponsSlide"));
    auto* list = static_cast<CMenuSlides*>(main->GetNode("UserStatsWeaponsStats"));
    title->AddSlide("Rocket Launcher");
    main->Update();
    EXPECT_EQ(list->slideTexts, lines[6]);
    // Slides are appended, so without clearing, Rocket Launcher would still be the current slide
    // and the fallback would not be tested.
    title->ClearSlides();
    title->AddSlide("Nothing like it");
    main->Update();
    EXPECT_EQ(list->slideTexts, lines[0]);
    EXPECT_EQ(static_cast<CMenuSlides*>(main->GetNode("UserStatsLevelsStats"))->slideTexts, lines[17])
        << "a levels title that is no slides node gives its label";
    // The lines were written into a singleton that the fixture does not own, so the test disposes
    // of it itself.
    delete CStatsManager::GetInstance();
}

TEST_F(ManagerTest, TheCustomGamePageKeepsItsLabelsUpToDate)
{
    std::string body;
    // Every toggle starts at No, the one combination the page does not accept because a game needs
    // at least one enemy kind. The update answers it by switching the zombies on.
    for (const char* toggle : {"CustomZombieBool", "CustomGhoulBool", "CustomAbomBool", "CustomSkelBool", "CustomSurBool"})
        body += std::string("<Node><Type>Button</Type><Name>") + toggle + "</Name><Text>No</Text></Node>";
    // These two bars move in whole segments and the three below are continuous, so both ways of
    // turning a bar into a label are covered.
    for (const char* bar : {"CustomNumWaves", "CustomNumPerSpawn"})
        body += std::string("<Node><Type>ProgressBar</Type><Name>") + bar + "</Name><Segments>10</Segments></Node>";
    for (const char* bar : {"CustomNumPerWave", "CustomWaveDelay", "CustomSpawnDelay"})
        body += std::string("<Node><Type>ProgressBar</Type><Name>") + bar + "</Name></Node>";
    for (const char* label : {"CustomNumWavesLabel", "CustomNumPerWaveLabel", "CustomNumPerSpawnLabel",
                              "CustomWaveDelayLabel", "CustomSpawnDelayLabel"})
        body += std::string("<Node><Type>Frame</Type><Name>") + label + "</Name></Node>";
    CMenu* main = LoadAs(MENU_MAIN, Menu(body));
    CMenu* pause = LoadAs(MENU_PAUSE, Menu(body));
    // A full bar stands for 50 enemies per wave, and the half-full delay bar below for 17.50
    // seconds. The spawn delay bar is left alone and shows the low end of its range, 0.50 seconds.
    static_cast<CMenuProgressBar*>(main->GetNode("CustomNumPerWave"))->SetValue(1.0f);
    static_cast<CMenuProgressBar*>(main->GetNode("CustomWaveDelay"))->SetValue(0.5f);
    main->Update();
    pause->Update();
    EXPECT_EQ(main->GetNode("CustomZombieBool")->GetText(), "Yes") << "one enemy kind stays on";
    EXPECT_EQ(main->GetNode("CustomGhoulBool")->GetText(), "No");
    // The bar was never set, yet the update leaves it at segment 1, so a custom game cannot have
    // zero waves.
    EXPECT_EQ(static_cast<CMenuProgressBar*>(main->GetNode("CustomNumWaves"))->segment, 1);
    const std::pair<const char*, const char*> labels[] = {{"CustomNumWavesLabel", "1"},
                                                          {"CustomNumPerWaveLabel", "50"},
                                                          {"CustomNumPerSpawnLabel", "1"},
                                                          {"CustomWaveDelayLabel", "17.50s"},
                                                          {"CustomSpawnDelayLabel", "0.50s"}};
    for (const auto& [label, text] : labels)
        EXPECT_EQ(main->GetNode(label)->GetText(), text) << label;
    // The pause menu was built from the same nodes and updated in the same way, so only the type
    // of the menu can account for the difference.
    EXPECT_EQ(pause->GetNode("CustomZombieBool")->GetText(), "No") << "only the main menu has the page";
    EXPECT_EQ(pause->GetNode("CustomNumWavesLabel")->GetText(), "");
}

namespace
{
// Runs a test in a folder of its own that holds a Resource\Data\Menu folder of small menu files.
class InitializeTest : public ManagerTest
{
  protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The old folder must be read before the chdir below, since TearDown returns to it.
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = ::testing::TempDir() + "menus-" + std::to_string(::getpid());
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "/Resource/Data/Menu'").c_str()), 0);
        // Initialize opens its files by paths relative to the working directory, so changing the
        // directory is what makes it read the test's files.
        ASSERT_EQ(chdir(folder.c_str()), 0);
        // Initialize makes its own selector.
        delete m->selector;
        // Cleared so that the pointer does not dangle, and so that a selector found later must
        // have come from Initialize.
        m->selector = nullptr;
    }
    void TearDown() override
    {
        // Returns before the folder is removed, so that the process does not stand in a deleted
        // directory and later tests resolve relative paths as before.
        ASSERT_EQ(chdir(previous), 0);
        std::system(("rm -rf '" + folder + "'").c_str());
        ManagerTest::TearDown();
    }
    void Write(const char* file, const std::string& body)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before a test calls Initialize. The path counts on the chdir made in
        // SetUp.
        std::ofstream("Resource/Data/Menu/" + std::string(file)) << "<Menu>" << body << "</Menu>";
    }
    char previous[4096] = {};
    std::string folder;
};
} // namespace

TEST_F(InitializeTest, TheNineFilesLoadInTheirOrderWithOptionsApart)
{
    // The order matters: a file's position here is the menu index expected below, from 0 for
    // Confirm.xml to 7 for HelpMenu.xml. Options.xml is written separately because it gets no
    // index.
    const char* files[] = {"Confirm.xml",   "EnterText.xml",   "ProfileMenu.xml", "MainMenu.xml",
                           "PauseMenu.xml", "LoadingMenu.xml", "UpgradeMenu.xml", "HelpMenu.xml"};
    for (const char* f : files)
        Write(f, FrameNode("Root", "<a>Go</a>") + Button("Go", 512, 384));
    Write("Options.xml", FrameNode("Root", "<a>GammaBar</a>") + "<Node><Type>ProgressBar</Type><Name>GammaBar</Name></Node>");
    m->Initialize();
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(m->menus.size(), 8u);
    // Listed in the same order as the file names, so one counter serves as expected index and as
    // label on failure.
    const int* indices[] = {&g_confirmMenuIndex, &g_enterTextMenuIndex, &g_profileMenuIndex, &g_mainMenuIndex,
                            &g_pauseMenuIndex,   &g_loadingMenuIndex,   &g_upgradeMenuIndex, &g_helpMenuIndex};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(*indices[k], k) << files[k];
    ASSERT_NE(m->optionsMenu, nullptr);
    // Initialize does for the Options menu what the sharing test above does by hand: it moves it
    // out of the list and activates it.
    EXPECT_TRUE(m->optionsMenu->active);
    EXPECT_TRUE(m->optionsMenu->GetNode("GammaBar")->shown);
    ASSERT_NE(m->selector, nullptr);
    EXPECT_NE(dynamic_cast<CConfirmMenu*>(m->MenuOfType(MENU_CONFIRM)), nullptr);
    EXPECT_NE(dynamic_cast<CEnterTextMenu*>(m->MenuOfType(MENU_ENTER_TEXT)), nullptr);
    EXPECT_EQ(m->MenuOfType(MENU_HELP)->menuType, MENU_HELP);

    // A second Initialize loads nothing twice.
    m->Initialize();
    // Loading again would have given 16 menus, with the indices pointing at the second set.
    EXPECT_EQ(m->menus.size(), 8u);
}

TEST_F(InitializeTest, AMissingConfirmOrNameEntryLeavesTheOthersWorking)
{
    Write("MainMenu.xml", FrameNode("Root", "<a>Go</a>") + Button("Go", 512, 384));
    // Written without the helper, which could only nest the error inside a closed Menu element. A
    // bad file and an absent one take different paths, and this test has both.
    std::ofstream("Resource/Data/Menu/EnterText.xml") << "<Menu><Node></Menu>";
    m->Initialize();
    // Nine files are expected. One is whole and one malformed, so seven are missing: 1 + 7 boxes,
    // and 1 more for the closing message.
    EXPECT_EQ(Messages().size(), 9u)
        << "a box for the malformed file, one for each missing file and one saying the game must close";
    // The main menu loaded, so the profile menu is the required one that is named.
    EXPECT_EQ(m->missingRequiredMenu, "Resource/Data/Menu/ProfileMenu.xml");
    EXPECT_EQ(g_confirmMenuIndex, -1);
    EXPECT_EQ(g_enterTextMenuIndex, -1);
    EXPECT_EQ(m->optionsMenu, nullptr);
    // Files that fail take no place in the list, so the main menu moves up from index 3 to 0. Code
    // must go through the index variables and not assume fixed positions.
    ASSERT_EQ(g_mainMenuIndex, 0);
    m->OpenMenu(MENU_MAIN);
    m->ShowConfirm("Anyone?", CONFIRM_YES_NO, 512, 384);
    Script({});
    m->Update();
    // The question could not be shown, and the main menu must keep running and keep its selection
    // instead of waiting for an answer.
    EXPECT_TRUE(m->MenuOfType(MENU_MAIN)->active);
    ASSERT_NE(m->selector->selected, nullptr);
    EXPECT_EQ(m->selector->selected->name, "Go");
}

TEST_F(InitializeTest, AMenuTheGameCannotRunWithoutIsNamedWhenItFails)
{
    struct Case
    {
        const char* broken; // the one file written malformed; every other file is whole
        const char* missing;
    };
    // Two menus the game needs and two it can do without; for the latter the name of the missing
    // menu stays empty.
    const Case cases[] = {
        {"MainMenu.xml", "Resource/Data/Menu/MainMenu.xml"},
        {"ProfileMenu.xml", "Resource/Data/Menu/ProfileMenu.xml"},
        {"HelpMenu.xml", ""},
        {"Confirm.xml", ""},
    };
    const char* files[] = {"Confirm.xml",   "EnterText.xml",   "ProfileMenu.xml", "MainMenu.xml",
                           "PauseMenu.xml", "LoadingMenu.xml", "UpgradeMenu.xml", "HelpMenu.xml", "Options.xml"};
    for (const Case& c : cases)
    {
        // All nine are rewritten on each pass, which also repairs the file that the previous case
        // broke.
        for (const char* f : files)
            Write(f, FrameNode("Root", "<a>Go</a>") + Button("Go", 512, 384));
        std::ofstream("Resource/Data/Menu/" + std::string(c.broken)) << "<Menu><Node></Menu>";
        Messages().clear();
        // A manager that has loaded its menus ignores a further Initialize, so it is taken down
        // first. The messages are cleared as well, so that the counts below belong to this case
        // alone.
        m->Shutdown();
        m->DestroyMembers();
        m->Initialize();
        EXPECT_EQ(m->missingRequiredMenu, c.missing) << c.broken;
        const bool required = *c.missing != '\0';
        // A broken file gives one box, and a required one adds the closing message after it. This
        // is an ASSERT because the lines below index into the list.
        ASSERT_EQ(Messages().size(), required ? 2u : 1u) << c.broken;
        EXPECT_NE(Messages()[0].find(std::string("In File:\tResource/Data/Menu/") + c.broken), std::string::npos)
            << Messages()[0];
        if (required)
            EXPECT_NE(Messages()[1].find(c.missing), std::string::npos) << Messages()[1];
    }
}

TEST_F(ManagerTest, TheMedalPagesTurnTogetherAndTheProfileListRefills)
{
    std::string body;
    // The state's time of 0.2 gives the slides a length, so they stay in motion after a turn and
    // the test can catch them sliding.
    for (const char* name : {"UserMedalsIconSlide", "UserMedalsTextSlide", "UserMedalsTitleSlide"})
        body += std::string("<Node><Type>Slides</Type><Name>") + name +
                "</Name><DrawStates num=\"1\"><State><Time>0.2</Time></State></DrawStates></Node>";
    CMenu* main = LoadAs(MENU_MAIN, Menu(body));
    auto* icon = static_cast<CMenuSlides*>(main->GetNode("UserMedalsIconSlide"));
    auto* text = static_cast<CMenuSlides*>(main->GetNode("UserMedalsTextSlide"));
    auto* title = static_cast<CMenuSlides*>(main->GetNode("UserMedalsTitleSlide"));
    // One call on the icon slide starts all three, and turning left is recorded as direction +1.
    icon->SlideLeft();
    EXPECT_TRUE(icon->animating && text->animating && title->animating);
    EXPECT_EQ(text->slideDirection, +1);
    // Makes the text idle while the icon is still sliding, the mismatch that the next call needs.
    text->animating = false;
    icon->SlideRight(); // ignored by the icons (still sliding) but pages the idle companion
    EXPECT_EQ(icon->slideDirection, +1);
    EXPECT_EQ(text->slideDirection, -1);
    // The title is set to idle too, so if the text slide paged it, its flag would go up again.
    title->animating = false;
    title->slideDirection = 0;
    text->animating = false;
    text->SlideLeft();
    EXPECT_TRUE(text->animating);
    EXPECT_FALSE(title->animating) << "only the icon slide pages the others";

    CMenuSlides profiles("Profiles");
    profiles.Init();
    profiles.AddSlide("New");
    profiles.AddSlide("Alice");
    // Alice is current, so a refill shows both in the contents and in the jump back to the first
    // slide.
    profiles.currentSlide = 1;
    profiles.RefillProfileList("Bob");
    EXPECT_EQ(profiles.GetSlideCount(), 2) << "a name not in the list changes nothing";
    EXPECT_EQ(profiles.currentSlide, 1);
    // The name matches Alice regardless of case. The first entry is kept, the rest is replaced by
    // the profiles found on disk, and the selection returns to New.
    profiles.RefillProfileList("ALICE");
    ASSERT_GE(profiles.GetSlideCount(), 1);
    EXPECT_EQ(profiles.slideTexts[0], "New");
    EXPECT_EQ(profiles.slideTexts.size(), 1 + CMenuSlides::GetProfileNames().size()) << "New, then the profiles on disk";
    EXPECT_EQ(profiles.currentSlide, 0);
    delete CProfileManager::GetInstance();
}

TEST_F(ManagerTest, AMenuOpenedThisFrameLeavesTheFramesKeysToWhatOpenedIt)
{
    // The Escape that opens a menu must not also take its selection to the way out; the Return
    // that opens one must not also open the submenu it lands on.
    LoadAs(MENU_MAIN, Menu(FrameNode("Root", "<a>Play</a><b>Exit</b>") + Button("Play", 512, 400, "<a>Easy</a>") +
                           Button("Exit", 512, 300) + Button("Easy", 700, 400)));
    // Escape and Return are the two keys that would visibly do something to a menu just opened:
    // one jumps to Exit, the other opens Play's submenu.
    for (int key : {kKeyEscape, kKeyReturn})
    {
        Input in;
        in.pressed = {key};
        Script(in);
        // The key is scripted before the menu opens, so the press is already part of this frame
        // when the Update below runs.
        m->OpenMenu(MENU_MAIN);
        m->Update();
        ASSERT_NE(sel->selected, nullptr);
        EXPECT_EQ(sel->selected->name, "Play") << key;
        EXPECT_TRUE(sel->navList.empty()) << key;
        // The next frame's keys are the menu's again.
        Script(in);
        m->Update();
        // The same input scripted again counts as a new press. Escape at the outermost level now
        // goes to the sibling named Exit, and Return goes down into Easy.
        EXPECT_EQ(sel->selected->name, key == kKeyEscape ? "Exit" : "Easy") << key;
        // Closing drops the selection and any open submenu, so the pass for the second key starts
        // from Play again.
        m->CloseMenu(MENU_MAIN);
    }
}
