/*
 * Fills the upgrade shop from the profile's upgrade table and carries out its purchases and
 * resets. RefreshUpgradeLabels is the centre: it writes points, figures, bars and costs, and gives
 * a weapon that is not yet available a buy page in place of its upgrade items. Update passes an
 * activated node to a purchase or to the reset question, and each of these changes ends in another
 * refresh. The rows remember both child lists of a section, so the two pages can be exchanged.
 * Enter must come first, as it sets the profile manager used throughout.
 */
#include "screens/dialogs/UpgradeMenu.h"

#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/StMine.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/weapons/Weapon.h"
#include "gameplay/world/ObjectManager.h"
#include "platform/KeyCodes.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "records/Upgrades.h"
#include "screens/menus/MenuButton.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSelector.h"
#include "screens/menus/MenuSlides.h"
#include "screens/menus/NumberText.h"

#include <algorithm>
#include <cmath>

namespace
{
struct Section
{
    const char* name;
    // The entry's index in the upgrade table and in kLabels, also cast to WeaponKind when the
    // player is asked for the weapon.
    int kind;
};
// Entry 0, the player, has no section here, which lets 0 stand for "not a weapon section" in
// EntryOfSection.
const Section kSections[] = {{"Knife", 1},   {"Bat", 2},     {"Sword", 3},       {"Pistol", 4},        {"Shotgun", 5},
                             {"RocketLauncher", 6}, {"Spikes", 7}, {"StasisMines", 8}, {"ExplosiveMines", 9}};

// Per entry: the label prefix of its cost lines and the bar of each upgrade.
struct EntryLabels
{
    const char* prefix;
    const char* bars[3];
};
// Indexed by kind, so the order must follow the upgrade table. A null bar means the entry has no
// third bar, and SetBars skips it.
const EntryLabels kLabels[10] = {
    {"Player", {"PlayerSpeed", "PlayerJump", "PlayerHealth"}},
    {"Knife", {"KnifeDamage", "KnifeSpeed", nullptr}},
    {"Bat", {"BatDamage", "BatSpeed", nullptr}},
    {"Sword", {"SwordDamage", "SwordSpeed", nullptr}},
    {"Pistol", {"PistolDamage", "PistolClip", nullptr}},
    {"Shotgun", {"ShotgunDamage", "ShotgunClip", nullptr}},
    {"Rocket", {"RocketDamage", "RocketClip", nullptr}},
    {"Spike", {"SpikeDamage", "SpikeCooldown", nullptr}},
    {"StMine", {"StMineSlow", "StMineCooldown", nullptr}},
    {"ExMine", {"ExMineDamage", "ExMineCooldown", nullptr}},
};


const char* SectionName(int kind)
{
    for (const Section& s : kSections)
        if (s.kind == kind)
            return s.name;
    return nullptr;
}
} // namespace

// Shows at least the given number of decimals and adds more only while the rounded figure would
// differ from the value. With one decimal asked, 0.05 would round to 0.1, so the loop moves on to
// two and stops there; 1.5 stops at one.
std::string ShopFigure(const char* sign, double value, int decimals, const char* unit)
{
    // The table's figures are floats: 0.05 is stored a little off, so "exact" means within what a
    // float of that size can hold.
    const double tolerance = 1e-6 * std::max(1.0, std::fabs(value));
    // At the limit the loop ends without a match, and the figure is shown rounded to that many
    // decimals.
    int d = std::clamp(decimals, 0, kMaxShopDecimals);
    for (; d < kMaxShopDecimals; ++d)
    {
        const double scale = std::pow(10.0, d);
        if (std::fabs(std::round(value * scale) / scale - value) <= tolerance)
            break;
    }
    return std::string(sign ? sign : "") + DecimalText(value, d) + (unit ? unit : "");
}

// An unknown or empty name gives 0, the player's entry, so BuyUpgrade treats a button outside the
// weapon sections as a character upgrade.
int CUpgradeMenu::EntryOfSection(const std::string& sectionName)
{
    for (const Section& s : kSections)
        if (sectionName == s.name)
            return s.kind;
    return 0;
}

int CUpgradeMenu::Enter()
{
    CMenu::Enter();
    profiles = CProfileManager::GetInstance();
    return 0;
}

int CUpgradeMenu::Render()
{
    CMenu::Render();
    return 0;
}

