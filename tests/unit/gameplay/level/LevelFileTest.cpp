// The level file and collision mesh readers on whole, damaged and hostile input.
#include "gameplay/level/Level.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Composes level files and collision meshes in memory, value by value, and hands them to the
// parsers, so no test needs a file on disk. The append methods return the object itself, so a
// chain of calls reads in the order of the file's layout. GoodLevel is the sound level file that
// one test reads back and another cuts short; the damaged inputs are built from the same calls
// with counts or indices that don't fit the bytes.
struct Bytes
{
    std::vector<uint8_t> b;
    // Lowest byte first whatever the host's order: 0x01020304 becomes 04 03 02 01.
    Bytes& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    // Copies the bits instead of converting the value, so 1.0f is stored as 0x3F800000.
    Bytes& F32(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return U32(u);
    }
    // A length and then the letters, with no closing zero: "floor" takes 4 + 5 = 9 bytes.
    Bytes& Str(const std::string& s)
    {
        U32(uint32_t(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // An identity matrix (ones at 0, 5, 10 and 15) with tx at index 12, the x translation. A
    // different tx for each matrix lets a test tell which one was read.
    Bytes& Matrix(float tx)
    {
        for (int i = 0; i < 16; ++i)
            F32(i == 12 ? tx : (i % 5 == 0 ? 1.0f : 0.0f));
        return *this;
    }
    // The position is followed by five zero floats, so a vertex takes 32 bytes.
    Bytes& Vertex(float x, float y, float z)
    {
        F32(x).F32(y).F32(z);
        for (int i = 0; i < 5; ++i)
            F32(0.0f);
        return *this;
    }
};

Bytes GoodLevel()
{
    Bytes f;
    f.Str("Resource\\Data\\Lists\\Level1World.txt").U32(2).Str("floor").Matrix(1).Str("wall").Matrix(2);
    f.Matrix(7);                       // player start
    f.U32(1).Matrix(3);                // one spawn point
    f.U32(1);                          // one zone: min then max
    f.F32(-1).F32(-2).F32(-3).F32(4).F32(5).F32(6);
    return f;
}
} // namespace

TEST(LevelFile, AWholeFileIsReadInOrderWithZonesStoredMaximumFirst)
{
    const Bytes f = GoodLevel();
    LevelFileData d;
    ASSERT_TRUE(ParseLevelFile(f.b.data(), f.b.size(), d));
    EXPECT_EQ(d.worldList, "Resource\\Data\\Lists\\Level1World.txt");
    ASSERT_EQ(d.staticNames, (std::vector<std::string>{"floor", "wall"}));
    EXPECT_FLOAT_EQ(d.staticWorlds[1][12], 2.0f);
    EXPECT_TRUE(d.hasPlayerStart);
    EXPECT_FLOAT_EQ(d.playerStart[12], 7.0f);
    ASSERT_EQ(d.spawnPoints.size(), 1u);
    ASSERT_EQ(d.zones.size(), 1u);
    // The file holds -1 -2 -3 and then 4 5 6. Copied in file order into a box that stores its
    // maximum first, max.x would be -1 and min.z 6.
    EXPECT_FLOAT_EQ(d.zones[0].box.max.x, 4.0f);
    EXPECT_FLOAT_EQ(d.zones[0].box.min.z, -3.0f);

    // Counts of zero are valid and make a whole file with empty lists.
    Bytes empty;
    empty.Str("Resource\\x.txt").U32(0).Matrix(0).U32(0).U32(0);
    LevelFileData e;
    EXPECT_TRUE(ParseLevelFile(empty.b.data(), empty.b.size(), e));
    EXPECT_TRUE(e.staticNames.empty() && e.spawnPoints.empty() && e.zones.empty());
}

TEST(LevelFile, EveryCutAndEveryHugeCountEndsReadingWithWhatWasRead)
{
    const Bytes good = GoodLevel();
    // The whole file is 348 bytes and its last zone needs the final one, so each shorter length
    // must fail.
    for (size_t cut = 0; cut < good.b.size(); ++cut)
    {
        LevelFileData d;
        EXPECT_FALSE(ParseLevelFile(good.b.data(), cut, d)) << cut;
        EXPECT_LE(d.staticNames.size(), 2u);
    }
    Bytes huge;
    // One complete entry follows the huge count, yet no name may come out: the count is refused
    // before the first entry is read.
    huge.Str("Resource\\a.txt").U32(0x7fffffff).Str("floor").Matrix(0);
    LevelFileData d;
    EXPECT_FALSE(ParseLevelFile(huge.b.data(), huge.b.size(), d));
    EXPECT_TRUE(d.staticNames.empty());
    Bytes longName;
    longName.Str(std::string(256, 'a'));
    EXPECT_FALSE(ParseLevelFile(longName.b.data(), longName.b.size(), d));
}

// The folder has to match as a whole path part, so "Resources" fails, and ".." is refused only as
// a part of its own, so "a..b.txt" passes. Both kinds of slash count as separators.
TEST(LevelFile, AWorldListPathMustStayInsideTheResourceFolder)
{
    struct Case
    {
        const char* path;
        bool ok;
    } cases[] = {
        {"Resource\\Data\\Lists\\Level1World.txt", true},
        {"Resource/Data/Lists/Level1World.txt", true},
        {"Resource\\..\\..\\etc\\passwd", false},
        {"Resource\\Data\\..", false},
        {"/etc/passwd", false},
        {"Resources\\x.txt", false},
        {"Resource", false},
        {"C:\\Resource\\x.txt", false},
        {"Resource\\a..b.txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsResourcePath(c.path), c.ok) << c.path;
}

TEST(CollisionMesh, TrianglesComeFromTheIndexedPositionsWithNormals)
{
    Bytes m;
    m.Str("tex.tga").Str("ground").U32(4);
    m.Vertex(0, 0, 0).Vertex(0, 0, 1).Vertex(1, 0, 1).Vertex(1, 0, 0);
    // Two triangles, 0 1 2 and 0 2 3, make up the square, so the last corner of the second is
    // vertex 3 at (1, 0, 0).
    m.U32(6).U32(0).U32(1).U32(2).U32(0).U32(2).U32(3);
    // Leftover entries show whether the lists are cleared: appending would give 5 vertices and 7
    // indices.
    std::vector<Vec3> vertices{{9, 9, 9}};
    std::vector<int32_t> indices{5};
    std::vector<CTriangle> out;
    ASSERT_TRUE(ParseCollisionMesh(m.b.data(), m.b.size(), vertices, indices, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[1].v2.x, 1.0f);
    EXPECT_FLOAT_EQ(out[0].normal.y, 1.0f);
    EXPECT_EQ(vertices.size(), 4u); // the scratch lists were cleared first
    EXPECT_EQ(indices.size(), 6u);
}

TEST(CollisionMesh, BadCountsAndIndicesRefuseTheWholeFile)
{
    // Writes at most three vertices whatever count it declares, so a huge count needs no huge
    // buffer.
    auto mesh = [](uint32_t vertexCount, uint32_t indexCount, std::vector<uint32_t> idx) {
        Bytes m;
        m.Str("t").Str("m").U32(vertexCount);
        for (uint32_t i = 0; i < std::min(vertexCount, 3u); ++i)
            m.Vertex(float(i), 0, 0);
        m.U32(indexCount);
        for (uint32_t i : idx)
            m.U32(i);
        return m;
    };
    // The huge counts also wrap in 32 bits: 0x10000000 vertices of 32 bytes and 0x40000000 indices
    // of 4 bytes both come to 0, which a 32-bit size check would let through.
    struct Case
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"index count not a multiple of 3", mesh(3, 4, {0, 1, 2, 0})},
        {"index past the vertices", mesh(3, 3, {0, 1, 3})},
        {"vertex count beyond the bytes", mesh(0x10000000, 3, {0, 1, 2})},
        {"index count beyond the bytes", mesh(3, 0x40000000, {0, 1, 2})},
        {"no indices", mesh(3, 0, {})},
    };
    for (const Case& c : cases)
    {
        std::vector<Vec3> v;
        std::vector<int32_t> i;
        std::vector<CTriangle> out;
        EXPECT_FALSE(ParseCollisionMesh(c.bytes.b.data(), c.bytes.b.size(), v, i, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}
