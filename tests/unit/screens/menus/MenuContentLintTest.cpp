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
constexpr int kAnyType = -1;

struct LookedUp
{
    const char* file; // in Resource\Data\Menu
    const char* node;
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

const char* const kMenuFiles[] = {"Options.xml",     "Confirm.xml",    "EnterText.xml",
                                  "ProfileMenu.xml", "MainMenu.xml",   "PauseMenu.xml",
                                  "LoadingMenu.xml", "UpgradeMenu.xml", "HelpMenu.xml"};

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class MenuContentLint : public MenuTest
{
};
} // namespace

TEST_F(MenuContentLint, EveryNodeTheCodeLooksUpIsInItsFileWithItsType)
{
    std::vector<std::string> absent;
    CMenuManager* m = CMenuManager::GetInstance();
    for (const char* file : kMenuFiles)
    {
        const std::string path = std::string("Resource/Data/Menu/") + file;
        if (!FileExists(path))
        {
            absent.push_back(file);
            continue;
        }
        Messages().clear();
        const int i = m->LoadMenuFile(path, MENU_PAUSE);
        ASSERT_GE(i, 0) << file << ": " << (Messages().empty() ? "" : Messages()[0]);
        const CMenu* menu = m->menus[size_t(i)];
        for (const LookedUp& l : kLookups)
        {
            if (std::string(l.file) != file)
                continue;
            const CMenuNode* node = menu->GetNode(l.node);
            EXPECT_NE(node, nullptr) << l.node << " is not in " << file;
            if (node && l.type != kAnyType)
            {
                EXPECT_EQ(node->nodeType, l.type) << l.node << " in " << file;
            }
        }
        // Every child name a node lists names a node of the same file.
        for (const auto& entry : menu->nodes)
            for (const std::string& child : entry.second->childNames)
                EXPECT_NE(menu->GetNode(child), nullptr) << file << ": " << entry.first << " lists " << child;
    }
    if (!absent.empty())
    {
        std::string names;
        for (const std::string& a : absent)
            names += " " + a;
        GTEST_SKIP() << "menu files not written yet:" << names;
    }
}

TEST_F(MenuContentLint, TheTableNamesOnlyTheNineFiles)
{
    const std::set<std::string> files(std::begin(kMenuFiles), std::end(kMenuFiles));
    std::set<std::pair<std::string, std::string>> seen;
    for (const LookedUp& l : kLookups)
    {
        EXPECT_TRUE(files.count(l.file)) << l.file;
        EXPECT_TRUE(seen.insert({l.file, l.node}).second) << "twice: " << l.file << " " << l.node;
    }
}
