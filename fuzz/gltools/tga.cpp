// The TGA reader from arbitrary bytes: it must refuse or decode, never read past what it holds or
// allocate for pixels the file does not contain.
#include "gltools/GLTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/hk-fuzz-tga-" + std::to_string(getpid()) + ".tga";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    TgaImage image = ReadTGA(path);
    if (image.Valid())
    {
        size_t expected = size_t(image.width) * size_t(image.height) * size_t(image.bitsPerPixel / 8);
        if (image.pixels.size() != expected || expected + 18 > size)
            __builtin_trap();
    }
    return 0;
}
