// The five enemy tuning-file readers over arbitrary text through the common reader: they must stop
// cleanly at whatever the text holds, never read past it, and leave sane counts behind.
#include "engine/models/AnimationManager.h"
#include "engine/models/ModelManager.h"
#include "gameplay/enemies/EnemyData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    void (*const readers[])(CTuningFile&, EnemyClassData&) = {ReadZombieData, ReadGhoulData, ReadSkeletonData,
                                                               ReadAbominationData, ReadNecromancerData};
    for (auto read : readers)
    {
        CTuningFile file = CTuningFile::FromText(text);
        EnemyClassData d;
        read(file, d);
        // Every clip the readers resolved comes from the alias table.
        for (CAnimation* clip : {d.clips.defaultClip, d.clips.walk, d.clips.die})
            if (clip && d.aliases.empty())
                __builtin_trap();
    }
    // Names the text made up stay out of the next run.
    CModelManager::GetInstance()->Clear();
    CAnimationManager::GetInstance()->Clear();
    return 0;
}
