// What the world reads of the game being played: the mode, the custom game's settings, whether the
// level is won, and the level's number. The game state (screens/states/GameState.h) starts each
// level and writes them; the enemies, the player, the level and the upgrade appliers read them
// here without seeing the program state above them.
#pragma once

#include <cstdint>

enum class GameMode : int32_t
{
    Campaign = 0,
    ForTheLiving = 1,
    AbomDom = 2,
    EndlessSlaughter = 3, // never won
    NoLevel = 4,          // no menu offers it: loads neither level file nor spawn script nor player
    Custom = 5,
};

// The custom game's parameters, filled by the main menu.
struct CustomGameSettings
{
    int32_t numWaves = 0;
    int32_t enemiesPerWave = 0;
    int32_t amountPerSpawn = 0;
    float waveDelay = 0.0f;
    float spawnDelay = 0.0f;
    // Which kinds appear: zombie, ghoul, abomination, skeleton, Surgeon; the array stays with its
    // owner (the menu), which lives for the whole run.
    const bool* enabled = nullptr;
};

// The number (1 to 5) of the level being played; 1 before any level is chosen. The game state's
// Init and the end of a level write it, everything else reads it.
inline int32_t CurrentLevel = 1;

// The run's one session record. Its values are constants until the game state writes them, so
// the object is whole before any code runs and needs no destruction: whichever singleton reads it
// first or last, at start-up or at exit, finds it there.
struct CGameSession
{
    static CGameSession& GetInstance()
    {
        static CGameSession session;
        return session;
    }

    GameMode mode = GameMode::Campaign;
    CustomGameSettings custom; // copy of the last custom game's settings
    bool won = false;          // the level is won; cleared when a level starts
};
