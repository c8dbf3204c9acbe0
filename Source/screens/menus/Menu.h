// A menu screen: its nodes, looked up by name. The Options menu is the one whose widgets the
// option file fills.
#pragma once

#include "screens/menus/MenuNode.h"

#include <memory>
#include <string>
#include <vector>

class CMenu
{
  public:
    virtual ~CMenu() = default;

    std::vector<std::unique_ptr<CMenuNode>> nodes;

    // The first node of that name; null when the menu has none.
    CMenuNode* GetNode(const std::string& nodeName) const;
    // Takes the node and returns it.
    CMenuNode* AddNode(std::unique_ptr<CMenuNode> node);
};

class COptionsMenu : public CMenu
{
};
