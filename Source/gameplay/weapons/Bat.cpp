/*
 * Adds the bat's knock-back values, sounds and strike to the common melee weapon; Setup puts the
 * knock-back and the upgrade flag back to their starting state.
 */
#include "gameplay/weapons/Bat.h"

#include "gameplay/level/CollisionManager.h"
#include "gameplay/world/TuningFile.h"

namespace
{
const MeleeTraits kBatTraits{"Resource\\Data\\Objects\\Weapons\\bat.hko", "nWeapon.Bat.Times Used",
                             "fWeapon.Bat.Duration Used", 1.5f, 0.8f};
} // namespace

CBat::CBat() : CMeleeWeapon(WeaponKind::Bat, classData, kBatTraits) {}

int CBat::Setup(Matrix4& aimMatrix)
{
    CMeleeWeapon::Setup(aimMatrix);
    upgraded = false;
    classData.baseKnockBack = kBaseKnockBack;
    knockBack = kBaseKnockBack;
    return 0;
}

void CBat::ReadSounds(CTuningFile& file)
{
    // The file is read by position, so the miss sound is tried only after the hit sound was read.
    if (file.ReadSound(classData.hitSound, false, 5.0f))
        file.ReadSound(classData.missSound, false, 5.0f);
}

bool CBat::Strike()
{
    return CCollisionManager::GetInstance()->MeleeHit(hitVolume, GetDamage(), this, nullptr);
}
