// The scene: every registered render node (models with their instances, effect records) and the
// OpenGL lights. World objects register a node once and remove it by the id they got; each frame
// the renderer culls the nodes into its draw lists and draws them run by run through the contexts.
// Owned by the renderer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

class CCamera;
class CModel;
class CModelInstance;
struct EffectRecord;

enum RenderNodeKind : int32_t
{
    RENDER_NODE_LIGHT = 0,
    RENDER_NODE_SHAPE = 1,
    RENDER_NODE_EFFECT = 2,
};

// The base of every render node. `contextId` names the render context that draws it.
class CRenderNode
{
  public:
    int32_t kind = RENDER_NODE_SHAPE;
    int32_t id = 0; // unique among nodes of the same kind; lights have none
    int32_t contextId = 0;
    float sortKey = 0.0f; // the key the node was last queued under
    bool enabled = true;  // culling passes over a disabled node

    virtual ~CRenderNode() = default;
    // Called by CScene::Clear just before the node is deleted.
    virtual void Release() {}
};

using RenderList = std::list<CRenderNode*>;

class CRenderShape : public CRenderNode
{
  public:
    CRenderShape() { kind = RENDER_NODE_SHAPE; }
    CModel* model = nullptr;            // not owned
    CModelInstance* instance = nullptr; // not owned; its owner writes the world matrix
};

class CRenderEffect : public CRenderNode
{
  public:
    CRenderEffect() { kind = RENDER_NODE_EFFECT; }
    EffectRecord* owner = nullptr; // not owned; its effect writes it every frame
};

class CLight : public CRenderNode
{
  public:
    CLight() { kind = RENDER_NODE_LIGHT; }
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float position[4] = {0.0f, 1.0f, 0.0f, 0.0f}; // w below 0.5: a directional light
    float linearAttenuation = 0.0f;

    std::array<float, 4> GetAmbient() const { return Copy(ambient); }
    std::array<float, 4> GetDiffuse() const { return Copy(diffuse); }
    std::array<float, 4> GetSpecular() const { return Copy(specular); }
    std::array<float, 4> GetPosition() const { return Copy(position); }

  private:
    static std::array<float, 4> Copy(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};

class CScene
{
  public:
    // OpenGL guarantees GL_LIGHT0 to GL_LIGHT7.
    static constexpr size_t kMaxLights = 8;
    // Render contexts are numbered 0 to 16.
    static constexpr int32_t kContextCount = 17;
    // Sort keys beyond any depth inside the 1000-deep view volume.
    static constexpr float kAlwaysQueuedKey = 5000.0f;
    static constexpr float kGlowingOutlineKey = 10000.0f;
    // The sphere of an instance culled with a fixed sphere.
    static constexpr float kFixedCullRadius = 3.0f;

    // Never reset, so an id kept from an earlier level matches no node.
    static inline int32_t nextShapeId = 0;
    static inline int32_t nextEffectId = 0;

    std::vector<CLight*> lights;   // owned; light i drives GL_LIGHT0 + i
    CCamera* gameCamera = nullptr; // owned from the moment the game state installs it
    RenderList nodes;              // owned, in registration order
    // Lights past the eighth: owned so their users may keep writing them, but never shown.
    std::vector<CLight*> unusedLights;

    CScene() = default;
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;
    // Frees the containers only; Clear deletes what they hold.
    ~CScene() = default;

    // Registers a shape node; its id, or -1 (nothing registered) for a context id outside 0 to 16.
    int AddShape(CModel* model, CModelInstance* instance, int contextId);
    void RemoveShape(int id);
    int AddEffect(EffectRecord* effect, int contextId);
    void RemoveEffect(int id);
    // Configures and enables the next OpenGL light from the record; the scene owns the light.
    void AddLight(CLight* light);
    // Deletes the game camera, the lights and every node.
    void Clear();
    // Empties the three lists, then queues the visible shapes into shapeList and the visible
    // effects into effectList (spareList stays empty) and places the lights for this frame.
    void Cull(RenderList& shapeList, RenderList& spareList, RenderList& effectList);
    // Sets the node's key and inserts it at its place: shapes by context and key (see Scene.cpp),
    // effects in descending key order.
    static void InsertSorted(RenderList& list, CRenderNode* node, float key, bool isShapeList);

  private:
    void RemoveNode(int32_t kind, int id);
};
