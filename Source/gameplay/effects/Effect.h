// The base of the effect objects (muzzle flashes, trails, explosions, blood, orbs, eyes). An effect
// owns the state of one particle or glow effect and advances it once per frame; it never draws.
// The scene culls its render node with `world` and `cullSphere` of the effect's record, and the
// effect render context of its kind reads the rest of the kind's record: each kind derives from its
// record (engine/scene/EffectRecords.h) and writes it in Update. Owned by the object manager's
// effects list or by the object that made it.
#pragma once

#include "engine/math/Math3D.h"
#include "engine/scene/EffectRecords.h"
#include "gameplay/world/BaseObject.h"

class CScene;

class CEffect : public CBaseObject, public virtual EffectRecord
{
  public:
    CEffect() { kind = ObjectKind::Effect; }

    // The follow step: world from the followed matrix or frame, moved by `offset` along the
    // followed transform's own axes. With both set, the frame wins. Returns 0.
    int Update() override;

    // The render context that draws this kind. Each kind names its own, so nothing that adds an
    // effect to the scene can pair it with another kind's context; the base has none (-1), for
    // which the scene makes no node.
    virtual int Context() const { return -1; }
    // Puts the effect into the scene under its kind's context: its render id, or -1 without a
    // scene.
    int AddToScene(CScene* scene);

    // world and cullSphere are the record's.
    const Matrix4* followMatrix = nullptr; // when set, Update copies it into world
    bool alive = true;                 // false asks the effects list to remove and delete the effect
    const Frame* followFrame = nullptr; // when set, Update builds world from this frame
    Vec3 offset{0.0f, 0.0f, 0.0f};

  protected:
    // The frame time of this frame.
    static float FrameTime();
    // A uniform draw between a and b (both included) from the game's generator.
    static float Uniform(float a, float b);
    // The effect's position: the translation of world.
    Vec3 Position() const { return GetMatrixColumn(world, 3); }
};
