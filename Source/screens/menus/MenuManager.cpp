/*
 * Loads the menus, opens and closes them, and runs their update, selection and drawing each frame.
 * Initialize records each listed menu's position in a global index, through which lookups by type
 * go. Opening an ordinary menu closes the others; the confirm box, name entry and help instead
 * save the selector's menu, navigation list and selection, and CloseMenu restores them. The
 * Options menu is kept out of the list, loaded before the menus that borrow its widgets and
 * destroyed after them.
 */
#include "screens/menus/MenuManager.h"

#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "platform/Platform.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuSelector.h"
#include "screens/menus/MenuSlides.h"

#include <algorithm>
#include <cstdio>

// Positions in the manager's menu list. -1 means not loaded: Initialize loads just those, and
// Shutdown sets them all back.
int g_confirmMenuIndex = -1;
int g_profileMenuIndex = -1;
int g_mainMenuIndex = -1;
int g_pauseMenuIndex = -1;
int g_upgradeMenuIndex = -1;
int g_loadingMenuIndex = -1;
int g_enterTextMenuIndex = -1;
int g_helpMenuIndex = -1;

CMenuManager* CMenuManager::s_instance = nullptr;
CMenuManager::HelpOverlayFn CMenuManager::s_helpOverlay = nullptr;

namespace
{
// The menu files, by name in the menu folder; Options first, then the eight of the menu list in
// loading order. The content-lint test holds the same names against the files.
struct MenuFile
{
    const char* name;
    int32_t type;
};
const MenuFile kOptionsFile = {"Options.xml", MENU_OPTIONS};
const MenuFile kMenuFiles[] = {
    {"Confirm.xml", MENU_CONFIRM},  {"EnterText.xml", MENU_ENTER_TEXT}, {"ProfileMenu.xml", MENU_PROFILE},
    {"MainMenu.xml", MENU_MAIN},    {"PauseMenu.xml", MENU_PAUSE},      {"LoadingMenu.xml", MENU_LOADING},
    {"UpgradeMenu.xml", MENU_UPGRADE}, {"HelpMenu.xml", MENU_HELP},
};

constexpr const char* kMissingMenuCaption = "Menu Not Loaded";

std::string MenuPath(const MenuFile& file)
{
    char path[128];
    std::snprintf(path, sizeof path, "Resource\\Data\\Menu\\%s", file.name);
    return path;
}
} // namespace

// Gives the address so that Initialize and Shutdown can write the index. Options and unknown types
// have none.
int* MenuIndexOfType(int32_t type)
{
    switch (type)
    {
    case MENU_UPGRADE:
        return &g_upgradeMenuIndex;
    case MENU_LOADING:
        return &g_loadingMenuIndex;
    case MENU_CONFIRM:
        return &g_confirmMenuIndex;
    case MENU_PAUSE:
        return &g_pauseMenuIndex;
    case MENU_MAIN:
        return &g_mainMenuIndex;
    case MENU_PROFILE:
        return &g_profileMenuIndex;
    case MENU_ENTER_TEXT:
        return &g_enterTextMenuIndex;
    case MENU_HELP:
        return &g_helpMenuIndex;
    default:
        return nullptr;
    }
}

// A type without an index variable is taken as a list position itself.
int CMenuManager::IndexOfType(int32_t type)
{
    const int* index = MenuIndexOfType(type);
    return index ? *index : int(type);
}

CMenuManager* CMenuManager::GetInstance()
{
    if (!s_instance)
        s_instance = new CMenuManager();
    return s_instance;
}

bool CMenuManager::Exists()
{
    return s_instance != nullptr;
}

// The destructor called by the delete clears s_instance, so a later GetInstance makes a new
// manager. The repeated Shutdown calls find nothing left to free.
void CMenuManager::Destroy()
{
    if (!s_instance)
        return;
    s_instance->Shutdown();
    s_instance->DestroyMembers();
    delete s_instance;
}

CMenuManager::~CMenuManager()
{
    Shutdown();
    if (s_instance == this)
        s_instance = nullptr;
}

void CMenuManager::SetHelpOverlay(HelpOverlayFn fn)
{
    s_helpOverlay = fn;
}

CMenu* CMenuManager::MenuOfType(int32_t type) const
{
    // Answered first, because Options has no index variable and its number, 2, would otherwise be
    // taken as list position 2.
    if (type == MENU_OPTIONS)
        return optionsMenu;
    const int i = IndexOfType(type);
    // A menu whose file failed to load has index -1 and gives null here.
    if (i < 0 || size_t(i) >= menus.size())
        return nullptr;
    return menus[size_t(i)];
}

