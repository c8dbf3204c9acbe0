/*
 * Wraps POSIX file calls for paths that may carry backslashes, which each function taking a path
 * turns into slashes before the system sees it. Saving goes through a temporary file whose name is
 * built from a marker and random letters; the cleanup uses the same two constants to recognise
 * what an interrupted save left behind. The write hook is the only state kept between calls.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const std::string p = NormalisePath(path);
    if (mode[0] != 'r')
    {
        // A pipe or device in place of the file would block the writer or take the bytes.
        struct stat st;
        if (stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return nullptr;
        return std::fopen(p.c_str(), mode);
    }
    // Opened without waiting (a pipe with no writer would block the open itself), then checked on
    // the open descriptor, so what is read is what was checked.
    const bool update = std::strchr(mode, '+') != nullptr;
    int fd = open(p.c_str(), (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        close(fd);
        return nullptr;
    }
    // The non-blocking flag was only for the open; clearing just that bit gives later reads their
    // ordinary blocking behaviour and keeps the other flags.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, mode);
    if (!file)
        close(fd);
    return file;
}

bool IsNotRegularFile(const std::string& path)
{
    struct stat st;
    return stat(NormalisePath(path).c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool MakeDirectories(const std::string& path)
{
    std::string p = NormalisePath(path);
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    if (p.empty())
        return false;
    // Makes one level at each slash and the last at the end: "a/b/c" makes "a", "a/b" and "a/b/c".
    // Starting at 1 keeps a leading slash from giving an empty first name.
    for (size_t i = 1; i <= p.size(); ++i)
    {
        if (i < p.size() && p[i] != '/')
            continue;
        std::string dir = p.substr(0, i);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    // mkdir also reports EEXIST for a plain file, so this check is what proves the last level is a
    // folder.
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(NormalisePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::string& path)
{
    return std::remove(NormalisePath(path).c_str()) == 0;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    std::string dir = NormalisePath(folder);
    if (dir.empty())
        dir = ".";
    DIR* d = opendir(dir.c_str());
    if (!d)
        return names;
    while (dirent* entry = readdir(d))
    {
        std::string name = entry->d_name;
        if (name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        bool regular = entry->d_type == DT_REG;
        // Some file systems leave the type unknown, and a link says nothing of its target. stat
        // settles both, so a link to a regular file is listed.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
        {
            struct stat st;
            regular = stat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular)
            names.push_back(name);
    }
    closedir(d);
    return names;
}

namespace
{
constexpr const char kUnsavedMarker[] = ".unsaved-";
constexpr size_t kRandomLetters = 6; // what mkstemp puts in place of its XXXXXX

// write may take fewer bytes than asked, so it is repeated from where it stopped, and a call
// broken by a signal is tried again. A result of 0 counts as failure, or the loop might never end.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}
} // namespace

namespace
{
WriteRefusal g_writeRefusal = nullptr;
} // namespace

void SetWriteRefusal(WriteRefusal refuses)
{
    g_writeRefusal = refuses;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents)
{
    const std::string target = NormalisePath(path);
    if (target.empty() || target.back() == '/')
        return false;
    // The hook gets the normalised path; a true answer refuses the write before the temporary file
    // exists.
    if (g_writeRefusal && g_writeRefusal(target))
        return false;
    size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);

    // The temporary name ends in random letters, so it never matches a listing by suffix.
    std::string temp = target + kUnsavedMarker + std::string(kRandomLetters, 'X');
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    // mkstemp gives access to the owner alone, hence the new mode. Each step needs the earlier
    // ones to have succeeded, except close, which stands first in its test so that it runs
    // regardless. The data is synced before the rename, so the target name is not moved onto
    // unflushed contents.
    bool ok = fchmod(fd, 0644) == 0;
    ok = ok && WriteAll(fd, contents.data(), contents.size());
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
    {
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a folder that cannot be synced does not undo the save.
    int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0)
    {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

bool IsTemporarySaveName(const std::string& fileName)
{
    const size_t marker = sizeof kUnsavedMarker - 1;
    // At least one character must come before the marker: 1 + 9 + 6 = 16, so "a.unsaved-Ab12Cd"
    // just passes, with the marker at 16 - 6 - 9 = 1.
    if (fileName.size() < 1 + marker + kRandomLetters)
        return false;
    size_t at = fileName.size() - kRandomLetters - marker;
    if (fileName.compare(at, marker, kUnsavedMarker) != 0)
        return false;
    for (size_t i = fileName.size() - kRandomLetters; i < fileName.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(fileName[i])))
            return false;
    return true;
}

int RemoveTemporarySaves(const std::string& folder)
{
    std::string dir = NormalisePath(folder);
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (dir.empty())
        dir = ".";
    DIR* d = opendir(dir.c_str());
    if (!d)
        return 0;
    // Names are gathered first, because removing entries during the listing leaves it open what
    // readdir returns. lstat does not follow links, so a link with a matching name stays.
    std::vector<std::string> leftovers;
    while (dirent* entry = readdir(d))
    {
        std::string name = entry->d_name;
        struct stat st;
        if (IsTemporarySaveName(name) && lstat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            leftovers.push_back(name);
    }
    closedir(d);
    int removed = 0;
    for (const std::string& name : leftovers)
        removed += unlink((dir + "/" + name).c_str()) == 0 ? 1 : 0;
    return removed;
}

} // namespace plat
