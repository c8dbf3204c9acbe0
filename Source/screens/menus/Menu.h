// One menu screen: the widgets read from one menu file, kept by name, updated and drawn while the
// menu is open, shown and hidden as a whole. Made only by the menu loader; owned by the manager.
#pragma once

#include "screens/menus/MenuNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CKVR_DirectInput;
class CMenuSelector;
class CSoundManager;

enum MenuType : int32_t
{
    MENU_UPGRADE = 1,
    MENU_OPTIONS = 2,
    MENU_LOADING = 3,
    MENU_CONFIRM = 4,
    MENU_PAUSE = 5,
    MENU_MAIN = 6,
    MENU_PROFILE = 7,
    MENU_ENTER_TEXT = 8,
    MENU_HELP = 9,
};

enum ConfirmStyle : int32_t
{
    CONFIRM_YES_NO = 0,
    CONFIRM_OK_ONLY = 1,
};

// The statistics category a page title stands for (0, the player's page, for any other title).
int32_t StatCategoryOfTitle(const std::string& title);

class CMenu
{
  public:
    explicit CMenu(int32_t type = 0) : menuType(type) {}
    virtual ~CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    CMenuSelector* selector = nullptr;       // the manager's while the menu is open; not owned
    std::map<std::string, CMenuNode*> nodes; // owned, except the Options nodes merged in
    std::vector<CMenuNode*> renderOrder;     // ascending final z; equal z in name order
    bool active = false;
    bool animating = false;
    CKVR_DirectInput* input = nullptr;
    CSoundManager* sound = nullptr;
    int32_t menuType = 0;

    virtual int Enter();
    virtual int Update();
    virtual int Render();
    // Frees every node the menu owns.
    virtual int Exit();

    // Takes the node. The first node of a name wins: a later one of the same name is deleted and
    // null is returned; otherwise the node kept.
    CMenuNode* AddNode(CMenuNode* node);
    CMenuNode* AddNode(std::unique_ptr<CMenuNode> node) { return AddNode(node.release()); }
    CMenuNode* GetNode(const std::string& nodeName) const;
    // The node of that name when the menu has one, else a new T, Init-ed, named and added: for
    // pages that make their nodes again at each refresh.
    template <class T>
    CMenuNode* GetOrMakeNode(const std::string& nodeName)
    {
        if (CMenuNode* node = GetNode(nodeName))
            return node;
        T* node = new T();
        node->Init();
        node->SetName(nodeName);
        return AddNode(node);
    }
    // The i-th node in name order; null past the end.
    CMenuNode* GetNodeByIndex(size_t i) const;
    void SetActive(bool on);
    void SetChildrenShown(CMenuNode* node, bool show);
    void LinkNodes();
    void BuildRenderList();
    void MergeOptionsNodes();
    void UnmergeOptionsNodes();
    void FillStatsLines(const std::string& title, CMenuNode* slidesNode);
    void UpdateCustomGameLabels();

    // True when the node is one of the Options widgets merged in (owned by the Options menu).
    bool IsMerged(const CMenuNode* node) const;

  protected:
    // Updates the nodes that run this frame, in name order (step 3 of Update).
    void UpdateNodes();
};

// The menus below are the concrete menus' (confirm box, name entry, options, upgrade shop). The
// framework makes them by type and calls what is declared here; their screens fill in the rest.

// The Options widgets: shared by every menu with an "Options" node, kept outside the menu list.
class COptionsMenu : public CMenu
{
  public:
    COptionsMenu() : CMenu(MENU_OPTIONS) {}
    // Takes the next key for the selected binding node; false once the capture has ended.
    virtual bool CaptureKeyBinding();
};

// The confirm box and the name entry are in screens/dialogs (ConfirmMenu.h, EnterTextMenu.h).
class CConfirmMenu;
class CEnterTextMenu;

class CUpgradeMenu : public CMenu
{
  public:
    CUpgradeMenu() : CMenu(MENU_UPGRADE) {}
};

// The menu object for a type (the loader's table): a plain CMenu for the types without a class.
CMenu* NewMenuOfType(int32_t type);
