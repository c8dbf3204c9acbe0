#include "screens/menus/Menu.h"

CMenuNode* CMenu::GetNode(const std::string& nodeName) const
{
    for (const auto& node : nodes)
        if (node && node->name == nodeName)
            return node.get();
    return nullptr;
}

CMenuNode* CMenu::AddNode(std::unique_ptr<CMenuNode> node)
{
    nodes.push_back(std::move(node));
    return nodes.back().get();
}
