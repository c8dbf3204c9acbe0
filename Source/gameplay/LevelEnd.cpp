/*
 * Turns the facts of a finished level into changes to the statistics and the player's profile.
 * Both recording functions first work out the points gained against the profile's old total, then
 * update that total if the mode allows it, and then write statistics under keys built from the
 * level's name or the mode's prefix. A campaign win also unlocks the next level.
 */
#include "gameplay/LevelEnd.h"

#include "gameplay/level/Level.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"

#include <string>

namespace
{

constexpr int32_t kCampaignLevels = 5;

// The statistics prefix of a quick-play mode; null for Campaign and mode 4.
const char* ModeStatPrefix(GameMode mode)
{
    switch (mode)
    {
    case GameMode::ForTheLiving:
        return "nQuickplay.Living.";
    case GameMode::AbomDom:
        return "nQuickplay.Abom.";
    case GameMode::EndlessSlaughter:
        return "nQuickplay.Endless.";
    case GameMode::Custom:
        return "nQuickplay.Custom.";
    default:
        return nullptr;
    }
}

// The level must have a name: a null one cannot be joined to a string, so callers test LevelName
// first.
std::string LevelKey(int32_t level, const char* what)
{
    return std::string("nLevels.") + LevelName(level) + "." + what;
}

bool AllLevelsUnlocked(const ProfileEntry& profile)
{
    return profile.levelsUnlocked >= kCampaignLevels;
}

} // namespace

void RecordDeath(GameMode mode, int32_t level, const LevelEndFacts& facts, ProfileEntry& profile)
{
    CStatsManager* stats = CStatsManager::GetInstance();
    stats->AddStat("nPlayer.Times Killed", 1.0f);
    // Taken before profile.points may be overwritten: 1000 points at the start and a total of 1400
    // give 400, while the later order would give 0.
    int32_t gained = facts.scoreTotal - profile.points;
    if (mode == GameMode::EndlessSlaughter && AllLevelsUnlocked(profile))
        profile.points = facts.scoreTotal;
    if (LevelName(level))
        stats->AddStat(LevelKey(level, "Times Died"), 1.0f);
    // Campaign has no prefix, so a campaign death leaves only the player and level keys.
    if (const char* prefix = ModeStatPrefix(mode))
    {
        stats->AddStat(std::string(prefix) + "Times Died", 1.0f);
        stats->SetStat(std::string(prefix) + "Most Points Gained", static_cast<float>(gained), true);
        stats->SetStat(std::string(prefix) + "Most Kills in a Single Game", static_cast<float>(facts.kills), true);
        if (mode == GameMode::EndlessSlaughter)
            stats->SetStat("nPlayer.Most Points Earned in a Level", static_cast<float>(gained), true);
    }
}

void RecordWin(GameMode mode, int32_t level, const LevelEndFacts& facts, ProfileEntry& profile)
{
    if (mode == GameMode::EndlessSlaughter)
        return;
    CStatsManager* stats = CStatsManager::GetInstance();
    int32_t gained = facts.scoreTotal - profile.points;
    // Outside Campaign, a profile with levels still locked keeps its old points, though the gain
    // still counts for the statistics below.
    if (mode == GameMode::Campaign || AllLevelsUnlocked(profile))
        profile.points = facts.scoreTotal;
    if (mode == GameMode::Campaign && LevelName(level))
    {
        stats->SetStat(LevelKey(level, "Most Points Gained"), static_cast<float>(gained), true);
        stats->AddStat(LevelKey(level, "Times Won"), 1.0f);
        if (facts.fullHealth)
            stats->AddStat(LevelKey(level, "Times Completed With 100 Percent Health"), 1.0f);
    }
    else if (const char* prefix = ModeStatPrefix(mode))
    {
        stats->SetStat(std::string(prefix) + "Most Points Gained", static_cast<float>(gained), true);
        stats->SetStat(std::string(prefix) + "Most Kills in a Single Game", static_cast<float>(facts.kills), true);
    }
    stats->SetStat("nPlayer.Most Points Earned in a Level", static_cast<float>(gained), true);
    if (mode == GameMode::Campaign)
    {
        // Unlocking stops at the last level and replaying an early one takes nothing away: winning
        // level 2 raises 1 or 2 to 3 but leaves 4 alone.
        if (level >= kCampaignLevels)
            profile.levelsUnlocked = kCampaignLevels;
        else if (profile.levelsUnlocked < level + 1)
            profile.levelsUnlocked = level + 1;
    }
}

const char* VictoryBannerText(bool paused, int32_t level)
{
    return (paused || level == kCampaignLevels) ? "You have cleared out the Hollow Keep!"
                                                : "The Zombie hordes have been vanquished!";
}
