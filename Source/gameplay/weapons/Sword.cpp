/*
 * Supplies what sets the sword apart from the shared melee weapon: its traits, its two sounds and
 * a blow tested against the hit volume by the collision manager.
 */
#include "gameplay/weapons/Sword.h"

#include "engine/sound/SoundManager.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/world/TuningFile.h"

namespace
{
const MeleeTraits kSwordTraits{"Resource\\Data\\Objects\\Weapons\\sword.hko", "nWeapon.Sword.Times Used",
                               "fWeapon.Sword.Duration Used", 1.5f, 0.9f};
} // namespace

CSword::CSword() : CMeleeWeapon(WeaponKind::Sword, classData, kSwordTraits) {}

int CSword::Setup(Matrix4& aimMatrix)
{
    CMeleeWeapon::Setup(aimMatrix);
    CSoundManager* sounds = CSoundManager::GetInstance();
    // Loaded after the base set-up, so these ids replace whatever it left in the shared class
    // data.
    classData.hitSound = sounds->Load(kHitSoundPath, false, false, false, true, 5.0f, false);
    classData.missSound = sounds->Load(kMissSoundPath, false, false, false, true, 5.0f, false);
    return 0;
}

void CSword::ReadSounds(CTuningFile&) {}

bool CSword::Strike()
{
    return CCollisionManager::GetInstance()->MeleeHit(hitVolume, GetDamage(), nullptr, nullptr);
}
