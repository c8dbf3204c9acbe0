// The balance tool's players on the real Courtyard: the simulated new player fights the level to an
// end through the game's own input, and the player who stands still is killed without a kill.
#include "gl/gameplay/LevelFixture.h"

#include "../tools/playsim/PlaySim.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kProfile = "PlaySimRunner";

class PlaySim : public gltest::LevelTest
{
  protected:
    PlaySim() : LevelTest(kProfile) {}
};

} // namespace

TEST_F(PlaySim, TheNewPlayerFightsTheCourtyardToAnEndAndTheStillPlayerDies)
{
    const playsim::Outcome still = playsim::PlayLevel(GameMode::Campaign, 1, 101, playsim::Bot::Still);
    EXPECT_TRUE(still.lost);
    EXPECT_FALSE(still.won);
    EXPECT_EQ(still.killed, 0);
    EXPECT_EQ(still.pistolFired, 0) << "it never fires";
    EXPECT_GT(still.lostTo[0], 0) << "the zombies killed it";

    const playsim::Outcome fought = playsim::PlayLevel(GameMode::Campaign, 1, 101, playsim::Bot::NewPlayer);
    EXPECT_TRUE(fought.won || fought.lost) << "the level ended within the limit, after " << fought.seconds << " s";
    EXPECT_GT(fought.seconds, still.seconds) << "fighting back keeps it alive longer";
    EXPECT_GT(fought.pistolFired, 0);
    // Its hand misses some shots and hits others.
    EXPECT_GT(fought.pistolHit, 0);
    EXPECT_LT(fought.pistolHit, fought.pistolFired);
    int kills = 0;
    for (int32_t k : fought.kills)
        kills += k;
    EXPECT_GT(kills, 0);
    EXPECT_LE(kills, fought.killed) << "each kill by a weapon is a kill the level counted";
    if (fought.won)
    {
        EXPECT_GT(fought.pointsGained, 0) << "a won campaign level pays its kills";
    }
}

TEST(PlaySimShop, TheShoppingRuleBuysInOrderAndSavesForWhatItCannotPay)
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    profiles->Init();
    CUpgrades* table = profiles->upgrades;
    ASSERT_NE(table, nullptr);
    *table = CUpgrades();
    ProfileEntry& profile = profiles->current;
    const int32_t shotgun = table->GetEntry(int(WeaponKind::Shotgun)).unlockCost;
    const int32_t health = table->GetEntry(0).cost[2];

    // Not enough for the shotgun, the first thing on the list: nothing is bought, not even health.
    profile.points = shotgun - 1;
    playsim::ShopByRule();
    EXPECT_FALSE(table->GetEntry(int(WeaponKind::Shotgun)).available);
    EXPECT_EQ(table->GetEntry(0).level[2], 0u);
    EXPECT_EQ(profile.points, shotgun - 1);

    // Enough for the shotgun and one level of health: both, in that order, and the rest is kept.
    profile.points = shotgun + health + 1;
    playsim::ShopByRule();
    EXPECT_TRUE(table->GetEntry(int(WeaponKind::Shotgun)).available);
    EXPECT_EQ(table->GetEntry(0).level[2], 1u);
    EXPECT_EQ(profile.points, 1);

    // A second visit with nothing to spend changes nothing it already bought.
    playsim::ShopByRule();
    EXPECT_EQ(table->GetEntry(0).level[2], 1u);
    *table = CUpgrades();
    profile.points = 0;
}
