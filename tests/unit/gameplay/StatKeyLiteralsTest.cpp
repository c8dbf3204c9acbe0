// Every statistics key the gameplay code spells out must be one the registry holds: a key the
// store does not register is created on its first use, so a misspelt one would count silently
// into a key no screen or achievement ever reads.
#include "records/StatKeyRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
void ListSources(const std::string& dir, std::vector<std::string>& out)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent* e = readdir(d))
    {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            ListSources(path, out);
        else if (name.size() > 4 && (name.rfind(".cpp") == name.size() - 4 || name.rfind(".h") == name.size() - 2))
            out.push_back(path);
    }
    closedir(d);
}

// The text of every string literal in the source that reads as a stat key: a type letter, one of
// the five groups and a dotted path. A literal that ends with a dot or a blank is the front of a
// key put together in the code, not a key.
std::vector<std::string> KeyLiterals(const std::string& body)
{
    static const char* const kGroups[] = {"Player.", "Weapon.", "Enemy.", "Levels.", "Quickplay."};
    std::vector<std::string> keys;
    for (size_t at = body.find('"'); at != std::string::npos; at = body.find('"', at + 1))
    {
        const size_t end = body.find_first_of("\"\n", at + 1);
        if (end == std::string::npos)
            break;
        const std::string text = body.substr(at + 1, end - at - 1);
        at = end;
        if (text.size() < 2 || (text[0] != 'n' && text[0] != 'f') || text.back() == '.' || text.back() == ' ')
            continue;
        for (const char* group : kGroups)
            if (text.compare(1, std::strlen(group), group) == 0)
                keys.push_back(text);
    }
    return keys;
}

bool Registered(const std::string& key)
{
    for (const StatKeyEntry& row : kStatKeyRegistry)
        if (key == row.key)
            return true;
    return false;
}
} // namespace

TEST(StatKeyLiterals, EveryKeyTheGameplayCodeNamesIsRegistered)
{
    // The one key the game counts without the registry naming it (the explosive mine's, whose
    // registered twin ends in "At Once").
    const std::set<std::string> unregistered = {"nWeapon.ExplosiveMine.Most Enemies Killed"};
    std::vector<std::string> sources;
    ListSources(std::string(HK_SOURCE_DIR) + "/Source/gameplay", sources);
    ASSERT_FALSE(sources.empty());
    size_t keys = 0;
    for (const std::string& file : sources)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        for (const std::string& key : KeyLiterals(body))
        {
            ++keys;
            EXPECT_EQ(Registered(key), unregistered.count(key) == 0) << key << " in " << file;
        }
    }
    EXPECT_GT(keys, 100u); // the weapons' and the player's keys at least
}
