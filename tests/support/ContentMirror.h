// The run directory's content seen from a fresh folder: every content file a link to the real one.
// One file at a time can be taken away, emptied or cut in the mirror and put back after; the
// folders the game writes into (profiles, the custom script) are the fresh folder's own, so nothing
// writes into the run directory. The test moves into the mirror while it lives (construct it from
// the run directory, before anything reads content).
#pragma once

#include "support/TempWorkDir.h"

#include <filesystem>
#include <fstream>
#include <string>

enum class Damage
{
    Missing,
    Empty,
    Cut, // the first half of the file
};

class ContentMirror
{
  public:
    ContentMirror()
    {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from))
        {
            const fs::path relative = fs::relative(entry.path(), from.parent_path());
            const fs::path to = fs::path(work.path) / relative;
            const std::string name = relative.generic_string();
            if (entry.is_directory())
                fs::create_directories(to);
            else if (name.rfind("Resource/Data/Profiles/", 0) != 0 && name.rfind("Resource/Data/Levels/Custom/", 0) != 0)
                fs::create_symlink(entry.path(), to);
        }
    }

    // False when the content has no such file (a path as the content tree names it).
    bool Damage(const std::string& file, ::Damage damage)
    {
        namespace fs = std::filesystem;
        const fs::path at = fs::path(work.path) / file;
        if (!fs::is_symlink(at))
            return false;
        const std::string bytes = ReadHostFile(at.string());
        fs::remove(at);
        if (damage != ::Damage::Missing)
        {
            std::ofstream out(at, std::ios::binary);
            if (damage == ::Damage::Cut)
                out << bytes.substr(0, bytes.size() / 2);
        }
        damaged = file;
        return true;
    }
    void Restore()
    {
        namespace fs = std::filesystem;
        if (damaged.empty())
            return;
        const fs::path at = fs::path(work.path) / damaged;
        fs::remove(at);
        fs::create_symlink(from.parent_path() / damaged, at);
        damaged.clear();
    }

  private:
    // Taken before the move into the fresh folder, which the work folder's construction makes.
    const std::filesystem::path from = std::filesystem::current_path() / "Resource";
    TempWorkDir work;
    std::string damaged;
};
