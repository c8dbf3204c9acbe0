#include "platform/Files.h"

#include <algorithm>

namespace plat
{
std::string NormalisePath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

FILE* OpenFile(const std::string& gamePath, const char* mode)
{
    if (mode == nullptr)
        return nullptr;
    return std::fopen(NormalisePath(gamePath).c_str(), mode);
}
} // namespace plat
