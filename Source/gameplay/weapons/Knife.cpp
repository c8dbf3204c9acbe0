#include "gameplay/weapons/Knife.h"

#include "gameplay/level/CollisionManager.h"
#include "gameplay/world/TuningFile.h"

namespace
{
// The knife rides on the left forearm whenever it is not drawn.
const MeleeTraits kKnifeTraits{"Resource\\Data\\Objects\\Weapons\\knife.hko", "nWeapon.Knife.Times Used",
                               "fWeapon.Knife.Duration Used", 0.55f, 0.0f};
} // namespace

CKnife::CKnife() : CMeleeWeapon(WeaponKind::Knife, classData, kKnifeTraits) {}

void CKnife::ReadSounds(CTuningFile& file)
{
    // The knife names its miss sound first.
    if (file.ReadSound(classData.missSound, false, 5.0f))
        file.ReadSound(classData.hitSound, false, 5.0f);
}

bool CKnife::Strike()
{
    return CCollisionManager::GetInstance()->MeleeHit(hitVolume, GetDamage(), nullptr, this);
}
