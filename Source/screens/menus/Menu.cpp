/*
 * Runs one menu screen from a map of widgets kept by name. After AddNode has filled the map,
 * LinkNodes sets parents and navigation rings and may merge in the Options widgets;
 * BuildRenderList has to follow, since it copies the map as it then stands into the draw order.
 * Each frame Update refreshes the statistics lists, runs the widgets and then works out the
 * custom-game labels, while Render draws by depth. Merged Options widgets are the Options menu's
 * own objects, so Exit takes them out before it deletes the rest.
 */
#include "screens/menus/Menu.h"

#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"
#include "records/StatsManager.h"
#include "screens/dialogs/ConfirmMenu.h"
#include "screens/dialogs/EnterTextMenu.h"
#include "screens/dialogs/HelpOverlay.h"
#include "screens/dialogs/OptionsMenu.h"
#include "screens/dialogs/UpgradeMenu.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSelector.h"
#include "screens/menus/MenuSlides.h"

#include <cstdio>
#include <utility>

namespace
{
struct TitleCategory
{
    const char* title;
    int32_t category;
};

// Page titles and the statistics category each stands for, in the store's category order.
const TitleCategory kTitleCategories[] = {
    {"Player", 0},        {"Knife", 1},          {"Bat", 2},
    {"Sword", 3},         {"Pistol", 4},         {"Shotgun", 5},
    {"Rocket Launcher", 6}, {"Spikes", 7},       {"Stasis Mine", 8},
    {"Explosive Mine", 9}, {"Zombie", 10},       {"Ghoul", 11},
    {"Abomination", 12},  {"Skeleton", 13},      {"Surgeon", 14},
    {"Courtyard", 15},    {"Refrigerator", 16},  {"Furnace", 17},
    {"Test Chamber", 18}, {"Conference Hall", 19}, {"No Hope...", 20},
    {"R.I.P.", 21},       {"Aboms Away!", 22},   {"Custom", 23},
};

// The statistics pages: the title slide and the list it fills.
const std::pair<const char*, const char*> kStatsPages[] = {
    {"UserStatsWeaponsSlide", "UserStatsWeaponsStats"},
    {"UserStatsEnemiesSlide", "UserStatsEnemiesStats"},
    {"UserStatsLevelsSlide", "UserStatsLevelsStats"},
    {"UserStatsQuickSlide", "UserStatsQuickStats"},
};

// UpdateCustomGameLabels keeps at least one of these from reading "No" when the menu has all five.
const char* const kEnemyToggles[] = {"CustomZombieBool", "CustomGhoulBool", "CustomAbomBool", "CustomSkelBool",
                                     "CustomSurBool"};
} // namespace

// The match is exact and case-sensitive: "Shotgun" gives 5, "shotgun" gives 0, and so does an
// empty title.
int32_t StatCategoryOfTitle(const std::string& title)
{
    for (const TitleCategory& entry : kTitleCategories)
        if (title == entry.title)
            return entry.category;
    return 0;
}

// Runs before the loader adds any node. With active false, the first SetActive(true) counts as a
// change and starts the menu animating.
int CMenu::Enter()
{
    input = CKVR_DirectInput::GetInstance();
    active = false;
    animating = false;
    sound = CSoundManager::GetInstance();
    return 0;
}

void CMenu::UpdateNodes()
{
    for (auto& entry : nodes)
    {
        CMenuNode* node = entry.second;
        // A hidden node goes on updating until its own animation has ended.
        if (!node->shown && !node->animating)
            continue;
        if (node->animating)
            animating = true;
        node->Update();
    }
}

int CMenu::Update()
{
    // Cleared here and set again by UpdateNodes if a node still animates. The manager keeps
    // updating and drawing an inactive menu while the flag is set.
    animating = false;
    for (const auto& page : kStatsPages)
    {
        CMenuNode* titleNode = GetNode(page.first);
        if (!titleNode)
            continue;
        auto* slides = dynamic_cast<CMenuSlides*>(titleNode);
        // The levels title may also be a plain text widget, whose text then picks the category.
        // For the other pages a title that is not a slide widget counts as empty, which selects
        // category 0.
        const bool levels = std::string(page.first) == "UserStatsLevelsSlide";
        if (slides)
            FillStatsLines(slides->GetCurrentSlide(), GetNode(page.second));
        else if (levels)
            FillStatsLines(titleNode->GetText(), GetNode(page.second));
        else
            FillStatsLines(std::string(), GetNode(page.second));
    }
    // The widgets run after their lists are filled and before the labels are worked out, so the
    // labels show the bar values this pass left behind.
    UpdateNodes();
    UpdateCustomGameLabels();
    return 0;
}

int CMenu::Render()
{
    animating = false;
    for (CMenuNode* node : renderOrder)
    {
        if (!node->shown && !node->animating)
            continue;
        if (node->animating)
            animating = true;
        if (DrawLog* log = GetRenderer()->drawLog)
            log->owner = node->name;
        node->Render();
    }
    return 0;
}

