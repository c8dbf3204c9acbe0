// The scene's registration by id, the draw-list insertion order and culling (without lights, so
// no GL is needed).
#include "engine/math/Camera.h"
#include "engine/models/Model.h"
#include "engine/scene/EffectRecords.h"
#include "engine/scene/Scene.h"
#include "unit/engine/models/ModelBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct Queued
{
    int32_t context;
    float key;
    bool operator==(const Queued& o) const { return context == o.context && key == o.key; }
};

std::ostream& operator<<(std::ostream& os, const Queued& q)
{
    return os << "(" << q.context << ", " << q.key << ")";
}

std::vector<Queued> Contents(const RenderList& list)
{
    std::vector<Queued> out;
    for (const CRenderNode* n : list)
        out.push_back({n->contextId, n->sortKey});
    return out;
}

// A scene whose nodes the test owns through the scene; Clear deletes them.
class SceneTest : public ::testing::Test
{
  protected:
    void TearDown() override { scene.Clear(); }
    CScene scene;
};

std::vector<int32_t> Ids(const CScene& scene, int32_t kind)
{
    std::vector<int32_t> ids;
    for (const CRenderNode* n : scene.nodes)
        if (n->kind == kind)
            ids.push_back(n->id);
    return ids;
}
} // namespace

TEST_F(SceneTest, ShapeAndEffectIdsCountIndependentlyAndAreNeverGivenTwice)
{
    const int s0 = CScene::nextShapeId, e0 = CScene::nextEffectId;
    CModel model;
    CModelInstance instance;
    EffectRecord effect;
    EXPECT_EQ(scene.AddShape(&model, &instance, 0), s0);
    EXPECT_EQ(scene.AddShape(&model, &instance, 0), s0 + 1);
    EXPECT_EQ(scene.AddShape(&model, &instance, 2), s0 + 2);
    EXPECT_EQ(scene.AddEffect(&effect, 9), e0);
    scene.RemoveShape(s0 + 1);
    EXPECT_EQ(scene.AddShape(&model, &instance, 0), s0 + 3);
    EXPECT_EQ(Ids(scene, RENDER_NODE_SHAPE), (std::vector<int32_t>{s0, s0 + 2, s0 + 3}));

    // An id with no node of its kind changes nothing; ids are looked up within their kind only.
    scene.RemoveShape(s0 + 100);
    EXPECT_EQ(scene.nodes.size(), 4u);
    scene.RemoveEffect(e0);
    EXPECT_EQ(Ids(scene, RENDER_NODE_EFFECT), std::vector<int32_t>{});
    EXPECT_EQ(Ids(scene, RENDER_NODE_SHAPE).size(), 3u);

    // Clear deletes everything, but the counters keep counting.
    scene.Clear();
    EXPECT_TRUE(scene.nodes.empty());
    EXPECT_EQ(scene.AddShape(&model, &instance, 0), s0 + 4);
}

TEST_F(SceneTest, ContextIdsOutsideTheSeventeenContextsAreRefused)
{
    CModel model;
    CModelInstance instance;
    EffectRecord effect;
    const int s0 = CScene::nextShapeId, e0 = CScene::nextEffectId;
    for (int bad : {-1, 17, 1000})
    {
        EXPECT_EQ(scene.AddShape(&model, &instance, bad), -1) << bad;
        EXPECT_EQ(scene.AddEffect(&effect, bad), -1) << bad;
    }
    EXPECT_TRUE(scene.nodes.empty());
    EXPECT_EQ(CScene::nextShapeId, s0);
    EXPECT_EQ(CScene::nextEffectId, e0);
    EXPECT_EQ(scene.AddShape(&model, &instance, 16), s0);
    EXPECT_EQ(scene.AddEffect(&effect, 0), e0);
}

TEST_F(SceneTest, ShapeInsertionStopsAtAGreaterContextOrAGreaterKey)
{
    // The worked example: (3, 5000) passes (0, 12.5) and (0, 5000) and stops at (0, 10000).
    std::vector<CRenderShape> shapes(5);
    const Queued start[] = {{0, 12.5f}, {0, 5000}, {0, 10000}, {2, 5000}};
    RenderList list;
    for (int i = 0; i < 4; ++i)
    {
        shapes[i].contextId = start[i].context;
        shapes[i].sortKey = start[i].key;
        list.push_back(&shapes[i]);
    }
    shapes[4].contextId = 3;
    CScene::InsertSorted(list, &shapes[4], 5000, true);
    EXPECT_EQ(Contents(list), (std::vector<Queued>{{0, 12.5f}, {0, 5000}, {3, 5000}, {0, 10000}, {2, 5000}}));
    EXPECT_EQ(shapes[4].sortKey, 5000.0f);

    // Equal contexts and keys keep the order of queuing.
    RenderList ties;
    CRenderShape a, b;
    CScene::InsertSorted(ties, &a, 7, true);
    CScene::InsertSorted(ties, &b, 7, true);
    EXPECT_EQ(ties.front(), &a);
}

