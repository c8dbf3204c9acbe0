// What the statistics and the profile keep of a level that ends: the rules of a death and of a
// win, apart from where their facts come from (the score keeper, the level, the player), so that
// the game state feeds them and the tests can drive them directly.
#pragma once

#include "gameplay/GameSession.h"

#include <cstdint>

struct ProfileEntry;

// The facts of the level at the moment it ends.
struct LevelEndFacts
{
    int32_t scoreTotal = 0; // the score keeper's total (the profile's points at start plus this level's)
    int32_t kills = 0;      // the level's kill count
    bool fullHealth = false; // the player's health is at least its maximum
};

// A death: "Times Killed", the level's and the mode's died keys, the mode's best points and kills;
// in Endless Slaughter the points are kept when all five levels are unlocked. Changes
// profile.points only as the rules say; the caller saves.
void RecordDeath(GameMode mode, int32_t level, const LevelEndFacts& facts, ProfileEntry& profile);
// A win (never in Endless Slaughter): the points kept in Campaign or once all five levels are
// unlocked, the level's or the mode's keys, the best points of any level, and the campaign unlock.
void RecordWin(GameMode mode, int32_t level, const LevelEndFacts& facts, ProfileEntry& profile);

// Where the level's own texts stand, clear of each other and of the achievement pop-ups, which
// come in at the top right: the frame rate at the top left (left-aligned), the end-of-level
// questions and the victory banner in the middle of the screen.
constexpr float kFrameRateX = 12.0f;
constexpr float kFrameRateY = 744.0f;
constexpr float kFrameRateSize = 17.5f;
constexpr float kEndQuestionX = 512.0f;
constexpr float kEndQuestionY = 384.0f;
constexpr float kBannerX = 512.0f;
constexpr float kBannerY = 384.0f;
constexpr float kBannerSize = 17.5f;

// The banner shown after a win: the final one while paused or after the last level.
const char* VictoryBannerText(bool paused, int32_t level);