int CMenu::Exit()
{
    // Must come before the deletes, or the shared widgets would be freed here and again by the
    // Options menu. It needs the Options menu alive, so the manager's Shutdown destroys that one
    // last.
    if (GetNode("Options"))
        UnmergeOptionsNodes();
    for (auto& entry : nodes)
    {
        // Options widgets merged in belong to the Options menu.
        if (IsMerged(entry.second))
            continue;
        entry.second->Exit();
        delete entry.second;
    }
    nodes.clear();
    renderOrder.clear();
    return 0;
}

// Null is accepted because the loader passes on the result for an element without a known type.
// After a duplicate name the caller's pointer is dead, so only the returned pointer may be used.
CMenuNode* CMenu::AddNode(CMenuNode* node)
{
    if (!node)
        return nullptr;
    if (nodes.count(node->name))
    {
        delete node;
        return nullptr;
    }
    nodes.emplace(node->name, node);
    return node;
}

CMenuNode* CMenu::GetNode(const std::string& nodeName) const
{
    const auto it = nodes.find(nodeName);
    return it == nodes.end() ? nullptr : it->second;
}

// Walks the map from its start, so the cost grows with the index.
CMenuNode* CMenu::GetNodeByIndex(size_t i) const
{
    if (i >= nodes.size())
        return nullptr;
    auto it = nodes.begin();
    std::advance(it, i);
    return it->second;
}

// Compares the object, not just the name: a node of this menu that shares its name with an Options
// widget is still this menu's own and gets freed by Exit.
bool CMenu::IsMerged(const CMenuNode* node) const
{
    if (!CMenuManager::Exists())
        return false;
    const COptionsMenu* options = CMenuManager::GetInstance()->optionsMenu;
    if (!options || options == this || !node)
        return false;
    return options->GetNode(node->name) == node;
}

// Opening with a selector shows only the children of "Root" and selects the first selectable one,
// so OpenMenu sets the selector beforehand. Closing, or opening without a selector as the Options
// menu does, shows or hides every node and puts it back to its start state.
void CMenu::SetActive(bool on)
{
    if (on != active)
    {
        active = on;
        animating = on;
    }
    if (on && selector)
    {
        CMenuNode* root = GetNode("Root");
        SetChildrenShown(root, true);
        if (!root)
            return;
        for (const std::string& child : root->childNames)
        {
            CMenuNode* node = GetNode(child);
            if (node && node->selectable)
            {
                selector->Select(node);
                break;
            }
        }
        return;
    }
    for (auto& entry : nodes)
    {
        CMenuNode* node = entry.second;
        node->SetShown(on);
        node->current = node->start;
        node->stateTimer = 0.0f;
    }
}

void CMenu::SetChildrenShown(CMenuNode* node, bool show)
{
    if (!node)
        return;
    for (const std::string& child : node->childNames)
        if (CMenuNode* c = GetNode(child))
            c->SetShown(show);
}

// A child listed by several nodes ends up with the last of them in name order as its parent.
void CMenu::LinkNodes()
{
    for (auto& entry : nodes)
        for (const std::string& child : entry.second->childNames)
            if (CMenuNode* c = GetNode(child))
                c->parent = entry.second;
    for (auto& entry : nodes)
    {
        std::vector<CMenuNode*> ring;
        for (const std::string& child : entry.second->childNames)
        {
            CMenuNode* c = GetNode(child);
            if (c && c->selectable)
                ring.push_back(c);
        }
        // A lone selectable child gets no ring; its next and prev stay as they were.
        if (ring.size() < 2)
            continue;
        for (size_t k = 0; k < ring.size(); ++k)
        {
            // With three entries, entry 0 gets next 1 and prev (0 + 3 - 1) % 3 = 2, so navigation
            // wraps at both ends. Adding the size first keeps the unsigned index from going below
            // zero.
            ring[k]->next = ring[(k + 1) % ring.size()];
            ring[k]->prev = ring[(k + ring.size() - 1) % ring.size()];
        }
    }
    // Merging comes last so that the Options widgets keep the parents and rings their own menu
    // gave them. While the Options menu itself loads, the manager's pointer is still null and
    // nothing is merged.
    if (GetNode("Options") && CMenuManager::Exists() && CMenuManager::GetInstance()->optionsMenu &&
        CMenuManager::GetInstance()->optionsMenu != this)
        MergeOptionsNodes();
}

void CMenu::MergeOptionsNodes()
{
    COptionsMenu* options = CMenuManager::Exists() ? CMenuManager::GetInstance()->optionsMenu : nullptr;
    CMenuNode* host = GetNode("Options");
    if (!options || options == this || !host)
        return;
    for (auto& entry : options->nodes)
    {
        // The Options root stays behind; its child names are handed to the host node, which takes
        // its place.
        if (entry.first == "Root")
        {
            for (const std::string& child : entry.second->childNames)
                host->AddChild(child);
            continue;
        }
        // Shared, not owned: a host node of the same name keeps its place.
        nodes.emplace(entry.first, entry.second);
    }
}

