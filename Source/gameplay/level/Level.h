// The world of the level being played, a process-wide singleton created empty on first use. The
// game state starts it for each level and deletes it at the level's end; the tile render contexts
// read the level number and the current states of the dynamic tile groups through GetInstance
// while they draw.
#pragma once

#include <cstdint>
#include <string>

// The terrain codes of the tile grid; the dynamic groups act as one of sand, fire or ice at a time.
enum TileKind : char
{
    TILE_FLOOR = '0',
    TILE_SAND = 's',
    TILE_FIRE = 'f',
    TILE_ICE = 'i',
    TILE_CONVEYOR_UP = 'u',
    TILE_CONVEYOR_DOWN = 'd',
    TILE_CONVEYOR_LEFT = 'l',
    TILE_CONVEYOR_RIGHT = 'r',
    TILE_DYNAMIC_GROUP1 = '1',
    TILE_DYNAMIC_GROUP2 = '2',
    TILE_DYNAMIC_GROUP3 = '3',
    TILE_DYNAMIC_GROUP4 = '4',
};

class CLevel
{
  public:
    // Never null: creates the empty level on first use.
    static CLevel* GetInstance();
    // Deletes the level (the game state's exit); the next GetInstance makes a fresh one.
    static void DestroyInstance();

    // The TileKind each of dynamic groups 1 to 4 currently acts as; chosen before the level is
    // first drawn and again every 10 seconds.
    char dynamicTileState[4] = {0, 0, 0, 0};
    int32_t level = 0; // 1 to 5 while a level is played

  private:
    static CLevel* s_instance;
};

// The render context of a static model of the level, from the name of its first mesh
// (case-sensitive): "conveyor" a conveyor belt, "Dynamic" without "Border" a dynamic tile, "Heat"
// a heat grate, "Ice" ice, anything else and a model without meshes the toon context.
int32_t StaticModelContext(bool hasMeshes, const std::string& firstMeshName);
