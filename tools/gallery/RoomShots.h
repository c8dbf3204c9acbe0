// The gallery's room pictures: each of the five levels loaded by the game's own level loader (level
// file, world-model list, static models through the contexts their mesh names pick, the level's
// fixed fog and light dim), shown with bloom from the player start at eye height and from above.
// Pictures "room_<n>_start" and "room_<n>_above". The view from the start has the level's own fog;
// the overview, some 65 units from the floor, would show fog alone, so it is taken with a quarter
// of the fog's density to show the whole floor plan.
#pragma once

#include "Capture.h"

#include "engine/models/ModelManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"

#include <cstdio>
#include <string>

namespace gallery
{

inline int ShootRooms(CRenderer& renderer, const std::string& outDir)
{
    int failures = 0;
    CScene& scene = *renderer.scene;
    renderer.bloomEnabled = true;
    for (int n = 1; n <= kLevelCount; ++n)
    {
        CLevel::DestroyInstance();
        CLevel* level = CLevel::GetInstance();
        level->level = n;
        level->renderer = &renderer;
        for (int i = 0; i < kLevelCount; ++i)
        {
            level->terrainWidth[i] = kLevelConstants[i].terrainWidth;
            level->terrainDepth[i] = kLevelConstants[i].terrainDepth;
        }
        level->dynamicTileState[0] = TILE_SAND;
        level->dynamicTileState[1] = TILE_FIRE;
        level->dynamicTileState[2] = TILE_ICE;
        level->dynamicTileState[3] = TILE_FIRE;
        char path[64];
        std::snprintf(path, sizeof path, "Resource\\Data\\Levels\\Level%d.hklvl", n);
        level->LoadLevelFile(path, "");
        // The level's own fog and toon light, as the level start sets them.
        const LevelConstants& c = kLevelConstants[n - 1];
        renderer.SetFogColour(c.fogColour[0], c.fogColour[1], c.fogColour[2], c.fogColour[3]);
        renderer.toonDim = c.lightDim;
        // The views are the player's own: the player the loader made is taken away again.
        CObjectManager* objects = CObjectManager::GetInstance();
        if (objects->player)
        {
            objects->player->Shutdown();
            delete objects->player;
            objects->player = nullptr;
        }

        const Matrix4 start = level->GetPlayerStart();
        const Vec3 feet = GetMatrixColumn(start, 3);
        const Vec3 forward = GetMatrixColumn(start, 2);
        const Vec3 eye = Vec3Add(feet, {0.0f, 1.8f, 0.0f});
        struct View
        {
            const char* name;
            Vec3 eye, target;
            float fogDensity;
        } views[] = {
            {"start", eye, Vec3Add(eye, Vec3Add(Vec3Scale(forward, 10.0f), {0.0f, -0.6f, 0.0f})), c.fogDensity},
            {"above", {0.0f, 58.0f, 30.0f}, {0.0f, 0.0f, 0.0f}, c.fogDensity * 0.25f},
        };
        for (const View& v : views)
        {
            PlaceCamera(scene, v.eye, v.target);
            renderer.SetFogDensity(v.fogDensity);
            const std::string name = "room_" + std::to_string(n) + "_" + v.name;
            bool written = false;
            // The hall is dark by design: its pictures count fainter pixels.
            const size_t changed = Capture(renderer, outDir, name, written, n == LEVEL_CONFERENCE_HALL ? 8 : 30);
            std::printf("%-24s %s/%s.tga  %zu static models, %zu pixels of room\n", name.c_str(), outDir.c_str(),
                        name.c_str(), level->staticModels.size(), changed);
            if (!written || changed < 20000 || level->staticModels.empty())
            {
                std::fprintf(stderr, "hkgallery: %s shows nothing\n", name.c_str());
                ++failures;
            }
        }
        for (int32_t id : level->staticNodeIds)
            scene.RemoveShape(id);
    }
    CLevel::DestroyInstance();
    return failures;
}

} // namespace gallery
