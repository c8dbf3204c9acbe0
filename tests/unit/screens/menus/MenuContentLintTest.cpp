// Every node that the code of gameplay and screens finds by name, held against the menu files:
// a node renamed in a file (or in the code) would only show as a widget that silently does
// nothing. One table: the file, the node's name and the widget type the code takes it for.
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSlides.h"
#include "unit/screens/menus/MenuFixture.h"

#include <set>
#include <sys/stat.h>

using namespace menutest;

namespace
{
// Marks a row that only asks for the node to exist: the type comparison is skipped for it. It has
// to differ from the node types used in the table, or rows with that type would lose their check
// without any sign of it.
constexpr int kAnyType = -1;

// One row of the table below, filled in the order file, node, type. The first test checks the rows
// against the loaded menus; the second checks the rows themselves and needs no menu file at all.
struct LookedUp
{
    // The bare file name, spelled exactly as in kMenuFiles. A row whose name matches none of those
    // files would be passed over by the first test, which is why the second test checks each name
    // against the list.
    const char* file; // in Resource\Data\Menu
    // Looked up with GetNode within that one file. The same name may stand in several files, as
    // "Exit" and "Root" do, but only once for each file.
    const char* node;
    // Compared for equality with the node's own nodeType, so a widget of another type fails even
    // if the code could use it in the same way. Rows with kAnyType accept whatever type the file
    // gives the node.
    int type;
};

// Grows with the code: add a line wherever a new lookup by name is written.
const LookedUp kLookups[] = {
    // The menu base: every menu opens on the children of its Root; the hosts of the Options widgets.
    {"Options.xml", "Root", kAnyType},
    {"Confirm.xml", "Root", kAnyType},
    {"EnterText.xml", "Root", kAnyType},
    {"ProfileMenu.xml", "Root", kAnyType},
    {"MainMenu.xml", "Root", kAnyType},
    {"PauseMenu.xml", "Root", kAnyType},
    {"LoadingMenu.xml", "Root", kAnyType},
    {"UpgradeMenu.xml", "Root", kAnyType},
    {"HelpMenu.xml", "Root", kAnyType},
    {"MainMenu.xml", "Options", kAnyType},
    {"PauseMenu.xml", "Options", kAnyType},
    // The profile list and the main menu's pages (menu base, slides, selector).
    {"ProfileMenu.xml", "Profiles", NODE_SLIDES},
    {"MainMenu.xml", "LevelSelectNames", NODE_SLIDES},
    {"MainMenu.xml", "UserMedalsIconSlide", NODE_SLIDES},
    {"MainMenu.xml", "UserMedalsTextSlide", NODE_SLIDES},
    {"MainMenu.xml", "UserMedalsTitleSlide", NODE_SLIDES},
    {"MainMenu.xml", "UserStatsWeaponsSlide", NODE_SLIDES},
    {"MainMenu.xml", "UserStatsWeaponsStats", NODE_SLIDES},
    {"MainMenu.xml", "UserStatsEnemiesSlide", NODE_SLIDES},
    {"MainMenu.xml", "UserStatsEnemiesStats", NODE_SLIDES},
    {"MainMenu.xml", "UserStatsLevelsSlide", kAnyType},
    {"MainMenu.xml", "UserStatsLevelsStats", NODE_SLIDES},
    {"MainMenu.xml", "UserStatsQuickSlide", NODE_SLIDES},
    {"MainMenu.xml", "UserStatsQuickStats", NODE_SLIDES},
    // The custom-game page the main menu keeps up to date.
    {"MainMenu.xml", "CustomNumWaves", NODE_PROGRESS_BAR},
    {"MainMenu.xml", "CustomNumPerWave", NODE_PROGRESS_BAR},
    {"MainMenu.xml", "CustomNumPerSpawn", NODE_PROGRESS_BAR},
    {"MainMenu.xml", "CustomWaveDelay", NODE_PROGRESS_BAR},
    {"MainMenu.xml", "CustomSpawnDelay", NODE_PROGRESS_BAR},
    {"MainMenu.xml", "CustomNumWavesLabel", kAnyType},
    {"MainMenu.xml", "CustomNumPerWaveLabel", kAnyType},
    {"MainMenu.xml", "CustomNumPerSpawnLabel", kAnyType},
    {"MainMenu.xml", "CustomWaveDelayLabel", kAnyType},
    {"MainMenu.xml", "CustomSpawnDelayLabel", kAnyType},
    {"MainMenu.xml", "CustomZombieBool", kAnyType},
    {"MainMenu.xml", "CustomGhoulBool", kAnyType},
    {"MainMenu.xml", "CustomAbomBool", kAnyType},
    {"MainMenu.xml", "CustomSkelBool", kAnyType},
    {"MainMenu.xml", "CustomSurBool", kAnyType},
    // The program states: the main menu's commands and pages, the profile menu, the loading
    // menu's cards, key names and way on, the pause menu's commands.
    {"MainMenu.xml", "Custom", kAnyType},
    {"MainMenu.xml", "StartCampaign", NODE_BUTTON},
    {"MainMenu.xml", "StartForTheLiving", NODE_BUTTON},
    {"MainMenu.xml", "StartAbomDom", NODE_BUTTON},
    {"MainMenu.xml", "StartEndlessSlaughter", NODE_BUTTON},
    {"MainMenu.xml", "StartCustom", NODE_BUTTON},
    {"MainMenu.xml", "LevelSelectCampaign", NODE_SLIDES},
    {"MainMenu.xml", "LevelSelectForTheLiving", NODE_SLIDES},
    {"MainMenu.xml", "LevelSelectAbomDom", NODE_SLIDES},
    {"MainMenu.xml", "LevelSelectEndlessSlaughter", NODE_SLIDES},
    {"MainMenu.xml", "LevelSelectCustom", NODE_SLIDES},
    {"MainMenu.xml", "UserStatsPlayerSlide", NODE_SLIDES},
    {"MainMenu.xml", "Credits", kAnyType},
    {"MainMenu.xml", "UserLogOut", kAnyType},
    {"MainMenu.xml", "Exit", kAnyType},
    {"ProfileMenu.xml", "Exit", kAnyType},
    {"LoadingMenu.xml", "InfoBox1", kAnyType},
    {"LoadingMenu.xml", "InfoBox2", kAnyType},
    {"LoadingMenu.xml", "Exit", kAnyType},
    {"LoadingMenu.xml", "JumpKeyboardText", kAnyType},
    {"LoadingMenu.xml", "MoveBackKeyboardText", kAnyType},
    {"LoadingMenu.xml", "MoveForwardKeyboardText", kAnyType},
    {"LoadingMenu.xml", "MoveLeftKeyboardText", kAnyType},
    {"LoadingMenu.xml", "MoveRightKeyboardText", kAnyType},
    {"LoadingMenu.xml", "ReloadKeyboardText", kAnyType},
    {"LoadingMenu.xml", "SwitchGunKeyboardText", kAnyType},
    {"LoadingMenu.xml", "SwitchMeleeKeyboardText", kAnyType},
    {"LoadingMenu.xml", "SwitchTrapKeyboardText", kAnyType},
    {"LoadingMenu.xml", "DropTrapKeyboardText", kAnyType},
    {"PauseMenu.xml", "Resume", kAnyType},
    {"PauseMenu.xml", "Exit", kAnyType},
    // The option file's widgets (engine/app/GameConfigIni.cpp).
    {"Options.xml", "ShowFPSBool", kAnyType},
    {"Options.xml", "FullScreenBool", kAnyType},
    {"Options.xml", "BloomBool", kAnyType},
    {"Options.xml", "InvertXBool", kAnyType},
    {"Options.xml", "InvertYBool", kAnyType},
    {"Options.xml", "MuteBool", kAnyType},
    {"Options.xml", "SensitivityXBar", NODE_PROGRESS_BAR},
    {"Options.xml", "SensitivityYBar", NODE_PROGRESS_BAR},
    {"Options.xml", "GammaBar", NODE_PROGRESS_BAR},
    {"Options.xml", "MusicVolumeBar", NODE_PROGRESS_BAR},
    {"Options.xml", "SfxVolumeBar", NODE_PROGRESS_BAR},
    {"Options.xml", "SensitivityXValue", kAnyType},
    {"Options.xml", "SensitivityYValue", kAnyType},
    {"Options.xml", "GammaText", kAnyType},
    {"Options.xml", "MusicVolumeText", kAnyType},
    {"Options.xml", "SfxVolumeText", kAnyType},
    {"Options.xml", "MoveForwardKeyboardText", kAnyType},
    {"Options.xml", "MoveForwardKeyboardBind", kAnyType},
    {"Options.xml", "MoveBackKeyboardText", kAnyType},
    {"Options.xml", "MoveBackKeyboardBind", kAnyType},
    {"Options.xml", "MoveLeftKeyboardText", kAnyType},
    {"Options.xml", "MoveLeftKeyboardBind", kAnyType},
    {"Options.xml", "MoveRightKeyboardText", kAnyType},
    {"Options.xml", "MoveRightKeyboardBind", kAnyType},
    {"Options.xml", "JumpKeyboardText", kAnyType},
    {"Options.xml", "JumpKeyboardBind", kAnyType},
    {"Options.xml", "ReloadKeyboardText", kAnyType},
    {"Options.xml", "ReloadKeyboardBind", kAnyType},
    {"Options.xml", "SwitchGunKeyboardText", kAnyType},
    {"Options.xml", "SwitchGunKeyboardBind", kAnyType},
    {"Options.xml", "SwitchMeleeKeyboardText", kAnyType},
    {"Options.xml", "SwitchMeleeKeyboardBind", kAnyType},
    {"Options.xml", "SwitchTrapKeyboardText", kAnyType},
    {"Options.xml", "SwitchTrapKeyboardBind", kAnyType},
    {"Options.xml", "UseTrapKeyboardText", kAnyType},
    {"Options.xml", "UseTrapKeyboardBind", kAnyType},
    // The restore buttons of the option pages.
    {"Options.xml", "RestoreVideoDefaults", NODE_BUTTON},
    {"Options.xml", "RestoreSoundDefaults", NODE_BUTTON},
    {"Options.xml", "RestoreGeneralDefaults", NODE_BUTTON},
    {"Options.xml", "RestoreKeyboardDefaults", NODE_BUTTON},
    // The shop: its points, sections, bars and labels, and the buttons it acts on.
    {"UpgradeMenu.xml", "Points", kAnyType},
    {"UpgradeMenu.xml", "Reset", NODE_BUTTON},
    {"UpgradeMenu.xml", "BuyUpgrade1", NODE_BUTTON},
    {"UpgradeMenu.xml", "BuyUpgrade2", NODE_BUTTON},
    {"UpgradeMenu.xml", "BuyUpgrade3", NODE_BUTTON},
    {"UpgradeMenu.xml", "Character", kAnyType},
    {"UpgradeMenu.xml", "PlayerSpeed", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "PlayerSpeedVal", kAnyType},
    {"UpgradeMenu.xml", "PlayerSpeedUGVal", kAnyType},
    {"UpgradeMenu.xml", "PlayerUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "PlayerJump", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "PlayerJumpVal", kAnyType},
    {"UpgradeMenu.xml", "PlayerJumpUGVal", kAnyType},
    {"UpgradeMenu.xml", "PlayerUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "PlayerHealth", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "PlayerHealthVal", kAnyType},
    {"UpgradeMenu.xml", "PlayerHealthUGVal", kAnyType},
    {"UpgradeMenu.xml", "PlayerUG3CostValue", kAnyType},
    {"UpgradeMenu.xml", "Knife", kAnyType},
    {"UpgradeMenu.xml", "KnifeDamage", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "KnifeDamageVal", kAnyType},
    {"UpgradeMenu.xml", "KnifeDamageUGVal", kAnyType},
    {"UpgradeMenu.xml", "KnifeUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "KnifeSpeed", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "KnifeCooldownVal", kAnyType},
    {"UpgradeMenu.xml", "KnifeCooldownUGVal", kAnyType},
    {"UpgradeMenu.xml", "KnifeUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "KnifeUG3CostValue", kAnyType},
    {"UpgradeMenu.xml", "Bat", kAnyType},
    {"UpgradeMenu.xml", "BatDamage", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "BatDamageVal", kAnyType},
    {"UpgradeMenu.xml", "BatDamageUGVal", kAnyType},
    {"UpgradeMenu.xml", "BatUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "BatSpeed", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "BatCooldownVal", kAnyType},
    {"UpgradeMenu.xml", "BatCooldownUGVal", kAnyType},
    {"UpgradeMenu.xml", "BatUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "BatUG3CostValue", kAnyType},
    {"UpgradeMenu.xml", "Sword", kAnyType},
    {"UpgradeMenu.xml", "SwordDamage", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "SwordDamageVal", kAnyType},
    {"UpgradeMenu.xml", "SwordDamageUGVal", kAnyType},
    {"UpgradeMenu.xml", "SwordUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "SwordSpeed", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "SwordCooldownVal", kAnyType},
    {"UpgradeMenu.xml", "SwordCooldownUGVal", kAnyType},
    {"UpgradeMenu.xml", "SwordUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "SwordUG3CostValue", kAnyType},
    {"UpgradeMenu.xml", "Pistol", kAnyType},
    {"UpgradeMenu.xml", "PistolDamage", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "PistolDamageVal", kAnyType},
    {"UpgradeMenu.xml", "PistolDamageUGVal", kAnyType},
    {"UpgradeMenu.xml", "PistolUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "PistolClip", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "PistolClipVal", kAnyType},
    {"UpgradeMenu.xml", "PistolClipUGVal", kAnyType},
    {"UpgradeMenu.xml", "PistolUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "PistolUG3CostValue", kAnyType},
    {"UpgradeMenu.xml", "Shotgun", kAnyType},
    {"UpgradeMenu.xml", "ShotgunDamage", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "ShotgunDamageVal", kAnyType},
    {"UpgradeMenu.xml", "ShotgunDamageUGVal", kAnyType},
    {"UpgradeMenu.xml", "ShotgunUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "ShotgunClip", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "ShotgunClipVal", kAnyType},
    {"UpgradeMenu.xml", "ShotgunClipUGVal", kAnyType},
    {"UpgradeMenu.xml", "ShotgunUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "ShotgunUG3CostValue", kAnyType},
    {"UpgradeMenu.xml", "RocketLauncher", kAnyType},
    {"UpgradeMenu.xml", "RocketDamage", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "RocketDamageVal", kAnyType},
    {"UpgradeMenu.xml", "RocketDamageUGVal", kAnyType},
    {"UpgradeMenu.xml", "RocketUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "RocketClip", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "RocketCooldownVal", kAnyType},
    {"UpgradeMenu.xml", "RocketCooldownUGVal", kAnyType},
    {"UpgradeMenu.xml", "RocketUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "RocketUG3CostValue", kAnyType},
    {"UpgradeMenu.xml", "Spikes", kAnyType},
    {"UpgradeMenu.xml", "SpikeDamage", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "SpikeDamageVal", kAnyType},
    {"UpgradeMenu.xml", "SpikeDamageUGVal", kAnyType},
    {"UpgradeMenu.xml", "SpikeUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "SpikeCooldown", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "SpikeCooldownVal", kAnyType},
    {"UpgradeMenu.xml", "SpikeCooldownUGVal", kAnyType},
    {"UpgradeMenu.xml", "SpikeUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "SpikeUG3CostValue", kAnyType},
    {"UpgradeMenu.xml", "StasisMines", kAnyType},
    {"UpgradeMenu.xml", "StMineSlow", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "StMineSlowVal", kAnyType},
    {"UpgradeMenu.xml", "StMineSlowUGVal", kAnyType},
    {"UpgradeMenu.xml", "StMineUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "StMineCooldown", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "StMineCooldownVal", kAnyType},
    {"UpgradeMenu.xml", "StMineCooldownUGVal", kAnyType},
    {"UpgradeMenu.xml", "StMineUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "StMineUG3CostValue", kAnyType},
    {"UpgradeMenu.xml", "ExplosiveMines", kAnyType},
    {"UpgradeMenu.xml", "ExMineDamage", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "ExMineDamageVal", kAnyType},
    {"UpgradeMenu.xml", "ExMineDamageUGVal", kAnyType},
    {"UpgradeMenu.xml", "ExMineUG1CostValue", kAnyType},
    {"UpgradeMenu.xml", "ExMineCooldown", NODE_PROGRESS_BAR},
    {"UpgradeMenu.xml", "ExMineCooldownVal", kAnyType},
    {"UpgradeMenu.xml", "ExMineCooldownUGVal", kAnyType},
    {"UpgradeMenu.xml", "ExMineUG2CostValue", kAnyType},
    {"UpgradeMenu.xml", "ExMineUG3CostValue", kAnyType},
    // The end-of-level statistics in the shop (the round's statistics screen and the shop's update);
    // the levels title is a labelled node there, not a slides node.
    {"UpgradeMenu.xml", "UserStatsPlayerSlide", NODE_SLIDES},
    {"UpgradeMenu.xml", "UserStatsWeaponsSlide", NODE_SLIDES},
    {"UpgradeMenu.xml", "UserStatsWeaponsStats", NODE_SLIDES},
    {"UpgradeMenu.xml", "UserStatsEnemiesSlide", NODE_SLIDES},
    {"UpgradeMenu.xml", "UserStatsEnemiesStats", NODE_SLIDES},
    {"UpgradeMenu.xml", "UserStatsLevelsSlide", kAnyType},
    {"UpgradeMenu.xml", "UserStatsLevelsStats", NODE_SLIDES},
    {"UpgradeMenu.xml", "Exit", NODE_BUTTON},
    // The help overlay's six lines.
    {"HelpMenu.xml", "HelpText1", kAnyType},
    {"HelpMenu.xml", "HelpText2", kAnyType},
    {"HelpMenu.xml", "HelpText3", kAnyType},
    {"HelpMenu.xml", "HelpText4", kAnyType},
    {"HelpMenu.xml", "HelpText5", kAnyType},
    {"HelpMenu.xml", "HelpText6", kAnyType},
    // The message box and the name entry.
    {"Confirm.xml", "ConfirmText", kAnyType},
    {"Confirm.xml", "ConfirmBox", kAnyType},
    {"Confirm.xml", "ConfirmYes", NODE_BUTTON},
    {"Confirm.xml", "ConfirmNo", NODE_BUTTON},
    {"Confirm.xml", "ConfirmOK", NODE_BUTTON},
    {"Confirm.xml", "ConfirmBackdrop", kAnyType},
    {"EnterText.xml", "OK", NODE_BUTTON},
    {"EnterText.xml", "Cancel", NODE_BUTTON},
    {"EnterText.xml", "EnterTextField", kAnyType},
    {"EnterText.xml", "Cursor", kAnyType},
};

// Drives the first test: only files listed here are loaded, so a new menu file needs an entry here
// as well as its rows in the table. The second test rejects rows for files outside this list, but
// it does not notice a listed file that has no rows.
const char* const kMenuFiles[] = {"Options.xml",     "Confirm.xml",    "EnterText.xml",
                                  "ProfileMenu.xml", "MainMenu.xml",   "PauseMenu.xml",
                                  "LoadingMenu.xml", "UpgradeMenu.xml", "HelpMenu.xml"};

// True only for a regular file; a missing path or a directory gives false. Relative paths are
// resolved against the working directory, so the tests have to run from the directory that holds
// Resource.
bool FileExists(const std::string& path)
{
    struct stat st;
    // The order matters: st is filled only when stat succeeds, and the && keeps its mode from
    // being read before that is known.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Adds nothing to MenuTest; it gives these tests a suite name of their own while they keep the
// shared menu set-up.
class MenuContentLint : public MenuTest
{
};
} // namespace

// Loads each menu file in turn and makes two checks on it: the table's rows for that file against
// its nodes, and the child names its nodes list against the same nodes. Files that do not exist
// are collected and reported as a skip at the end, so the files that are there are still checked
// in full.
TEST_F(MenuContentLint, EveryNodeTheCodeLooksUpIsInItsFileWithItsType)
{
    // Collected over the whole loop and looked at only after it, because skipping at the first
    // missing file would leave the files behind it unchecked.
    std::vector<std::string> absent;
    CMenuManager* m = CMenuManager::GetInstance();
    for (const char* file : kMenuFiles)
    {
        const std::string path = std::string("Resource/Data/Menu/") + file;
        if (!FileExists(path))
        {
            // A missing file is not a failure here. Its rows in the table are simply not checked
            // in this run, and the skip message at the end names the file.
            absent.push_back(file);
            continue;
        }
        // Emptied before each load, so that the message printed on a failure belongs to this file
        // and not to one loaded earlier.
        Messages().clear();
        // Each file is loaded under the same menu type, whichever menu it is, since the checks
        // below only read nodes by name. The result is an index into the manager's menus, or a
        // negative number on failure.
        const int i = m->LoadMenuFile(path, MENU_PAUSE);
        // Has to be fatal: a negative index cast to size_t would become a huge one and read far
        // outside the list of menus. It ends the whole test, so the files after a broken one are
        // not checked in that run. The message list may be empty, hence the test before its first
        // entry is printed.
        ASSERT_GE(i, 0) << file << ": " << (Messages().empty() ? "" : Messages()[0]);
        const CMenu* menu = m->menus[size_t(i)];
        for (const LookedUp& l : kLookups)
        {
            // Goes through std::string so that the characters are compared; comparing the two char
            // pointers would only tell whether both literals happen to share an address.
            if (std::string(l.file) != file)
                continue;
            // A null result means the file has no node of that name. For example, the row for
            // "ConfirmYes" asks Confirm.xml for that node and then expects NODE_BUTTON as its
            // type.
            const CMenuNode* node = menu->GetNode(l.node);
            // Not fatal on purpose: one run then lists all the names missing from the file.
            // Because the test goes on after a failure, the type check below has to test the
            // pointer again before it reads the node.
            EXPECT_NE(node, nullptr) << l.node << " is not in " << file;
            if (node && l.type != kAnyType)
            {
                // Reached only for rows that name a type. "UserStatsLevelsSlide" is listed with
                // kAnyType and stops at the existence check, while "UserStatsLevelsStats" must
                // really be a NODE_SLIDES node.
                EXPECT_EQ(node->nodeType, l.type) << l.node << " in " << file;
            }
        }
        // Every child name a node lists names a node of the same file.
        for (const auto& entry : menu->nodes)
            for (const std::string& child : entry.second->childNames)
                EXPECT_NE(menu->GetNode(child), nullptr) << file << ": " << entry.first << " lists " << child;
    }
    // Comes after all the checks. A failure recorded in the loop still makes the test fail, as a
    // skip does not hide it; only a run without failures but with missing files is shown as
    // skipped.
    if (!absent.empty())
    {
        // Each name is added with a space before it, so the list follows straight on from the
        // colon of the message.
        std::string names;
        for (const std::string& a : absent)
            names += " " + a;
        GTEST_SKIP() << "menu files not written yet:" << names;
    }
}

// Checks the table against itself and loads nothing, so it gives a full answer even while menu
// files are absent and the test above skips them. A mistyped file name or a row entered twice
// shows up here.
TEST_F(MenuContentLint, TheTableNamesOnlyTheNineFiles)
{
    // Holds strings and not char pointers, so that count finds a file name by its characters.
    const std::set<std::string> files(std::begin(kMenuFiles), std::end(kMenuFiles));
    // Keyed by file and node together: "MoveForwardKeyboardText" is listed for both
    // LoadingMenu.xml and Options.xml, and those are two separate rows, not a repeat.
    std::set<std::pair<std::string, std::string>> seen;
    for (const LookedUp& l : kLookups)
    {
        EXPECT_TRUE(files.count(l.file)) << l.file;
        // insert reports false in second when the pair is already there. The type is not part of
        // the key, so two rows for one node that ask for different types also count as a repeat;
        // otherwise they could contradict each other.
        EXPECT_TRUE(seen.insert({l.file, l.node}).second) << "twice: " << l.file << " " << l.node;
    }
}
