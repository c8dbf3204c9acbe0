// The object-model and world-model readers: the content tool's models through the game's parser,
// bounding spheres, bone matrices, and damaged files that must leave an empty model.
#include "engine/models/ByteReader.h"
#include "engine/models/Model.h"
#include "unit/engine/math/MathTestUtil.h"
#include "unit/engine/models/ModelBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace modelbytes;

namespace
{
// Runs the object parser over the built bytes. The name lands in a local string first, so callers
// that don't care about the texture can leave the pointer null, and it is copied out on failure as
// well as on success.
bool Parse(CModel& model, const Bytes& b, std::string* texture = nullptr)
{
    std::string name;
    bool ok = model.ParseObject(b.data.data(), b.data.size(), name);
    if (texture)
        *texture = name;
    return ok;
}

// Checks the state a refused parse must leave behind. Expectations rather than assertions are
// used, so one run reports each leftover field.
void ExpectEmpty(const CModel& model)
{
    EXPECT_TRUE(model.meshes.empty());
    EXPECT_TRUE(model.bones.empty());
    EXPECT_TRUE(model.displayLists.empty());
    EXPECT_TRUE(model.root.children.empty());
    EXPECT_EQ(model.sphere.radius, 0.0f);
    EXPECT_EQ(model.texture, 0u);
}

// Every tree node names a bone once, its children's parent links point back at it.
void ExpectTreeMatchesParents(const CModel& model, const CModelBoneNode& node, std::vector<int>& visits)
{
    // The at() call throws for an index past the bones, and a negative index turns into a huge
    // size_t and throws too, so a bad tree fails the test instead of writing outside the counters.
    ++visits.at(size_t(node.boneIndex));
    for (const CModelBoneNode& child : node.children)
    {
        // The tree and the flat bone array store the same links twice. GetBoneMatrix takes only a
        // bone number, so the parent links have to agree with the tree.
        EXPECT_EQ(model.bones.at(size_t(child.boneIndex)).parent, node.boneIndex);
        ExpectTreeMatchesParents(model, child, visits);
    }
}

// A model file and the marker meshes that must be found in it by exact name.
struct ShippedModel
{
    const char* path;
    std::vector<std::string> attachMeshes;
};

// Returns a value, so the fatal ASSERT macros can't be used here. A failed read or parse is
// recorded and the model is returned anyway, which is why callers assert on its meshes before
// indexing them.
CModel LoadShipped(const std::string& path)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(path, CModel::kMaxFileBytes, bytes)) << path;
    CModel model;
    std::string texture;
    EXPECT_TRUE(model.ParseObject(bytes.data(), bytes.size(), texture)) << path;
    EXPECT_FALSE(texture.empty());
    return model;
}
} // namespace

TEST(ModelFileTest, TheToolsObjectModelsParseWithConsistentTreesAndMarkers)
{
    const ShippedModel models[] = {
        {"Resource\\Models\\Object\\player_top.hkm", {"RightHandAttach", "LeftArmAttach", "BackAttach"}},
        {"Resource\\Models\\Object\\player_bottom.hkm", {"LeftHipAttach"}},
        {"Resource\\Models\\Object\\zombie1.hkm", {"EyeAttach"}},
    };
    for (const ShippedModel& shipped : models)
    {
        // Adds the path to each failure in this pass, including those raised inside the recursive
        // tree check, which doesn't know the file.
        SCOPED_TRACE(shipped.path);
        CModel model = LoadShipped(shipped.path);
        ASSERT_GE(model.meshes.size(), 2u);
        EXPECT_EQ(model.bones.size(), model.meshes.size());
        EXPECT_EQ(model.displayLists.size(), model.meshes.size());
        EXPECT_EQ(model.root.boneIndex, 0);
        EXPECT_EQ(model.bones[0].parent, -1);
        // One counter per bone. After the walk a 0 means the bone can't be reached from the root,
        // and a 2 means two nodes name it; both break the expected count of 1.
        std::vector<int> visits(model.bones.size(), 0);
        ExpectTreeMatchesParents(model, model.root, visits);
        for (size_t b = 0; b < visits.size(); ++b)
            EXPECT_EQ(visits[b], 1) << "bone " << b;
        for (const std::string& name : shipped.attachMeshes)
        {
            auto it = std::find_if(model.meshes.begin(), model.meshes.end(),
                                   [&](const CMesh& m) { return m.name == name; });
            // Fatal because the iterator is dereferenced right below.
            ASSERT_NE(it, model.meshes.end()) << name;
            EXPECT_TRUE(it->IsAttach());
            EXPECT_GE(it->positions.size(), 1u) << name;
        }
        // Drawn meshes are whole triangles with outward normals of unit length.
        for (const CMesh& mesh : model.meshes)
        {
            if (mesh.IsAttach())
                continue;
            EXPECT_GT(mesh.indices.size(), 0u) << mesh.name;
            for (const Vec3& n : mesh.normals)
                EXPECT_NEAR(Vec3Length(n), 1.0f, 1e-5f);
        }
        // With two or more meshes the balls go to the meshes and the model's own sphere keeps
        // radius 0. The single-mesh case is the other way round.
        model.ComputeSpheres();
        EXPECT_EQ(model.sphere.radius, 0.0f);
        // A one-vertex marker's ball is that point.
        for (const CMesh& mesh : model.meshes)
            if (mesh.IsAttach())
                EXPECT_EQ(mesh.sphere.radius, 0.0f) << mesh.name;
            else
                EXPECT_GT(mesh.sphere.radius, 0.1f) << mesh.name;
    }
}