void CMenu::UnmergeOptionsNodes()
{
    COptionsMenu* options = CMenuManager::Exists() ? CMenuManager::GetInstance()->optionsMenu : nullptr;
    // The host's child list is emptied whole, even when there is no Options menu to unmerge from.
    if (CMenuNode* host = GetNode("Options"))
        host->childNames.clear();
    if (!options || options == this)
        return;
    for (auto& entry : options->nodes)
    {
        if (entry.first == "Root")
            continue;
        const auto it = nodes.find(entry.first);
        // Only the shared object leaves; a host node of the same name stays.
        if (it != nodes.end() && it->second == entry.second)
            nodes.erase(it);
    }
}

// An insertion sort on the final state's z, so the order holds while nodes animate. Each node goes
// before the first one with a greater z: A at 0.5, B at 0.2 and C at 0.5 come out as B, A, C.
void CMenu::BuildRenderList()
{
    renderOrder.clear();
    for (auto& entry : nodes)
    {
        const float z = entry.second->GetFinalState().position[2];
        auto at = renderOrder.begin();
        while (at != renderOrder.end() && !((*at)->GetFinalState().position[2] > z))
            ++at;
        renderOrder.insert(at, entry.second);
    }
}

// A missing list, or one that is not a slide widget, is passed over. A category beyond the stored
// lines leaves the old text in place.
void CMenu::FillStatsLines(const std::string& title, CMenuNode* slidesNode)
{
    auto* list = dynamic_cast<CMenuSlides*>(slidesNode);
    if (!list)
        return;
    const auto& lines = CStatsManager::GetInstance()->displayLines;
    const size_t category = size_t(StatCategoryOfTitle(title));
    if (category < lines.size())
        list->slideTexts = lines[category];
}

void CMenu::UpdateCustomGameLabels()
{
    if (menuType != MENU_MAIN)
        return;
    bool anyOn = false, allFound = true;
    for (const char* toggle : kEnemyToggles)
    {
        CMenuNode* node = GetNode(toggle);
        if (!node)
            allFound = false;
        else if (node->GetText() != "No")
            anyOn = true;
    }
    // With every enemy switched off, zombies are switched back on. If a toggle is missing from the
    // menu nothing is forced, so the node fetched here exists.
    if (allFound && !anyOn)
        GetNode("CustomZombieBool")->SetText("Yes");

    auto bar = [this](const char* barName) { return dynamic_cast<CMenuProgressBar*>(GetNode(barName)); };
    // The value's type has to fit the format, hence the int and double casts in the calls below. A
    // missing label is skipped.
    auto setLabel = [this](const char* labelName, const char* format, auto value) {
        if (CMenuNode* node = GetNode(labelName))
        {
            char text[32];
            std::snprintf(text, sizeof text, format, value);
            node->SetText(text);
        }
    };
    // Waves and enemies per spawn are at least 1; this runs before their labels are written so
    // that 0 is not shown.
    for (const char* raised : {"CustomNumWaves", "CustomNumPerSpawn"})
        if (CMenuProgressBar* b = bar(raised))
            if (b->segment < 1)
                b->SetSegment(1);
    if (CMenuProgressBar* b = bar("CustomNumWaves"))
        setLabel("CustomNumWavesLabel", "%d", int(b->segment));
    // Maps 0 to 1 and 1 to 50, dropping the fraction: 0.5 gives 25.5, shown as 25.
    if (CMenuProgressBar* b = bar("CustomNumPerWave"))
        setLabel("CustomNumPerWaveLabel", "%d", int(b->value * 49.0f + 1.0f));
    if (CMenuProgressBar* b = bar("CustomNumPerSpawn"))
        setLabel("CustomNumPerSpawnLabel", "%d", int(b->segment));
    // Runs from 5.00s at value 0 to 30.00s at value 1.
    if (CMenuProgressBar* b = bar("CustomWaveDelay"))
        setLabel("CustomWaveDelayLabel", "%.2fs", double(b->value * 25.0f + 5.0f));
    // Runs from 0.50s at value 0 to 5.00s at value 1.
    if (CMenuProgressBar* b = bar("CustomSpawnDelay"))
        setLabel("CustomSpawnDelayLabel", "%.2fs", double(b->value * 4.5f + 0.5f));
}

// ---- The concrete menus' framework side ---------------------------------------------------------

CMenu* NewMenuOfType(int32_t type)
{
    switch (type)
    {
    case MENU_UPGRADE:
        return new CUpgradeMenu();
    case MENU_OPTIONS:
        return new COptionsMenu();
    case MENU_CONFIRM:
        return new CConfirmMenu();
    case MENU_ENTER_TEXT:
        return new CEnterTextMenu();
    case MENU_HELP:
        // The help menu is shown by its overlay, which the manager calls at the end of Update.
        InstallHelpOverlay();
        return new CMenu(type);
    default:
        return new CMenu(type);
    }
}
