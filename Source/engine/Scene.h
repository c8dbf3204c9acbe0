// The scene of render nodes the renderer draws each frame, owned by the renderer. This is the part
// the renderer core needs: the node base, the node list, the game camera, culling into the draw
// lists and the level-reset clear. Shapes, effects, lights and the culling rules build on it.
#pragma once

#include <cstdint>
#include <list>

class CCamera;

// The base of every render node. `contextId` names the render context that draws it.
class CRenderNode
{
public:
    int32_t kind = 0;
    int32_t id = 0;
    int32_t contextId = 0;
    float sortKey = 0.0f;
    bool enabled = true;

    virtual ~CRenderNode() = default;
    // Called by CScene::Clear just before the node is deleted.
    virtual void Release() {}
};

using RenderList = std::list<CRenderNode*>;

class CScene
{
public:
    CCamera* gameCamera = nullptr; // owned from the moment the game state installs it
    RenderList nodes;              // owned, in registration order

    // Empties the three lists, then queues the visible shape and effect nodes into the first and
    // the last; nothing ever enters spareList. Until shape and effect nodes exist it only empties.
    void Cull(RenderList& shapeList, RenderList& spareList, RenderList& effectList);
    // Deletes the game camera and every node.
    void Clear();
};
