// What the knife, the bat and the sword share: a swing that starts at once (cool-down, slash
// trail, statistic) and a blow that lands later, at a fixed moment of the player's attack clip,
// on every live enemy inside the weapon's hit volume. The volume hangs on the player's aim.
// Between swings each weapon is carried on the player's body or hidden. Owned by the player.
#pragma once

#include "engine/math/Frustum.h"
#include "engine/math/Math3D.h"
#include "gameplay/weapons/Weapon.h"

#include <string>

class CSwordSlashEffect;
class CTuningFile;

// The per-class constants of a melee weapon.
struct MeleeTraits
{
    const char* dataPath;    // the class's data file
    const char* usesKey;     // counted when a swing starts
    const char* durationKey; // the frame time while drawn
    float slashSize;         // the blade length of the slash trail
    // Carried (not drawn) while the player's active weapon is of this kind: on the back at this
    // scale, turned a quarter; 0 means the weapon always rides on the left arm instead.
    float backScale;
};

class CMeleeWeapon : public CWeapon
{
  public:
    ~CMeleeWeapon() override;

    // Called once right after construction with the player's aim, which the hit volume then
    // follows (so it must be the player's own matrix, not a copy). Returns 0.
    int Setup(Matrix4& aimMatrix);
    // Reads the class's data file into the class data and this weapon, then builds the volume.
    void LoadClassData(Matrix4& aimMatrix);
    int Update() override;
    int Shutdown() override;
    void BeginAttack() override;
    void Use() override;

    const MeleeTraits& Traits() const { return traits; }
    WeaponClassData& ClassData() const { return classRecord; }

    CFrustum hitVolume;
    // The hit volume's parameters, kept so that the sword's third upgrade can rebuild it.
    float hitNear = 0.0f;
    float hitFar = 0.0f;
    float hitFov = 0.0f; // radians
    float hitAspect = 0.0f;
    Matrix4* hitTransform = nullptr; // the player's aim, not owned
    CSwordSlashEffect* slash = nullptr; // owned
    Matrix4 placement = HiddenPlacement(); // where the model and the slash trail were put last

  protected:
    CMeleeWeapon(WeaponKind weaponKind, WeaponClassData& classData, const MeleeTraits& traits);
    // The file's fields after the model, cool-down, damage and the five volume numbers: the two
    // sound paths in the class's order.
    virtual void ReadSounds(CTuningFile& file) = 0;
    // The blow itself: the collision manager's melee hit with this weapon's identity.
    virtual bool Strike() = 0;

  private:
    WeaponClassData& classRecord;
    const MeleeTraits& traits;
};
