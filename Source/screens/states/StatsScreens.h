// The statistics screens and the level select: the statistics store's maps turned into display
// lines per category, the title pages of the profile and end-of-level screens, and the main
// menu's level-select and medal pages filled from the current profile and the achievements.
#pragma once

#include "records/StatsManager.h"

#include <map>
#include <string>

// Category names (the text a statistic's key gives) by category value, 0 to 23.
extern const char* const kStatCategoryNames[kStatCategoryCount];

// Appends a non-empty line to the display list of the category of that exact name; an
// unrecognised name drops the line.
void AddDisplayLine(CStatsManager& stats, std::string line, std::string categoryName);
// The display line of one statistic and the category name its key gives; false when the key's
// type letter or group gives no line. `groups` is the set of groups the screen takes, as a bit
// mask of kStatGroup*.
enum : unsigned
{
    kStatGroupPlayer = 1,
    kStatGroupWeapon = 2,
    kStatGroupEnemy = 4,
    kStatGroupLevels = 8,
    kStatGroupQuickplay = 16,
};
bool FormatStatLine(const std::string& key, const StatValue& value, unsigned groups, std::string& line,
                    std::string& categoryName);
// Empties every display list, then files the map's statistics of those groups in key order.
void FileStatistics(CStatsManager& stats, const std::map<std::string, StatValue>& map, unsigned groups);

// The Main menu's statistics pages from the all-time totals.
void BuildProfileStatsScreen();
// The Upgrade menu's statistics pages from the values of the level just ended.
void BuildRoundStatsScreen();
// The Main menu's level-select pages and medal pages from the current profile.
void RefreshMenus();
// Loads a profile and rebuilds its statistics screen (the two always go together).
void LoadProfileAndScreens(const char* name);
