/*
 * Turns the tuning file of each enemy kind into its EnemyClassData by running one chain of reads
 * joined with &&, so the first failed read ends the chain. The order of the calls is the file
 * format: moving, adding or dropping one shifts the fields behind it into the wrong members. After
 * the chain, the clip pointers are resolved from the alias table just read.
 */
#include "gameplay/enemies/EnemyData.h"

namespace
{
// Enemy sounds are positional and fade from this distance; the abomination's blast carries farther.
constexpr float kSoundDistance = 5.0f;
constexpr float kBlastSoundDistance = 15.0f;

// The common run of alias list and numbers is read by each kind in its own order; these read the
// pieces and stop at the first field that cannot be read (the reader refuses every later one).
bool ReadSounds(CTuningFile& file, EnemyClassData& data, int count, int farSound = -1)
{
    // The second bound keeps a larger count from writing past the 11 slots of the array. The far
    // slot is matched by index, so the default of -1 leaves all of them at the shorter distance.
    for (int i = 0; i < count && i < EnemyClassData::kMaxSounds; ++i)
        if (!file.ReadSound(data.sounds[i], true, i == farSound ? kBlastSoundDistance : kSoundDistance))
            return false;
    return true;
}
} // namespace

std::string EnemyDataPath(const char* fileName, GameMode mode)
{
    // Other modes than ForTheLiving share the plain folder. In that mode "ghoul.hko" becomes
    // "Resource\Data\Objects\Enemies\For The Living\ghoul.hko".
    std::string path = "Resource\\Data\\Objects\\Enemies\\";
    if (mode == GameMode::ForTheLiving)
        path += "For The Living\\";
    return path + fileName;
}

void ReadZombieData(CTuningFile& file, EnemyClassData& d)
{
    (void)(file.ReadText(d.modelName) && file.ReadInt(d.variantCount) && file.ReadAliases(d.aliases) &&
        file.ReadInt(d.health) && file.ReadInt(d.damage) && file.ReadFloat(d.attackInterval) &&
        file.ReadFloat(d.maxSpeed) && file.ReadFloat(d.attackRange) && file.ReadInt(d.score) && ReadSounds(file, d, 7));
    // Runs even when the chain broke off, so the clips follow whatever the alias table now holds.
    ResolveEnemyClips(d, "walk");
}

// The attack range comes after the three leap values here, not straight after the speed as for the
// zombie; since all are floats, a swap would still read without an error.
void ReadGhoulData(CTuningFile& file, EnemyClassData& d)
{
    (void)(file.ReadText(d.modelName) && file.ReadInt(d.variantCount) && file.ReadAliases(d.aliases) &&
        file.ReadInt(d.health) && file.ReadInt(d.damage) && file.ReadFloat(d.attackInterval) &&
        file.ReadFloat(d.maxSpeed) && file.ReadFloat(d.leapCooldown) && file.ReadFloat(d.slowRadius) &&
        file.ReadFloat(d.leapRange) && file.ReadFloat(d.attackRange) && file.ReadInt(d.score) &&
        ReadSounds(file, d, 9));
    ResolveEnemyClips(d, "crawl");
}

void ReadSkeletonData(CTuningFile& file, EnemyClassData& d)
{
    (void)(file.ReadModel(d.model) && file.ReadAliases(d.aliases) && file.ReadInt(d.health) && file.ReadInt(d.damage) &&
        file.ReadFloat(d.attackInterval) && file.ReadFloat(d.maxSpeed) && file.ReadFloat(d.attackRange) &&
        file.ReadFloat(d.fleeRadius) && file.ReadFloat(d.throwRange) && file.ReadInt(d.score) &&
        ReadSounds(file, d, 2));
    ResolveEnemyClips(d, "walk");
}

// The charge speed stands where other kinds have maxSpeed, which this reader leaves untouched. The
// final 8 gives sound slot 8 the longer blast distance, 15 instead of 5.
void ReadAbominationData(CTuningFile& file, EnemyClassData& d)
{
    (void)(file.ReadText(d.modelName) && file.ReadInt(d.variantCount) && file.ReadAliases(d.aliases) &&
        file.ReadInt(d.health) && file.ReadInt(d.damage) && file.ReadFloat(d.attackInterval) &&
        file.ReadFloat(d.chargeSpeed) && file.ReadFloat(d.attackRange) && file.ReadFloat(d.chargeCooldown) &&
        file.ReadFloat(d.blastRadius) && file.ReadInt(d.score) && ReadSounds(file, d, 11, 8));
    ResolveEnemyClips(d, "walk");
}

// Both models come first, normal before enraged. The unused number must still be read, or the
// resurrect range would receive its value.
void ReadNecromancerData(CTuningFile& file, EnemyClassData& d)
{
    (void)(file.ReadModel(d.model) && file.ReadModel(d.enragedModel) && file.ReadAliases(d.aliases) &&
        file.ReadInt(d.health) && file.ReadInt(d.damage) && file.ReadFloat(d.attackInterval) &&
        file.ReadFloat(d.maxSpeed) && file.ReadFloat(d.attackRange) && file.ReadFloat(d.resurrectCooldown) &&
        file.ReadFloat(d.unusedReal) && file.ReadFloat(d.resurrectRange) && file.ReadInt(d.score) &&
        ReadSounds(file, d, 4));
    ResolveEnemyClips(d, "walk");
}
