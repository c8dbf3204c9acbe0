/*
 * Bins a snapshot of the crowd's x and z positions into square cells and answers box queries
 * against it. Begin takes the snapshot and builds the cells with a counting sort. During the pass
 * Passed must then be called once per enemy in crowd order, which moves the cursor and widens the
 * drift. Serves tells a caller whether the snapshot still holds, and only then may it ask Near.
 * End, also run by the destructor, withdraws the grid.
 */
#include "gameplay/enemies/CrowdGrid.h"

#include "engine/models/Model.h"
#include "gameplay/enemies/Enemy.h"

#include <algorithm>
#include <cmath>

namespace
{
const CCrowdGrid* s_active = nullptr;

// Cells along one side at most: a crowd spread far only makes the cells larger.
constexpr int kMaxCellsPerSide = 64;

float HalfRadius(const CEnemy* e)
{
    return e->model ? 0.5f * e->model->sphere.radius : 0.0f;
}

// The clamp is done on the double, before the cast, because converting an out-of-range value to
// int is undefined. With origin -10, cell 2 and count 6, a value of -3 lands in cell 3 and a value
// of 50 in the last cell, 5.
int CellOf(double v, double origin, double cell, int count)
{
    const double c = std::floor((v - origin) / cell);
    if (!(c > 0.0)) // also a NaN
        return 0;
    return c >= double(count - 1) ? count - 1 : int(c);
}
} // namespace

const CCrowdGrid* CCrowdGrid::Active()
{
    return s_active;
}

void CCrowdGrid::Begin(const std::vector<CEnemy*>& crowd)
{
    s_active = this;
    crowd_ = &crowd;
    cursor_ = 0;
    live_ = crowd.size();
    drift_ = 0.0f;
    maxHalf_ = 0.0f;
    entries_.clear();
    valid_ = true;
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    for (const CEnemy* e : crowd)
    {
        const Vec3& p = e->frame.position;
        const float half = std::fabs(HalfRadius(e));
        if (!std::isfinite(p.x) || !std::isfinite(p.z) || !std::isfinite(half))
            valid_ = false;
        if (entries_.empty())
        {
            minX = maxX = p.x;
            minZ = maxZ = p.z;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
        maxHalf_ = std::max(maxHalf_, half);
        entries_.push_back({e, p.x, p.z, false});
    }
    if (entries_.empty())
        valid_ = false; // nobody to push, and no cells to look in
    if (!valid_)
        return;
    // Cells about one reach wide, so a query covers some three by three of them.
    const double extent = std::max(double(maxX) - minX, double(maxZ) - minZ);
    // Dividing by one less than the limit leaves room for the + 1 below: an extent of 630 gives
    // cells of 10, so 63 + 1 = 64 cells. The 1e-3 keeps the divisor above zero when everyone
    // stands on one spot without a radius.
    cell_ = std::max({2.0 * double(maxHalf_), extent / (kMaxCellsPerSide - 1), 1e-3});
    minX_ = minX;
    minZ_ = minZ;
    nx_ = std::min(kMaxCellsPerSide, int((double(maxX) - minX) / cell_) + 1);
    nz_ = std::min(kMaxCellsPerSide, int((double(maxZ) - minZ) / cell_) + 1);
    // A counting sort by cell keeps each cell's entries in the crowd's order.
    cellStart_.assign(size_t(nx_) * size_t(nz_) + 1, 0);
    std::vector<uint32_t>& cellOf = scratch_;
    cellOf.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i)
    {
        const int cx = CellOf(entries_[i].x, minX_, cell_, nx_);
        const int cz = CellOf(entries_[i].z, minZ_, cell_, nz_);
        cellOf[i] = uint32_t(cz * nx_ + cx);
        // Counted one slot up, so the running sum leaves each cell's start in its own slot: counts
        // of 2, 0 and 3 become 0, 2, 2, 5.
        ++cellStart_[cellOf[i] + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    order_.resize(entries_.size());
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < entries_.size(); ++i)
        order_[fill_[cellOf[i]]++] = uint32_t(i);
}

void CCrowdGrid::Passed(const CEnemy* enemy, bool gone)
{
    if (!valid_)
        return;
    if (cursor_ >= entries_.size() || entries_[cursor_].enemy != enemy)
    {
        valid_ = false;
        return;
    }
    Entry& entry = entries_[cursor_++];
    if (gone)
    {
        entry.gone = true;
        --live_;
        return;
    }
    const Vec3& p = enemy->frame.position;
    // The larger of the two axes is enough, since Near searches an axis-aligned box.
    const float moved = std::max(std::fabs(p.x - entry.x), std::fabs(p.z - entry.z));
    if (!std::isfinite(moved))
        valid_ = false;
    else
        drift_ = std::max(drift_, moved);
}

void CCrowdGrid::End()
{
    // Ending or destroying a grid that is not the active one must leave the active one in place.
    if (s_active == this)
        s_active = nullptr;
    crowd_ = nullptr;
    valid_ = false;
}

// Compares the vector's address and size, not its contents, so a removal has to be reported
// through Passed as gone.
bool CCrowdGrid::Serves(const std::vector<CEnemy*>& crowd) const
{
    return valid_ && &crowd == crowd_ && crowd.size() == live_;
}

// Does not test valid_ itself. The scratch buffer is shared between calls, so one grid can answer
// only one query at a time.
void CCrowdGrid::Near(const Vec3& p, float selfHalf, std::vector<const CEnemy*>& out) const
{
    out.clear();
    // The reach of the force (its two half radii) and the drift, widened well past what the
    // force's own rounding could add, and for coordinates far from the origin.
    const double reach = (double(maxHalf_) + std::fabs(double(selfHalf)) + drift_) * (1.0 + 1e-5) +
                         1e-5 * (1.0 + std::fabs(double(p.x)) + std::fabs(double(p.z)));
    std::vector<uint32_t>& found = scratch_;
    found.clear();
    if (!std::isfinite(reach))
    {
        for (const Entry& e : entries_)
            if (!e.gone)
                out.push_back(e.enemy);
        return;
    }
    const double x0 = double(p.x) - reach, x1 = double(p.x) + reach;
    const double z0 = double(p.z) - reach, z1 = double(p.z) + reach;
    const double maxX = minX_ + cell_ * nx_, maxZ = minZ_ + cell_ * nz_;
    if (x1 < minX_ || z1 < minZ_ || x0 > maxX || z0 > maxZ)
        return;
    const int cx0 = CellOf(x0, minX_, cell_, nx_), cx1 = CellOf(x1, minX_, cell_, nx_);
    const int cz0 = CellOf(z0, minZ_, cell_, nz_), cz1 = CellOf(z1, minZ_, cell_, nz_);
    for (int cz = cz0; cz <= cz1; ++cz)
    {
        // A row's cells lie side by side in order_.
        const size_t row = size_t(cz) * size_t(nx_);
        for (uint32_t k = cellStart_[row + size_t(cx0)]; k < cellStart_[row + size_t(cx1) + 1]; ++k)
            found.push_back(order_[k]);
    }
    // Cells were visited row by row; sorting the indices brings back crowd order.
    std::sort(found.begin(), found.end());
    for (uint32_t i : found)
        if (!entries_[i].gone)
            out.push_back(entries_[i].enemy);
}
