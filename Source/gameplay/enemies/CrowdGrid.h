// Where the live enemies stood when the object manager's pass over them began, binned in a
// uniform grid over the ground plane, so the separation force of one enemy looks only at those
// that can be within reach of it instead of the whole crowd.
//
// The force sums its pairs in the crowd's order, and an enemy's position changes only in its own
// update, so during the pass an enemy stands where the grid saw it until its turn, and after it
// at most the largest move of any enemy already updated (its drift) away. A query widens its box
// by that drift and returns the entries it covers in the crowd's order: the pairs the force
// keeps, and the order it adds them, are those of the walk over the whole crowd, so the sum is
// the same to the bit. Whenever the crowd is not the one the pass began with (an enemy appended
// or out of turn, a position or radius that is not finite) the grid says so, and the force walks
// the whole crowd as before.
#pragma once

#include "engine/math/Math3D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CEnemy;

class CCrowdGrid
{
  public:
    // The grid of the pass under way, else null.
    static const CCrowdGrid* Active();

    CCrowdGrid() = default;
    CCrowdGrid(const CCrowdGrid&) = delete;
    CCrowdGrid& operator=(const CCrowdGrid&) = delete;
    ~CCrowdGrid() { End(); }

    // Takes the crowd as it stands and makes this the active grid.
    void Begin(const std::vector<CEnemy*>& crowd);
    // The pass is done with the next enemy of the crowd as it began: updated (it may have moved)
    // or taken out of the crowd (gone). Out of turn, the grid stops serving.
    void Passed(const CEnemy* enemy, bool gone);
    // The pass is over: no grid is active.
    void End();

    // True while the grid stands for this crowd as it is now.
    bool Serves(const std::vector<CEnemy*>& crowd) const;
    // The enemies of the crowd that may stand within reach of an enemy at p whose half radius is
    // selfHalf (every pair the separation force keeps, and others), in the crowd's order.
    void Near(const Vec3& p, float selfHalf, std::vector<const CEnemy*>& out) const;

  private:
    struct Entry
    {
        const CEnemy* enemy;
        float x, z; // where it stood at the start of the pass
        bool gone;
    };
    const std::vector<CEnemy*>* crowd_ = nullptr;
    bool valid_ = false;
    std::vector<Entry> entries_;
    std::vector<uint32_t> order_;     // entry indices by cell, each cell's in crowd order
    std::vector<uint32_t> cellStart_; // per cell (row by row along x), its first place in order_
    size_t cursor_ = 0;               // the next entry the pass will reach
    size_t live_ = 0;                 // entries not gone
    float maxHalf_ = 0.0f;            // the largest half radius of any entry's sphere
    float drift_ = 0.0f;              // the largest move along x or z of an entry already passed
    double minX_ = 0.0, minZ_ = 0.0, cell_ = 1.0;
    int nx_ = 1, nz_ = 1;
    // Kept from frame to frame, so a pass allocates nothing once they have grown.
    std::vector<uint32_t> fill_;
    mutable std::vector<uint32_t> scratch_;
};
