// The bounding-box trees: how they split, what a query reports, and the inputs they must survive.
#include "engine/app/Random.h"
#include "engine/math/Geometry.h"
#include "gameplay/level/CollisionTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A small triangle in the plane y = 0 with its centroid at (x, 0, z).
CTriangle At(float x, float z)
{
    CTriangle t{{x - 0.3f, 0, z - 0.3f}, {x - 0.3f, 0, z + 0.6f}, {x + 0.6f, 0, z - 0.3f}, {0, 0, 0}};
    t.ComputeNormal();
    return t;
}

std::vector<CTreeNodeData*> Query(const CCollisionTree& tree, const AABB& box)
{
    std::vector<CTreeNodeData*> out;
    tree.Query(box, tree.root, out);
    return out;
}

const AABB kEverything{{1e6f, 1e6f, 1e6f}, {-1e6f, -1e6f, -1e6f}};
} // namespace

TEST(CollisionTree, OneTriangleIsOneLeafThatATouchingBoxFinds)
{
    const CCollisionTree tree({At(0, 0)});
    EXPECT_EQ(tree.LeafCount(), 1);
    EXPECT_EQ(tree.Depth(), 1);
    const AABB& b = tree.root->data->bounds;
    EXPECT_FLOAT_EQ(b.max.x, 0.6f);
    EXPECT_FLOAT_EQ(b.min.z, -0.3f);
    EXPECT_EQ(Query(tree, AABB{{2, 1, 2}, {0.6f, -1, -2}}).size(), 1u); // touches the +x face
    EXPECT_TRUE(Query(tree, AABB{{2, 1, 2}, {0.61f, -1, -2}}).empty());
}

TEST(CollisionTree, SplitsOnTheLongestAxisAtTheMeanWithTiesToTheRight)
{
    // Centroids at x = 0, 1, 2 (z spread less): the mean 1 sends the middle one right.
    const CCollisionTree tree({At(0, 0), At(1, 0.1f), At(2, 0)});
    ASSERT_NE(tree.root->left, nullptr);
    EXPECT_EQ(tree.root->data->triangles.size(), 0u); // inner nodes keep no triangles
    EXPECT_EQ(tree.root->left->data->triangles.size(), 1u);
    EXPECT_EQ(tree.root->right->data->triangles.size(), 0u);
    EXPECT_FLOAT_EQ(tree.root->right->data->bounds.min.x, 0.7f); // the tie at x = 1 went right
    EXPECT_EQ(tree.LeafCount(), 3);
    // Equal extents on x and z: x is split first.
    const CCollisionTree square({At(0, 0), At(4, 4)});
    EXPECT_FLOAT_EQ(square.root->left->data->bounds.max.x, 0.6f);
    // Leaves come out left before right, depth first.
    const std::vector<CTreeNodeData*> leaves = Query(tree, kEverything);
    ASSERT_EQ(leaves.size(), 3u);
    EXPECT_LT(leaves[0]->bounds.min.x, leaves[1]->bounds.min.x);
    EXPECT_LT(leaves[1]->bounds.min.x, leaves[2]->bounds.min.x);
}

TEST(CollisionTree, EmptyListsAndCoincidentCentroidsGiveTreesThatStillAnswer)
{
    const CCollisionTree empty(std::vector<CTriangle>{});
    EXPECT_EQ(empty.LeafCount(), 0);
    EXPECT_TRUE(Query(empty, kEverything).empty());

    // Three triangles sharing one centroid cannot be told apart: they share one leaf.
    CTriangle a = At(5, 5), b = a, c = a;
    b.v0.y = 1.0f;
    b.v1.y = -1.0f; // same centroid, other shape
    const CCollisionTree same({a, b, c, At(-5, -5)});
    const std::vector<CTreeNodeData*> leaves = Query(same, kEverything);
    size_t triangles = 0;
    for (const CTreeNodeData* leaf : leaves)
        triangles += leaf->triangles.size();
    EXPECT_EQ(triangles, 4u);
    EXPECT_EQ(leaves.size(), 2u);
}

TEST(CollisionTree, AQueryFindsExactlyTheTrianglesWhoseBoxesOverlapIt)
{
    GameSrand(7);
    std::vector<CTriangle> triangles;
    for (int i = 0; i < 2000; ++i)
        triangles.push_back(At(float(GameRand() % 2000) / 20.0f - 50.0f, float(GameRand() % 2000) / 20.0f - 50.0f));
    // A long line of nearly equal centroids makes a deep tree: it must still build and answer.
    for (int i = 0; i < 3000; ++i)
        triangles.push_back(At(100.0f + float(i) * 1e-3f, 0.0f));
    const CCollisionTree tree(triangles);
    for (int q = 0; q < 50; ++q)
    {
        const float x = float(GameRand() % 200) - 100.0f, z = float(GameRand() % 200) - 100.0f;
        const AABB box{{x + 3, 1, z + 3}, {x, -1, z}};
        size_t expected = 0;
        for (const CTriangle& t : triangles)
        {
            CTreeNodeData d;
            d.ComputeBounds({t});
            expected += AABBsOverlap(d.bounds, box);
        }
        size_t found = 0;
        for (const CTreeNodeData* leaf : Query(tree, box))
            found += leaf->triangles.size();
        EXPECT_EQ(found, expected) << x << "," << z;
    }
}

