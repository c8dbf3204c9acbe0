// The terrain map read into the level's tile grid, from a damaged copy of the Courtyard's map or
// from arbitrary bytes: every cell of the grid ends up one of the tile codes, whatever the picture.
#include "FuzzFile.h"

#include "gameplay/level/Level.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CLevel* level = CLevel::GetInstance();
    const std::string path = FuzzFile(data, size, "Resource/Texture/World/Level1Terrain.tga");
    if (path.empty())
        return 0;
    std::memset(level->tiles, 'x', sizeof level->tiles);
    level->LoadTerrainMap(path);
    static const char kCodes[] = "0sfiudlr1234";
    bool seen[256] = {};
    for (const char c : kCodes)
        seen[static_cast<unsigned char>(c)] = c != '\0';
    for (int x = 0; x < kTerrainCells; ++x)
        for (int z = 0; z < kTerrainCells; ++z)
            if (!seen[static_cast<unsigned char>(level->tiles[x][z])])
                __builtin_trap();
    return 0;
}