TEST(ModelFileTest, TheZombieHasAHeadMeshAndAnEyeMarkerOnIt)
{
    CModel zombie = LoadShipped("Resource\\Models\\Object\\zombie1.hkm");
    int head = -1, eye = -1;
    for (size_t i = 0; i < zombie.meshes.size(); ++i)
    {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. If several names begin with "head", the last one is taken, while the eye keeps the
        // first marker found.
        if (zombie.meshes[i].name.rfind("head", 0) == 0)
            head = int(i);
        if (eye < 0 && zombie.meshes[i].IsAttach())
            eye = int(i);
    }
    ASSERT_GE(head, 0);
    ASSERT_GE(eye, 0);
    // Mesh numbers serve as bone numbers here: mesh i hangs on bone i. The parser backs this by
    // refusing a two-mesh file with three bones.
    EXPECT_EQ(zombie.bones[size_t(eye)].parent, head);
    // The eye sits in front of the face and above the hips, in the model's own space.
    CModelInstance rest;
    // The instance has no pose, so the matrix is the product of the bind matrices from the root
    // down to the eye's bone. It carries the marker's first vertex from bone space into model
    // space.
    Vec3 eyePoint = TransformPoint(zombie.GetBoneMatrix(eye, rest), zombie.meshes[size_t(eye)].positions[0]);
    EXPECT_GT(eyePoint.y, 1.5f);
    EXPECT_GT(eyePoint.z, 0.1f);
}

TEST(ModelFileTest, TheToolsWorldModelParsesAsOneMeshWithoutBones)
{
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile("Resource\\Models\\World\\floor_tile.hkw", CModel::kMaxFileBytes, bytes));
    CModel tile;
    std::string texture;
    ASSERT_TRUE(tile.ParseWorld(bytes.data(), bytes.size(), texture));
    EXPECT_EQ(texture, "floor_tile.tga");
    ASSERT_EQ(tile.meshes.size(), 1u);
    EXPECT_EQ(tile.meshes[0].name, "floor_tile");
    // 36 indices are 12 triangles, the count for a box with two triangles on each of its six
    // sides.
    EXPECT_EQ(tile.meshes[0].indices.size(), 36u);
    EXPECT_TRUE(tile.bones.empty());
    EXPECT_EQ(tile.displayLists.size(), 1u);
    // Parsing alone computes no sphere; that takes a separate ComputeSpheres call.
    EXPECT_EQ(tile.sphere.radius, 0.0f);
}

