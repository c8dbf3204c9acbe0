// The world-model reader from arbitrary bytes.
#include "engine/models/Model.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Traps when an accepted world model's first mesh holds an index at or past its position count;
// refused input just ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CModel model;
    std::string texture;
    if (model.ParseWorld(data, size, texture))
        for (uint32_t index : model.meshes[0].indices)
            if (index >= model.meshes[0].positions.size())
                __builtin_trap();
    return 0;
}
