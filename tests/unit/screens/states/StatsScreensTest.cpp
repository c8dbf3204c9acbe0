// The statistics screens and the level select: display lines, filing order, the title pages of the
// profile and end-of-level screens, the level-select and medal pages; the loading screen's bar and
// footprint trail; the main menu's commands that need no GL.
#include "records/AchievementManager.h"
#include "records/ProfileManager.h"
#include "records/Upgrades.h"
#include "screens/menus/MenuSlides.h"
#include "screens/states/GameState.h"
#include "screens/states/LoadingScreen.h"
#include "screens/states/MenuState.h"
#include "screens/states/StatsScreens.h"
#include "unit/screens/menus/MenuFixture.h"

#include <limits>

using namespace menutest;

namespace
{
// Accepts a statistic of any of the five groups; tests that want a narrower filter pass their own
// mask.
constexpr unsigned kAllGroups =
    kStatGroupPlayer | kStatGroupWeapon | kStatGroupEnemy | kStatGroupLevels | kStatGroupQuickplay;

std::string Line(const std::string& key, float value, const std::string& unit, unsigned groups = kAllGroups)
{
    std::string line, category;
    if (!FormatStatLine(key, StatValue{value, unit}, groups, line, category))
        return "<none>";
    return category + "|" + line;
}

// A slides node of that name in a menu file.
std::string SlidesNode(const std::string& name, bool selectable = true)
{
    // The Selectable element is written just when it is false, so the other nodes run on the
    // loader's default. One draw state means a row with a single slot.
    return "<Node><Type>Slides</Type><Name>" + name + "</Name>" +
           (selectable ? "" : "<Selectable>false</Selectable>") +
           "<DrawStates num=\"1\"><State><Position><x>512</x><y>300</y><z>1</z></Position></State></DrawStates></Node>";
}

std::string FrameNode(const std::string& name, const std::string& text, const std::string& children = "")
{
    // The strings go into the XML as they are: children is ready-made markup, and a name or text
    // must not contain characters that XML reserves. An empty list leaves the whole Children
    // element out.
    return "<Node><Type>Frame</Type><Name>" + name + "</Name><Text>" + text + "</Text>" +
           (children.empty() ? "" : "<Children>" + children + "</Children>") + "</Node>";
}

// Runs the screen builders against the real singletons. They are shared with the other tests of
// the program, so SetUp takes hold of them and TearDown puts back what the tests change.
class StatsScreens : public MenuTest
{
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        stats = CStatsManager::GetInstance();
        profiles = CProfileManager::GetInstance();
        // The profile manager's pointer is replaced, so the old object has to be deleted first. A
        // new CUpgrades keeps one test's purchases out of the next.
        delete profiles->upgrades;
        profiles->upgrades = new CUpgrades();
        savedLevel = CurrentLevel;
    }
    void TearDown() override
    {
        CurrentLevel = savedLevel;
        CGameState::GetInstance().mode = GameMode::Campaign;
        // A test may have left custom.enabled pointing at an array on its own stack, which is gone
        // by now; fresh settings drop that pointer.
        CGameState::GetInstance().custom = CustomGameSettings();
        profiles->current = ProfileEntry();
        profiles->levelSelectNames.clear();
        delete profiles->upgrades;
        // The pointer must be null after the delete, because SetUp deletes it again before the
        // next test, and deleting null does nothing.
        profiles->upgrades = nullptr;
        delete CStatsManager::GetInstance();
        MenuTest::TearDown();
    }

    // Loads a menu from the given nodes and enters it as the menu of that type. The builders take
    // no menu as argument, so this entry is what leads them to the one under test.
    CMenu* LoadAs(int32_t type, const std::string& body)
    {
        CMenu* menu = Load("<?xml version=\"1.0\"?><Menu>" + body + "</Menu>", type);
        // The new menu is the last in the manager's list, so its index is size - 1. After a failed
        // load the entry stays as it was and the caller gets null, which the tests check with
        // ASSERT_NE.
        if (menu)
            *MenuIndexOfType(type) = int(CMenuManager::GetInstance()->menus.size()) - 1;
        return menu;
    }