TEST(ModelFileTest, FieldsLandWhereTheFormatPutsThem)
{
    CModel model;
    std::string texture;
    ASSERT_TRUE(Parse(model, TwoMeshModel(), &texture));
    EXPECT_EQ(texture, "tex.tga");
    ASSERT_EQ(model.meshes.size(), 2u);
    EXPECT_EQ(model.meshes[1].name, "head");
    EXPECT_EQ(model.meshes[1].indices, (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_TRUE(Vec3Near(model.meshes[0].positions[1], {1, 0, 0}));
    EXPECT_TRUE(Vec3Near(model.meshes[0].normals[2], {0, 1, 0}));
    // The ids in the file are 10 and 11 while the bone indices are 0 and 1, so a reader that mixes
    // the two up is caught here.
    EXPECT_EQ(model.bones[0].id, 10);
    EXPECT_EQ(model.bones[1].name, "head");
    EXPECT_EQ(model.bones[1].parent, 0);
    EXPECT_EQ(model.bones[0].parent, -1);
    // The bind matrix is stored as read, relative to the parent. Had the parser already multiplied
    // in the root's (0, 1, 0), the offset would be (0, 3, 0).
    EXPECT_TRUE(MatrixNear(model.bones[1].bind, Translation(0, 2, 0)));
    ASSERT_EQ(model.root.children.size(), 1u);
    EXPECT_EQ(model.root.children[0].boneIndex, 1);
}

TEST(ModelFileTest, TextFieldsEndAtTheirFirstZeroByte)
{
    Bytes b;
    // The length covers the bytes after the zero too. The reader has to consume all five and keep
    // "ab"; if it stopped at the zero, the mesh count would be read from the middle of the text.
    b.U32(5);
    b.data.insert(b.data.end(), {'a', 'b', 0, 'c', 'd'});
    // The explicit length of 9 keeps the embedded zero and the tail. Built from the bare literal,
    // the string would end at "mesh".
    b.U32(1).Mesh(std::string("mesh\0tail", 9), Triangle(), {0, 1, 2});
    b.U32(1).I32(0).Text("bone").Node(0, IdentityMatrix(), {});
    CModel model;
    std::string texture;
    ASSERT_TRUE(Parse(model, b, &texture));
    EXPECT_EQ(texture, "ab");
    EXPECT_EQ(model.meshes[0].name, "mesh");
}

TEST(ModelFileTest, ACubeOfSideTwoHasTheSphereOfRadiusRootThree)
{
    std::vector<Vec3> corners;
    // The three low bits of i choose 0 or 2 on x, y and z. For example, i = 5 is binary 101 and
    // gives (2, 0, 2).
    for (int i = 0; i < 8; ++i)
        corners.push_back({float(i & 1) * 2, float((i >> 1) & 1) * 2, float((i >> 2) & 1) * 2});
    Bytes b;
    // The one triangle uses only three of the eight corners, so the result shows that the ball is
    // built from all the positions. Around corners 0, 1 and 2 alone it would have radius root two.
    b.Text("").U32(1).Mesh("cube", corners, {0, 1, 2});
    b.U32(1).I32(0).Text("root").Node(0, IdentityMatrix(), {});
    CModel model;
    ASSERT_TRUE(Parse(model, b));
    model.ComputeSpheres();
    // The distance from the centre (1, 1, 1) to a corner is sqrt(1 + 1 + 1).
    EXPECT_FLOAT_EQ(model.sphere.radius, std::sqrt(3.0f));
    EXPECT_TRUE(Vec3Near(model.sphere.centre, {1, 1, 1}, 1e-6f));
    // With a single mesh the ball belongs to the model, and the mesh's own sphere stays at 0.
    EXPECT_EQ(model.meshes[0].sphere.radius, 0.0f);
}

TEST(ModelFileTest, SeveralMeshesGetOneSphereEachAndTheModelNone)
{
    Bytes b;
    b.Text("").U32(3);
    // These meshes have vertices but no indices, so their balls can come only from positions: a
    // span of 2 along x gives radius 1, and a span of 4 along y gives radius 2 around (0, 2, 0).
    b.Mesh("a", {{-1, 0, 0}, {1, 0, 0}}, {});
    b.Mesh("b", {{0, 0, 0}, {0, 4, 0}}, {});
    b.Mesh("emptyAttach", {}, {}); // no vertices: no ball, radius 0
    b.U32(3).I32(0).Text("a").I32(1).Text("b").I32(2).Text("c");
    // Bone 0 links to 1 and 2, and their records follow in the order of the links.
    b.Node(0, IdentityMatrix(), {1, 2}).Node(1, IdentityMatrix(), {}).Node(2, IdentityMatrix(), {});
    CModel model;
    ASSERT_TRUE(Parse(model, b));
    model.ComputeSpheres();
    EXPECT_EQ(model.sphere.radius, 0.0f);
    EXPECT_TRUE(Vec3Near(model.sphere.centre, {0, 0, 0}));
    EXPECT_FLOAT_EQ(model.meshes[0].sphere.radius, 1.0f);
    EXPECT_FLOAT_EQ(model.meshes[1].sphere.radius, 2.0f);
    EXPECT_TRUE(Vec3Near(model.meshes[1].sphere.centre, {0, 2, 0}));
    EXPECT_EQ(model.meshes[2].sphere.radius, 0.0f);
}

// Cuts the file at each possible length, so the end falls once inside or between each pair of
// fields. The full length is left out of the loop because it parses.
TEST(ModelFileTest, EveryTruncationOfAGoodFileLeavesAnEmptyModel)
{
    const Bytes full = TwoMeshModel();
    CModel model;
    ASSERT_TRUE(Parse(model, full));
    for (size_t n = 0; n < full.data.size(); ++n)
    {
        CModel cut;
        // Starts with text in it, so the check below proves that a failed parse clears the
        // caller's string rather than leaving it alone.
        std::string texture = "unchanged";
        // The buffer still holds the whole file past n. A reader that ignored the size it was
        // given would succeed here and fail the expectation.
        EXPECT_FALSE(cut.ParseObject(full.data.data(), n, texture)) << "length " << n;
        EXPECT_TRUE(texture.empty());
        ExpectEmpty(cut);
    }
    // Bytes after the tree are not part of the format and are left alone.
    Bytes longer = full;
    longer.U32(0xDEADBEEF);
    EXPECT_TRUE(Parse(model, longer));
}

// Each case breaks one rule and keeps the rest of the file as well formed as it can, so the
// refusal can be put down to that rule.
TEST(ModelFileTest, BadCountsAndIndicesLeaveAnEmptyModel)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One-mesh models with a given mesh record; the bone part is well formed.
    auto oneMesh = [](std::function<void(Bytes&)> mesh)
    {
        // The valid bone part after the mesh leaves the mesh record as the only reason to refuse
        // the file.
        Bytes b;
        b.Text("t").U32(1);
        mesh(b);
        b.U32(1).I32(0).Text("root").Node(0, IdentityMatrix(), {});
        return b;
    };
    // Two-mesh models with a given bone part.
    auto twoMesh = [](std::function<void(Bytes&)> bones)
    {
        Bytes b;
        b.Text("t").U32(2).Mesh("a", Triangle(), {0, 1, 2}).Mesh("b", Triangle(), {0, 1, 2});
        bones(b);
        return b;
    };
    const Matrix4 I = IdentityMatrix();
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"texture name longer than the file",
         []
         {
             Bytes b;
             // Claims 1000 characters with only four bytes behind the length.
             b.U32(1000).U32(0);
             return b;
         }()},
        {"mesh count beyond the file",
         []
         {
             Bytes b;
             // The largest 32-bit count. Multiplying it by a record size in 32 bits would wrap
             // round to a small number, so it also tests the arithmetic of the bounds check.
             b.Text("t").U32(0xFFFFFFFFu);
             return b;
         }()},
        {"mesh name longer than the file", oneMesh([](Bytes& b) { b.U32(0x7FFFFFFF); })},
        {"vertex count beyond the file", oneMesh([](Bytes& b) { b.Text("m").U32(0x10000000u); })},
        {"index count beyond the file", oneMesh([](Bytes& b) { b.Text("m").U32(0).U32(0x40000000u); })},
        {"index equal to the vertex count", oneMesh(
                                                [](Bytes& b) {
                                                    // The triangle has vertices 0 to 2, so 3 is the
                                                    // first index out of range and catches an off-by-one
                                                    // comparison.
                                                    b.Mesh("m", Triangle(), {0, 1, 3});
                                                })},
        {"negative index", oneMesh(
                               [](Bytes& b) {
                                   // Read as unsigned, -1 becomes 0xFFFFFFFF, far past the vertex
                                   // count, so it must be refused under either reading.
                                   b.Mesh("m", Triangle(), {0, -1, 2});
                               })},
        {"index count not whole triangles", oneMesh(
                                                [](Bytes& b) {
                                                    // All four indices are in range, which leaves the
                                                    // rule of three per triangle as the one broken.
                                                    b.Mesh("m", Triangle(), {0, 1, 2, 0});
                                                })},
        {"position not a number", oneMesh(
                                      [&](Bytes& b) {
                                          b.Mesh("m", {{0, nan, 0}}, {});
                                      })},
        {"no bones", twoMesh([](Bytes& b) { b.U32(0); })},
        {"bone count beyond the file", twoMesh([](Bytes& b) { b.U32(0x20000000u); })},
        {"bones and meshes differ", twoMesh(
                                        [&](Bytes& b)
                                        {
                                            // The tree over these three bones is valid; only the
                                            // count disagrees with the two meshes. A one-mesh
                                            // model is not held to this, as the deep bone chains
                                            // show.
                                            b.U32(3).I32(0).Text("a").I32(1).Text("b").I32(2).Text("c");
                                            b.Node(0, I, {1, 2}).Node(1, I, {}).Node(2, I, {});
                                        })},
        {"root bone beyond the bone count",
         twoMesh([&](Bytes& b) { b.U32(2).I32(0).Text("a").I32(1).Text("b").Node(2, I, {}); })},
        {"negative root bone",
         twoMesh([&](Bytes& b) { b.U32(2).I32(0).Text("a").I32(1).Text("b").Node(-1, I, {}); })},
        {"child link beyond the bone count",
         twoMesh([&](Bytes& b)
                 { b.U32(2).I32(0).Text("a").I32(1).Text("b").Node(0, I, {5}).Node(5, I, {}); })},
        {"child record names another bone than its link",
         twoMesh([&](Bytes& b)
                 { b.U32(2).I32(0).Text("a").I32(1).Text("b").Node(0, I, {1}).Node(0, I, {}); })},
        {"bone listed as its own child",
         twoMesh([&](Bytes& b)
                 { b.U32(2).I32(0).Text("a").I32(1).Text("b").Node(0, I, {0}).Node(0, I, {}); })},
        {"bone listed twice",
         twoMesh(
             [&](Bytes& b) {
                 // Both links are in range and each has a matching record, so only the repeated
                 // bone can be the cause.
                 b.U32(2).I32(0).Text("a").I32(1).Text("b").Node(0, I, {1, 1}).Node(1, I, {}).Node(1, I, {});
             })},
        {"child count beyond the file",
         twoMesh([&](Bytes& b)
                 { b.U32(2).I32(0).Text("a").I32(1).Text("b").I32(0).Matrix(I).U32(0x01000000u); })},
    };
    for (const Case& c : cases)
    {
        CModel model;
        EXPECT_FALSE(Parse(model, c.bytes)) << c.what;
        ExpectEmpty(model);
    }
}

