/*
 * Keeps one borrowed pointer to the current level's record and substitutes a static default record
 * for null.
 */
#include "engine/contexts/LevelTileRecord.h"

namespace
{
const LevelTileRecord* g_drawnLevel = nullptr;
} // namespace

const LevelTileRecord& DrawnLevel()
{
    static const LevelTileRecord kNoLevel;
    return g_drawnLevel ? *g_drawnLevel : kNoLevel;
}

void SetDrawnLevel(const LevelTileRecord* level)
{
    g_drawnLevel = level;
}
