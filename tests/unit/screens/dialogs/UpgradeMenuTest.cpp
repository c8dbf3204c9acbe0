// The shop with the game's UpgradeMenu.xml: buying levels and weapons with points, the buy pages of
// locked weapons, and the reset through the confirm box (only its own question refunds).
#include "platform/KeyCodes.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "records/Upgrades.h"
#include "screens/dialogs/ConfirmMenu.h"
#include "screens/dialogs/UpgradeMenu.h"
#include "screens/menus/MenuSelector.h"
#include "unit/screens/dialogs/DialogFixture.h"

using namespace dialogtest;

namespace
{
// Keeps borrowed pointers to the shop, the profile manager and its upgrade table. The tests write
// prices, levels and points straight into that shared data and then drive the shop by key presses,
// so each sets the values it depends on first.
class UpgradeTest : public DialogTest
{
  protected:
    // The confirm box is loaded along with the shop because Reset asks through it. A fatal failure
    // here keeps the test body from running, so the tests use the three pointers without checking
    // them.
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_NE(LoadGameMenu("Confirm.xml", MENU_CONFIRM), nullptr);
        shop = dynamic_cast<CUpgradeMenu*>(LoadGameMenu("UpgradeMenu.xml", MENU_UPGRADE));
        ASSERT_NE(shop, nullptr);
        profiles = CProfileManager::GetInstance();
        ASSERT_TRUE(profiles->Create("Buyer"));
        table = profiles->upgrades;
        ASSERT_NE(table, nullptr);
        // Run after the profile exists, so the labels are filled from that profile's table before
        // the menu opens.
        shop->RefreshUpgradeLabels(false);
        m->OpenMenu(MENU_UPGRADE);
        Settle();
    }
    // The key counts as pressed for this one frame only; the next frame is built from its own
    // Input.
    void Press(int key)
    {
        Input f;
        f.pressed = {key};
        Frame(f);
    }
    // Opens a section's page and selects one of its nodes.
    void Choose(const char* section, const char* item)
    {
        // Opening goes through the selector and not through a key press. The ASSERT leaves only
        // this helper, so after a failure the calling test still goes on.
        m->selector->Select(shop->GetNode(section));
        ASSERT_TRUE(m->selector->OpenSubmenu()) << section;
        Settle();
        m->selector->Select(shop->GetNode(item));
    }
    float Stat(const char* key) { return CStatsManager::GetInstance()->GetSessionStat(key); }
    std::string Text(const char* node) { return shop->GetNode(node)->GetText(); }

    CUpgradeMenu* shop = nullptr;
    CProfileManager* profiles = nullptr;
    CUpgrades* table = nullptr;
};
} // namespace