// Builds a chain in which each bone is the only child of the one before it, and tries it at the
// depth limit and one past it.
TEST(ModelFileTest, BoneChainsDeeperThanTheLimitAreRefused)
{
    auto chain = [](int length)
    {
        Bytes b;
        // One mesh with many bones is accepted, so the chain's length can vary without adding
        // meshes.
        b.Text("").U32(1).Mesh("m", Triangle(), {0, 1, 2});
        b.U32(uint32_t(length));
        for (int i = 0; i < length; ++i)
            b.I32(i).Text("bone");
        // A child's record follows its parent's directly, so writing the nodes in bone order gives
        // the nesting the parser expects. The last one has no links and ends the chain.
        for (int i = 0; i < length; ++i)
            b.Node(i, Translation(0, 1, 0),
                   i + 1 < length ? std::vector<int32_t>{i + 1} : std::vector<int32_t>{});
        return b;
    };
    CModel deepest;
    ASSERT_TRUE(Parse(deepest, chain(CModel::kMaxBoneDepth)));
    CModelInstance rest;
    // Each bind matrix moves up by 1, so the product along the chain rises by the number of bones.
    // Element 13 is the y translation, and its value shows that no link was skipped.
    Matrix4 last = deepest.GetBoneMatrix(CModel::kMaxBoneDepth - 1, rest);
    EXPECT_FLOAT_EQ(last[13], float(CModel::kMaxBoneDepth));
    CModel tooDeep;
    EXPECT_FALSE(Parse(tooDeep, chain(CModel::kMaxBoneDepth + 1)));
    ExpectEmpty(tooDeep);
}