TEST_F(SceneTest, EffectsGoInDescendingKeyOrderEarlierFirstAmongEquals)
{
    std::vector<CRenderEffect> effects(4);
    RenderList list;
    const float keys[] = {4, 9, 0, 9};
    for (int i = 0; i < 4; ++i)
    {
        effects[i].contextId = 15 - i; // contexts do not matter here
        CScene::InsertSorted(list, &effects[i], keys[i], false);
    }
    std::vector<CRenderNode*> order(list.begin(), list.end());
    EXPECT_EQ(order, (std::vector<CRenderNode*>{&effects[1], &effects[3], &effects[0], &effects[2]}));
}

namespace
{
// A camera at the origin looking along +z (its column 2), with nodes placed by their instances.
class CullTest : public SceneTest
{
  protected:
    void SetUp() override
    {
        scene.gameCamera = new CCamera();
        scene.gameCamera->transform = IdentityMatrix();
        visible.sphere = {1.0f, {0, 0, 0}};
    }

    CModelInstance* At(float x, float y, float z)
    {
        instances.push_back(std::make_unique<CModelInstance>());
        instances.back()->world = modelbytes::Translation(x, y, z);
        return instances.back().get();
    }

    void Cull() { scene.Cull(shapeList, spareList, effectList); }

    CModel visible;   // radius 1
    CModel unbounded; // radius 0: world models, empty or multi-mesh models
    std::vector<std::unique_ptr<CModelInstance>> instances;
    RenderList shapeList, spareList, effectList;
};
} // namespace

TEST_F(CullTest, ShapesAreQueuedByDepthAndTheirSphereMeetingTheView)
{
    scene.AddShape(&visible, At(0, 0, 20), 0);
    scene.AddShape(&visible, At(0, 0, 10), 0);
    scene.AddShape(&visible, At(0, 0, -10), 0); // behind the camera
    scene.AddShape(&unbounded, At(0, 0, -50), 3);
    shapeList.push_back(scene.nodes.front()); // stale entries from the last frame go
    spareList.push_back(scene.nodes.front());
    Cull();
    ASSERT_EQ(shapeList.size(), 3u);
    std::vector<Queued> got = Contents(shapeList);
    EXPECT_EQ(got[0].context, 0);
    EXPECT_NEAR(got[0].key, 10.0f, 0.2f);
    EXPECT_NEAR(got[1].key, 20.0f, 0.2f);
    // The radius-0 node is queued under 5000 every frame, wherever it is, and only once.
    EXPECT_EQ(got[2], (Queued{3, 5000}));
    EXPECT_TRUE(spareList.empty());
    EXPECT_TRUE(effectList.empty());
    Cull();
    EXPECT_EQ(shapeList.size(), 3u);
}

TEST_F(CullTest, AColouredOutlineQueuesUnderTheGlowKeyWhenVisible)
{
    CModelInstance* red = At(0, 0, 10);
    red->outline[0] = 1.0f;
    CModelInstance* translucentBlack = At(0, 0, 12);
    translucentBlack->outline[3] = 0.5f; // alpha alone does not count
    CModelInstance* hiddenRed = At(0, 0, -10);
    hiddenRed->outline[1] = 1.0f;
    scene.AddShape(&visible, red, 0);
    scene.AddShape(&visible, translucentBlack, 0);
    scene.AddShape(&visible, hiddenRed, 0);
    Cull();
    ASSERT_EQ(shapeList.size(), 2u);
    EXPECT_NEAR(shapeList.front()->sortKey, 12.0f, 0.2f);
    EXPECT_EQ(shapeList.back()->sortKey, 10000.0f);
}

TEST_F(CullTest, AFixedCullSphereIsARadiusThreeSphereAtTheInstancesOrigin)
{
    // The model's own sphere, far off its origin, would be in view; the fixed one is not.
    CModel offset;
    offset.sphere = {2.0f, {0, 0, 40}};
    CModelInstance* instance = At(0, 0, -10);
    scene.AddShape(&offset, instance, 0);
    Cull();
    EXPECT_EQ(shapeList.size(), 1u);
    instance->fixedCullSphere = true;
    Cull();
    EXPECT_TRUE(shapeList.empty());
    instance->world = modelbytes::Translation(0, 0, -2.5f); // within 3 of the near plane
    Cull();
    EXPECT_EQ(shapeList.size(), 1u);
}

