/*
 * Reads a file in pieces of 65536 bytes and hands back all of its bytes or, on failure, none.
 */
#include "engine/models/ByteReader.h"

#include "platform/Files.h"

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    FILE* f = plat::OpenFile(path, "rb");
    if (!f)
        return false;
    uint8_t buffer[65536];
    bool ok = true;
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
    {
        // bytes.size() never exceeds maxBytes here, so the subtraction cannot wrap.
        if (n > maxBytes - bytes.size())
        {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    if (!ok)
        bytes.clear();
    return ok;
}
