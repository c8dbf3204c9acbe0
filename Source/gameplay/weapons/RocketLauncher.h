// The rocket launcher, a gun that fires rockets; the rockets belong to the object manager's trap
// list once fired. Carried on the back while it is the player's other weapon.
#pragma once

#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CRocketLauncher : public CWeapon
{
  public:
    static constexpr const char* kDataPath = "Resource\\Data\\Objects\\Weapons\\rocketlauncher.hko";
    // How far along the model's +z the tube opens (the content tool's "rocketlauncher").
    static constexpr float kMouthDistance = 1.4f;

    CRocketLauncher() { weaponKind = WeaponKind::RocketLauncher; }
    ~CRocketLauncher() override;

    static inline WeaponClassData classData{};
    // The rocket's file damage as the launcher's set-up copied it; the upgrades start from it.
    static inline int32_t baseRocketDamage = 0;

    // Reads its own data file into this launcher and the class data.
    void LoadClassData();
    int Init() override;
    int Update() override;
    int Shutdown() override;
    void Use() override;

    // Where a rocket leaves the launcher: the mouth of the tube, from the frame the launcher keeps
    // (its forward is the placement's z column, scale included).
    Vec3 MouthPosition() const;

    int32_t clipSize = 0;
    int32_t fireSound = -1;
    Matrix4 placement = HiddenPlacement();

  private:
    void Place();
    // The launcher's frame follows the placement: the rocket starts from it.
    void FrameFromPlacement();
};
