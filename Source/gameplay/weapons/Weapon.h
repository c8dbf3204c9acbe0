// The base of the nine weapons the player carries: three melee weapons, three guns and three
// trap layers. The player creates, updates and deletes its weapons; the object manager never
// sees them.
#pragma once

#include "gameplay/world/BaseObject.h"

#include <cstdint>

class CModel;
class CPlayer;

// Which weapon; the same order indexes the upgrade table, whose entry 0 is the player.
enum class WeaponKind : int32_t
{
    None = 0,
    Knife = 1,
    Bat = 2,
    Sword = 3,
    Pistol = 4,
    Shotgun = 5,
    RocketLauncher = 6,
    SpikeLayer = 7,
    STMineLayer = 8,
    ExMineLayer = 9,
};

// Class-wide values of one weapon class, read from its data file and shared by its instances.
// The upgrades recompute the instance values from these, so nothing but the reader writes them.
struct WeaponClassData
{
    float cooldown = 0.0f;      // melee: seconds between swings
    int32_t damage = 0;         // melee, pistol, shotgun
    float baseKnockBack = 0.0f; // bat
    int32_t clipSize = 0;       // pistol, shotgun
    float reloadTime = 0.0f;    // guns
    float fov = 0.0f;           // sword, shotgun: the hit volume's field of view in the file, radians
    CModel* model = nullptr;    // pistol, shotgun: the class model
    int32_t hitSound = -1;      // melee
    int32_t missSound = -1;     // melee
    int32_t fireSound = -1;     // pistol, shotgun
    int32_t reloadSound = -1;   // pistol
    int32_t shellSound = -1;    // shotgun
    int32_t clickSound = -1;    // pistol, shotgun

    // Drops what points into the model library, as it is emptied.
    void ForgetLibraries() { model = nullptr; }
};

class CWeapon : public CBaseObject
{
  public:
    CWeapon() { kind = ObjectKind::Weapon; }

    // A gun fires, a melee weapon lands its blow, a trap layer drops a trap.
    virtual void Use() {}
    // A melee swing starts.
    virtual void BeginAttack() {}
    virtual int GetDamage() const { return damage; }
    virtual void SetDamage(int value) { damage = value; }

    WeaponKind weaponKind = WeaponKind::None;

  protected:
    int32_t damage = 0; // read and written only through GetDamage and SetDamage

  public:
    float interval = 0.0f; // melee: cool-down; guns: reload time; trap layers: refill time
    float timer = 0.0f;    // counts down: cool-down, reload or refill left
    bool inHand = false;   // guns and melee: drawn in the right hand; trap layers: the selected one
    bool reloading = false; // a gun reloads, a trap layer refills
    int32_t count = 0;      // guns: shots since the last reload; trap layers: traps since the refill
    // The player that carries the weapon, set before its set-up; not owned.
    CPlayer* owner = nullptr;
};

// The matrix that hides a weapon that is neither drawn nor carried: every element 0 except the
// translation y of -50, so the model collapses to a point far below the floor.
Matrix4 HiddenPlacement();
// The placement of a new gun or melee weapon until its first update: the identity with its
// column 2 set to (0, -400, 0, 0).
Matrix4 ParkingPlacement();
// The frame time of this frame (the frame timer's delta).
float WeaponFrameTime();

class CScene;
// The scene the weapons register their nodes with; null before the renderer has one.
CScene* WeaponScene();
// Plays a carried weapon's sound (not positional); -1 is silent.
void PlayWeaponSound(int soundId);
// M = A * S(scale) * Ry(yaw) * Rx(pitch), the product weapons are placed with: a point of the
// weapon model is first turned about its X axis, then its Y axis, then scaled, then carried by A.
Matrix4 PlaceOn(const Matrix4& attachMatrix, float scale, float yaw, float pitch);

class CEffect;
// A weapon's shutdown: deletes its model instance, removes the effect's render node and deletes
// the effect (after its Shutdown when asked), removes the weapon's own shape node. Each part only
// when present, so a second call finds nothing left.
void ReleaseWeaponParts(CWeapon& weapon, CEffect* effect, bool shutDownEffect);
