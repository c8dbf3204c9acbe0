#include "engine/scene/Scene.h"

#include "engine/math/Camera.h"
#include "engine/models/Model.h"
#include "engine/scene/EffectRecords.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace
{
bool ValidContext(int contextId)
{
    return contextId >= 0 && contextId < CScene::kContextCount;
}

bool HasColour(const std::array<float, 4>& rgba)
{
    return rgba[0] != 0.0f || rgba[1] != 0.0f || rgba[2] != 0.0f;
}

// How far past the view's edges a character still counts as seen, as a share of the view's height
// at its distance: its outline lines reach past its meshes and its glow's halo further (32 pixels
// of a 768-pixel view).
constexpr float kSeenMargin = 1.0f / 24.0f;

// Whether any drawn mesh of a model of several meshes, in the instance's pose, may show: each
// mesh's ball, moved by its bone's world matrix (the walk the toon context poses it by), is an
// ellipsoid; it misses the view when it lies wholly outside one plane.
bool AnyMeshSeen(const CFrustum& frustum, const CModel& model, const CModelInstance& instance,
                 const CModelBoneNode& node, const Matrix4& parent, int depth)
{
    const size_t b = size_t(node.boneIndex);
    if (b >= model.bones.size() || depth > CModel::kMaxBoneDepth)
        return false;
    const Matrix4 m = MultiplyMatrix(parent, instance.LocalMatrix(b, model.bones[b].bind));
    if (b < model.displayLists.size() && model.displayLists[b] != 0 && b < model.meshes.size())
    {
        const BoundingSphere& ball = model.meshes[b].sphere;
        const Vec3 centre = TransformPoint(m, ball.centre);
        const float nearHeightSlope =
            frustum.nearDistance > 0.0f ? frustum.nearHeight / frustum.nearDistance : 0.0f;
        const float distance = Vec3Dot(frustum.planeNormals[0], centre) - frustum.planeDistances[0];
        const float margin = kSeenMargin * nearHeightSlope * std::max(0.0f, distance + frustum.nearDistance);
        bool inside = true;
        for (int i = 0; i < 6 && inside; ++i)
        {
            const Vec3& n = frustum.planeNormals[i];
            // The ellipsoid's reach along n: the radius times the length of n through the matrix.
            const float ax = m[0] * n.x + m[1] * n.y + m[2] * n.z;
            const float ay = m[4] * n.x + m[5] * n.y + m[6] * n.z;
            const float az = m[8] * n.x + m[9] * n.y + m[10] * n.z;
            const float reach = ball.radius * std::sqrt(ax * ax + ay * ay + az * az) + margin;
            inside = Vec3Dot(n, centre) - frustum.planeDistances[i] >= -reach;
        }
        if (inside)
            return true;
    }
    for (const CModelBoneNode& child : node.children)
        if (AnyMeshSeen(frustum, model, instance, child, m, depth + 1))
            return true;
    return false;
}

void DeleteAll(std::vector<CLight*>& lights)
{
    while (!lights.empty())
    {
        CLight* light = lights.front();
        lights.erase(lights.begin());
        light->Release();
        delete light;
    }
}
} // namespace

int CScene::AddShape(CModel* model, CModelInstance* instance, int contextId)
{
    if (!ValidContext(contextId))
        return -1;
    CRenderShape* shape = new CRenderShape();
    shape->id = nextShapeId;
    shape->contextId = contextId;
    shape->model = model;
    shape->instance = instance;
    nodes.push_back(shape);
    return nextShapeId++;
}

int CScene::AddEffect(EffectRecord* effect, int contextId)
{
    if (!ValidContext(contextId))
        return -1;
    CRenderEffect* node = new CRenderEffect();
    node->id = nextEffectId;
    node->contextId = contextId;
    node->owner = effect;
    nodes.push_back(node);
    return nextEffectId++;
}

void CScene::RemoveNode(int32_t kind, int id)
{
    for (auto it = nodes.begin(); it != nodes.end(); ++it)
        if ((*it)->kind == kind && (*it)->id == id)
        {
            delete *it;
            nodes.erase(it);
            return;
        }
}

void CScene::RemoveShape(int id)
{
    RemoveNode(RENDER_NODE_SHAPE, id);
}

void CScene::RemoveEffect(int id)
{
    RemoveNode(RENDER_NODE_EFFECT, id);
}

