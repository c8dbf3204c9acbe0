// The crowd grid the separation force looks its neighbours up in during the object manager's
// pass: the force it gives must be the walk over the whole crowd's, to the bit.
#include "unit/gameplay/enemies/EnemyWorld.h"

#include "gameplay/enemies/CrowdGrid.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

class CrowdGridTest : public EnemyWorld
{
  protected:
    // A crowd where many pairs stand at nearly the same distance, some exactly at the force's
    // reach (1: both half radii 0.5) or a float's step inside or outside it, some on one spot.
    void PlaceCrowd()
    {
        for (int i = 0; i < 12; ++i)
            for (int k = 0; k < 12; ++k)
            {
                // Columns one reach apart, rows half a reach; in two rows of three every spot
                // moved by a float's step, in and out.
                const float x = float(k);
                const float at = i % 3 == 0 ? x : std::nextafter(x, i % 3 == 1 ? 100.0f : -100.0f);
                Place({at, 0.0f, float(i) * 0.5f});
            }
        Place({3.0f, 0.0f, 1.5f}); // on top of a lattice point: they part at random
        Place({std::nextafter(4.0f, 5.0f), 0.0f, 1.0f});
        Place({std::nextafter(5.0f, 4.0f), 0.0f, 1.0f});
        Place({6.0f, 0.6f, 3.5f}); // above one: the force counts the height too
    }

    // The force on each enemy, from the walk over the whole crowd (no grid active).
    std::vector<Vec3> Walked()
    {
        std::vector<Vec3> forces;
        for (CEnemy* e : objects->liveEnemies)
        {
            GameSrand(11);
            forces.push_back(Separation(*CAIManager::GetInstance(), e));
        }
        return forces;
    }

    void ExpectSameBits(const Vec3& a, const Vec3& b)
    {
        EXPECT_EQ(Bits(a.x), Bits(b.x));
        EXPECT_EQ(Bits(a.y), Bits(b.y));
        EXPECT_EQ(Bits(a.z), Bits(b.z));
    }
};
} // namespace

TEST_F(CrowdGridTest, TheForceThroughTheGridIsTheWholeCrowdsToTheBitAsThePassMovesThem)
{
    PlaceCrowd();
    std::vector<CEnemy*>& crowd = objects->liveEnemies;
    CCrowdGrid grid;
    grid.Begin(crowd);
    ASSERT_EQ(CCrowdGrid::Active(), &grid);
    ASSERT_TRUE(grid.Serves(crowd));

    // The pass goes through the crowd in order and moves each one it is done with, some far.
    // A copy of the crowd, which the grid does not serve, gives the walk over all of it.
    int pushed = 0;
    for (size_t i = 0; i < crowd.size(); ++i)
    {
        CEnemy* self = crowd[i];
        CAIManager* ai = CAIManager::GetInstance();
        ai->enemies = &crowd;
        GameSrand(11);
        const Vec3 throughGrid = Separation(*ai, self);
        std::vector<CEnemy*> copy = crowd;
        ai->enemies = &copy;
        GameSrand(11);
        const Vec3 walked = Separation(*ai, self);
        SCOPED_TRACE(i);
        ExpectSameBits(throughGrid, walked);
        pushed += walked.x != 0.0f || walked.z != 0.0f;
        const Vec3 moveBy{i % 7 == 0 ? 2.5f : 0.3f * float(i % 3), 0.0f, i % 5 == 0 ? -0.75f : 0.1f};
        self->frame.position = Vec3Add(self->frame.position, moveBy);
        grid.Passed(self, false);
        ASSERT_TRUE(grid.Serves(crowd));
    }
    CAIManager::GetInstance()->enemies = &crowd;
    grid.End();
    EXPECT_GT(pushed, 100); // the crowd is packed: most feel a push
    EXPECT_EQ(CCrowdGrid::Active(), nullptr);
}

