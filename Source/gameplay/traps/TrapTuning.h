// The readers of the trap and projectile tuning files under "Resource\Data\Objects\Weapons\", in the
// common tuning syntax: values by position, reading stops at the first missing or blank one and the
// values after it keep what they had.
#pragma once

#include "gameplay/traps/Trap.h"

namespace traps
{

// "spikes.hko": model, charges, damage, rearm time, lifetime, drop sound. The file's charges and
// damage go to both the base and the current values.
void ReadSpikeData(TrapClassData& data);
// "stasis.hko": model, slow factor (base and current), lifetime, radius, arm sound.
void ReadStasisData(TrapClassData& data);
// "explosive.hko": model, lifetime, blast radius (base and current), damage, arm delay, explosion
// sound, arm sound.
void ReadExplosiveData(TrapClassData& data);
// "rockets.hko": model, damage, blast radius (base and current), explosion sound.
void ReadRocketData(TrapClassData& data);
// "bone.hko": model, damage.
void ReadBoneData(TrapClassData& data);

} // namespace traps
