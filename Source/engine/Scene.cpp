/*
 * Empties the per-frame draw lists and, at level reset, destroys the owned scene, unlinking each
 * node before releasing and deleting it.
 */
#include "engine/Scene.h"

#include "engine/Camera.h"

void CScene::Cull(RenderList& shapeList, RenderList& spareList, RenderList& effectList)
{
    shapeList.clear();
    spareList.clear();
    effectList.clear();
}

void CScene::Clear()
{
    delete gameCamera;
    gameCamera = nullptr;
    while (!nodes.empty())
    {
        CRenderNode* node = nodes.front();
        nodes.pop_front();
        node->Release();
        delete node;
    }
}
