#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace plat
{

std::string NormalisePath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    if (mode == nullptr)
        return nullptr;
    return std::fopen(NormalisePath(path).c_str(), mode);
}

bool MakeDirectories(const std::string& path)
{
    std::string p = NormalisePath(path);
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    if (p.empty())
        return false;
    for (size_t i = 1; i <= p.size(); ++i)
    {
        if (i < p.size() && p[i] != '/')
            continue;
        std::string dir = p.substr(0, i);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(NormalisePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace plat
