// The program state in which a level is played. There is one game state object for the whole
// run; each level start reuses it.
#pragma once

#include <cstdint>

enum class GameMode : int32_t
{
    Campaign = 0,
    ForTheLiving = 1,
    AbomDom = 2,
    EndlessSlaughter = 3, // never won
    Custom = 5,
};

// The number of the level being played, 1 to 5 (LevelId).
inline int32_t CurrentLevel = 1;

class CGameState
{
  public:
    // The run's one game state object; never null, never deleted.
    static CGameState& GetInstance();

    bool won = false;  // the level is won; cleared when a level starts
    bool lost = false; // the player has died; cleared when a level starts
    GameMode mode = GameMode::Campaign;
};