TEST_F(CrowdGridTest, TheGridStopsServingACrowdThatIsNotTheOneItBeganWith)
{
    PlaceCrowd();
    std::vector<CEnemy*>& crowd = objects->liveEnemies;
    {
        CCrowdGrid grid;
        grid.Begin(crowd);
        std::vector<CEnemy*> copy = crowd;
        EXPECT_FALSE(grid.Serves(copy)); // another list
        CEnemy* late = Place({1.0f, 0.0f, 1.0f});
        EXPECT_FALSE(grid.Serves(crowd)); // one appended
        crowd.pop_back();
        delete late;
        EXPECT_TRUE(grid.Serves(crowd));
        grid.Passed(crowd[1], false); // out of turn
        EXPECT_FALSE(grid.Serves(crowd));
    }
    EXPECT_EQ(CCrowdGrid::Active(), nullptr); // a grid that goes away is no longer active
    {
        // Taken out of the crowd by the pass: a corpse raised later in the pass stays out of it.
        CCrowdGrid grid;
        grid.Begin(crowd);
        CEnemy* first = crowd[0];
        first->dead = true;
        grid.Passed(first, true);
        std::vector<CEnemy*> corpses{first};
        crowd.erase(crowd.begin());
        ASSERT_TRUE(grid.Serves(crowd));
        first->dead = false;
        GameSrand(11);
        const Vec3 throughGrid = Separation(*CAIManager::GetInstance(), crowd[0]);
        grid.End();
        GameSrand(11);
        ExpectSameBits(throughGrid, Separation(*CAIManager::GetInstance(), crowd[0]));
        delete first;
    }
    {
        // A position that is not finite: the force walks the whole crowd.
        crowd[5]->frame.position.x = NAN;
        CCrowdGrid grid;
        grid.Begin(crowd);
        EXPECT_FALSE(grid.Serves(crowd));
    }
}

TEST_F(CrowdGridTest, ACrowdSteppedWithTheGridEndsWhereTheWalkOverTheWholeCrowdTakesIt)
{
    // Two runs of the same packed crowd of every kind walking toward a far player: one through
    // the object manager's pass with its grid, one with the AI handed a copy of the crowd, which
    // the grid does not serve, so every force walks the whole crowd.
    std::vector<CEnemy*> held;
    auto run = [&](bool grid) {
        GameSrand(7);
        PlacePlayer({0.0f, 0.0f, -40.0f});
        for (int i = 0; i < 90; ++i)
        {
            const float x = float(i % 10) * 0.5f - 2.0f, z = float(i / 10) * 0.5f;
            objects->SpawnEnemy(i % 5, objects->liveEnemies, SpawnRequest{{x, 0.0f, z}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}});
        }
        objects->SpawnEnemy(0, objects->liveEnemies, SpawnRequest{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}});
        Land();
        std::vector<CEnemy*> copy;
        for (int frame = 0; frame < 150; ++frame)
        {
            copy = objects->liveEnemies;
            CAIManager::GetInstance()->enemies = grid ? &objects->liveEnemies : &copy;
            Step();
        }
        CAIManager::GetInstance()->enemies = &objects->liveEnemies;
        std::vector<uint32_t> state;
        for (const CEnemy* e : objects->liveEnemies)
            for (float f : {e->frame.position.x, e->frame.position.y, e->frame.position.z, e->velocity.x, e->velocity.z,
                            e->frame.forward.x, e->frame.forward.z})
                state.push_back(Bits(f));
        state.push_back(uint32_t(objects->liveEnemies.size()));
        state.push_back(uint32_t(GameRand()));
        // Out of the way of the second run; the object manager frees them at the end.
        held.insert(held.end(), objects->liveEnemies.begin(), objects->liveEnemies.end());
        objects->liveEnemies.clear();
        return state;
    };
    const std::vector<uint32_t> withGrid = run(true);
    const std::vector<uint32_t> walked = run(false);
    objects->liveEnemies.insert(objects->liveEnemies.end(), held.begin(), held.end());
    ASSERT_EQ(withGrid.size(), walked.size());
    EXPECT_GT(withGrid.size(), 90u * 7u);
    size_t differ = 0;
    for (size_t i = 0; i < walked.size(); ++i)
        differ += withGrid[i] != walked[i];
    EXPECT_EQ(differ, 0u);
}