TEST(ModelFileTest, WorldModelsNeedTheirWholeMesh)
{
    Bytes b;
    // A world file is the texture name followed by one mesh record, with no mesh count and no bone
    // part.
    b.Text("w.tga").Mesh("Ice_floor", Triangle(), {0, 1, 2});
    CModel world;
    std::string texture;
    ASSERT_TRUE(world.ParseWorld(b.data.data(), b.data.size(), texture));
    EXPECT_EQ(world.meshes[0].name, "Ice_floor");
    for (size_t n = 0; n < b.data.size(); ++n)
    {
        CModel cut;
        EXPECT_FALSE(cut.ParseWorld(b.data.data(), n, texture)) << "length " << n;
        ExpectEmpty(cut);
    }
    Bytes bad;
    bad.Text("w.tga").Mesh("m", Triangle(), {0, 1, 7});
    // The model still holds the good mesh parsed above, so this also shows that a failed parse
    // empties a model already in use.
    EXPECT_FALSE(world.ParseWorld(bad.data.data(), bad.data.size(), texture));
    ExpectEmpty(world);
}

TEST(ModelFileTest, AttachMeshesAreTheOnesNamingTheWordInItsExactCase)
{
    const struct
    {
        const char* name;
        bool attach;
    } cases[] = {{"AttachPoint", true}, {"LeftAttachHand", true}, {"RightHandAttach", true},
                 {"attach", false},     {"ATTACH", false},        {"Attac", false}};
    for (const auto& c : cases)
    {
        CMesh mesh;
        // IsAttach goes by the name alone, so a mesh without geometry is enough.
        mesh.name = c.name;
        EXPECT_EQ(mesh.IsAttach(), c.attach) << c.name;
    }
}