// May be called again: what is already loaded stays, and menus that failed before are tried once
// more.
void CMenuManager::Initialize()
{
    renderer = GetRenderer();
    if (!selector)
    {
        selector = new CMenuSelector();
        selector->Init(true);
    }
    // Has to precede the other files, since each menu with an "Options" node merges these widgets
    // while it loads. The cast holds because the loader makes a COptionsMenu for this type.
    if (!optionsMenu)
    {
        const int i = LoadMenuFile(MenuPath(kOptionsFile), MENU_OPTIONS);
        if (i >= 0)
        {
            optionsMenu = static_cast<COptionsMenu*>(menus[size_t(i)]);
            menus.erase(menus.begin() + i);
            // No selector is set on it, so this shows all its nodes. OpenMenu and CloseMenu both
            // refuse the Options type, so it stays active.
            optionsMenu->SetActive(true);
        }
    }
    missingRequiredMenu.clear();
    for (const MenuFile& file : kMenuFiles)
    {
        int* index = MenuIndexOfType(file.type);
        if (*index != -1)
            continue;
        *index = LoadMenuFile(MenuPath(file), file.type);
        if (file.type == MENU_CONFIRM)
            confirmAnswer = 0;
        // Without the profile menu or the main menu no key leads anywhere: the game ends, saying why.
        const bool required = file.type == MENU_PROFILE || file.type == MENU_MAIN;
        // Only the first required menu that fails is reported and remembered in a call.
        if (required && *index < 0 && missingRequiredMenu.empty())
        {
            missingRequiredMenu = plat::NormalisePath(MenuPath(file));
            plat::ShowMessage("The menu file " + missingRequiredMenu +
                                  " could not be loaded. Hollow Keep cannot run without it and will close.",
                              kMissingMenuCaption, plat::MessageIcon::Error);
        }
    }
    savedNavLists.clear();
    savedSelections.clear();
    savedMenus.clear();
    keyCaptureActive = false;
}

void CMenuManager::OpenMenu(int32_t type)
{
    CMenu* menu = MenuOfType(type);
    // A type whose file did not load has no menu to open (and must not disturb the open one).
    if (!menu || type == MENU_OPTIONS)
        return;
    // All three lists grow together, with null or empty entries when there is no selector, so that
    // CloseMenu can take one entry off each.
    if (type == MENU_CONFIRM || type == MENU_ENTER_TEXT || type == MENU_HELP)
    {
        savedSelections.push_back(selector ? selector->selected : nullptr);
        savedNavLists.push_back(selector ? selector->navList : std::vector<CMenuNode*>());
        savedMenus.push_back(selector ? selector->menu : nullptr);
    }
    else
        for (CMenu* other : menus)
            if (other)
                CloseMenu(other->menuType);
    // Comes after the closing above, because CloseMenu may put a saved menu, navigation list and
    // selection back into the selector.
    if (selector)
    {
        selector->menu = menu;
        selector->Deselect();
        if (menu->menuType != MENU_OPTIONS)
            selector->navList.clear();
        // Must be set before SetActive, which chooses between showing the root's children and
        // showing every node by it.
        menu->selector = selector;
    }
    menu->SetActive(true);
    // Keeps the selector out of the next Update, or the rest of the current one, so the input that
    // opened this menu is not also handled inside it.
    openedSinceUpdate = true;
}

void CMenuManager::CloseMenu(int32_t type)
{
    CMenu* menu = MenuOfType(type);
    if (!menu || type == MENU_OPTIONS)
        return;
    menu->SetActive(false);
    menu->selector = nullptr;
    // Restores one saved level. The menu comes first, then the navigation list that Deselect and
    // clear have made way for, and the selection last.
    if (!savedMenus.empty())
    {
        if (selector)
        {
            selector->menu = savedMenus.back();
            selector->Deselect();
            if (!savedMenus.back() || savedMenus.back()->menuType != MENU_OPTIONS)
                selector->navList.clear();
        }
        savedMenus.pop_back();
    }
    if (!savedNavLists.empty())
    {
        if (selector)
            selector->navList = savedNavLists.back();
        savedNavLists.pop_back();
    }
    if (!savedSelections.empty())
    {
        if (selector)
            selector->Select(savedSelections.back());
        savedSelections.pop_back();
    }
}

void CMenuManager::ShowConfirm(const std::string& text, int32_t style, float x, float y)
{
    auto* confirm = dynamic_cast<CConfirmMenu*>(MenuOfType(MENU_CONFIRM));
    if (!confirm)
        return;
    // Opened first, so that Show works on top of the state activation leaves.
    OpenMenu(MENU_CONFIRM);
    confirm->Show(text, style, x, y);
}

