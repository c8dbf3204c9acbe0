// The profile folder listing from arbitrary file names: the input's lines name files made in a
// scratch profiles folder (as regular files, or as a folder, a pipe or a link when a name starts
// with '/', '|' or '@'). The listing offers exactly the regular files (or links to them) whose names
// are valid profile names with the profile extension, each once, and removes only the atomic
// writer's leftovers.
#include "engine/app/ProfileFiles.h"
#include "platform/Files.h"
#include "records/ProfileManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

const fs::path& Scratch()
{
    // In the run directory, made afresh by each run: libFuzzer ends without running exit handlers,
    // so a folder elsewhere would be left behind.
    static const fs::path folder = [] {
        const fs::path at = fs::current_path() / "fuzz-scratch-profile-list";
        std::error_code none;
        fs::remove_all(at, none);
        fs::create_directories(at);
        fs::current_path(at);
        return at;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scratch();
    const fs::path folder = plat::NormalisePath(kProfileFolder);
    std::error_code none;
    fs::remove_all("Resource", none);
    fs::create_directories(folder);

    std::set<std::string> expected;
    std::set<std::string> made;
    const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4096));
    size_t start = 0;
    for (int files = 0; start <= text.size() && files < 16; ++files)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string name = text.substr(start, end - start);
        start = end + 1;
        char kind = name.empty() ? 'f' : name[0];
        if (kind == '/' || kind == '|' || kind == '@')
            name.erase(0, 1);
        else
            kind = 'f';
        // Only names the file system can hold in one folder.
        if (name.empty() || name == "." || name == ".." || name.size() > 200 ||
            name.find_first_of(std::string("/\0", 2)) != std::string::npos || !made.insert(name).second)
            continue;
        const fs::path at = folder / name;
        bool regular = false;
        if (kind == '/')
            fs::create_directory(at, none);
        else if (kind == '|')
            mkfifo(at.c_str(), 0644);
        else if (kind == '@')
            regular = symlink("/proc/self/exe", at.c_str()) == 0;
        else
            regular = std::ofstream(at).good();
        const std::string ext = CProfileManager::kProfileExtension;
        if (regular && name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0 &&
            IsValidProfileName(name.substr(0, name.size() - ext.size())) && !plat::IsTemporarySaveName(name))
            expected.insert(name.substr(0, name.size() - ext.size()));
    }

    CProfileManager* profiles = CProfileManager::GetInstance();
    profiles->RefreshList();
    std::set<std::string> listed;
    for (const ProfileEntry& entry : profiles->profiles)
        if (!IsValidProfileName(entry.name) || !listed.insert(entry.name).second)
            __builtin_trap();
    if (listed != expected)
        __builtin_trap();
    // The clean-up removed nothing but the writer's leftovers.
    for (const std::string& name : made)
        if (!plat::IsTemporarySaveName(name) && fs::symlink_status(folder / name, none).type() == fs::file_type::not_found)
            __builtin_trap();
    return 0;
}
