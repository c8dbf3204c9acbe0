// The traps in the game's own loop with the real content: the player's layers drop them, they fly
// out, land on the room's floor and act on zombies that walk onto them; the object manager's
// update and the collision manager's frame work run as the game state runs them.
#include "gl/gameplay/player/PlayerScenario.h"

#include "engine/models/Model.h"
#include "gameplay/effects/ExplosionEffect.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/traps/ExMine.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/StMine.h"

namespace
{

class TrapScenario : public gltest::PlayerScenario
{
  protected:
    CWeapon* Layer(WeaponKind kind)
    {
        for (CWeapon* w : player->traps)
            if (w->weaponKind == kind)
                return w;
        return nullptr;
    }

    // A zombie spawned where the trap lies, facing the player.
    CEnemy* ZombieAt(const Vec3& p)
    {
        CObjectManager* om = CObjectManager::GetInstance();
        om->SpawnEnemy(0, om->liveEnemies, SpawnRequest{p, {0, 0, 1}, {0, 1, 0}});
        return om->liveEnemies.empty() ? nullptr : om->liveEnemies.back();
    }

    // Drops one trap with the layer and lets it land.
    template <class T> T* DropAndLand(WeaponKind kind)
    {
        CWeapon* layer = Layer(kind);
        EXPECT_NE(layer, nullptr);
        if (!layer)
            return nullptr;
        layer->Use();
        auto& traps = CObjectManager::GetInstance()->traps;
        EXPECT_EQ(traps.size(), 1u);
        T* trap = traps.empty() ? nullptr : dynamic_cast<T*>(traps.back());
        EXPECT_NE(trap, nullptr);
        World(90);
        return trap;
    }
};

TEST_F(TrapScenario, ASpikeTrapLandsAheadOfThePlayerAndHurtsTheZombieThatStepsOnIt)
{
    Own({WeaponKind::SpikeLayer});
    Spawn();
    CSpikeTrap* trap = DropAndLand<CSpikeTrap>(WeaponKind::SpikeLayer);
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(trap->model, nullptr); // the library's "spiketrap"
    EXPECT_FLOAT_EQ(trap->model->sphere.radius, 0.5f);
    EXPECT_FALSE(trap->airborne);
    EXPECT_NEAR(trap->frame.position.y, 0.0f, 1e-3f);
    EXPECT_LT(trap->frame.position.z, -1.0f); // thrown forward, the player faces -z
    EXPECT_FLOAT_EQ(Stat("nWeapon.Spike.Times Dropped"), 1.0f);

    CEnemy* zombie = ZombieAt(trap->frame.position);
    ASSERT_NE(zombie, nullptr);
    const int before = zombie->health;
    World(2);
    EXPECT_EQ(zombie->health, before - CSpikeTrap::classData.damage);
    EXPECT_GT(zombie->velocity.y, 0.0f); // thrown up
    EXPECT_EQ(trap->charges, CSpikeTrap::classData.charges - 1);
    EXPECT_FLOAT_EQ(Stat("nWeapon.Spike.Total Damage Done"), float(CSpikeTrap::classData.damage));
}

TEST_F(TrapScenario, AnExplosiveMineArmsThenGoesOffUnderAZombieAndIsRemoved)
{
    Own({WeaponKind::ExMineLayer});
    Spawn();
    CExMine* mine = DropAndLand<CExMine>(WeaponKind::ExMineLayer);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(mine->model, nullptr);
    EXPECT_FLOAT_EQ(mine->model->sphere.radius, 1.0f);
    World(int(CExMine::classData.armDelay / kStep) + 2);
    EXPECT_TRUE(mine->armed);

    CEnemy* zombie = ZombieAt(mine->frame.position);
    ASSERT_NE(zombie, nullptr);
    const int before = zombie->health;
    World(1); // the contact sets it off
    EXPECT_LT(zombie->health, before);
    EXPECT_FLOAT_EQ(Stat("nWeapon.ExplosiveMine.Times Hit"), 1.0f);
    World(1); // removed in the next object update, the chain statistic taken
    EXPECT_TRUE(CObjectManager::GetInstance()->traps.empty());
    EXPECT_FLOAT_EQ(Stat("nPlayer.Largest Explosion Chain"), 1.0f);
    int explosions = 0;
    for (CEffect* e : CObjectManager::GetInstance()->effects)
        explosions += dynamic_cast<CExplosionEffect*>(e) != nullptr;
    EXPECT_EQ(explosions, 1);
}

TEST_F(TrapScenario, AStasisMineSlowsAZombieInItsFieldAndReleasesItWhenItGoes)
{
    Own({WeaponKind::STMineLayer});
    Spawn();
    CStMine* mine = DropAndLand<CStMine>(WeaponKind::STMineLayer);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(mine->model, nullptr);
    EXPECT_FLOAT_EQ(mine->model->sphere.radius, CStMine::classData.radius);

    CEnemy* zombie = ZombieAt(Vec3Add(mine->frame.position, {1.0f, 0.0f, 0.0f}));
    ASSERT_NE(zombie, nullptr);
    World(2);
    EXPECT_FLOAT_EQ(zombie->speedFactor2, CStMine::classData.slowFactor);
    // The mine's lifetime runs out: it is removed, and the zombie moves at full speed again.
    World(int(CStMine::classData.lifetime / kStep) + 2);
    EXPECT_TRUE(CObjectManager::GetInstance()->traps.empty());
    EXPECT_FLOAT_EQ(zombie->speedFactor2, 1.0f);
}

} // namespace
