/*
 * Gates profile names and builds file paths by plain concatenation, so a name must pass
 * IsValidProfileName before ProfileFilePath is given it.
 */
#include "engine/app/ProfileFiles.h"

#include "platform/Files.h"

bool IsValidProfileName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxProfileNameLength)
        return false;
    for (char c : name)
    {
        // Plain ASCII ranges do not depend on the locale, as isalpha would.
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit)
            return false;
    }
    return true;
}

std::string ProfileFilePath(std::string_view name, const char* extension)
{
    std::string path = kProfileFolder;
    path.append(name.data(), name.size());
    path += extension;
    return path;
}

bool EnsureProfileFolder()
{
    return plat::MakeDirectories(kProfileFolder);
}
