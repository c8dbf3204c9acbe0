#include "gameplay/world/ScoreKeeper.h"

#include "engine/app/Timer.h"
#include "records/StatsManager.h"

CScoreKeeper* CScoreKeeper::GetInstance()
{
    static CScoreKeeper keeper;
    return &keeper;
}

int CScoreKeeper::Reset()
{
    total = 0;
    multiplier = 1;
    progress = 0.0f;
    for (int i = 0; i < kMaxMultiplier; ++i)
        threshold[i] = 200 << i;
    return 0;
}

int CScoreKeeper::Update()
{
    if (progress > 0.0f)
        progress -= CTimer::GetInstance()->deltaSeconds * kDrainPerSecond;
    if (progress <= 0.0f && multiplier > 1)
    {
        multiplier -= 1;
        progress = 1.0f;
    }
    return 0;
}

void CScoreKeeper::AddPoints(int points)
{
    // A multiplier outside 1 to 10 would index past the thresholds; it can only come from a
    // caller writing the field, so it is brought back into range first.
    if (multiplier < 1)
        multiplier = 1;
    if (multiplier > kMaxMultiplier)
        multiplier = kMaxMultiplier;
    const int gained = points * multiplier;
    total += gained;
    CStatsManager::GetInstance()->AddStat("nPlayer.Total Points Earned", float(gained));
    // Real division: the base points against the step's threshold.
    progress += float(points) / float(threshold[multiplier - 1]);
    if (multiplier == kMaxMultiplier && progress > 1.0f)
        progress = 1.0f;
    while (progress >= 1.0f && multiplier < kMaxMultiplier)
    {
        progress -= 1.0f;
        multiplier += 1;
        CStatsManager::GetInstance()->SetStat("nPlayer.Highest Multiplier", float(multiplier), true);
    }
}