TEST(CollisionTree, ASegmentQueryFindsTheSameCrossingsAsTheBoxOfTheSegmentFromFewerLeaves)
{
    GameSrand(11);
    std::vector<CTriangle> triangles;
    for (int i = 0; i < 3000; ++i)
    {
        const float x = float(GameRand() % 1000) / 10.0f - 50.0f, z = float(GameRand() % 1000) / 10.0f - 50.0f;
        CTriangle t{{x, 0, z}, {x, 3, z + 1}, {x + 1, 0, z}, {0, 0, 0}}; // standing up, so rays cross them
        t.ComputeNormal();
        triangles.push_back(t);
    }
    const CCollisionTree tree(triangles);
    size_t boxLeaves = 0, segmentLeaves = 0;
    for (int q = 0; q < 200; ++q)
    {
        const Vec3 a{float(GameRand() % 100) - 50.0f, 1.0f, float(GameRand() % 100) - 50.0f};
        const Vec3 b{float(GameRand() % 100) - 50.0f, 1.5f, float(GameRand() % 100) - 50.0f};
        const Segment s{a, b};
        const AABB box{{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)},
                       {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}};
        std::vector<CTreeNodeData*> byBox, bySegment;
        tree.Query(box, tree.root, byBox);
        tree.QuerySegment(s, tree.root, bySegment);
        Vec3 p1{0, 0, 0}, p2{0, 0, 0};
        bool hit1 = false, hit2 = false;
        for (const CTreeNodeData* leaf : byBox)
            hit1 = SegmentHitsTriangles(leaf->triangles, s, p1) || hit1;
        for (const CTreeNodeData* leaf : bySegment)
            hit2 = SegmentHitsTriangles(leaf->triangles, s, p2) || hit2;
        EXPECT_EQ(hit1, hit2);
        EXPECT_FLOAT_EQ(p1.x, p2.x);
        EXPECT_FLOAT_EQ(p1.z, p2.z);
        boxLeaves += byBox.size();
        segmentLeaves += bySegment.size();
    }
    EXPECT_LT(segmentLeaves * 3, boxLeaves);
}

TEST(CollisionTree, AQueryFromTheRootFindsTheLeavesOfTheWalkNodeByNodeInItsOrder)
{
    // From the root a query reads the nodes laid out in walk order; from any other node it walks
    // the pointers. The root's answer must be its left subtree's then its right subtree's, leaf
    // for leaf, for boxes that meet many leaves, few, one, touch one's edge, or none; over a
    // scattered mesh and a deep line of nearly equal centroids.
    GameSrand(11);
    std::vector<CTriangle> triangles;
    for (int i = 0; i < 1500; ++i)
        triangles.push_back(At(float(GameRand() % 2000) / 20.0f - 50.0f, float(GameRand() % 2000) / 20.0f - 50.0f));
    for (int i = 0; i < 1000; ++i)
        triangles.push_back(At(100.0f + float(i) * 1e-3f, 0.0f));
    const CCollisionTree tree(triangles);
    ASSERT_NE(tree.root->left, nullptr);
    std::vector<AABB> boxes{kEverything, {{-1e6f, -1e6f, -1e6f}, {-2e6f, -2e6f, -2e6f}}};
    // The edges of a triangle's box: touching counts.
    const CTriangle& t = triangles[5];
    boxes.push_back({{t.v0.x - 0.3f, 1.0f, t.v0.z}, {t.v0.x - 1.0f, -1.0f, t.v0.z - 1.0f}});
    for (int q = 0; q < 200; ++q)
    {
        const float x = float(GameRand() % 240) - 120.0f, z = float(GameRand() % 240) - 120.0f;
        const float w = float(GameRand() % 40) / 4.0f;
        boxes.push_back({{x + w, 1, z + w}, {x, -1, z}});
    }
    size_t found = 0;
    for (const AABB& box : boxes)
    {
        std::vector<CTreeNodeData*> walked;
        if (AABBsOverlap(tree.root->data->bounds, box))
        {
            tree.Query(box, tree.root->left, walked);
            tree.Query(box, tree.root->right, walked);
        }
        const std::vector<CTreeNodeData*> fromRoot = Query(tree, box);
        EXPECT_EQ(fromRoot, walked) << box.min.x << "," << box.min.z;
        found += fromRoot.size();
    }
    EXPECT_GT(found, 2500u); // the everything box alone finds every leaf
}