TEST_F(CullTest, ACharacterIsSeenByItsPosedMeshesNotByItsCollisionSphere)
{
    // A body at the origin and a head three above it, each a ball of radius 0.5; the model's own
    // sphere is the collision sphere gameplay gives an enemy (radius 1, one above its feet). The
    // view's lower edge at 10 ahead lies 10 tan(17.5 degrees) = 3.15 below the axis.
    Matrix4 stretched = modelbytes::Translation(0, 3, 0);
    ScaleMatrix({1, 3, 1}, stretched);
    CModel character;
    character.meshes.resize(2);
    character.meshes[0].name = "body";
    character.meshes[1].name = "head";
    for (CMesh& mesh : character.meshes)
        mesh.sphere = {0.5f, {0, 0, 0}};
    character.bones.resize(2);
    character.bones[1].bind = modelbytes::Translation(0, 3, 0);
    character.bones[1].parent = 0;
    character.root.boneIndex = 0;
    character.root.children.resize(1);
    character.root.children[0].boneIndex = 1;
    character.displayLists = {1, 1}; // drawn meshes; no GL is called here
    struct Case
    {
        const char* what;
        float y;        // the feet, 10 ahead
        float sphere;   // the model's radius
        Matrix4 head;   // the head's pose
        bool queued;
    } cases[] = {
        {"feet and collision sphere below the view, the head in it", -6.0f, 1.0f, modelbytes::Translation(0, 3, 0),
         true},
        {"the head posed down to the feet", -6.0f, 1.0f, modelbytes::Translation(0, 0.2f, 0), false},
        // The head's ball 1.3 below the edge: out by its radius and the margin for the outline...
        {"the head just below the view", -7.5f, 1.0f, modelbytes::Translation(0, 3, 0), false},
        // ...but in reach when its bone stretches it to three times its height.
        {"the head stretched", -7.5f, 1.0f, stretched, true},
        {"a model of several meshes without a sphere, behind the view", 0.0f, 0.0f,
         modelbytes::Translation(0, 3, 0), false},
    };
    for (const Case& c : cases)
    {
        character.sphere = {c.sphere, {0, 1, 0}};
        CModelInstance* at = At(0, c.y, 10);
        if (c.sphere == 0.0f)
            at->world = modelbytes::Translation(0, 0, -10);
        at->ResizePose(2);
        at->boneMatrices[1] = c.head;
        at->animated[1] = true;
        const int id = scene.AddShape(&character, at, 0);
        Cull();
        EXPECT_EQ(shapeList.size(), c.queued ? 1u : 0u) << c.what;
        scene.RemoveShape(id);
    }
}

TEST_F(CullTest, EffectsAreCulledByTheirOwnSphereAndZeroRadiusOnesAlwaysQueued)
{
    EffectRecord near, far, behind, trail;
    near.world = modelbytes::Translation(0, 0, 8);
    far.world = modelbytes::Translation(0, 0, 30);
    behind.world = modelbytes::Translation(0, 0, -30);
    trail.world = modelbytes::Translation(0, 0, -30);
    trail.cullSphere.radius = 0.0f;
    for (EffectRecord* e : {&near, &far, &behind, &trail})
        scene.AddEffect(e, 15);
    Cull();
    std::vector<CRenderNode*> order(effectList.begin(), effectList.end());
    ASSERT_EQ(order.size(), 3u);
    // Farthest first; the never-culled trail has key 0.
    EXPECT_EQ(static_cast<CRenderEffect*>(order[0])->owner, &far);
    EXPECT_EQ(static_cast<CRenderEffect*>(order[1])->owner, &near);
    EXPECT_EQ(static_cast<CRenderEffect*>(order[2])->owner, &trail);
    EXPECT_EQ(order[2]->sortKey, 0.0f);
    EXPECT_TRUE(shapeList.empty());
}

TEST_F(CullTest, DisabledNodesAndNodesOfTheWrongClassAreNeverQueued)
{
    scene.AddShape(&unbounded, At(0, 0, 5), 0);
    scene.nodes.back()->enabled = false;
    // A node claiming to be a shape that is not one, and one of an unknown kind.
    CRenderEffect* impostor = new CRenderEffect();
    impostor->kind = RENDER_NODE_SHAPE;
    scene.nodes.push_back(impostor);
    CRenderShape* odd = new CRenderShape();
    odd->kind = 7;
    odd->model = &unbounded;
    odd->instance = At(0, 0, 5);
    scene.nodes.push_back(odd);
    Cull();
    EXPECT_TRUE(shapeList.empty());
    EXPECT_TRUE(effectList.empty());
}

TEST_F(CullTest, WithoutACameraNothingIsQueued)
{
    scene.AddShape(&unbounded, At(0, 0, 5), 0);
    delete scene.gameCamera;
    scene.gameCamera = nullptr;
    shapeList.push_back(scene.nodes.front());
    Cull();
    EXPECT_TRUE(shapeList.empty());
}