// An active confirm box holds back all listed menus, and an active name entry all but the confirm
// box. The Options widgets update every frame, whichever menu is open.
void CMenuManager::Update()
{
    bool ran = false;
    CMenu* confirm = MenuOfType(MENU_CONFIRM);
    CMenu* enterText = MenuOfType(MENU_ENTER_TEXT);
    int32_t answer = 0;
    bool confirmRan = false;
    // A missing confirm or name-entry menu leaves the others working.
    if (confirm && confirm->active)
    {
        answer = confirm->Update();
        // Stays readable after the box has closed, until the box next updates or the manager
        // resets it.
        confirmAnswer = answer;
        ran = confirmRan = true;
    }
    else if (enterText && enterText->active)
    {
        enterText->Update();
        ran = true;
    }
    else
        for (size_t i = 0; i < menus.size(); ++i)
        {
            // Fetched by index each time round, so the loop stays valid if a menu's update makes
            // the list grow.
            CMenu* menu = menus[i];
            if (menu && menu != confirm && (menu->active || menu->animating))
            {
                menu->Update();
                ran = true;
            }
        }
    if (optionsMenu)
        optionsMenu->Update();
    if (ran && selector && !openedSinceUpdate)
    {
        // While a key binding is being captured the selector does not run, so the pressed key does
        // not also move the selection. A nonzero result from the selector starts a capture.
        if (keyCaptureActive)
            keyCaptureActive = optionsMenu ? optionsMenu->CaptureKeyBinding() : false;
        else if (selector->Update() != 0)
            keyCaptureActive = true;
    }
    // Acknowledging an OK-only box leaves no answer behind that could be taken for a yes.
    if (confirmRan && answer != 0)
        if (auto* c = dynamic_cast<CConfirmMenu*>(confirm); c && c->okOnly)
            confirmAnswer = 0;
    RunHelpOverlay();
    openedSinceUpdate = false;
}

void CMenuManager::RunHelpOverlay()
{
    if (s_helpOverlay)
        s_helpOverlay(*this);
}

// Draws from back to front: the listed menus, name entry, the confirm box, the selector bar, the
// selected node and the cursor. With no menu drawn there is no bar or cursor either.
void CMenuManager::Render()
{
    bool drew = false;
    CMenu* confirm = MenuOfType(MENU_CONFIRM);
    CMenu* enterText = MenuOfType(MENU_ENTER_TEXT);
    for (CMenu* menu : menus)
        if (menu && menu != confirm && menu != enterText && (menu->active || menu->animating))
        {
            menu->Render();
            drew = true;
        }
    if (enterText && enterText->active)
    {
        enterText->Render();
        drew = true;
    }
    if (confirm && confirm->active)
        confirm->Render();
    else if (!drew)
        return;
    if (!selector)
        return;
    DrawLog* log = renderer ? renderer->drawLog : nullptr;
    if (log)
        log->owner = kSelectorBarOwner;
    selector->RenderBar();
    CMenuNode* sel = selector->selected;
    // The selected node is drawn a second time so that it lies over the selector bar; the two
    // named nodes are left under it.
    if (sel && sel->shown && sel->name != "UserMedalsIconSlide" && sel->name != "Profiles")
    {
        if (log)
            log->owner = sel->name;
        sel->Render();
    }
    if (log)
        log->owner = kCursorOwner;
    selector->RenderCursor();
}

std::string CMenuManager::GetActivatedNodeName()
{
    if (!selector || !selector->selected)
        return std::string();
    CMenuNode* sel = selector->selected;
    // A mouse press counts only when the cursor is on the selected node. Without a press the
    // selected node's name is returned as it is.
    if (CKVR_DirectInput::GetInstance()->MouseButtonPressed(0) &&
        !sel->HitTest(int(selector->cursorX), int(selector->cursorY)))
        return std::string();
    return sel->name;
}

CMenuNode* CMenuManager::GetProfileMenuNode(const std::string& nodeName)
{
    CMenu* profile = MenuOfType(MENU_PROFILE);
    return profile ? profile->GetNode(nodeName) : nullptr;
}

void CMenuManager::Shutdown()
{
    if (selector)
    {
        // The selector goes first because it holds pointers to menus and nodes that are freed
        // below.
        selector->Shutdown();
        delete selector;
        selector = nullptr;
    }
    for (CMenu*& menu : menus)
    {
        if (!menu || menu->menuType == MENU_OPTIONS)
            continue;
        menu->Exit();
        delete menu;
        menu = nullptr;
    }
    menus.clear();
    // Last of the menus: the Exit calls above look up its nodes to tell shared widgets from their
    // own.
    if (optionsMenu)
    {
        optionsMenu->Exit();
        delete optionsMenu;
        optionsMenu = nullptr;
    }
    // Relies on the menu types being consecutive numbers; Options returns null and is skipped.
    for (int32_t type = MENU_UPGRADE; type <= MENU_HELP; ++type)
        if (int* index = MenuIndexOfType(type))
            *index = -1;
    savedNavLists.clear();
    savedSelections.clear();
    savedMenus.clear();
    keyCaptureActive = false;
    confirmAnswer = 0;
}

void CMenuManager::DestroyMembers()
{
    Shutdown();
    menus.shrink_to_fit();
}
