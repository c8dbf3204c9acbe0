// The collision mesh reader from arbitrary bytes, then a tree over what it read and a few queries:
// a refused file adds nothing, an accepted one adds one triangle per three indices, each made of
// vertices the file holds, and the tree reports only triangles that were read.
#include "gameplay/level/CollisionTree.h"
#include "gameplay/level/Level.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<Vec3> vertices;
    std::vector<int32_t> indices;
    std::vector<CTriangle> triangles;
    const bool ok = ParseCollisionMesh(data, size, vertices, indices, triangles);
    if (!ok && !triangles.empty())
        __builtin_trap();
    if (ok && triangles.size() * 3 != indices.size())
        __builtin_trap();
    for (int32_t i : indices)
        if (i < 0 || size_t(i) >= vertices.size())
            __builtin_trap();
    const CCollisionTree tree(triangles);
    std::vector<CTreeNodeData*> leaves;
    tree.Query(AABB{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}}, tree.root, leaves);
    size_t found = 0;
    for (const CTreeNodeData* leaf : leaves)
        found += leaf->triangles.size();
    if (found > triangles.size())
        __builtin_trap();
    return 0;
}