TEST(ModelBoneMatrixTest, TheParentsMatrixStandsOnTheLeft)
{
    CModel model;
    ASSERT_TRUE(Parse(model, TwoMeshModel()));
    // The bind matrices are replaced after parsing; GetBoneMatrix must work from their current
    // values.
    model.bones[0].bind = MatrixFromAxisAngle(float(M_PI / 2), 0, 0, 1);
    model.bones[1].bind = Translation(1, 0, 0);
    CModelInstance rest;
    // Turning the parent by 90 degrees about z carries the child's offset from x onto y.
    Matrix4 m = model.GetBoneMatrix(1, rest);
    // Parent times child turns the offset (1, 0, 0) into (0, 1, 0). With the factors swapped the
    // offset would stay at (1, 0, 0).
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(m, 3), {0, 1, 0}, 1e-6f));
    EXPECT_TRUE(MatrixNear(model.GetBoneMatrix(0, rest), model.bones[0].bind));
}

TEST(ModelBoneMatrixTest, PoseMatricesReplaceBindMatricesOnlyWhereTheirBitIsSet)
{
    CModel model;
    ASSERT_TRUE(Parse(model, TwoMeshModel()));
    CModelInstance instance;
    instance.ResizePose(2);
    // The pose offsets lie on x and z while the parsed bind offsets, (0, 1, 0) and (0, 2, 0), lie
    // on y, so each expected sum shows which matrices went into it.
    instance.boneMatrices[0] = Translation(5, 0, 0);
    instance.boneMatrices[1] = Translation(0, 0, 7);

    // All bits clear: the product of the bind matrices, whatever the pose holds.
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(model.GetBoneMatrix(1, instance), 3), {0, 3, 0}));
    // The ancestor's bit: its pose matrix takes the bind matrix's place in the product.
    instance.animated[0] = true;
    // Bone 0 gives its pose offset (5, 0, 0) and bone 1 still its bind offset (0, 2, 0).
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(model.GetBoneMatrix(1, instance), 3), {5, 2, 0}));
    instance.animated[1] = true;
    // With both bits set neither bind matrix is left in the product: (5, 0, 0) plus (0, 0, 7).
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(model.GetBoneMatrix(1, instance), 3), {5, 0, 7}));
}

