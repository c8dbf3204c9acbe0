// The bounding-box trees over a level's wall and ground triangles. Every leaf holds one triangle
// (or, where triangles cannot be told apart by their centroids, the few that share one), so a box
// query hands back only the triangles near the box. Built by the collision manager once the level
// has loaded; the level's own triangle lists are left as they are.
#pragma once

#include "engine/math/Math3D.h"

#include <cstdint>
#include <vector>

// A node's box, its own copy of its triangles and their centroids. After a split an inner node
// keeps none, so only leaves hold triangles. World objects also keep one for their bounds.
class CTreeNodeData
{
  public:
    AABB bounds{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    std::vector<CTriangle> triangles;
    std::vector<Vec3> centroids;

    // Copies the triangles, boxes every vertex and takes each triangle's centroid. An empty list
    // leaves the node empty with a zero box.
    void ComputeBounds(const std::vector<CTriangle>& source);
};

class CCollisionTreeNode
{
  public:
    CTreeNodeData* data = nullptr;      // owned
    CCollisionTreeNode* left = nullptr;  // owned; null in a leaf
    CCollisionTreeNode* right = nullptr; // owned; null in a leaf
};

class CCollisionTree
{
  public:
    // Builds the whole tree. An empty list gives a root without triangles that no query reports.
    explicit CCollisionTree(const std::vector<CTriangle>& triangles);
    // Destroys the nodes and the root.
    ~CCollisionTree();
    CCollisionTree(const CCollisionTree&) = delete;
    CCollisionTree& operator=(const CCollisionTree&) = delete;

    // Appends the data of every leaf under node whose bounds overlap box (touching counts), left
    // before right, depth first. Called with the root.
    void Query(const AABB& box, const CCollisionTreeNode* node, std::vector<CTreeNodeData*>& out) const;
    // Appends the data of every leaf whose bounds the segment passes through (touching counts), in
    // the same order as Query. The leaves are those of Query with the segment's box, less those the
    // segment's box overlaps but the segment misses, so a segment test over them finds the same
    // crossings in the same order, from far fewer triangles for a long diagonal shot.
    void QuerySegment(const Segment& segment, const CCollisionTreeNode* node, std::vector<CTreeNodeData*>& out) const;
    // Deletes the node's data, then its left subtree, then its right subtree (not the node itself).
    static void DestroyNode(CCollisionTreeNode* node);

    // The number of leaves and the depth, for tests and benchmarks.
    int LeafCount() const;
    int Depth() const;

    int32_t leafSize = 1;
    CCollisionTreeNode* root = nullptr; // owned

  private:
    // The nodes again in the order a walk from the root meets them (each node, its left subtree,
    // its right subtree), with their boxes side by side: a query from the root reads them in
    // turn instead of following pointers node by node, and finds the same leaves in that order.
    struct FlatNode
    {
        AABB bounds;
        uint32_t after;       // the first node past this one's subtree
        CTreeNodeData* leaf;  // the node's data when it holds triangles, else null
    };
    std::vector<FlatNode> flat_;
    void Flatten();

    void Split(CCollisionTreeNode* node, int depth);
    // Hands each triangle to left or right by its centroid against the mean on the longest axis,
    // then empties the node's own lists. False when every triangle went to one side.
    static bool Partition(CTreeNodeData& data, CTreeNodeData& left, CTreeNodeData& right);
};
