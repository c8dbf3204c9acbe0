// The points of the running level and the score multiplier (1 to 10). Kills add points times the
// multiplier; filling the bar raises the multiplier, the bar drains in 10 s and an empty bar takes
// one step back. The total doubles as the player's point balance. One instance for the run.
#pragma once

#include <cstdint>

class CScoreKeeper
{
  public:
    static constexpr int32_t kMaxMultiplier = 10;
    static constexpr float kDrainPerSecond = 0.1f;

    static CScoreKeeper* GetInstance();

    // total 0, multiplier 1, progress 0, thresholds 200 doubling per step.
    int Reset();
    // The drain, once per frame while the level is played.
    int Update();
    // A kill's base points.
    void AddPoints(int points);

    int32_t total = 0;
    int32_t multiplier = 1;
    float progress = 0.0f;
    int32_t threshold[kMaxMultiplier] = {200, 400, 800, 1600, 3200, 6400, 12800, 25600, 51200, 102400};
};
