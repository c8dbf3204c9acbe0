// The sword, a melee weapon with a wide hit volume.
#pragma once

#include "engine/math/Frustum.h"
#include "engine/math/Math3D.h"
#include "gameplay/weapons/Weapon.h"

class CSword : public CWeapon
{
  public:
    CSword() { weaponKind = WeaponKind::Sword; }

    static inline WeaponClassData classData{};

    // The hit volume's parameters, kept so that the third upgrade can rebuild it.
    float hitNear = 0.0f;
    float hitFar = 0.0f;
    float hitFov = 0.0f; // radians
    float hitAspect = 0.0f;
    Matrix4* hitTransform = nullptr; // the player's aim, not owned
    CFrustum hitVolume;
};