TEST(ModelBoneMatrixTest, BonesPastAShortPoseAndOrphanBonesUseTheirBindMatrix)
{
    Bytes b;
    b.Text("").U32(3).Mesh("a", Triangle(), {}).Mesh("b", Triangle(), {}).Mesh("c", Triangle(), {});
    b.U32(3).I32(0).Text("a").I32(1).Text("b").I32(2).Text("orphan");
    // No record is written for bone 2, and the file still parses. A bone may stay outside the
    // tree, whereas being named twice is refused.
    b.Node(0, Translation(0, 1, 0), {1}).Node(1, Translation(0, 2, 0), {});
    CModel model;
    ASSERT_TRUE(Parse(model, b));
    EXPECT_EQ(model.bones[2].parent, -1);
    // Bind matrices come from the tree records, so this bone has none from the file and gets one
    // by hand.
    model.bones[2].bind = Translation(9, 0, 0);

    CModelInstance shortPose;
    shortPose.ResizePose(1); // covers bone 0 only
    shortPose.animated[0] = true;
    shortPose.boneMatrices[0] = Translation(4, 0, 0);
    // Bone 1 lies past the one-entry pose and falls back to its bind offset (0, 2, 0), while its
    // parent is still posed at (4, 0, 0).
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(model.GetBoneMatrix(1, shortPose), 3), {4, 2, 0}));
    // A bone no node lists as a child is its own root.
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(model.GetBoneMatrix(2, shortPose), 3), {9, 0, 0}));
    // Indices outside the model give the identity rather than a read past the bones.
    EXPECT_TRUE(MatrixNear(model.GetBoneMatrix(3, shortPose), IdentityMatrix()));
    EXPECT_TRUE(MatrixNear(model.GetBoneMatrix(-1, shortPose), IdentityMatrix()));
}

