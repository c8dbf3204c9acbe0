// The gallery's room pictures: each of the five levels loaded by the game's own level loader (level
// file, world-model list, static models through the contexts their mesh names pick, the level's
// fixed fog and light dim), shown with bloom from the player start at eye height and from above.
// Pictures "room_<n>_start" and "room_<n>_above". The view from the start has the level's own fog;
// the overview, some 65 units from the floor, would show fog alone, so it is taken with a quarter
// of the fog's density to show the whole floor plan. "room_<n>_zombie" is the view from the start
// with a zombie 15 units ahead; its contrast with what surrounds it on screen is printed and must
// reach a floor, so that no room hides its enemies.
#pragma once

#include "Capture.h"

#include "engine/models/AnimController.h"
#include "engine/models/AnimationManager.h"
#include "engine/models/ModelManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace gallery
{

// How clearly a figure stands out of its surroundings on screen: its pixels are those that differ
// between the pictures with and without it; the distance in RGB (0 to 441) between their mean
// colour and the mean colour of the other pixels in a box round them twice the figure's size
// (pictures as DrawFrame reads them).
// Returns -1 when the figure covers no pixel.
inline float FigureContrast(const std::vector<uint8_t>& without, const std::vector<uint8_t>& with, size_t& pixels)
{
    std::vector<bool> mask(size_t(kWidth) * kHeight, false);
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    pixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const size_t i = size_t(y) * kWidth + x;
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d += std::abs(int(with[i * 3 + c]) - int(without[i * 3 + c]));
            if (d > 24)
            {
                mask[i] = true;
                ++pixels;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    if (pixels == 0)
        return -1.0f;
    const int padX = (x1 - x0 + 1) / 2, padY = (y1 - y0 + 1) / 2;
    double figure[3] = {}, around[3] = {};
    size_t aroundCount = 0;
    for (int y = std::max(0, y0 - padY); y <= std::min(kHeight - 1, y1 + padY); ++y)
        for (int x = std::max(0, x0 - padX); x <= std::min(kWidth - 1, x1 + padX); ++x)
        {
            const size_t i = size_t(y) * kWidth + x;
            double* sum = mask[i] ? figure : around;
            aroundCount += mask[i] ? 0 : 1;
            for (int c = 0; c < 3; ++c)
                sum[c] += with[i * 3 + c];
        }
    if (aroundCount == 0)
        return -1.0f;
    double d2 = 0.0;
    for (int c = 0; c < 3; ++c)
    {
        const double d = figure[c] / double(pixels) - around[c] / double(aroundCount);
        d2 += d * d;
    }
    return float(std::sqrt(d2));
}

// A zombie standing `distance` ahead of the start in the room loaded now, seen from the start;
// writes the picture and returns the figure's contrast (-1 when it could not be drawn).
inline float ShootZombieInRoom(CRenderer& renderer, const std::string& outDir, const std::string& name,
                               const Vec3& eye, const Vec3& feet, const Vec3& forward, float distance)
{
    CScene& scene = *renderer.scene;
    CModel* model = CModelManager::GetInstance()->GetModel("zombie1");
    CAnimation* clip = CAnimationManager::GetInstance()->GetAnimation("zombie_walk");
    if (!model || !clip)
        return -1.0f;
    const Vec3 at = Vec3Add(feet, Vec3Scale(forward, distance));
    PlaceCamera(scene, eye, Vec3Add(at, {0.0f, 1.0f, 0.0f}));
    const std::vector<uint8_t> without = DrawFrame(renderer);
    CModelInstance instance;
    // Facing the camera, as a zombie walking at the player does.
    instance.world = MatrixFromAxisAngle(std::atan2(-forward.x, -forward.z), 0.0f, 1.0f, 0.0f);
    SetMatrixColumn(instance.world, 3, at);
    CAnimController controller;
    controller.SetAnimation(clip);
    controller.AttachPose(&instance);
    controller.time = 0.2f * clip->duration;
    controller.Update();
    const int id = scene.AddShape(model, &instance, CONTEXT_TOON);
    const std::vector<uint8_t> with = DrawFrame(renderer);
    scene.RemoveShape(id);
    const bool written = WriteTGAFile(outDir + "/" + name + ".tga", kWidth, kHeight, with.data());
    size_t pixels = 0;
    const float contrast = FigureContrast(without, with, pixels);
    std::printf("%-24s %s/%s.tga  zombie at %.0f units: %zu pixels, contrast %.1f\n", name.c_str(), outDir.c_str(),
                name.c_str(), distance, pixels, contrast);
    return written ? contrast : -1.0f;
}

// The zombie stands this far from the start, about where a player first shoots at one.
constexpr float kZombieDistance = 15.0f;
// The least contrast a room may leave its zombie (see FigureContrast): a little under the
// Courtyard's 25, the clearest-lit room's value before the rooms were made to read.
constexpr float kLeastZombieContrast = 20.0f;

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
        renderer.SetFogDensity(c.fogDensity);
        const float contrast = ShootZombieInRoom(renderer, outDir, "room_" + std::to_string(n) + "_zombie", eye, feet,
                                                 forward, kZombieDistance);
        if (contrast < kLeastZombieContrast)
        {
            std::fprintf(stderr, "hkgallery: room %d hides its zombie (contrast %.1f, at least %.0f wanted)\n", n,
                         contrast, kLeastZombieContrast);
            ++failures;
        }
        for (int32_t id : level->staticNodeIds)
            scene.RemoveShape(id);
    }
    CLevel::DestroyInstance();
    return failures;
}

} // namespace gallery
