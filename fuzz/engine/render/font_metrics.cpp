// The font metrics reader from arbitrary text: at most 256 records, each width written only for a
// record that was read whole.
#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t widths[256];
    for (int32_t& w : widths)
        w = -12345;
    int read = ParseFontMetrics(std::string(reinterpret_cast<const char*>(data), size), widths);
    if (read < 0 || read > 256)
        __builtin_trap();
    for (int b = read; b < 256; ++b)
        if (widths[b] != -12345)
            __builtin_trap();
    return 0;
}