TEST(ModelInstanceTest, StartsWithTheDocumentedColoursAndGrowsPosesWithIdentities)
{
    CModelInstance instance;
    EXPECT_EQ(instance.GetDiffuse(), (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(instance.GetOutline(), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_FALSE(instance.useDiffuse);
    EXPECT_FALSE(instance.fixedCullSphere);
    EXPECT_TRUE(instance.boneMatrices.empty());

    instance.ResizePose(1);
    instance.boneMatrices[0] = Translation(1, 2, 3);
    instance.animated[0] = true;
    // Growing keeps the matrix and bit already set for bone 0; the new entries start as identities
    // with clear bits, so they don't take part until they are animated.
    instance.ResizePose(3);
    EXPECT_TRUE(MatrixNear(instance.boneMatrices[0], Translation(1, 2, 3)));
    EXPECT_TRUE(instance.animated[0]);
    EXPECT_TRUE(MatrixNear(instance.boneMatrices[2], IdentityMatrix()));
    EXPECT_FALSE(instance.animated[2]);
}

namespace
{
// Builds a mesh directly, without the parser. The constant normals and uvs only keep those arrays
// as long as the positions; the edges stay empty until FindEdges runs.
CMesh MeshOf(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices)
{
    CMesh mesh;
    mesh.positions = positions;
    mesh.normals.assign(positions.size(), Vec3{0, 0, 1});
    mesh.uvs.assign(positions.size(), MeshUV{0, 0});
    mesh.indices = indices;
    return mesh;
}

// How many edges lie between two triangles.
size_t Paired(const CMesh& mesh)
{
    return size_t(std::count_if(mesh.edges.begin(), mesh.edges.end(),
                                [](const MeshEdge& e) { return e.other != MeshEdge::kNoTriangle; }));
}
} // namespace

TEST(MeshEdgeTest, ACubeSplitAtItsSeamsHasTwelveSidesAndSixDiagonalsEachBetweenTwoTriangles)
{
    // 24 vertices, four a face: every corner is three vertices at one position.
    CubeMesh cube(1.0f);
    // The cube builder uses signed indices as in the file format, while the mesh holds unsigned
    // ones, hence the copy through iterators.
    CMesh mesh = MeshOf(cube.positions, std::vector<uint32_t>(cube.indices.begin(), cube.indices.end()));
    mesh.FindEdges();
    // 12 triangles have 36 sides, and two sides make an edge, so 18. This needs corners matched by
    // position: matched by index, only the six diagonals would pair and 30 edges would come out.
    ASSERT_EQ(mesh.edges.size(), 18u);
    EXPECT_EQ(Paired(mesh), 18u);
    // The two triangles of a face are consecutive: six edges lie within a face, twelve between two.
    size_t diagonals = 0;
    for (const MeshEdge& e : mesh.edges)
    {
        // Each edge runs as its first triangle names it, and the other triangle runs it backwards.
        const uint32_t* t = &mesh.indices[3 * e.triangle];
        bool named = false;
        // The remainder closes the loop, so the side from the third corner back to the first is
        // tried as well.
        for (int k = 0; k < 3; ++k)
            named = named || (t[k] == e.from && t[(k + 1) % 3] == e.to);
        EXPECT_TRUE(named);
        EXPECT_NE(e.triangle, e.other);
        // Triangles 2f and 2f + 1 belong to face f, so equal halves mean both lie in one face. The
        // comparison adds 1 for such a diagonal and 0 otherwise.
        diagonals += e.triangle / 2 == e.other / 2;
    }
    EXPECT_EQ(diagonals, 6u);
}

TEST(MeshEdgeTest, OpenRimsSharedEdgesAndFlatTrianglesAreTakenApart)
{
    // Vertices 0 to 3 are the square, 4 is a point above its middle, and 5 repeats the position of
    // vertex 0 under another index.
    const std::vector<Vec3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, 1}, {0, 0, 0}};
    struct Case
    {
        const char* what;
        std::vector<uint32_t> indices;
        // The edge total, and how many of those have a triangle on both sides. The plain square
        // has six sides, two of which merge into the diagonal: 5 edges, 1 paired. Two triangles
        // that run a shared side in the same direction are not paired, so all six sides stay
        // separate.
        size_t edges, paired;
    } cases[] = {
        {"a square of two triangles: four rim edges and one diagonal", {0, 1, 2, 0, 2, 3}, 5, 1},
        // A third triangle on the diagonal: each of the three gets that edge alone.
        {"three triangles on one edge", {0, 1, 2, 0, 2, 3, 0, 2, 4}, 3 + 4 + 2, 0},
        {"two triangles wound the same way", {0, 1, 2, 0, 3, 2}, 6, 0},
        // Vertex 5 sits where vertex 0 does: the triangle 0-1-5 has no area and no edges.
        {"a flat triangle", {0, 1, 2, 0, 2, 3, 0, 1, 5}, 5, 1},
        {"the same square through the copy of a corner", {5, 1, 2, 0, 2, 3}, 5, 1},
    };
    for (const Case& c : cases)
    {
        CMesh mesh = MeshOf(square, c.indices);
        mesh.FindEdges();
        EXPECT_EQ(mesh.edges.size(), c.edges) << c.what;
        EXPECT_EQ(Paired(mesh), c.paired) << c.what;
    }
}

TEST(MeshEdgeTest, TheShippedCharactersAreClosedAndKeepTheirEdgesOnlyWhileTheyKeepTheirVertices)
{
    CModel model = LoadShipped("Resource\\Models\\Object\\zombie1.hkm");
    ASSERT_GE(model.meshes.size(), 2u);
    model.FindEdges();
    for (const CMesh& mesh : model.meshes)
    {
        if (mesh.IsAttach())
        {
            // Markers are not drawn as surfaces, so FindEdges on the model leaves them without
            // edges.
            EXPECT_TRUE(mesh.edges.empty()) << mesh.name;
            continue;
        }
        // A closed surface: every edge between two triangles, three halves of an edge a triangle.
        EXPECT_EQ(mesh.edges.size() * 2, mesh.indices.size()) << mesh.name;
        EXPECT_EQ(Paired(mesh), mesh.edges.size()) << mesh.name;
    }
    CMesh& body = model.meshes[0];
    // Edges refer to vertices and triangles by index, so they must go together with the geometry
    // they point into.
    body.ReleaseGeometry();
    EXPECT_TRUE(body.edges.empty());
}
