// The profiles: named player records, each two files in "Resource\Data\Profiles\" named after the
// profile, the profile file (.hkp: header, upgrades block, statistics block) and the option file
// (.ini). Lists the profile files on disk, creates, loads, saves and deletes profiles, holds the
// current one and owns the upgrade table. A process-wide singleton: CGame initialises it at
// start-up and saves and destroys it at exit; the menus and the game state drive it.
#pragma once

#include "engine/app/TextStream.h"

#include <cstdint>
#include <string>
#include <vector>

class CUpgrades;

struct ProfileEntry
{
    char name[64] = {};         // 1 to 63 letters and digits; the base of both file names
    char date[9] = {};          // MM/DD/YY of creation
    char time[9] = {};          // HH:MM:SS of creation
    int32_t index = 0;          // the number of listed profiles before it at creation
    int32_t points = 0;         // spendable points
    int32_t levelsUnlocked = 0; // campaign levels open, 1 to 5
};

class CProfileManager
{
  public:
    static constexpr const char* kProfileExtension = ".hkp";
    static constexpr const char* kOptionExtension = ".ini";

    static CProfileManager* GetInstance();
    static bool Exists();
    // Frees the upgrade table and the lists; does not save.
    ~CProfileManager();
    CProfileManager(const CProfileManager&) = delete;
    CProfileManager& operator=(const CProfileManager&) = delete;

    // Inactive again; the profile list read afresh; the upgrade table created when absent.
    bool Init();
    // The profiles found on disk, in the file system's order. Files whose names are not valid
    // profile names are not offered.
    void RefreshList();
    // A new profile, made current and saved. False when the name is not a valid profile name or a
    // profile of that name (ignoring letter case) is listed or on disk: nothing changes then.
    bool Create(const char* name);
    // Reads the profile and its option file; the profile becomes active only when the whole
    // file was read. Whatever happens, the achievements are recomputed from the statistics.
    void Load(const char* name);
    // Writes the profile file and the option file of the current profile while it is active.
    // False when nothing could be written or a write failed (the old files then stay whole); a
    // failed write tells the player, once until a save goes through again.
    bool Save();
    // Removes the two files of the listed profile and its entry. Deleting the current profile
    // makes it inactive, so no later save writes it again.
    void Delete(const char* name);
    // Empties the list and deletes the upgrade table.
    bool Clear();

    // The profile file's text for the current profile, as Save writes it.
    std::string ProfileText();
    // Reads a profile file from an open reader into the current profile, the upgrade table and
    // the statistics; name is the requested profile (it names the option file and the profile).
    // True when it was read whole.
    bool ReadProfile(CTextReader& in, const std::string& name);

    std::vector<ProfileEntry> profiles;
    ProfileEntry current;
    CUpgrades* upgrades = nullptr; // owned
    std::vector<std::string> levelSelectNames;
    bool profileActive = false;
    bool saveFailureShown = false; // the last save failed and the player was told

  private:
    CProfileManager() = default;
    // A listed profile or a profile file on disk has this name, ignoring letter case.
    bool NameTaken(const std::string& name) const;
    CUpgrades* Upgrades();

    static CProfileManager* s_instance;
};