int CUpgradeMenu::Exit()
{
    // The rows point at nodes of this menu and hold their child lists, so they are dropped before
    // the base class leaves the menu.
    rows.clear();
    CMenu::Exit();
    return 0;
}

void CUpgradeMenu::SetLabel(const std::string& node, const std::string& text)
{
    if (CMenuNode* n = GetNode(node))
        n->SetText(text);
}

void CUpgradeMenu::SetPoints()
{
    SetLabel("Points", WholeText(profiles->current.points));
}

void CUpgradeMenu::SetBars(const char* const bars[3], const CUpgradeEntry& e)
{
    for (int i = 0; i < 3; ++i)
        if (bars[i])
            if (auto* bar = dynamic_cast<CMenuProgressBar*>(GetNode(bars[i])))
                bar->SetSegment(int32_t(e.level[i]));
}

// The node name is put together from the prefix and a number from 1 to 3: "Bat" and i = 0 give
// "BatUG1CostValue". A weapon's third upgrade reads "Purchased" from its first level on, while the
// player's third keeps showing a price.
void CUpgradeMenu::SetCosts(const std::string& prefix, const CUpgradeEntry& e, bool weapon)
{
    for (int i = 0; i < 3; ++i)
    {
        const std::string node = prefix + "UG" + char('1' + i) + "CostValue";
        if (weapon && i == 2 && e.level[2] > 0)
            SetLabel(node, "Purchased");
        else
            SetLabel(node, WholeText(e.cost[i]));
    }
}

// Writes two sets of figures: what the next upgrade adds or takes off, from the table, and what
// the player has now, from the live objects. The second set is left as it was when there is no
// player or the weapon is not held.
void CUpgradeMenu::WriteValues(int kind, const CUpgradeEntry& e)
{
    const std::string p = kLabels[kind].prefix;
    if (kind == 0)
    {
        SetLabel("PlayerSpeedUGVal", ShopFigure("+", double(e.step[0]), 1));
        SetLabel("PlayerJumpUGVal", ShopFigure("+", double(e.step[1]), 1));
        SetLabel("PlayerHealthUGVal", ShopFigure("+", double(e.step[2]), 0));
        if (player)
        {
            SetLabel("PlayerSpeedVal", ShopFigure("", double(player->moveSpeed), 1));
            SetLabel("PlayerJumpVal", ShopFigure("", double(player->jumpSpeed), 1));
            SetLabel("PlayerHealthVal", WholeText(player->maxHealth));
        }
        return;
    }
    // The second line of a weapon: a clip for the guns, a cool-down for the rest.
    const bool clip = kind == 4 || kind == 5;
    // The stasis mine's first upgrade is a slow-down and not damage, so its label does not follow
    // the prefix rule.
    const std::string first = kind == 8 ? "StMineSlow" : p + "Damage";
    const std::string second = clip ? p + "Clip" : p + "Cooldown";
    if (kind == 8)
    {
        SetLabel("StMineSlowUGVal", ShopFigure("-", double(e.step[0]), 2));
        SetLabel("StMineCooldownUGVal", ShopFigure("-", double(e.step[1]), 2, "s"));
    }
    else
    {
        SetLabel(first + "UGVal", ShopFigure("+", double(e.step[0]), 0));
        SetLabel(second + "UGVal", clip ? ShopFigure("+", double(e.step[1]), 0) : ShopFigure("-", double(e.step[1]), 1, "s"));
    }
    CWeapon* w = player ? player->GetWeapon(WeaponKind(kind)) : nullptr;
    if (!w)
        return;
    if (kind == 2)
    {
        // The bat's first figure is its knock-back, cut to a whole number, and not GetDamage as
        // for the weapons in the last branch.
        if (auto* bat = dynamic_cast<CBat*>(w))
            SetLabel("BatDamageVal", WholeText(long(bat->knockBack)));
    }
    else if (kind == 7)
        SetLabel("SpikeDamageVal", WholeText(CSpikeTrap::classData.damage));
    else if (kind == 8)
        SetLabel("StMineSlowVal", ShopFigure("", double(CStMine::classData.slowFactor), 2));
    else
        SetLabel(first + "Val", WholeText(w->GetDamage()));
    // The clip size is read from the concrete class, so the cast decides which one is asked. A
    // clip weapon of neither class writes nothing, and the rest show their interval in seconds.
    if (auto* pistol = dynamic_cast<CPistol*>(w); clip && pistol)
        SetLabel(second + "Val", WholeText(pistol->clipSize));
    else if (auto* shotgun = dynamic_cast<CShotgun*>(w); clip && shotgun)
        SetLabel(second + "Val", WholeText(shotgun->clipSize));
    else if (clip)
        return;
    else
        SetLabel(second + "Val", ShopFigure("", double(w->interval), kind == 8 ? 2 : 1, "s"));
}

