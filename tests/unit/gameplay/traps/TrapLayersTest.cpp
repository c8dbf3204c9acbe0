// The three trap layers: drops up to their number, the refill of all at once after the last drop
// (started by the drop, or by the stasis layer's next update), and what each drop sets.
#include "gameplay/traps/ExMine.h"
#include "gameplay/traps/ExMineLayer.h"
#include "gameplay/traps/STMineLayer.h"
#include "gameplay/traps/SpikeLayer.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/StMine.h"
#include "unit/gameplay/traps/TrapFixture.h"

#include <functional>
#include <memory>

namespace
{
using namespace traptest;

class TrapLayersTest : public TrapWorld
{
};

TEST_F(TrapLayersTest, EachLayerDropsItsNumberThenRefillsThemAllAtOnce)
{
    struct Case
    {
        const char* name;
        std::function<CWeapon*()> make;
        int32_t maxOut;
        float refill;
        const char* statKey;
        bool refillStartsWithTheLastDrop; // else with the next update
        bool timerEndsAtZero;             // else at 0 or slightly below
    } cases[] = {
        {"spike", [] { return new CSpikeLayer(); }, 5, 15.0f, "nWeapon.Spike.Times Dropped", true, false},
        {"stasis", [] { return new CSTMineLayer(); }, 3, 20.0f, "nWeapon.StasisMine.Times Dropped", false, true},
        {"explosive", [] { return new CExMineLayer(); }, 3, 15.0f, "nWeapon.ExplosiveMine.Times Dropped", true,
         false},
    };
    for (const Case& c : cases)
    {
        AddPlayer({0, 0, 0});
        std::unique_ptr<CWeapon> layer(c.make());
        ASSERT_EQ(layer->Init(), 0) << c.name;
        EXPECT_FLOAT_EQ(layer->interval, c.refill) << c.name;

        for (int i = 1; i < c.maxOut; ++i)
            layer->Use();
        EXPECT_EQ(layer->count, c.maxOut - 1) << c.name;
        EXPECT_FALSE(layer->reloading) << c.name; // one short of the number: no refill
        layer->Update();
        EXPECT_FALSE(layer->reloading) << c.name;

        layer->Use();
        EXPECT_EQ(layer->reloading, c.refillStartsWithTheLastDrop) << c.name;
        layer->Use(); // one too many: nothing
        EXPECT_EQ(Objects()->traps.size(), size_t(c.maxOut)) << c.name;
        EXPECT_FLOAT_EQ(Stat(c.statKey), float(c.maxOut)) << c.name;

        // The refill runs its interval at 0.1 s a frame, then every trap is back at once.
        CTimer::GetInstance()->deltaSeconds = 0.1f;
        int frames = 0;
        while (frames < 1000 && (frames == 0 || layer->reloading))
        {
            layer->Update();
            ++frames;
        }
        EXPECT_NEAR(frames * 0.1f, c.refill, 0.15f) << c.name;
        EXPECT_EQ(layer->count, 0) << c.name;
        if (c.timerEndsAtZero)
            EXPECT_EQ(layer->timer, 0.0f) << c.name;
        else
            EXPECT_LE(layer->timer, 0.0f) << c.name;
        // The dropped traps are still in the level, and the layer drops again.
        layer->Use();
        EXPECT_EQ(layer->count, 1) << c.name;
        EXPECT_EQ(Objects()->traps.size(), size_t(c.maxOut + 1)) << c.name;

        layer->Shutdown();
        TearDown();
        SetUp();
    }
}

TEST_F(TrapLayersTest, DroppedTrapsStartAboveAndAheadOfThePlayer)
{
    CPlayer* player = AddPlayer({2, 0, 3});
    player->frame.forward = {1, 0, 0};
    CSpikeLayer spikes;
    spikes.Init();
    spikes.Use();
    ASSERT_EQ(Objects()->traps.size(), 1u);
    CSpikeTrap* trap = dynamic_cast<CSpikeTrap*>(Objects()->traps[0]);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->kind, ObjectKind::Weapon);
    EXPECT_FLOAT_EQ(trap->frame.position.y, 1.0f);   // lifted by 1
    EXPECT_FLOAT_EQ(trap->velocity.x, 7.5f);         // thrown forward
    EXPECT_EQ(trap->charges, CSpikeTrap::classData.charges);
    EXPECT_FLOAT_EQ(trap->rearmTimer, CSpikeTrap::classData.rearmTime); // armed at once
}

TEST_F(TrapLayersTest, TheExplosiveLayerGivesItsMinesItsCurrentDamage)
{
    AddPlayer({0, 0, 0});
    CExMineLayer layer;
    layer.Init();
    EXPECT_EQ(layer.baseDamage, CExMine::classData.damage);
    EXPECT_EQ(layer.GetDamage(), layer.baseDamage);
    layer.SetDamage(layer.baseDamage + 50); // as a bought damage upgrade does
    layer.Use();
    ASSERT_EQ(Objects()->traps.size(), 1u);
    EXPECT_EQ(static_cast<CExMine*>(Objects()->traps[0])->damage, layer.baseDamage + 50);
}

TEST_F(TrapLayersTest, WithoutAPlayerNothingIsDropped)
{
    CSpikeLayer layer;
    layer.Init();
    layer.Use();
    EXPECT_TRUE(Objects()->traps.empty());
    EXPECT_EQ(layer.count, 0);
}

} // namespace