// With a price of 100, 99 points leave level 0 and all 99 points, while 100 points give level 1
// and leave 0. The label and the statistics must agree with the outcome.
TEST_F(UpgradeTest, ALevelIsBoughtOnlyWithEnoughPointsAndBelowItsMaximum)
{
    CUpgradeEntry& player = table->GetEntry(0);
    player.cost[0] = 100;
    player.level[0] = 0;
    player.maxLevel[0] = 3;
    const struct
    {
        int32_t points;
        uint32_t levelAfter;
        int32_t pointsAfter;
    } cases[] = {{99, 0, 99}, {100, 1, 0}};
    for (const auto& c : cases)
    {
        player.level[0] = 0;
        profiles->current.points = c.points;
        // Clears the session counters so each pass can expect exactly 0 or 1 purchase, whatever
        // the pass before it bought.
        CStatsManager::GetInstance()->ResetStats();
        Choose("Character", "BuyUpgrade1");
        Press(kKeyReturn);
        EXPECT_EQ(player.level[0], c.levelAfter) << c.points;
        EXPECT_EQ(profiles->current.points, c.pointsAfter);
        EXPECT_EQ(Text("Points"), std::to_string(c.pointsAfter));
        const bool bought = c.levelAfter == 1;
        EXPECT_FLOAT_EQ(Stat("nPlayer.Total Points Spent"), bought ? 100.0f : 0.0f);
        EXPECT_FLOAT_EQ(Stat("nPlayer.Upgrades Purchased"), bought ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(Stat("nPlayer.Character Upgrades Purchased"), bought ? 1.0f : 0.0f);
        // Goes back up to the sections, where the next Choose starts.
        m->selector->CloseSubmenu();
    }
    // At the maximum nothing more is bought.
    player.level[0] = 3;
    // 1000 points would pay for ten levels at 100, so only the maximum of 3 can stop this
    // purchase.
    profiles->current.points = 1000;
    Choose("Character", "BuyUpgrade1");
    Press(kKeyReturn);
    EXPECT_EQ(player.level[0], 3u);
    EXPECT_EQ(profiles->current.points, 1000);
}

// Entry 0 is the player, 1 the knife and 4 the pistol; the second index is the upgrade number less
// one, so KnifeUG2CostValue shows cost[1].
TEST_F(UpgradeTest, PricesComeFromTheTableAndAWeaponsThirdUpgradeReadsPurchased)
{
    EXPECT_EQ(Text("PlayerUG1CostValue"), std::to_string(table->GetEntry(0).cost[0]));
    EXPECT_EQ(Text("KnifeUG2CostValue"), std::to_string(table->GetEntry(1).cost[1]));
    CUpgradeEntry& pistol = table->GetEntry(4);
    // With a maximum of 1, the single purchase below completes the upgrade.
    pistol.maxLevel[2] = 1;
    profiles->current.points = pistol.cost[2];
    Choose("Pistol", "BuyUpgrade3");
    Press(kKeyReturn);
    EXPECT_EQ(pistol.level[2], 1u);
    EXPECT_EQ(Text("PistolUG3CostValue"), "Purchased");
    table->GetEntry(0).level[2] = 1;
    // The level was written straight into the table, without a purchase, so the labels are
    // refreshed by hand.
    shop->RefreshUpgradeLabels(true);
    EXPECT_EQ(Text("PlayerUG3CostValue"), std::to_string(table->GetEntry(0).cost[2])) << "the player's keeps its price";
}

TEST_F(UpgradeTest, ALockedWeaponShowsItsBuyPageUntilBought)
{
    CUpgradeEntry& shotgun = table->GetEntry(5);
    ASSERT_FALSE(shotgun.available);
    CMenuNode* section = shop->GetNode("Shotgun");
    const std::vector<std::string> page = {"BuyWeapon", "Cost", "CostValueShotgun"};
    EXPECT_EQ(section->childNames, page);
    EXPECT_EQ(Text("CostValueShotgun"), std::to_string(shotgun.unlockCost));

    // One point under the price checks the boundary; the exact price further down must then
    // succeed and leave 0.
    profiles->current.points = shotgun.unlockCost - 1;
    Choose("Shotgun", "BuyWeapon");
    Press(kKeyReturn);
    EXPECT_FALSE(shotgun.available) << "one point short";
    profiles->current.points = shotgun.unlockCost;
    // The refused purchase leaves the page open, so the button is only selected again and the
    // section is not opened a second time.
    m->selector->Select(shop->GetNode("BuyWeapon"));
    Press(kKeyReturn);
    EXPECT_TRUE(shotgun.available);
    EXPECT_EQ(profiles->current.points, 0);
    EXPECT_FLOAT_EQ(Stat("nPlayer.Weapons Purchased"), 1.0f);
    // The section node was fetched before the purchase and is read again here: the shop has to
    // swap the child names on that same node.
    EXPECT_NE(std::find(section->childNames.begin(), section->childNames.end(), "ShotgunDamage"),
              section->childNames.end())
        << "the upgrade items come back";
    EXPECT_EQ(std::find(section->childNames.begin(), section->childNames.end(), "BuyWeapon"), section->childNames.end());
}

TEST_F(UpgradeTest, ResetRefundsOnlyOnItsOwnYes)
{
    CUpgradeEntry& shotgun = table->GetEntry(5);
    // The budget is exactly one shotgun and two knife levels at the same price, so spending it all
    // gives 0 and a full refund must give back start.
    profiles->current.points = shotgun.unlockCost + 2 * table->GetEntry(1).cost[0];
    const int32_t start = profiles->current.points;
    Choose("Shotgun", "BuyWeapon");
    Press(kKeyReturn);
    m->selector->CloseSubmenu();
    for (int i = 0; i < 2; ++i)
    {
        Choose("Knife", "BuyUpgrade1");
        Press(kKeyReturn);
        m->selector->CloseSubmenu();
    }
    EXPECT_EQ(profiles->current.points, 0);

    // Somebody else's question answered Yes refunds nothing.
    m->ShowConfirm("Continue to the next level?", CONFIRM_YES_NO, 512, 384);
    Settle();
    // The box opens with No selected: Right moves to Yes, and Return alone answers No.
    Press(kKeyRight);
    Press(kKeyReturn);
    EXPECT_EQ(m->confirmAnswer, 1);
    // An empty frame after the answer gives the shop its chance to react, so a wrong refund would
    // show in the points.
    Frame({});
    EXPECT_EQ(profiles->current.points, 0);
    // Puts the answer back to none, so the Yes given to the other question is not still standing
    // when the shop asks its own.
    m->confirmAnswer = 0;

    // The shop's own question: No keeps everything, Yes refunds.
    const float resetsBefore = Stat("nPlayer.Times Reset Points");
    // No has to come first: it leaves the purchases in place, so the Yes that follows still has
    // something to refund.
    for (bool yes : {false, true})
    {
        m->selector->Select(shop->GetNode("Reset"));
        Press(kKeyReturn);
        ASSERT_TRUE(m->MenuOfType(MENU_CONFIRM)->active);
        Settle();
        if (yes)
            Press(kKeyRight);
        Press(kKeyReturn);
        Frame({});
        EXPECT_EQ(profiles->current.points, yes ? start : 0) << yes;
    }
    EXPECT_FALSE(shotgun.available);
    EXPECT_EQ(table->GetEntry(1).level[0], 0u);
    EXPECT_EQ(shop->GetNode("Shotgun")->childNames[0], "BuyWeapon") << "the buy page is back";
    EXPECT_FLOAT_EQ(Stat("nPlayer.Weapons Purchased"), 0.0f);
    EXPECT_FLOAT_EQ(Stat("nPlayer.Times Reset Points"), resetsBefore + 1.0f);
}

// With 0 points and a price of -500, a bare "points >= price" test would pass and the subtraction
// would leave 500 points. Neither the points nor the level may move.
TEST_F(UpgradeTest, BuyingNeverTakesPointsBelowZero)
{
    // A bad info file can hold a negative price: it neither buys for free points nor adds any.
    CUpgradeEntry& player = table->GetEntry(0);
    player.cost[1] = -500;
    player.maxLevel[1] = 5;
    profiles->current.points = 0;
    Choose("Character", "BuyUpgrade2");
    Press(kKeyReturn);
    EXPECT_EQ(profiles->current.points, 0);
    EXPECT_EQ(player.level[1], 0u);
}

TEST_F(UpgradeTest, OneReturnOpensOneLevel)
{
    // A section opens its page, the statistics tab its list: each Return one level down.
    const struct
    {
        const char* node;
        const char* after; // the first selectable child
    } cases[] = {{"Character", "BuyUpgrade1"}, {"Statistics", "StatsPlayer"}};
    for (const auto& c : cases)
    {
        // The case before left its page open; clearing the path makes each case start at the top,
        // so a size of 1 afterwards means exactly one level was opened.
        m->selector->navList.clear();
        ASSERT_NE(shop->GetNode(c.node), nullptr) << c.node;
        m->selector->Select(shop->GetNode(c.node));
        Press(kKeyReturn);
        ASSERT_NE(m->selector->selected, nullptr);
        EXPECT_EQ(m->selector->selected->name, c.after) << c.node;
        EXPECT_EQ(m->selector->navList.size(), 1u) << c.node;
        Settle();
    }
}

// Every gain the shop shows reads back as the step of the table it comes from: the nodes the shop
// fills without a running game, and the figure of every step of every entry of the game's table.
TEST_F(UpgradeTest, EveryShownGainIsTheTablesStep)
{
    const struct
    {
        const char* node;
        int kind;
        int step;
    } gains[] = {{"PlayerSpeedUGVal", 0, 0},   {"PlayerJumpUGVal", 0, 1},   {"PlayerHealthUGVal", 0, 2},
                 {"KnifeDamageUGVal", 1, 0},   {"KnifeCooldownUGVal", 1, 1}, {"PistolDamageUGVal", 4, 0},
                 {"PistolClipUGVal", 4, 1},    {"SpikeDamageUGVal", 7, 0},   {"SpikeCooldownUGVal", 7, 1}};
    for (const auto& g : gains)
    {
        const std::string text = Text(g.node);
        ASSERT_GE(text.size(), 2u) << g.node;
        // Skips the leading sign; atof stops at a unit behind the number. The size check above
        // guarantees a character after the sign.
        const double shown = std::atof(text.c_str() + 1);
        EXPECT_NEAR(shown, double(table->GetEntry(g.kind).step[g.step]), 1e-6) << g.node << " shows " << text;
    }
    for (int kind = 0; kind < CUpgrades::kEntryCount; ++kind)
        for (int step = 0; step < 3; ++step)
        {
            const double value = double(table->GetEntry(kind).step[step]);
            // Even when 0 places are asked for, the figure must read back within 1e-6, so a step
            // of 0.25 may not be shown rounded.
            for (int decimals : {0, 1, 2})
            {
                const std::string text = ShopFigure("-", value, decimals, "s");
                EXPECT_NEAR(std::atof(text.c_str() + 1), value, 1e-6) << kind << "/" << step << ": " << text;
                EXPECT_EQ(text.back(), 's');
            }
        }
    // The fewest places that hold the number, never fewer than asked.
    EXPECT_EQ(ShopFigure("+", 0.25, 1), "+0.25");
    EXPECT_EQ(ShopFigure("+", 0.5, 1), "+0.5");
    EXPECT_EQ(ShopFigure("+", 10.0, 0), "+10");
    EXPECT_EQ(ShopFigure("", 1.0, 2, "s"), "1.00s");
    // 0.05f widened to double is slightly more than 0.05, and the figure must still stop at two
    // places and not print the float's tail.
    EXPECT_EQ(ShopFigure("-", double(0.05f), 1, "s"), "-0.05s");
}