void CScene::AddLight(CLight* light)
{
    if (!light)
        return;
    if (lights.size() >= kMaxLights)
    {
        unusedLights.push_back(light);
        return;
    }
    const GLenum gl = GLenum(GL_LIGHT0 + lights.size());
    glLightfv(gl, GL_AMBIENT, light->ambient);
    glLightfv(gl, GL_DIFFUSE, light->diffuse);
    glLightfv(gl, GL_SPECULAR, light->specular);
    glLightfv(gl, GL_POSITION, light->position);
    glLightf(gl, GL_LINEAR_ATTENUATION, light->linearAttenuation);
    glLightf(gl, GL_QUADRATIC_ATTENUATION, 0.005f);
    glEnable(gl);
    lights.push_back(light);
}

void CScene::Clear()
{
    delete gameCamera;
    gameCamera = nullptr;
    DeleteAll(lights);
    DeleteAll(unusedLights);
    while (!nodes.empty())
    {
        CRenderNode* node = nodes.front();
        nodes.pop_front();
        node->Release();
        delete node;
    }
}

void CScene::InsertSorted(RenderList& list, CRenderNode* node, float key, bool isShapeList)
{
    node->sortKey = key;
    auto it = list.begin();
    if (isShapeList)
    {
        // Not an order by context then key: an earlier context with a greater key also stops the
        // walk, so one context's nodes can fall into several runs.
        while (it != list.end() && !(node->contextId < (*it)->contextId || (*it)->sortKey > key))
            ++it;
    }
    else
    {
        while (it != list.end() && !((*it)->sortKey < key))
            ++it;
    }
    list.insert(it, node);
}

void CScene::Cull(RenderList& shapeList, RenderList& spareList, RenderList& effectList)
{
    shapeList.clear();
    spareList.clear();
    effectList.clear();
    if (!gameCamera)
        return;
    CFrustum& frustum = gameCamera->frustum;
    frustum.Update();
    for (CRenderNode* node : nodes)
    {
        if (!node->enabled)
            continue;
        float depth = 0.0f;
        if (node->kind == RENDER_NODE_SHAPE)
        {
            CRenderShape* shape = dynamic_cast<CRenderShape*>(node);
            if (!shape || !shape->model || !shape->instance)
                continue;
            const CModel& model = *shape->model;
            const CModelInstance& instance = *shape->instance;
            // A character is seen by its posed meshes: its collision sphere (the model's, set by
            // gameplay) need not hold its head or arms. Its key stays what its sphere gives.
            const bool byMeshes = model.meshes.size() >= 2;
            if (byMeshes && !AnyMeshSeen(frustum, model, instance, model.root, instance.world, 0))
                continue;
            if (model.sphere.radius == 0.0f)
            {
                InsertSorted(shapeList, node, kAlwaysQueuedKey, true);
                continue;
            }
            const BoundingSphere sphere = instance.fixedCullSphere
                                              ? BoundingSphere{kFixedCullRadius, {0.0f, 0.0f, 0.0f}}
                                              : model.sphere;
            if (!SphereInFrustum(frustum, sphere, instance.world, depth) && !byMeshes)
                continue;
            InsertSorted(shapeList, node, HasColour(instance.GetOutline()) ? kGlowingOutlineKey : depth,
                         true);
        }
        else if (node->kind == RENDER_NODE_EFFECT)
        {
            CRenderEffect* effect = dynamic_cast<CRenderEffect*>(node);
            if (!effect || !effect->owner)
                continue;
            const EffectRecord& owner = *effect->owner;
            if (owner.cullSphere.radius == 0.0f)
            {
                InsertSorted(effectList, node, 0.0f, false);
                continue;
            }
            if (SphereInFrustum(frustum, owner.cullSphere, owner.world, depth))
                InsertSorted(effectList, node, depth, false);
        }
    }
    for (size_t i = 0; i < lights.size(); ++i)
    {
        const GLenum gl = GLenum(GL_LIGHT0 + i);
        const float* p = lights[i]->position;
        if (p[3] < 0.5f)
        {
            glLightfv(gl, GL_POSITION, p);
            continue;
        }
        static const float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glPushMatrix();
        glTranslatef(p[0], p[1], p[2]);
        glLightfv(gl, GL_POSITION, kOrigin);
        glPopMatrix();
    }
}
