// The shop between levels: the profile's points; for the player and each weapon the three upgrade
// levels bought, the current value, the gain of one more level and the price of each level. Buys
// levels and locked weapons and refunds everything after a confirmed reset. Also holds the
// end-of-level statistics pages.
#pragma once

#include "screens/menus/Menu.h"

#include <string>
#include <vector>

class CPlayer;
class CProfileManager;
struct CUpgradeEntry;

// A figure of the shop as text: at least `decimals` places, more (up to kMaxShopDecimals) where
// fewer would show another number than the table holds (a step of 0.25 reads "+0.25", not "+0.2").
constexpr int kMaxShopDecimals = 3;
std::string ShopFigure(const char* sign, double value, int decimals, const char* unit = "");

class CUpgradeMenu : public CMenu
{
  public:
    struct UpgradeRow
    {
        CMenuNode* section = nullptr;
        std::vector<std::string> savedChildren; // the section's upgrade items from the file
        std::vector<std::string> buyChildren;   // "BuyWeapon", "Cost", "CostValue<section>"
        int32_t unlockCost = 0;
    };

    CUpgradeMenu() : CMenu(MENU_UPGRADE) {}

    CProfileManager* profiles = nullptr;
    CPlayer* player = nullptr; // the running game's, taken at each refresh; not owned
    std::vector<UpgradeRow> rows;
    // Set while the reset question this menu asked is open: only its answer refunds.
    bool resetAsked = false;

    int Enter() override;
    int Update() override;
    int Render() override;
    int Exit() override;

    void RefreshUpgradeLabels(bool reuseBuyPages);
    void BuyUpgrade();
    void BuyWeapon();
    void ResetUpgrades();
    void BuildWeaponBuyButtons(int kind, bool reuseBuyPages);

    // The upgrade-table entry a section node's name stands for (0, the player, for any other).
    static int EntryOfSection(const std::string& sectionName);

  private:
    void SetLabel(const std::string& node, const std::string& text);
    void SetBars(const char* const bars[3], const CUpgradeEntry& e);
    void SetCosts(const std::string& prefix, const CUpgradeEntry& e, bool weapon);
    void SetPoints();
    void WriteValues(int kind, const CUpgradeEntry& e);
    bool HandleActivation(CMenuNode* sel);
};
