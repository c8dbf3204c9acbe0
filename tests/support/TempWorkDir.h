// A fresh, empty working directory for one test: the process moves into it and back out, and the
// folder is removed afterwards. Game paths ("Resource\Data\...") then resolve inside it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

class TempWorkDir
{
  public:
    TempWorkDir()
    {
        char old[PATH_MAX];
        if (getcwd(old, sizeof old))
            previous = old;
        char tmpl[] = "/tmp/hkworkXXXXXX";
        if (mkdtemp(tmpl))
            path = tmpl;
        EXPECT_FALSE(path.empty());
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    ~TempWorkDir()
    {
        if (!previous.empty())
        {
            EXPECT_EQ(chdir(previous.c_str()), 0);
        }
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    std::string path;

  private:
    std::string previous;
};

// Whole-file helpers on host paths relative to the working directory.
inline std::string ReadHostFile(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteHostFile(const std::string& hostPath, const std::string& text)
{
    std::filesystem::path parent = std::filesystem::path(hostPath).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out << text;
}

// Caps the size of any file this process writes while it lives, so that writes fail as on a full
// disk (the signal such a write raises is ignored; the write reports the error).
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = saved;
        capped.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// The names in a host folder, sorted.
inline std::vector<std::string> FolderNames(const std::string& hostFolder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(hostFolder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
