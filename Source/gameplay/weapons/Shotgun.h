// The shotgun, a gun whose shot is a cone that shares its damage among the enemies inside;
// carried on the back while it is the player's other weapon.
#pragma once

#include "engine/math/Frustum.h"
#include "engine/math/Math3D.h"
#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CMuzzleFlashEffect;

class CShotgun : public CWeapon
{
  public:
    static constexpr const char* kDataPath = "Resource\\Data\\Objects\\Weapons\\shotgun.hko";

    CShotgun() { weaponKind = WeaponKind::Shotgun; }
    ~CShotgun() override;

    static inline WeaponClassData classData{};
    // Reload time accumulated since the last shell sound; shared by every shotgun and never reset
    // when a reload starts.
    static inline float shellTimer = 0.0f;

    // Reads the data file and builds the cone on the player's aim (its own matrix, not a copy).
    int Setup(Matrix4& aimMatrix);
    void LoadClassData(Matrix4& aimMatrix);
    int Update() override;
    int Shutdown() override;
    void Use() override;

    CFrustum cone;
    int32_t clipSize = 0;
    // The cone's parameters, kept so that the third upgrade can rebuild it.
    float coneNear = 0.0f;
    float coneFar = 0.0f;
    float coneFov = 0.0f; // radians
    float coneAspect = 0.0f;
    Matrix4* coneTransform = nullptr; // the player's aim, not owned
    CMuzzleFlashEffect* flash = nullptr; // owned
    Matrix4 placement = HiddenPlacement();

  private:
    void Place();
};
