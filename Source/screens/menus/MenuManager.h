// The menu manager: owns every loaded menu and the one selector, loads the nine menu files at
// start-up, opens and closes menus by type as a modal stack (confirm, then name entry, then the
// rest), keeps the confirm answer, and draws the menus in a fixed order. A process-wide singleton
// made by the loading screen; CGame shuts it down and deletes it.
#pragma once

#include "screens/dialogs/ConfirmMenu.h"
#include "screens/dialogs/EnterTextMenu.h"
#include "screens/dialogs/OptionsMenu.h"
#include "screens/dialogs/UpgradeMenu.h"
#include "screens/menus/Menu.h"

#include <string>
#include <vector>

class CMenuNode;
class CMenuSelector;
class CRenderer;

namespace plat
{
class XmlDocument;
}

// Index of each menu type in the manager's list; -1 until its file has loaded.
extern int g_confirmMenuIndex;
extern int g_profileMenuIndex;
extern int g_mainMenuIndex;
extern int g_pauseMenuIndex;
extern int g_upgradeMenuIndex;
extern int g_loadingMenuIndex;
extern int g_enterTextMenuIndex;
extern int g_helpMenuIndex;

// The owners the manager names in the renderer's draw log for what the selector draws.
constexpr const char* kSelectorBarOwner = "<selector bar>";
constexpr const char* kCursorOwner = "<cursor>";

class CMenuManager
{
  public:
    static CMenuManager* GetInstance();
    static bool Exists();
    // The whole teardown, when there is a manager: Shutdown, DestroyMembers, then the manager
    // itself; the next GetInstance makes a fresh one.
    static void Destroy();
    ~CMenuManager();
    CMenuManager(const CMenuManager&) = delete;
    CMenuManager& operator=(const CMenuManager&) = delete;

    std::vector<CMenu*> menus;           // owned, every menu but Options; entries may be null
    CMenuSelector* selector = nullptr;   // owned; made by Initialize
    CRenderer* renderer = nullptr;       // not owned
    COptionsMenu* optionsMenu = nullptr; // owned; null while no Options menu is loaded
    bool keyCaptureActive = false;
    // A menu opened since the last Update: the keys of this frame were meant for what opened it
    // (the Escape that pauses, the Return that chooses a profile), not for the new menu.
    bool openedSinceUpdate = false;
    int32_t confirmAnswer = 0; // 1 Yes, -1 No, 0 none yet
    // The file of a menu the game cannot run without (the profile menu, the main menu) that did
    // not load; empty while they all did. The game ends at its next frame when it is set.
    std::string missingRequiredMenu;
    std::vector<std::vector<CMenuNode*>> savedNavLists;
    std::vector<CMenuNode*> savedSelections;
    std::vector<CMenu*> savedMenus;

    // The selector, the Options menu and the eight menu files whose index is still -1.
    void Initialize();
    void Update();
    // Inside the caller's 2D pass.
    void Render();
    void OpenMenu(int32_t type);
    void CloseMenu(int32_t type);
    void ShowConfirm(const std::string& text, int32_t style, float x, float y);
    // The command of this frame: the selected node's name, or empty (nothing selected, or a click
    // away from it).
    std::string GetActivatedNodeName();
    CMenuNode* GetProfileMenuNode(const std::string& nodeName);
    // The selector first, then every menu, the Options menu last. Safe twice.
    void Shutdown();
    // Frees the manager's own lists.
    void DestroyMembers();

    // Loads one menu file as a menu of that type; its index in `menus`, or -1 (nothing made).
    int LoadMenuFile(const std::string& path, int32_t type);
    // The i-th Node of the document as a widget; null when it has no known Type. Caller owns it.
    CMenuNode* ReadNode(const plat::XmlDocument& document, int i);

    // The menu of a type (Options included), or null when its file did not load.
    CMenu* MenuOfType(int32_t type) const;
    // The list index of a type: the per-type index for 1 and 3 to 9, the value itself otherwise.
    static int IndexOfType(int32_t type);

    // The last step of Update: the help overlay, which runs its own loop while F1 is held. The
    // overlay installs itself with SetHelpOverlay; without one the step does nothing.
    void RunHelpOverlay();
    using HelpOverlayFn = void (*)(CMenuManager&);
    static void SetHelpOverlay(HelpOverlayFn fn);

  private:
    CMenuManager() = default;
    static CMenuManager* s_instance;
    static HelpOverlayFn s_helpOverlay;
};

// The index variable of a menu type; null for a type without one (2 Options and unknown types).
int* MenuIndexOfType(int32_t type);
