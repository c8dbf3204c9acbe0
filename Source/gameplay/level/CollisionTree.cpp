#include "gameplay/level/CollisionTree.h"

#include "engine/math/Geometry.h"

#include <algorithm>
#include <utility>

namespace
{
void Extend(AABB& box, const Vec3& p)
{
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
}

float Axis(const Vec3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
} // namespace

void CTreeNodeData::ComputeBounds(const std::vector<CTriangle>& source)
{
    triangles = source;
    centroids.clear();
    if (triangles.empty())
    {
        bounds = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
        return;
    }
    bounds.max = bounds.min = triangles[0].v0;
    centroids.reserve(triangles.size());
    for (const CTriangle& t : triangles)
    {
        Extend(bounds, t.v0);
        Extend(bounds, t.v1);
        Extend(bounds, t.v2);
        centroids.push_back({(t.v0.x + t.v1.x + t.v2.x) / 3.0f, (t.v0.y + t.v1.y + t.v2.y) / 3.0f,
                             (t.v0.z + t.v1.z + t.v2.z) / 3.0f});
    }
}

CCollisionTree::CCollisionTree(const std::vector<CTriangle>& triangles)
{
    root = new CCollisionTreeNode();
    root->data = new CTreeNodeData();
    root->data->ComputeBounds(triangles);
    leafSize = 1;
    Split(root, 0);
    Flatten();
}

void CCollisionTree::Flatten()
{
    flat_.clear();
    // Depth first, left before right, with a stack of its own (the tree can be deep): each node's
    // place is taken when it is met, its end once its subtree is done.
    struct Pending
    {
        const CCollisionTreeNode* node;
        bool done; // its subtree has been laid out: set its end
        size_t place;
    };
    std::vector<Pending> pending{{root, false, 0}};
    while (!pending.empty())
    {
        Pending p = pending.back();
        pending.pop_back();
        if (p.done)
        {
            flat_[p.place].after = uint32_t(flat_.size());
            continue;
        }
        const size_t place = flat_.size();
        CTreeNodeData* data = p.node->data;
        flat_.push_back({data->bounds, 0, data->triangles.empty() ? nullptr : data});
        pending.push_back({p.node, true, place});
        if (p.node->right)
            pending.push_back({p.node->right, false, 0});
        if (p.node->left)
            pending.push_back({p.node->left, false, 0});
    }
}

CCollisionTree::~CCollisionTree()
{
    DestroyNode(root);
    delete root;
    root = nullptr;
}

// Splits iteratively: a badly spread mesh can make the tree as deep as it has triangles, and the
// build must not run out of stack on it.
void CCollisionTree::Split(CCollisionTreeNode* start, int)
{
    std::vector<CCollisionTreeNode*> pending{start};
    while (!pending.empty())
    {
        CCollisionTreeNode* node = pending.back();
        pending.pop_back();
        if (node->data->triangles.size() <= size_t(leafSize))
            continue; // a leaf (an empty root stays an empty leaf)
        CTreeNodeData left, right;
        if (!Partition(*node->data, left, right))
            continue; // every centroid on one side: the triangles share this leaf
        node->left = new CCollisionTreeNode();
        node->left->data = new CTreeNodeData();
        node->left->data->ComputeBounds(left.triangles);
        node->right = new CCollisionTreeNode();
        node->right->data = new CTreeNodeData();
        node->right->data->ComputeBounds(right.triangles);
        // Right pushed first so the left subtree is split first, as a recursive build would.
        pending.push_back(node->right);
        pending.push_back(node->left);
    }
}

bool CCollisionTree::Partition(CTreeNodeData& data, CTreeNodeData& left, CTreeNodeData& right)
{
    const std::vector<Vec3>& c = data.centroids;
    AABB box{c[0], c[0]};
    Vec3 sum{0.0f, 0.0f, 0.0f};
    for (const Vec3& p : c)
    {
        Extend(box, p);
        sum = Vec3Add(sum, p);
    }
    const Vec3 extent = Vec3Subtract(box.max, box.min);
    int axis = 0;
    if (extent.y > extent.x)
        axis = 1;
    if (extent.z > Axis(extent, axis))
        axis = 2;
    const float mean = Axis(sum, axis) / float(c.size());
    for (size_t j = 0; j < data.triangles.size(); ++j)
        (mean > Axis(c[j], axis) ? left : right).triangles.push_back(data.triangles[j]);
    if (left.triangles.empty() || right.triangles.empty())
        return false; // the node stays a leaf with all its triangles
    data.triangles.clear();
    data.triangles.shrink_to_fit();
    data.centroids.clear();
    data.centroids.shrink_to_fit();
    return true;
}

namespace
{
// The nodes a query keeps, left before right, depth first, with an explicit stack of right
// children (a badly spread mesh cannot use up the call stack). `meets` decides whether a node's
// box is entered.
template <typename Meets>
void WalkTree(const CCollisionTreeNode* node, Meets meets, std::vector<CTreeNodeData*>& out)
{
    const CCollisionTreeNode* stack[128];
    std::vector<const CCollisionTreeNode*> overflow;
    int top = 0;
    for (;;)
    {
        while (node)
        {
            if (!meets(node->data->bounds))
                break;
            if (!node->data->triangles.empty())
                out.push_back(node->data);
            if (node->right)
            {
                if (top < 128)
                    stack[top++] = node->right;
                else
                    overflow.push_back(node->right);
            }
            node = node->left;
        }
        if (!overflow.empty())
        {
            node = overflow.back();
            overflow.pop_back();
        }
        else if (top > 0)
            node = stack[--top];
        else
            return;
    }
}
} // namespace

void CCollisionTree::Query(const AABB& box, const CCollisionTreeNode* node, std::vector<CTreeNodeData*>& out) const
{
    if (node != root || flat_.empty())
    {
        WalkTree(node, [&](const AABB& bounds) { return AABBsOverlap(bounds, box); }, out);
        return;
    }
    // A box that misses a node skips its subtree; one that meets it goes on to the next node,
    // the first of its subtree.
    const size_t count = flat_.size();
    for (size_t i = 0; i < count;)
    {
        const FlatNode& n = flat_[i];
        if (!AABBsOverlap(n.bounds, box))
        {
            i = n.after;
            continue;
        }
        if (n.leaf)
            out.push_back(n.leaf);
        ++i;
    }
}

namespace
{
// The slab test: whether the segment from a to a + d meets the box.
bool SegmentMeetsBox(const Vec3& a, const Vec3& d, const AABB& box)
{
    float enter = 0.0f, leave = 1.0f;
    const float origin[3] = {a.x, a.y, a.z}, dir[3] = {d.x, d.y, d.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int i = 0; i < 3; ++i)
    {
        if (dir[i] == 0.0f)
        {
            if (origin[i] < lo[i] || origin[i] > hi[i])
                return false;
            continue;
        }
        float t0 = (lo[i] - origin[i]) / dir[i], t1 = (hi[i] - origin[i]) / dir[i];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (!(enter <= leave)) // also false for NaN
            return false;
    }
    return true;
}
} // namespace

void CCollisionTree::QuerySegment(const Segment& segment, const CCollisionTreeNode* node,
                                  std::vector<CTreeNodeData*>& out) const
{
    const Vec3 d = Vec3Subtract(segment.end, segment.start);
    WalkTree(node, [&](const AABB& bounds) { return SegmentMeetsBox(segment.start, d, bounds); }, out);
}

void CCollisionTree::DestroyNode(CCollisionTreeNode* start)
{
    if (!start)
        return;
    std::vector<CCollisionTreeNode*> pending;
    delete start->data;
    start->data = nullptr;
    if (start->left)
        pending.push_back(start->left);
    if (start->right)
        pending.push_back(start->right);
    start->left = start->right = nullptr;
    while (!pending.empty())
    {
        CCollisionTreeNode* node = pending.back();
        pending.pop_back();
        delete node->data;
        if (node->left)
            pending.push_back(node->left);
        if (node->right)
            pending.push_back(node->right);
        delete node;
    }
}

int CCollisionTree::LeafCount() const
{
    int leaves = 0;
    std::vector<const CCollisionTreeNode*> pending{root};
    while (!pending.empty())
    {
        const CCollisionTreeNode* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        if (!node->left && !node->right)
            leaves += node->data->triangles.empty() ? 0 : 1;
        pending.push_back(node->left);
        pending.push_back(node->right);
    }
    return leaves;
}

int CCollisionTree::Depth() const
{
    int deepest = 0;
    std::vector<std::pair<const CCollisionTreeNode*, int>> pending{{root, 1}};
    while (!pending.empty())
    {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        deepest = std::max(deepest, depth);
        pending.push_back({node->left, depth + 1});
        pending.push_back({node->right, depth + 1});
    }
    return deepest;
}
