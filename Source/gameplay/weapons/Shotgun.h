// The shotgun, a gun whose shot is a cone.
#pragma once

#include "engine/math/Frustum.h"
#include "engine/math/Math3D.h"
#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CShotgun : public CWeapon
{
  public:
    CShotgun() { weaponKind = WeaponKind::Shotgun; }

    static inline WeaponClassData classData{};

    int32_t clipSize = 0;
    // The cone's parameters, kept so that the third upgrade can rebuild it.
    float coneNear = 0.0f;
    float coneFar = 0.0f;
    float coneFov = 0.0f; // radians
    float coneAspect = 0.0f;
    Matrix4* coneTransform = nullptr; // the player's aim, not owned
    CFrustum cone;
};