    static CMenuSlides* SlidesIn(CMenu* menu, const char* name)
    {
        // A node of another kind gives null. Most callers use the result at once, so a misspelt
        // name ends in a crash and not in a failed expectation.
        return dynamic_cast<CMenuSlides*>(menu->GetNode(name));
    }

    CStatsManager* stats = nullptr;
    CProfileManager* profiles = nullptr;
    int32_t savedLevel = 1;
};
} // namespace

TEST(StatLines, FormsByTypeUnitAndGroup)
{
    // A key is a type letter, a group, a dot and the rest. Type n cuts the value to a whole
    // number, 7.9 to 7, and f prints two decimals. Player statistics are filed under Player;
    // weapon, enemy and quick-play ones under the name after the group, so nEnemy.NoName, which
    // has no third part, is refused. A long played time is taken apart: 3725.5 s is 3600 + 120 +
    // 5, or 1h2m5s. Below a minute it stays in seconds.
    const struct
    {
        const char* key;
        float value;
        const char* unit;
        const char* expected;
    } cases[] = {
        {"nPlayer.Times Played", 7.9f, " times", "Player|Times Played: 7 times"},
        {"fPlayer.Duration Played", 3725.5f, " Seconds", "Player|Duration Played: 1h2m5s"},
        {"fPlayer.Duration Played", 75.25f, " Seconds", "Player|Duration Played: 1m15s"},
        {"fPlayer.Duration Played", 12.5f, " Seconds", "Player|Duration Played: 12.50 seconds"},
        {"fPlayer.Duration Played", 0.0f, " Seconds", "Player|Duration Played: 0.00 seconds"},
        {"fWeapon.Pistol.Accuracy", 45.0f, " percent", "Pistol|Accuracy: 45.00 percent"},
        {"fWeapon.Pistol.Accuracy", 3725.5f, " seconds", "Pistol|Accuracy: 3725.50 seconds"},
        {"nEnemy.Ghoul.Killed While Leaping", 3.0f, "", "Ghoul|Killed While Leaping: 3"},
        {"fQuickplay.Abom.Duration Played", 30.0f, " Seconds", "Abom|Duration Played: 30.00 seconds"},
        {"xPlayer.Times Played", 1.0f, "", "<none>"},
        {"nBogus.Thing", 1.0f, "", "<none>"},
        {"nEnemy.NoName", 1.0f, "", "<none>"},
        {"n", 1.0f, "", "<none>"},
        {"", 1.0f, "", "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(c.key, c.value, c.unit), c.expected) << c.key << " " << c.value;
    // The end-of-level screen takes no quick-play statistics.
    EXPECT_EQ(Line("fQuickplay.Abom.Duration Played", 30.0f, " Seconds",
                   kStatGroupPlayer | kStatGroupWeapon | kStatGroupEnemy | kStatGroupLevels),
              "<none>");
}

// A profile file may hold any float for a statistic: the whole-number forms saturate at the ends
// of int's range and show nan as 0, never converting a value int cannot hold.
TEST(StatLines, ValuesBeyondAWholeNumbersRangeSaturate)
{
    // Converting a float to an int that cannot hold it is undefined in C++, so nan and the
    // infinities need their own answers.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* key;
        float value;
        const char* unit;
        const char* expected;
    } cases[] = {
        {"nPlayer.Times Played", 1e30f, " times", "Player|Times Played: 2147483647 times"},
        {"nPlayer.Times Played", -1e30f, " times", "Player|Times Played: -2147483648 times"},
        {"nPlayer.Times Played", nan, " times", "Player|Times Played: 0 times"},
        {"nPlayer.Times Played", inf, " times", "Player|Times Played: 2147483647 times"},
        {"nPlayer.Times Played", 2147483520.0f, " times", "Player|Times Played: 2147483520 times"},
        {"fPlayer.Duration Played", nan, " Seconds", "Player|Duration Played: nan seconds"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(c.key, c.value, c.unit), c.expected) << c.key << " " << c.value;
    // Too long to take apart into hours: the line still comes, with the hours saturated.
    const std::string huge = Line("fPlayer.Duration Played", 1e30f, " Seconds");
    // rfind with position 0 looks only at the start of the line, which leaves the minutes and
    // seconds after the hours unchecked.
    EXPECT_EQ(huge.rfind("Player|Duration Played: 2147483647h", 0), 0u) << huge;
    const std::string negative = Line("fPlayer.Duration Played", -1e30f, " Seconds");
    // A negative time is below a minute and is printed as plain seconds. Just the first digits are
    // compared, because the float nearest to 1e30 has other digits further on.
    EXPECT_EQ(negative.rfind("Player|Duration Played: -1000000", 0), 0u) << negative;
}

TEST_F(StatsScreens, FilingPutsRealValuesFirstThenCountsInKeyOrderAndDropsUnknownCategories)
{
    // The map sorts by key, and f comes before n, so real values are filed ahead of counts without
    // any sorting by type. Within the counts, Kills comes before Times Used.
    std::map<std::string, StatValue> map;
    map["nWeapon.Knife.Times Used"] = {4.0f, " times"};
    map["fWeapon.Knife.Accuracy"] = {50.0f, " percent"};
    map["nWeapon.Knife.Kills"] = {2.0f, ""};
    map["nWeapon.Spoon.Kills"] = {2.0f, ""};
    // A line left over from an earlier build: filing has to empty the lists first, or a second
    // visit to the screen would show it again.
    stats->displayLines[5].push_back("stale");
    FileStatistics(*stats, map, kAllGroups);
    const std::vector<std::string> knife = {"Accuracy: 50.00 percent", "Kills: 2", "Times Used: 4 times"};
    EXPECT_EQ(stats->displayLines[1], knife);
    EXPECT_TRUE(stats->displayLines[5].empty());
    // Counting over all lists shows that the Spoon line was dropped and not filed in some other
    // list.
    size_t total = 0;
    for (const auto& list : stats->displayLines)
        total += list.size();
    EXPECT_EQ(total, 3u);
    // An empty line is not added, so the Knife list keeps its three.
    AddDisplayLine(*stats, "", "Knife");
    EXPECT_EQ(stats->displayLines[1].size(), 3u);
}

TEST_F(StatsScreens, ProfileScreenListsOwnedWeaponsAndFillsTheOtherTitlesOnce)
{
    CMenu* main = LoadAs(MENU_MAIN, SlidesNode("UserStatsPlayerSlide") + SlidesNode("UserStatsWeaponsSlide") +
                                        SlidesNode("UserStatsEnemiesSlide") + SlidesNode("UserStatsLevelsSlide") +
                                        SlidesNode("UserStatsQuickSlide") + SlidesNode("UserStatsEnemiesStats"));
    ASSERT_NE(main, nullptr);
    // Everything is locked first, so the titles depend on the three entries opened below and not
    // on what CUpgrades starts with.
    for (CUpgradeEntry& e : profiles->upgrades->entries)
        e.available = false;
    profiles->upgrades->entries[1].available = true;
    profiles->upgrades->entries[4].available = true;
    profiles->upgrades->entries[8].available = true;
    stats->totals["nPlayer.Times Played"] = {3.0f, " times"};
    // One build treats its lists in two ways: the weapon titles are drawn up from the owned
    // upgrades each time, while the other title pages have fixed entries.
    BuildProfileStatsScreen();
    EXPECT_EQ(SlidesIn(main, "UserStatsWeaponsSlide")->slideTexts,
              (std::vector<std::string>{"Knife", "Pistol", "Stasis Mine"}));
    EXPECT_EQ(SlidesIn(main, "UserStatsPlayerSlide")->slideTexts,
              (std::vector<std::string>{"Times Played: 3 times"}));
    // Lists of statistic lines are turned to run vertically, while title pages such as the
    // enemies' stay horizontal.
    EXPECT_FALSE(SlidesIn(main, "UserStatsPlayerSlide")->horizontal);
    EXPECT_FALSE(SlidesIn(main, "UserStatsEnemiesStats")->horizontal);
    EXPECT_TRUE(SlidesIn(main, "UserStatsEnemiesSlide")->horizontal);

    // Another profile that owns only the knife; a second build keeps one copy of each title page.
    profiles->upgrades->entries[4].available = false;
    // With the pistol and the stasis mine gone, the weapon list must shrink on the second build,
    // which shows that it is emptied before it is filled.
    profiles->upgrades->entries[8].available = false;
    BuildProfileStatsScreen();
    EXPECT_EQ(SlidesIn(main, "UserStatsWeaponsSlide")->slideTexts, (std::vector<std::string>{"Knife"}));
    // Still five after two builds; appending the titles again would have made ten.
    EXPECT_EQ(SlidesIn(main, "UserStatsEnemiesSlide")->GetSlideCount(), 5);
    EXPECT_EQ(SlidesIn(main, "UserStatsLevelsSlide")->slideTexts[3], "Test Chamber");
    EXPECT_EQ(SlidesIn(main, "UserStatsQuickSlide")->slideTexts,
              (std::vector<std::string>{"No Hope...", "R.I.P.", "Aboms Away!", "Custom"}));
}

TEST_F(StatsScreens, RoundScreenEnemyTitlesFollowTheModeAndLevel)
{
    // In this menu the level title is a plain frame and not a row of slides, so the builder has to
    // set its text.
    CMenu* upgrade = LoadAs(MENU_UPGRADE, SlidesNode("UserStatsEnemiesSlide") + FrameNode("UserStatsLevelsSlide", "Old"));
    ASSERT_NE(upgrade, nullptr);
    // The flags follow the order of the enemy titles in the last row below: zombie, ghoul,
    // abomination, skeleton, surgeon.
    bool ghoulsAndSurgeons[5] = {false, true, false, false, true};
    // The rows must keep their order. Level 9 has no title, so the last row expects the
    // Refrigerator that the row before it left in the label.
    const struct
    {
        GameMode mode;
        int level;
        const bool* enabled;
        std::vector<std::string> titles;
        const char* levelTitle;
    } cases[] = {
        {GameMode::AbomDom, 4, nullptr, {"Abomination"}, "Test Chamber"},
        {GameMode::Campaign, 3, nullptr, {"Abomination", "Ghoul", "Zombie"}, "Furnace"},
        {GameMode::Campaign, 1, nullptr, {"Zombie"}, "Courtyard"},
        {GameMode::Custom, 2, ghoulsAndSurgeons, {"Ghoul", "Surgeon"}, "Refrigerator"},
        {GameMode::ForTheLiving, 9, nullptr, {"Zombie", "Ghoul", "Abomination", "Skeleton", "Surgeon"},
         "Refrigerator"},
    };
    for (const auto& c : cases)
    {
        // The builder takes no arguments and reads the mode, the custom settings and the level
        // from shared state, so all three are set before each call.
        CGameState::GetInstance().mode = c.mode;
        CGameState::GetInstance().custom.enabled = c.enabled;
        CurrentLevel = c.level;
        BuildRoundStatsScreen();
        EXPECT_EQ(SlidesIn(upgrade, "UserStatsEnemiesSlide")->slideTexts, c.titles) << int(c.mode) << " " << c.level;
        // A level outside 1 to 5 leaves the label as it was.
        EXPECT_EQ(upgrade->GetNode("UserStatsLevelsSlide")->GetText(), c.levelTitle);
    }
}

TEST_F(StatsScreens, LevelSelectOffersTheUnlockedLevelsOnlyAndNeverOneBeyondFive)
{
    CMenu* main = LoadAs(MENU_MAIN, SlidesNode("LevelSelectNames") + SlidesNode("LevelSelectCampaign") +
                                        SlidesNode("LevelSelectCustom") + SlidesNode("UserMedalsIconSlide") +
                                        SlidesNode("UserMedalsTitleSlide") + SlidesNode("UserMedalsTextSlide"));
    ASSERT_NE(main, nullptr);
    // The number of unlocked levels comes from the profile and is held to 1..5: 9 offers five
    // levels, and 0 or -4 still offers the first.
    const struct
    {
        int unlocked;
        size_t shown;
    } cases[] = {{3, 3}, {5, 5}, {1, 1}, {9, 5}, {0, 1}, {-4, 1}};
    for (const auto& c : cases)
    {
        profiles->current.levelsUnlocked = c.unlocked;
        RefreshMenus();
        const auto& names = SlidesIn(main, "LevelSelectNames")->slideTexts;
        // An ASSERT, since names[0] is read next and must exist.
        ASSERT_EQ(names.size(), c.shown) << c.unlocked;
        EXPECT_EQ(names[0], "1: Courtyard");
        EXPECT_EQ(SlidesIn(main, "LevelSelectCampaign")->slideTextures.size(), c.shown);
        EXPECT_EQ(SlidesIn(main, "LevelSelectCustom")->slideTextures, SlidesIn(main, "LevelSelectCampaign")->slideTextures);
    }
    // The last row left one level on offer, so the lists have to grow again here.
    profiles->current.levelsUnlocked = 3;
    RefreshMenus();
    EXPECT_EQ(SlidesIn(main, "LevelSelectNames")->slideTexts[2], "3: Furnace");
    // Level 3's picture is the last one loaded, and it is loaded without keep, unlike the arrows
    // of a slide row.
    const TextureLoad& last = Textures().loads.back();
    EXPECT_EQ(last.path, UiPath("M_TEX_Level3LevelSelect.tga"));
    EXPECT_FALSE(last.keep);
    EXPECT_FALSE(SlidesIn(main, "UserMedalsIconSlide")->horizontal);
}

TEST_F(StatsScreens, MedalPagesDimTheLockedAchievements)
{
    CMenu* main = LoadAs(MENU_MAIN, SlidesNode("UserMedalsIconSlide") + SlidesNode("UserMedalsTitleSlide") +
                                        SlidesNode("UserMedalsTextSlide"));
    ASSERT_NE(main, nullptr);
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    // The achievement manager is shared and TearDown does not touch it, so the test copies both
    // containers and puts them back itself.
    auto savedTitles = achievements->titlesInOrder;
    auto savedByTitle = achievements->byTitle;
    // Deliberately not alphabetical. The map below is sorted by title, so B, A, C on the screen
    // can only come from this list.
    achievements->titlesInOrder = {"B", "A", "C"};
    achievements->byTitle.clear();
    for (const char* t : {"A", "B", "C"})
    {
        Achievement a;
        a.title = t;
        a.description = std::string("about ") + t;
        // The std::string makes this a comparison of text; two bare const char pointers would be
        // compared by address.
        a.unlocked = std::string(t) != "C";
        achievements->byTitle[t] = a;
    }
    RefreshMenus();
    EXPECT_EQ(SlidesIn(main, "UserMedalsTitleSlide")->slideTexts, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(SlidesIn(main, "UserMedalsIconSlide")->slideAlphas, (std::vector<float>{1.0f, 1.0f, 0.1f}));
    // A locked title is dimmed but stays readable; its icon stays faint.
    EXPECT_EQ(SlidesIn(main, "UserMedalsTitleSlide")->slideAlphas, (std::vector<float>{1.0f, 1.0f, 0.7f}));
    // The descriptions get no alphas at all, and the text of a locked medal is listed like the
    // others.
    EXPECT_TRUE(SlidesIn(main, "UserMedalsTextSlide")->slideAlphas.empty());
    EXPECT_EQ(SlidesIn(main, "UserMedalsTextSlide")->slideTexts[2], "about C");
    achievements->titlesInOrder = savedTitles;
    achievements->byTitle = savedByTitle;
}

TEST(LoadingScreenPieces, BarAndTrailGrowWithTheProgress)
{
    EXPECT_EQ(CLoadingScreen::BarFillRight(0.0f), 13);
    // The bar runs from 13 to 384, 371 pixels. Half of that is 185.5, cut to 185.
    EXPECT_EQ(CLoadingScreen::BarFillRight(0.5f), 13 + 185);
    EXPECT_EQ(CLoadingScreen::BarFillRight(1.0f), 384);
    // The number of prints is cut down, not rounded: 6 * 0.4 = 2.4 shows 2 and 6 * 0.6 = 3.6 shows
    // 3. The last print appears only at full progress.
    EXPECT_EQ(CLoadingScreen::FootprintsShown(6, 0.4f), 2);
    EXPECT_EQ(CLoadingScreen::FootprintsShown(6, 0.6f), 3);
    EXPECT_EQ(CLoadingScreen::FootprintsShown(6, 1.0f), 6);
    EXPECT_EQ(CLoadingScreen::FootprintsShown(5, 0.4f), 2);
    EXPECT_EQ(CLoadingScreen::FootprintsShown(5, 0.0f), 0);
}

// The main menu's commands on a menu with the level list and the custom-game page.
class MenuCommands : public StatsScreens
{
  protected:
    void SetUp() override
    {
        StatsScreens::SetUp();
        // The text of each element is what names a child node; the tags a to j just tell the
        // entries apart.
        std::string custom = "<a>CustomNumWavesLabel</a><b>CustomNumPerWaveLabel</b><c>CustomNumPerSpawnLabel</c>"
                             "<d>CustomWaveDelayLabel</d><e>CustomSpawnDelayLabel</e><f>CustomZombieBool</f>"
                             "<g>CustomGhoulBool</g><h>CustomAbomBool</h><i>CustomSkelBool</i><j>CustomSurBool</j>";
        // The labels start with the values the custom-game test reads back, and all five enemy
        // switches start at No. OtherBool hangs under a different page so that the switch test has
        // a counterexample.
        main = LoadAs(MENU_MAIN, SlidesNode("LevelSelectNames") + FrameNode("Custom", "", custom) +
                                     FrameNode("Other", "", "<a>OtherBool</a>") + FrameNode("OtherBool", "No") +
                                     FrameNode("CustomNumWavesLabel", "0") + FrameNode("CustomNumPerWaveLabel", "12") +
                                     FrameNode("CustomNumPerSpawnLabel", "3") + FrameNode("CustomWaveDelayLabel", "7.50s") +
                                     FrameNode("CustomSpawnDelayLabel", "1.25s") + FrameNode("CustomZombieBool", "No") +
                                     FrameNode("CustomGhoulBool", "No") + FrameNode("CustomAbomBool", "No") +
                                     FrameNode("CustomSkelBool", "No") + FrameNode("CustomSurBool", "No"));
        ASSERT_NE(main, nullptr);
        // Custom and Other name children that come later in the menu, so linking has to wait until
        // all nodes are loaded.
        main->LinkNodes();
        // The menu state is a singleton too. The fields below are reset by hand so that no command
        // of an earlier test shows in the next one.
        state = CMenuState::GetInstance();
        state->menus = CMenuManager::GetInstance();
        state->profiles = profiles;
        state->returnCode = StateStay;
        state->level = 0;
        state->gameMode = GameMode::Campaign;
        names = SlidesIn(main, "LevelSelectNames");
        names->slideTexts = {"1: Courtyard", "2: Refrigerator", "3: Furnace"};
    }
    CMenu* main = nullptr;
    CMenuState* state = nullptr;
    CMenuSlides* names = nullptr;
};

TEST_F(MenuCommands, StartReadsTheLevelFromTheListAndOnlyTheFiveModesStartAGame)
{
    // The level is read from the text of the current slide, 3: Furnace, by the number in front.
    names->currentSlide = 2;
    // An unknown mode still takes over the level, but no game starts; the return code is what
    // tells the program to leave the menu.
    state->HandleCommand("StartNothing", false);
    EXPECT_EQ(state->level, 3);
    EXPECT_EQ(state->returnCode, StateStay);
    state->HandleCommand("StartAbomDom", false);
    EXPECT_EQ(state->gameMode, GameMode::AbomDom);
    EXPECT_EQ(state->returnCode, StateGame);

    // A list entry that names no level of the game starts nothing.
    state->returnCode = StateStay;
    state->level = 0;
    // The list is the only source of the level, so an entry with the number 9 is enough to show
    // that the range is checked before the level is stored.
    names->slideTexts = {"9: Nowhere"};
    names->currentSlide = 0;
    state->HandleCommand("StartCampaign", false);
    EXPECT_EQ(state->level, 0);
    EXPECT_EQ(state->returnCode, StateStay);

    state->HandleCommand("", false);
    EXPECT_EQ(state->returnCode, StateStay);
    state->HandleCommand("Credits", false);
    EXPECT_EQ(state->returnCode, StateCredits);
    state->HandleCommand("Exit", false);
    EXPECT_EQ(state->returnCode, StateQuit);
}

TEST_F(MenuCommands, CustomGameWithNothingEnabledFightsZombiesAndAtLeastOneWave)
{
    // One command reads the level list and all the labels. The list is on its first entry, hence
    // level 1, and the wave count of 0 is raised to 1.
    state->HandleCommand("StartCustom", false);
    EXPECT_EQ(state->returnCode, StateGame);
    EXPECT_EQ(state->gameMode, GameMode::Custom);
    EXPECT_EQ(state->level, 1);
    EXPECT_EQ(state->custom.numWaves, 1);
    EXPECT_EQ(state->custom.enemiesPerWave, 12);
    EXPECT_EQ(state->custom.amountPerSpawn, 3);
    // The label says 7.50s; the number is read and the unit behind it ignored.
    EXPECT_FLOAT_EQ(state->custom.waveDelay, 7.5f);
    EXPECT_FLOAT_EQ(state->custom.spawnDelay, 1.25f);
    // The settings hold a pointer to the state's own array and not a copy, so the flags live as
    // long as the menu state.
    ASSERT_EQ(state->custom.enabled, state->enabledKinds);
    // With all switches at No there would be nothing to fight, so zombies are turned on.
    EXPECT_TRUE(state->enabledKinds[0]);
    for (int k = 1; k < 5; ++k)
        EXPECT_FALSE(state->enabledKinds[k]);

    main->GetNode("CustomZombieBool")->SetText("No");
    main->GetNode("CustomSurBool")->SetText("Yes");
    // With the surgeon switched on, zombies stay off: the fallback is for a choice in which
    // nothing is enabled.
    state->ReadCustomSettings();
    EXPECT_FALSE(state->enabledKinds[0]);
    EXPECT_TRUE(state->enabledKinds[4]);
}

TEST_F(MenuCommands, EnemySwitchesToggleOnlyUnderTheCustomPage)
{
    // The command is the name of the switch itself. It flips the text between Yes and No, and that
    // text is what ReadCustomSettings reads later.
    state->HandleCommand("CustomGhoulBool", false);
    EXPECT_EQ(main->GetNode("CustomGhoulBool")->GetText(), "Yes");
    state->HandleCommand("CustomGhoulBool", false);
    EXPECT_EQ(main->GetNode("CustomGhoulBool")->GetText(), "No");
    // The name ends in Bool like the others, but its node hangs under Other, so the text stays.
    state->HandleCommand("OtherBool", false);
    EXPECT_EQ(main->GetNode("OtherBool")->GetText(), "No");
    // The delete key only ever asks about a profile.
    state->HandleCommand("CustomGhoulBool", true);
    // With the second argument true the same command must neither flip the switch nor raise the
    // question, as the name is not that of a profile.
    EXPECT_EQ(main->GetNode("CustomGhoulBool")->GetText(), "No");
    EXPECT_FALSE(state->deleteProfilePending);
}