void CUpgradeMenu::RefreshUpgradeLabels(bool reuseBuyPages)
{
    // Fetched anew on each refresh; the purchase and reset methods use the pointer left by the
    // latest one.
    player = CObjectManager::GetInstance()->player;
    SetPoints();
    // Without a table only the points can be shown.
    CUpgrades* table = profiles->upgrades;
    if (!table)
        return;
    for (int kind = 0; kind < CUpgrades::kEntryCount; ++kind)
    {
        const CUpgradeEntry& e = table->GetEntry(kind);
        // The player, the knife, the pistol and the spike layer are always owned.
        const bool alwaysOwned = kind == 0 || kind == 1 || kind == 4 || kind == 7;
        // There are three outcomes: an owned entry gets its figures, one not available gets a buy
        // page, and one that is available but not held by the player gets neither. Bars and costs
        // are written in all three.
        if (alwaysOwned || (e.available && player && player->GetWeapon(WeaponKind(kind))))
            WriteValues(kind, e);
        else if (!e.available)
            BuildWeaponBuyButtons(kind, reuseBuyPages);
        SetBars(kLabels[kind].bars, e);
        SetCosts(kLabels[kind].prefix, e, kind != 0);
    }
    CMenuNode* b1 = GetNode("BuyUpgrade1");
    CMenuNode* b2 = GetNode("BuyUpgrade2");
    CMenuNode* b3 = GetNode("BuyUpgrade3");
    if (b1 && b2 && b3)
    {
        // Closes the three buttons into a ring both ways, so moving on from the third reaches the
        // first and back from the first reaches the third.
        b1->next = b2, b2->next = b3, b3->next = b1;
        b1->prev = b3, b2->prev = b1, b3->prev = b2;
    }
    // Comes last because the child lists may have been exchanged above.
    BuildRenderList();
}

// Replaces a section's children with a button, a caption and a price, and records both lists in a
// row. BuyWeapon later uses that row to put the upgrade items back.
void CUpgradeMenu::BuildWeaponBuyButtons(int kind, bool reuseBuyPages)
{
    const char* sectionName = SectionName(kind);
    if (!sectionName || kind == 1 || kind == 4 || kind == 7)
        return;
    CMenuNode* section = GetNode(sectionName);
    if (!section)
        return;
    // After a purchase or reset the page from the earlier row is put back as it is, with no second
    // row made. A section without a row falls through and gets its page built.
    if (reuseBuyPages)
        for (const UpgradeRow& row : rows)
            if (row.section == section)
            {
                section->childNames = row.buyChildren;
                return;
            }
    UpgradeRow row;
    row.section = section;
    // Has to be copied before the list is cleared below, or the upgrade items would be lost.
    row.savedChildren = section->childNames;
    // A section already showing its buy page keeps its upgrade items from the earlier row.
    for (const UpgradeRow& old : rows)
        if (old.section == section)
            row.savedChildren = old.savedChildren;
    section->childNames.clear();
    row.unlockCost = profiles->upgrades->GetEntry(kind).unlockCost;

    struct Piece
    {
        std::string name;
        std::string label;
        float x, y;
        bool button;
    };
    // The price node carries the section's name, such as "CostValueBat", so each weapon keeps its
    // own price text; the button and caption names are the same for all sections.
    const Piece pieces[] = {{"BuyWeapon", "Buy", 600.0f, 500.0f, true},
                            {"Cost", "Cost", 540.0f, 465.0f, false},
                            {std::string("CostValue") + sectionName, WholeText(row.unlockCost), 660.0f, 465.0f, false}};
    for (const Piece& piece : pieces)
    {
        CMenuNode* node = GetNode(piece.name);
        // A node is made only the first time its name is needed; later calls reuse it, and of the
        // three only the price text is written again.
        if (!node)
        {
            CMenuNode* made = piece.button ? new CMenuButton() : new CMenuNode();
            made->Init();
            made->SetName(piece.name);
            made->SetText(piece.label);
            made->selectable = piece.button;
            // Two draw states: the fourth colour component goes from 0 at time 0 to 1 at time 0.1.
            for (int s = 0; s < 2; ++s)
            {
                MenuDrawState state;
                state.position[0] = piece.x;
                state.position[1] = piece.y;
                state.position[2] = 1.0f;
                state.colour[3] = s == 0 ? 0.0f : 1.0f;
                state.time = s == 0 ? 0.0f : 0.1f;
                made->AddState(state);
            }
            node = AddNode(made);
        }
        else if (!piece.button && piece.name != "Cost")
            node->SetText(piece.label);
        if (!node)
            continue;
        node->parent = section;
        section->AddChild(piece.name);
        row.buyChildren.push_back(piece.name);
    }
    // Stored as a copy, so it must follow the loop that fills buyChildren.
    rows.push_back(row);
}

