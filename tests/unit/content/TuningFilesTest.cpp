// What the lenient tuning-file reader cannot catch in the tuning files the build ships: every model
// name is in the model list, every alias names a clip of the clip list, every path names a file
// that exists (trailing blanks and all), the For The Living copies are there, and values that
// depend on each other agree.
#include "engine/models/ListFile.h"
#include "gameplay/world/TuningFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// Paths opened directly by these tests start here, so they do not depend on the working directory.
// ReadListFile and CTuningFile are given game paths without it.
const std::string kRoot = HK_RUN_DIR;

// Walks the folder tree depth first and appends to out, so a caller can gather several trees. A
// folder that does not open adds nothing, which is why the first test asserts that it found files.
void ListTuningFiles(const std::string& dir, std::vector<std::string>& out)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent* e = readdir(d))
    {
        const std::string name = e->d_name;
        // Following these two entries would recurse without end.
        if (name == "." || name == "..")
            continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            ListTuningFiles(path, out);
        else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".hko") == 0)
            out.push_back(path);
    }
    closedir(d);
}

// Keeps just the names. A set makes each lookup cheap and folds repeated names into one.
std::set<std::string> ListKeys(const std::string& gamePath)
{
    std::set<std::string> keys;
    for (const ListEntry& e : ReadListFile(gamePath))
        keys.insert(e.first);
    return keys;
}

// The path is deliberately not trimmed: a trailing blank in a tuning file stays part of the name
// and makes the check fail. A folder of that name does not count.
bool Exists(const std::string& gamePath)
{
    std::string p = kRoot + "/" + gamePath;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The value loses its leading blanks but keeps its trailing ones. hasColon tells "Label:" from a
// line without a colon, since both have an empty value.
struct Line
{
    std::string label, value;
    bool hasColon;
};

// Blank lines are kept as entries, because a blank label is what ends an alias list.
std::vector<Line> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Line> lines;
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The first colon splits the line, so later ones stay in the value: "Model :  Ghoul "
        // becomes the label "Model " and the value "Ghoul ". Without a colon the whole line is the
        // label.
        const size_t colon = line.find(':');
        Line l{line.substr(0, colon), colon == std::string::npos ? "" : line.substr(colon + 1), colon != std::string::npos};
        // For a value of blanks alone the search gives npos, and erase then clears the whole
        // string.
        l.value.erase(0, l.value.find_first_not_of(" \t"));
        lines.push_back(l);
    }
    return lines;
}

std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    // The npos case must be caught first, as substr throws when it starts past the end.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}
} // namespace

TEST(TuningFiles, ModelsClipsAndPathsNamedByEveryTuningFileExist)
{
    std::vector<std::string> files;
    ListTuningFiles(kRoot + "/Resource/Data/Objects", files);
    ASSERT_FALSE(files.empty());
    const std::set<std::string> models = ListKeys("Resource\\Data\\Lists\\GameModels.txt");
    const std::set<std::string> clips = ListKeys("Resource\\Data\\Lists\\GameAnimations.txt");
    ASSERT_FALSE(models.empty());
    for (const std::string& file : files)
    {
        const std::vector<Line> lines = Lines(file);
        bool inAliases = false;
        // A small state machine: inside an alias list each value must be a clip, outside it a line
        // is a heading, a path, a model or is passed over.
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const Line& l = lines[i];
            if (inAliases)
            {
                if (Trimmed(l.label).empty())
                    inAliases = false;
                else
                    EXPECT_TRUE(clips.count(l.value)) << file << ": alias " << l.label << " names no clip " << l.value;
                continue;
            }
            // A heading with nothing after it starts an alias list.
            if (Trimmed(l.value).empty() && i + 1 < lines.size() && lines[i + 1].hasColon &&
                !Trimmed(lines[i + 1].label).empty() && Trimmed(l.label).find("Anim") != std::string::npos)
            {
                // The next line must look like an entry, so an empty "Anim" value followed by a
                // blank line opens no list.
                inAliases = true;
                continue;
            }
            if (l.value.compare(0, 9, "Resource\\") == 0)
            {
                EXPECT_TRUE(Exists(l.value)) << file << ": " << l.label << " names a missing file \"" << l.value << "\"";
            }
            else if (Trimmed(l.label) == "Model")
            {
                // A model with variants names its base: the list holds base1 to baseN.
                const bool variants = i + 1 < lines.size() && Trimmed(lines[i + 1].label) == "Variants";
                // Text that is not a number gives 0, which the last check of this branch turns
                // into a failure.
                const int count = variants ? std::atoi(lines[i + 1].value.c_str()) : 0;
                if (!variants)
                {
                    EXPECT_TRUE(models.count(l.value)) << file << ": model " << l.value << " is not in the model list";
                }
                // With the base Ghoul and a count of 3, this looks up Ghoul1, Ghoul2 and Ghoul3;
                // Ghoul alone need not be listed.
                for (int v = 1; v <= count; ++v)
                    EXPECT_TRUE(models.count(l.value + std::to_string(v)))
                        << file << ": model " << l.value << v << " is not in the model list";
                // A count of zero would skip the loop above and leave the model unchecked.
                EXPECT_TRUE(!variants || count > 0) << file;
            }
        }
        // A final line break does not count as a blank line, since getline returns no empty line
        // after it. An alias list at the end needs a real blank line below it.
        EXPECT_FALSE(inAliases) << file << ": an alias list runs to the end of the file";
    }
}

