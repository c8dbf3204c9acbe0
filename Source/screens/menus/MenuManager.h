// The menu manager: owns every loaded menu and knows the Options menu, whose widgets show the
// options. A process-wide singleton created on first use; CGame shuts it down and deletes it.
#pragma once

#include <vector>

class CMenu;
class COptionsMenu;

class CMenuManager
{
  public:
    static CMenuManager* GetInstance();
    static bool Exists();
    ~CMenuManager();
    CMenuManager(const CMenuManager&) = delete;
    CMenuManager& operator=(const CMenuManager&) = delete;

    std::vector<CMenu*> menus;           // owned, every menu but the Options menu
    COptionsMenu* optionsMenu = nullptr; // owned; null while no Options menu is loaded

    // Deletes every menu, the Options menu last.
    void Shutdown();
    // Frees the manager's own lists.
    void DestroyMembers();

  private:
    CMenuManager() = default;
    static CMenuManager* s_instance;
};
