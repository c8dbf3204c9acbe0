#include "gameplay/traps/TrapTuning.h"

#include "gameplay/world/TuningFile.h"

namespace
{
// Reference distances of the positional trap sounds.
constexpr float kNearSound = 1.0f;       // drop and arm sounds
constexpr float kExplosionSound = 15.0f; // blasts

// A number read into the current value also becomes the base the upgrades start from.
bool ReadBoth(CTuningFile& f, int32_t& current, int32_t& base)
{
    if (!f.ReadInt(current))
        return false;
    base = current;
    return true;
}

bool ReadBoth(CTuningFile& f, float& current, float& base)
{
    if (!f.ReadFloat(current))
        return false;
    base = current;
    return true;
}
} // namespace

namespace traps
{

// Every Read after the first that fails fails too and changes nothing, so the fields after a
// missing or blank one keep their values.
void ReadSpikeData(TrapClassData& d)
{
    CTuningFile f("Resource\\Data\\Objects\\Weapons\\spikes.hko");
    f.ReadText(d.modelName);
    ReadBoth(f, d.charges, d.baseCharges);
    ReadBoth(f, d.damage, d.baseDamage);
    f.ReadFloat(d.rearmTime);
    f.ReadFloat(d.lifetime);
    f.ReadSound(d.dropSound, true, kNearSound);
}

void ReadStasisData(TrapClassData& d)
{
    CTuningFile f("Resource\\Data\\Objects\\Weapons\\stasis.hko");
    f.ReadText(d.modelName);
    ReadBoth(f, d.slowFactor, d.baseSlowFactor);
    f.ReadFloat(d.lifetime);
    f.ReadFloat(d.radius);
    f.ReadSound(d.armSound, true, kNearSound);
}

void ReadExplosiveData(TrapClassData& d)
{
    CTuningFile f("Resource\\Data\\Objects\\Weapons\\explosive.hko");
    f.ReadText(d.modelName);
    f.ReadFloat(d.lifetime);
    ReadBoth(f, d.blastRadius, d.baseBlastRadius);
    f.ReadInt(d.damage);
    f.ReadFloat(d.armDelay);
    f.ReadSound(d.explosionSound, true, kExplosionSound);
    f.ReadSound(d.armSound, true, kNearSound);
}

void ReadRocketData(TrapClassData& d)
{
    CTuningFile f("Resource\\Data\\Objects\\Weapons\\rockets.hko");
    f.ReadText(d.modelName);
    f.ReadInt(d.damage);
    ReadBoth(f, d.blastRadius, d.baseBlastRadius);
    f.ReadSound(d.explosionSound, true, kExplosionSound);
}

void ReadBoneData(TrapClassData& d)
{
    CTuningFile f("Resource\\Data\\Objects\\Weapons\\bone.hko");
    f.ReadText(d.modelName);
    f.ReadInt(d.damage);
}

} // namespace traps
