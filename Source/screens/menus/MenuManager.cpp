#include "screens/menus/MenuManager.h"

#include "screens/menus/Menu.h"

CMenuManager* CMenuManager::s_instance = nullptr;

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

CMenuManager::~CMenuManager()
{
    Shutdown();
    if (s_instance == this)
        s_instance = nullptr;
}

void CMenuManager::Shutdown()
{
    for (CMenu* menu : menus)
        delete menu;
    menus.clear();
    delete optionsMenu;
    optionsMenu = nullptr;
}

void CMenuManager::DestroyMembers()
{
    // A menu still held here would be lost with the list.
    Shutdown();
    menus.shrink_to_fit();
}