TEST(TuningFiles, TheForTheLivingCopiesStandBesideThePlayerAndEnemyFiles)
{
    for (const char* folder : {"Player", "Enemies"})
    {
        std::vector<std::string> files;
        ListTuningFiles(kRoot + "/Resource/Data/Objects/" + folder, files);
        for (const std::string& f : files)
        {
            // The listing is recursive and so includes the copies themselves, which need no copy
            // of their own.
            if (f.find("For The Living") != std::string::npos)
                continue;
            const std::string name = f.substr(f.rfind('/') + 1);
            struct stat st;
            const std::string copy = kRoot + "/Resource/Data/Objects/" + folder + "/For The Living/" + name;
            EXPECT_EQ(stat(copy.c_str(), &st), 0) << copy;
        }
    }
}

TEST(TuningFiles, TheHealthOrbsValuesAgreeWithEachOther)
{
    CTuningFile f("Resource\\Data\\Objects\\weapons\\healthorb.hko");
    std::string sound;
    // These start below the ranges checked further down, so a value left unset cannot pass.
    float base = -1, max = -1, heal = -1;
    // The reads pass no label, so their order alone decides which value lands in which variable.
    ASSERT_TRUE(f.ReadText(sound));
    ASSERT_TRUE(f.ReadFloat(base));
    ASSERT_TRUE(f.ReadFloat(max));
    ASSERT_TRUE(f.ReadFloat(heal));
    EXPECT_TRUE(Exists(sound)) << sound;
    EXPECT_GT(base, 0.0f);
    EXPECT_GE(max, base);
    EXPECT_LE(max, 1.0f);
    EXPECT_GT(heal, 0.0f);
    EXPECT_LE(heal, 1.0f);
}

TEST(TuningFiles, ValuesThatBoundEachOtherAgree)
{
    struct Relation
    {
        const char* file;
        const char* smaller;
        const char* larger;
    } relations[] = {
        {"Weapons/explosive.hko", "Arm Delay", "Lifetime"},
        {"weapons/healthorb.hko", "BaseDropChance", "MaxDropChance"},
    };
    for (const Relation& r : relations)
    {
        const std::vector<Line> lines = Lines(kRoot + "/Resource/Data/Objects/" + r.file);
        std::map<std::string, float> values;
        // Text values such as paths become 0, which does no harm as just the two named labels are
        // compared. If a label repeats, the last one wins.
        for (const Line& l : lines)
            values[Trimmed(l.label)] = std::strtof(l.value.c_str(), nullptr);
        // Must come before the comparison, because operator[] would add a missing label with the
        // value 0 and compare that.
        ASSERT_TRUE(values.count(r.smaller) && values.count(r.larger)) << r.file;
        // Equal values fail here, which is stricter than the health orb test above, where the
        // maximum may equal the base.
        EXPECT_LT(values[r.smaller], values[r.larger]) << r.file << ": " << r.smaller << " against " << r.larger;
    }
}
