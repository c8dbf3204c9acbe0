#include "records/ProfileManager.h"

#include "engine/app/GameConfig.h"
#include "engine/app/ProfileFiles.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "records/AchievementManager.h"
#include "records/LocalClock.h"
#include "records/StatsManager.h"
#include "records/Upgrades.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
// Longest header words: the name's field, and the date's and time's eight characters.
constexpr size_t kNameChars = 63;
constexpr size_t kStampChars = 8;
// Longer than any 32-bit decimal, so an over-long number fails as a number, not as a word.
constexpr size_t kNumberChars = 63;
constexpr int32_t kFirstLevel = 1;
constexpr int32_t kLastLevel = 5;
constexpr const char* kUnreadProfileCaption = "Profile Not Read Whole";
constexpr const char* kSaveFailedCaption = "Progress Not Saved";

template <size_t N> void CopyText(char (&field)[N], const std::string& text)
{
    size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// A caller's name, read no further than one character past the longest valid name.
std::string BoundedName(const char* name)
{
    return name ? std::string(name, strnlen(name, kMaxProfileNameLength + 1)) : std::string();
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The profile names of the profile files on disk, valid or not.
std::vector<std::string> ProfileFileNames()
{
    const std::string extension = CProfileManager::kProfileExtension;
    std::vector<std::string> names = plat::ListFiles(kProfileFolder, extension);
    for (std::string& name : names)
        name.resize(name.size() - extension.size());
    return names;
}

// A header number: a whole word of an optional sign and decimal digits that fits 32 bits.
bool ReadHeaderNumber(CTextReader& in, int32_t& value)
{
    std::string word;
    if (!in.ReadWord(word, kNumberChars))
        return false;
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(word.c_str(), &end, 10);
    bool digits = end != word.c_str() && std::isdigit(static_cast<unsigned char>(end[-1]));
    if (!digits || *end != '\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
    {
        in.Fail();
        return false;
    }
    value = static_cast<int32_t>(parsed);
    return true;
}

// A header text: a word of at most maxChars characters; the empty text when it cannot be read.
template <size_t N> bool ReadHeaderText(CTextReader& in, char (&field)[N], size_t maxChars)
{
    std::string word;
    bool ok = in.ReadWord(word, maxChars);
    CopyText(field, ok ? word : std::string());
    return ok;
}
} // namespace

CProfileManager* CProfileManager::s_instance = nullptr;

CProfileManager* CProfileManager::GetInstance()
{
    if (!s_instance)
        s_instance = new CProfileManager();
    return s_instance;
}

bool CProfileManager::Exists()
{
    return s_instance != nullptr;
}

CProfileManager::~CProfileManager()
{
    delete upgrades;
    upgrades = nullptr;
    if (s_instance == this)
        s_instance = nullptr;
}

CUpgrades* CProfileManager::Upgrades()
{
    if (!upgrades)
        upgrades = new CUpgrades();
    return upgrades;
}

bool CProfileManager::Init()
{
    profileActive = false;
    EnsureProfileFolder();
    RefreshList();
    // An existing table keeps the previous profile's content until a Create or Load replaces it.
    Upgrades();
    return true;
}

void CProfileManager::RefreshList()
{
    // A run that died in the middle of a save left its temporary file; the saved files are whole.
    plat::RemoveTemporarySaves(kProfileFolder);
    profiles.clear();
    for (const std::string& name : ProfileFileNames())
    {
        // A file whose name could not have been made by Create is not offered.
        if (!IsValidProfileName(name))
            continue;
        ProfileEntry entry;
        CopyText(entry.name, name);
        profiles.push_back(entry);
    }
}

bool CProfileManager::NameTaken(const std::string& name) const
{
    for (const ProfileEntry& entry : profiles)
        if (EqualIgnoringCase(entry.name, name))
            return true;
    // A file the list has not caught up with would otherwise be written over.
    for (const std::string& onDisk : ProfileFileNames())
        if (EqualIgnoringCase(onDisk, name))
            return true;
    return false;
}

bool CProfileManager::Create(const char* name)
{
    const std::string requested = BoundedName(name);
    if (!IsValidProfileName(requested) || NameTaken(requested))
        return false;
    // The new profile starts with the default upgrades; the refunded points go nowhere.
    Upgrades()->RefundAll();

    ProfileEntry entry;
    CopyText(entry.name, requested);
    LocalStamp now = LocalStampNow();
    CopyText(entry.date, now.date);
    CopyText(entry.time, now.time);
    entry.index = static_cast<int32_t>(profiles.size());
    entry.points = 0;
    entry.levelsUnlocked = kFirstLevel;
    profiles.push_back(entry);
    current = entry;

    CStatsManager::GetInstance()->ResetStats();
    profileActive = true;
    // A profile that cannot be written yet is still made: the next save tries again.
    Save();
    return true;
}

bool CProfileManager::ReadProfile(CTextReader& in, const std::string& name)
{
    // The header: five whitespace-separated words. The requested name, not the name written in
    // the file, names the profile, so a file can never redirect where it is saved.
    std::string writtenName;
    bool header = in.ReadWord(writtenName, kNameChars);
    CopyText(current.name, name);
    header = header && ReadHeaderNumber(in, current.points);
    header = ReadHeaderText(in, current.date, kStampChars) && header;
    header = ReadHeaderText(in, current.time, kStampChars) && header;
    header = header && ReadHeaderNumber(in, current.levelsUnlocked);
    // The level count sizes the level-select list: keep it to the campaign's levels.
    if (header)
        current.levelsUnlocked = std::max(kFirstLevel, std::min(kLastLevel, current.levelsUnlocked));

    CGameConfig::GetInstance()->LoadIni(name);
    if (!header)
        return false;
    bool upgradesRead = Upgrades()->Load(in);
    // After a broken upgrades block the statistics reader resets the statistics and stops.
    bool statsRead = CStatsManager::GetInstance()->LoadStats(in);
    return upgradesRead && statsRead;
}

void CProfileManager::Load(const char* name)
{
    const std::string requested = BoundedName(name);
    if (IsValidProfileName(requested))
    {
        const std::string path = ProfileFilePath(requested, kProfileExtension);
        CTextReader in = CTextReader::OpenFile(path);
        if (!in.IsOpen() && plat::IsNotRegularFile(path))
            plat::ShowMessage("The profile file " + plat::NormalisePath(path) +
                                  " is not a regular file (a folder, pipe or device is in its place) and was skipped.",
                              kUnreadProfileCaption, plat::MessageIcon::Warning);
        // A missing file changes nothing. A file read only in part leaves the profile inactive,
        // so the half-read state is never saved over the file or over another profile's.
        if (in.IsOpen())
        {
            profileActive = ReadProfile(in, requested);
            if (!profileActive)
                plat::ShowMessage("The profile \"" + requested + "\" could not be read whole (" +
                                      plat::NormalisePath(path) +
                                      "). What could be read is loaded, but this profile will not be saved, "
                                      "so the file stays as it is.",
                                  kUnreadProfileCaption, plat::MessageIcon::Warning);
        }
    }
    CAchievementManager::GetInstance()->RecomputeUnlocked();
}

std::string CProfileManager::ProfileText()
{
    CTextWriter out;
    char number[16];
    out.Write(current.name);
    out.Write("\n");
    std::snprintf(number, sizeof number, "%d\n", static_cast<int>(current.points));
    out.Write(number);
    out.Write(current.date);
    out.Write("\n");
    out.Write(current.time);
    out.Write("\n");
    std::snprintf(number, sizeof number, "%d\n", static_cast<int>(current.levelsUnlocked));
    out.Write(number);
    if (upgrades)
        upgrades->Save(out);
    CStatsManager::GetInstance()->SaveStats(out);
    return out.Text();
}

bool CProfileManager::Save()
{
    // Without the profile's upgrade table the file would be written with the defaults.
    if (!profileActive || !upgrades || !IsValidProfileName(current.name))
        return false;
    const bool saved = EnsureProfileFolder() &&
                       plat::WriteFileAtomically(ProfileFilePath(current.name, kProfileExtension), ProfileText()) &&
                       CGameConfig::GetInstance()->SaveIni(current.name);
    // Told once for a run of failed saves (a level's end saves more than once), again after a
    // save has gone through.
    if (!saved && !saveFailureShown)
        plat::ShowMessage("Your progress could not be saved: the profile \"" + std::string(current.name) +
                              "\" could not be written to " + plat::NormalisePath(kProfileFolder) +
                              " (the folder may be read-only or the disk full). The files saved before "
                              "are kept as they were.",
                          kSaveFailedCaption, plat::MessageIcon::Error);
    saveFailureShown = !saved;
    return saved;
}

void CProfileManager::Delete(const char* name)
{
    const std::string requested = BoundedName(name);
    if (!IsValidProfileName(requested))
        return;
    // The exact name first: two files whose names differ only in case are two profiles here.
    auto found = profiles.end();
    for (auto it = profiles.begin(); it != profiles.end(); ++it)
        if (requested == it->name)
        {
            found = it;
            break;
        }
    for (auto it = profiles.begin(); it != profiles.end() && found == profiles.end(); ++it)
        if (EqualIgnoringCase(requested, it->name))
            found = it;
    if (found == profiles.end())
        return;

    const std::string listed = found->name;
    plat::RemoveFile(ProfileFilePath(listed, kProfileExtension));
    plat::RemoveFile(ProfileFilePath(listed, kOptionExtension));
    profiles.erase(found);
    if (listed == current.name)
        profileActive = false;
}

bool CProfileManager::Clear()
{
    profiles.clear();
    delete upgrades;
    upgrades = nullptr;
    return true;
}
