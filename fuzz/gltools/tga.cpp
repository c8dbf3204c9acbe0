// The TGA reader from arbitrary bytes: it must refuse or decode, never read past what it holds or
// allocate for pixels the file does not contain.
#include "FuzzFile.h"

#include "gltools/GLTools.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = MemoryFile(data, size);
    if (path.empty())
        return 0;
    TgaImage image = ReadTGA(path);
    if (image.Valid())
    {
        size_t expected = size_t(image.width) * size_t(image.height) * size_t(image.bitsPerPixel / 8);
        if (image.pixels.size() != expected || expected + 18 > size)
            __builtin_trap();
    }
    return 0;
}
