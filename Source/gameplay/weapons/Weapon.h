// The base of the nine weapons the player carries: three melee weapons, three guns and three
// trap layers. The player creates, updates and deletes its weapons.
#pragma once

#include "gameplay/world/BaseObject.h"

#include <cstdint>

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
};

class CWeapon : public CBaseObject
{
  public:
    CWeapon() { kind = ObjectKind::Weapon; }

    virtual int GetDamage() const { return damage; }
    virtual void SetDamage(int value) { damage = value; }

    WeaponKind weaponKind = WeaponKind::None;

  protected:
    int32_t damage = 0; // read and written only through GetDamage and SetDamage

  public:
    float interval = 0.0f; // melee: cool-down; guns: reload time; trap layers: refill time

    // --- The least the trap layers use until the weapons' own header lands. ---
    virtual void Use() {}
    virtual void BeginAttack() {}
    float timer = 0.0f;     // counts down: cool-down, reload or refill left
    bool inHand = false;    // guns and melee: drawn; trap layers: the selected one
    bool reloading = false; // a gun reloads, a trap layer refills
    int32_t count = 0;      // guns: shots since the last reload; trap layers: traps since the refill
    // --- end of the least block ---
};
