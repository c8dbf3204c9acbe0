// What the tile render contexts read of the level being played: its number (the conveyor belts'
// speed) and the states of the four dynamic tile groups (the dynamic tiles' tints). The level
// derives from this record and registers itself while it exists; the contexts never see the level.
#pragma once

#include <cstdint>

// The terrain codes of the tile grid; the dynamic groups act as one of sand, fire or ice at a time.
enum TileKind : char
{
    TILE_FLOOR = '0',
    TILE_SAND = 's',
    TILE_FIRE = 'f',
    TILE_ICE = 'i',
    TILE_CONVEYOR_UP = 'u',    // carries toward -z
    TILE_CONVEYOR_DOWN = 'd',  // toward +z
    TILE_CONVEYOR_LEFT = 'l',  // toward -x
    TILE_CONVEYOR_RIGHT = 'r', // toward +x
    TILE_DYNAMIC_GROUP1 = '1',
    TILE_DYNAMIC_GROUP2 = '2',
    TILE_DYNAMIC_GROUP3 = '3',
    TILE_DYNAMIC_GROUP4 = '4',
};

struct LevelTileRecord
{
    // The TileKind each of dynamic groups 1 to 4 currently acts as; chosen before the level is
    // first drawn and again every 10 seconds.
    char dynamicTileState[4] = {0, 0, 0, 0};
    int32_t level = 0; // 1 to 5 while a level is played
};

// The record the tile contexts draw with: the one last handed to SetDrawnLevel, or, while there is
// none, a record of no level (level 0, every group state 0), which is what a level holds before it
// is started.
const LevelTileRecord& DrawnLevel();
// Hands the tile contexts the record to read (not owned), or nullptr when it goes away.
void SetDrawnLevel(const LevelTileRecord* level);
