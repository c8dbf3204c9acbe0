// The "name : path" list reader of the model and animation libraries from arbitrary text.
#include "engine/models/ListFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const ListEntry& entry : ParseListText(text))
        if (entry.first.size() > 255 || entry.second.size() > 255)
            __builtin_trap();
    return 0;
}
