// The player's tuning-file reader over arbitrary text: it must stop cleanly wherever the text
// stops making sense, and every clip slot it fills must come from the alias table it read.
#include "engine/models/AnimationManager.h"
#include "engine/models/ModelManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/TuningFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTuningFile file = CTuningFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
    CPlayer::classData = {};
    CPlayer::ReadClassData(file);
    const PlayerClassData& d = CPlayer::classData;
    for (int a = 0; a < ALIAS_COUNT; ++a)
    {
        auto it = d.aliases.find(kPlayerAliasNames[a]);
        if ((it == d.aliases.end() ? nullptr : it->second) != d.clips[a])
            __builtin_trap();
    }
    // Names the text made up stay out of the next run.
    CModelManager::GetInstance()->Clear();
    CAnimationManager::GetInstance()->Clear();
    return 0;
}
