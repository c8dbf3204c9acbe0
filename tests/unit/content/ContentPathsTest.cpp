// Every content path the code names must exist in the run directory the build made: a missing
// file would only show as a blank texture or a silent sound in the running game.
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void ListSources(const std::string& dir, std::vector<std::string>& out)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent* e = readdir(d))
    {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        std::string path = dir + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            ListSources(path, out);
        else if (EndsWith(name, ".cpp") || EndsWith(name, ".h"))
            out.push_back(path);
    }
    closedir(d);
}

// String literals of a source file that start with the content root, with C escapes undone.
std::vector<std::string> ContentLiterals(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::vector<std::string> found;
    const std::string open = "\"Resource\\\\";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
    {
        std::string literal;
        size_t i = at + 1;
        for (; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i)
        {
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            literal += text[i];
        }
        if (i < text.size() && text[i] == '"')
            found.push_back(literal);
    }
    return found;
}

bool Exists(const std::string& path, bool folder)
{
    struct stat st;
    if (stat(plat::NormalisePath(path).c_str(), &st) != 0)
        return false;
    return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}
} // namespace

TEST(ContentPaths, EveryPathTheCodeNamesIsInTheRunDirectory)
{
    std::vector<std::string> sources;
    ListSources(std::string(HK_SOURCE_DIR) + "/Source", sources);
    ASSERT_FALSE(sources.empty());
    // Folders the game itself creates or writes into, and prefixes the code completes at run time.
    const std::set<std::string> written = {"Resource\\Data\\Profiles\\", "Resource\\Data\\Levels\\Custom\\",
                                           "Resource\\Data\\Levels\\Custom\\Custom.hks"};
    size_t checked = 0;
    for (const std::string& file : sources)
        for (const std::string& path : ContentLiterals(file))
        {
            // Paths completed at run time (formatted numbers, names or extensions) are checked where
            // they are completed, by the tests of their readers.
            if (path.find('%') != std::string::npos || written.count(path))
                continue;
            bool folder = path.back() == '\\';
            if (!folder && path.find('.') == std::string::npos)
                continue; // a prefix such as "Resource\Texture\UI\Medal"
            ++checked;
            EXPECT_TRUE(Exists(path, folder)) << path << " named in " << file;
        }
    EXPECT_GT(checked, 0u);
}