// The button's number picks the upgrade and its parent's name picks the entry. BuyUpgrade2 under
// "Pistol" is therefore index 1 of entry 4, the clip.
void CUpgradeMenu::BuyUpgrade()
{
    CMenuNode* sel = selector ? selector->selected : nullptr;
    if (!sel)
        return;
    int n = 0;
    if (sel->name == "BuyUpgrade1")
        n = 1;
    else if (sel->name == "BuyUpgrade2")
        n = 2;
    else if (sel->name == "BuyUpgrade3")
        n = 3;
    if (n == 0 || !profiles->upgrades)
        return;
    const int kind = EntryOfSection(sel->parent ? sel->parent->name : std::string());
    // A reference into the table, so raising the level below changes the profile's own entry.
    CUpgradeEntry& e = profiles->upgrades->GetEntry(kind);
    int32_t& points = profiles->current.points;
    const int i = n - 1;
    // A negative price from a bad info file never adds points, and points never go below 0.
    if (e.level[i] < e.maxLevel[i] && e.cost[i] >= 0 && e.cost[i] <= points)
    {
        // With 300 points and a cost of 120, 180 remain. A cost equal to the points is accepted
        // and leaves 0.
        points -= e.cost[i];
        SetPoints();
        CStatsManager* stats = CStatsManager::GetInstance();
        stats->AddStat("nPlayer.Total Points Spent", float(e.cost[i]));
        stats->AddStat("nPlayer.Upgrades Purchased", 1.0f);
        stats->AddStat(kind == 0 ? "nPlayer.Character Upgrades Purchased" : "nPlayer.Weapon Upgrades Purchased", 1.0f);
        e.level[i] += 1;
    }
    // Reached after a refused purchase too; the player and labels are then brought up to date from
    // an unchanged table.
    if (player)
        player->ApplyUpgrades();
    RefreshUpgradeLabels(true);
}

// Finds the row by the name of the selected button's parent; without a row there is no price to
// charge and nothing happens.
void CUpgradeMenu::BuyWeapon()
{
    CMenuNode* sel = selector ? selector->selected : nullptr;
    if (!sel || !sel->parent || !profiles->upgrades)
        return;
    const std::string sectionName = sel->parent->name;
    UpgradeRow* row = nullptr;
    for (UpgradeRow& r : rows)
        if (r.section && r.section->name == sectionName)
        {
            row = &r;
            break;
        }
    if (!row)
        return;
    int32_t& points = profiles->current.points;
    if (row->unlockCost >= 0 && row->unlockCost <= points)
    {
        // The submenu is closed while the section's children are exchanged and then opened again,
        // so the selector enters the upgrade items and not the buy page.
        selector->CloseSubmenu();
        // Must be set before the refresh at the end, which would otherwise see the entry as
        // unavailable and put the buy page back.
        profiles->upgrades->GetEntry(EntryOfSection(sectionName)).available = true;
        points -= row->unlockCost;
        SetPoints();
        CStatsManager* stats = CStatsManager::GetInstance();
        stats->AddStat("nPlayer.Weapons Purchased", 1.0f);
        stats->AddStat("nPlayer.Total Points Spent", float(row->unlockCost));
        row->section->childNames = row->savedChildren;
        selector->OpenSubmenu();
    }
    if (player)
        player->CreateWeapons();
    RefreshUpgradeLabels(true);
}

