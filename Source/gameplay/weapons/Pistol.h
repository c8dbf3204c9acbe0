// The pistol, the hitscan gun every profile owns; it starts drawn and rides on the left hip
// otherwise. Its data file is read once per level by the object manager.
#pragma once

#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CMuzzleFlashEffect;

class CPistol : public CWeapon
{
  public:
    static constexpr const char* kDataPath = "Resource\\Data\\Objects\\Weapons\\pistol.hko";

    CPistol() { weaponKind = WeaponKind::Pistol; }
    ~CPistol() override;

    static inline WeaponClassData classData{};
    static void LoadClassData();

    int Init() override;
    int Update() override;
    int Shutdown() override;
    void Use() override;

    bool pierce = false;             // the third upgrade: a shot goes on through several enemies
    bool reloadSoundPending = true;  // the reload sound is still to play in the running reload
    CMuzzleFlashEffect* flash = nullptr; // owned
    int32_t clipSize = 0;
    Matrix4 placement = HiddenPlacement();

    // Where the bullet trails start: the translation of the flash's world matrix (the origin of
    // the world when the pistol has no flash).
    Vec3 MuzzlePosition() const;

  private:
    void Place();
};
