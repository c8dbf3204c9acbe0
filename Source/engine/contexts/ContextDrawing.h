// The drawing pieces the tile and effect contexts share: the effects' entry and exit state, the
// unit quad (whole or one sprite-sheet cell), the camera position of a Render call, billboards, the
// switch into and out of the glow target, the walks over a run's effects of one class and over its
// drawable tiles, uniforms that are skipped without a program, and texture loading and release.
#pragma once

#include "engine/contexts/Context.h"
#include "engine/contexts/ContextMath.h"
#include "engine/models/Model.h"
#include "engine/scene/EffectRecords.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <vector>

// Blending, texturing on and depth writes off; face culling off too when asked.
void BeginEffectState(bool cullingOff);
// Colour (1, 1, 1, 1), depth writes on, texturing and blending off; face culling on again when the
// entry switched it off.
void EndEffectState(bool cullingWasOff);

// The quad of side 1 in the xy plane facing +z, the whole texture on it.
void DrawUnitQuad();
// The same quad showing one sprite-sheet cell.
void DrawUnitQuad(const SpriteCell& cell);

// The translation of the scene's game camera; the origin when none is installed.
Vec3 CameraPosition();
// Multiplies a billboard at the point onto the model-view matrix.
void MultBillboard(const Vec3& position, const Vec3& camera);

// The glow target and back, for the passes drawn only while bloom is on.
void BindGlowTarget();
void BindSceneTarget();

// Calls fn(record) for every node of the run that is an effect node whose record is a T.
template <typename T, typename Fn> void ForEachEffect(const std::vector<CRenderNode*>& nodes, Fn fn)
{
    for (CRenderNode* node : nodes)
        if (const CRenderEffect* render = dynamic_cast<const CRenderEffect*>(node))
            if (T* record = dynamic_cast<T*>(render->owner))
                fn(*record);
}

// Calls fn(shape, model) for every shape of the run whose model has a mesh with a display list:
// the tile contexts other than the conveyor belt pass over models without meshes.
template <typename Fn> void ForEachTile(const std::vector<CRenderNode*>& nodes, Fn fn)
{
    for (const CRenderNode* node : nodes)
        if (const CRenderShape* shape = CContext::AsShape(node))
            if (!shape->model->meshes.empty() && !shape->model->displayLists.empty())
                fn(*shape, *shape->model);
}

// ---- Programs and textures ----------------------------------------------------------------------

// A uniform's location, -1 without a program (and no GL error then).
int32_t UniformLocation(uint32_t program, const char* name);
// Uniform uploads that do nothing for location -1, so a context whose program failed to build
// draws on with fixed-function state and no GL errors.
void SetUniform(int32_t location, int value);
void SetUniform(int32_t location, float value);
void SetUniform4(int32_t location, const float* value);
// Deletes a program object unless it is 0.
void DeleteProgram(uint32_t program);

// Loads a texture through the renderer (keep, compress).
uint32_t LoadContextTexture(const char* path, bool keep, bool compress);
// Gives one reference back to the texture manager; nothing for 0.
void ReleaseContextTexture(uint32_t id);
