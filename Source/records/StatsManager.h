// The statistics store: every counted statistic of the game by stat key, as the current
// profile's all-time totals and the values of the running level (the session). Gameplay adds
// to the session; the game state merges it into the totals when a level ends; the profile file
// keeps the totals. A process-wide singleton, deleted by the application at shutdown.
#pragma once

#include "engine/app/TextStream.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct StatValue
{
    float value = 0.0f;
    std::string unitSuffix; // "", " times", " Seconds", " percent" or "x"
};

// One display list per statistics-screen category.
constexpr size_t kStatCategoryCount = 24;

class CStatsManager
{
  public:
    static CStatsManager* GetInstance();
    // True while the store exists (the shutdown deletes only what is there).
    static bool Exists() { return instance != nullptr; }
    ~CStatsManager();
    CStatsManager(const CStatsManager&) = delete;
    CStatsManager& operator=(const CStatsManager&) = delete;

    // Every lookup of a key a map lacks inserts it with 0: lookups never fail.
    // Called for every enemy in every frame (durations): a key that the session already holds
    // costs no allocation, whether it comes as a literal or a string.
    void AddStat(std::string_view key, float amount);
    void SetStat(std::string_view key, float value, bool isMax);
    float GetSessionStat(std::string key);
    float GetCombinedStat(std::string key, bool useMax);
    void ClearStat(std::string key);
    void CommitSession();
    // Drops the current run's values without adding them to the totals: a level that never ran
    // counts for nothing.
    void DiscardSession();
    // Both maps become exactly the registered keys at 0 with their unit texts.
    void ResetStats();
    // Play times stop at the moment the level is won or lost while counts go on: while frozen,
    // AddStat drops every key holding "Duration". The game state freezes them when its level is
    // won or lost and thaws them when the next level starts; a new store starts thawed.
    void SetDurationsFrozen(bool frozen) { durationsFrozen = frozen; }
    bool DurationsFrozen() const { return durationsFrozen; }

    // The statistics block of the profile file. Nothing is written to a writer that is not open.
    void SaveStats(CTextWriter& out);
    // A reader that is not open only merges. Otherwise the store is reset and the block read;
    // true when it was read whole and merged. On a failed read the store keeps what was read in
    // the session, unmerged, and the reader stays failed for whatever follows.
    bool LoadStats(CTextReader& in);

    std::map<std::string, StatValue> totals;
    std::map<std::string, StatValue> session;
    std::array<std::vector<std::string>, kStatCategoryCount> displayLines;
    std::set<std::string> sessionMaxKeys;

  private:
    CStatsManager();
    // AddStat's and SetStat's lookup key: kept between calls so that its capacity is reused.
    std::string lookupKey;
    bool durationsFrozen = false;
    static CStatsManager* instance;
};
