// The level file reader from arbitrary bytes: whatever it reads is consistent (one matrix per static
// model name, names within their bound) and a world-model list path it would load stays inside
// "Resource".
#include "gameplay/level/Level.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LevelFileData d;
    ParseLevelFile(data, size, d);
    if (d.staticNames.size() != d.staticWorlds.size() || d.worldList.size() > kMaxLevelString)
        __builtin_trap();
    for (const std::string& name : d.staticNames)
        if (name.size() > kMaxLevelString)
            __builtin_trap();
    if (IsResourcePath(d.worldList))
    {
        // No part of an accepted path climbs out of its folder.
        size_t start = 0;
        for (size_t i = 0; i <= d.worldList.size(); ++i)
            if (i == d.worldList.size() || d.worldList[i] == '\\' || d.worldList[i] == '/')
            {
                if (d.worldList.compare(start, i - start, "..") == 0)
                    __builtin_trap();
                start = i + 1;
            }
    }
    return 0;
}
