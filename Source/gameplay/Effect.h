// The base of the effect objects (muzzle flashes, trails, explosions, blood, orbs, eyes). The
// scene culls an effect's render node with its world matrix and cull sphere; the effect contexts
// read the particle data of the effect classes.
#pragma once

#include "engine/Math3D.h"
#include "gameplay/BaseObject.h"

class CEffect : public CBaseObject
{
  public:
    CEffect() { kind = ObjectKind::Effect; }

    // Set by the effect's update every frame; its translation is the effect's position.
    Matrix4 world = IdentityMatrix();
    // In the effect's own space; a radius of 0 is never culled.
    BoundingSphere cullSphere{3.0f, {0.0f, 0.5f, 0.0f}};
};