// Called from Update once the player has said yes. Points are settled first, then the weapons are
// made again and the upgrades applied to them, and the labels follow from the result.
void CUpgradeMenu::ResetUpgrades()
{
    if (!profiles->upgrades)
        return;
    const int32_t refund = profiles->upgrades->RefundAll();
    // The refund only ever adds: a negative sum from a bad table takes nothing away.
    if (refund > 0)
        profiles->current.points += refund;
    if (profiles->current.points < 0)
        profiles->current.points = 0;
    SetPoints();
    if (selector)
        selector->OpenSubmenu();
    if (player)
    {
        player->CreateWeapons();
        player->ApplyUpgrades();
    }
    RefreshUpgradeLabels(true);
    CStatsManager* stats = CStatsManager::GetInstance();
    stats->AddStat("nPlayer.Times Reset Points", 1.0f);
    // The spending counters start again from nothing because the points came back; the number of
    // resets above is kept and raised.
    for (const char* key : {"nPlayer.Upgrades Purchased", "nPlayer.Character Upgrades Purchased",
                            "nPlayer.Weapon Upgrades Purchased", "nPlayer.Weapons Purchased",
                            "nPlayer.Total Points Spent"})
        stats->ClearStat(key);
}

// Returns whether the node was one of the shop's buttons. A reset is only asked for here; its
// answer is picked up by a later Update.
bool CUpgradeMenu::HandleActivation(CMenuNode* sel)
{
    if (sel->name.find("BuyUpgrade") != std::string::npos)
        BuyUpgrade();
    else if (sel->name == "BuyWeapon")
        BuyWeapon();
    else if (sel->name == "Reset")
    {
        resetAsked = true;
        CMenuManager::GetInstance()->ShowConfirm("Are you sure you want to reset your upgrades?", CONFIRM_YES_NO,
                                                 512.0f, 384.0f);
    }
    else
        return false;
    return true;
}

int CUpgradeMenu::Update()
{
    CMenuManager* m = CMenuManager::GetInstance();
    // Only the answer to this menu's own question refunds: another dialog's Yes (an end-of-level
    // message, a name entry) is not a reset.
    CMenu* confirm = m->MenuOfType(MENU_CONFIRM);
    // Waits until the dialog is gone or inactive. The flag is cleared and the answer set to 0
    // before acting, so one answer is used once.
    if (resetAsked && !(confirm && confirm->active))
    {
        resetAsked = false;
        const int32_t answer = m->confirmAnswer;
        m->confirmAnswer = 0;
        if (answer > 0)
            ResetUpgrades();
    }
    if (CMenuNode* sel = selector ? selector->selected : nullptr)
    {
        CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
        // A section's Return is the selector's: it opens the submenu in the same frame, and
        // opening it here too would open two levels at once.
        if (in->KeyPressed(kKeyReturn) || in->KeyPressed(kKeyPadEnter) || CGamepad::GetInstance()->IsAPressed())
            HandleActivation(sel);
        // Read again because the activation above may have moved the selection by closing or
        // opening a submenu.
        sel = selector ? selector->selected : nullptr;
        if (sel && in->MouseButtonPressed(0) && sel->HitTest(int(selector->cursorX), int(selector->cursorY)))
            HandleActivation(sel);
    }
    animating = false;
    const std::pair<const char*, const char*> pages[] = {{"UserStatsWeaponsSlide", "UserStatsWeaponsStats"},
                                                          {"UserStatsEnemiesSlide", "UserStatsEnemiesStats"}};
    // A menu without these slides gives null from the cast, and the page is skipped.
    for (const auto& page : pages)
        if (auto* title = dynamic_cast<CMenuSlides*>(GetNode(page.first)))
            FillStatsLines(title->GetCurrentSlide(), GetNode(page.second));
    if (CMenuNode* levels = GetNode("UserStatsLevelsSlide"))
        FillStatsLines(levels->GetText(), GetNode("UserStatsLevelsStats"));
    // This method does not call CMenu::Update, so the nodes are updated here, after their texts
    // are set.
    UpdateNodes();
    return 0;
}
