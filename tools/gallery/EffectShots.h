// The gallery's effect pictures: every kind of effect object run through its own timeline (Init,
// then Update at 60 frames a second, with its owner's part played here: placing it, moving it,
// firing it) and drawn by its effect context at a few moments, one picture per moment named
// "effect_<kind>_<milliseconds>".
#pragma once

#include "Capture.h"

#include "engine/app/Timer.h"
#include "gameplay/effects/BulletTrailEffect.h"
#include "gameplay/effects/ExplosionEffect.h"
#include "gameplay/effects/ExplosiveMineEffect.h"
#include "gameplay/effects/EyeEffect.h"
#include "gameplay/effects/FleshHitEffect.h"
#include "gameplay/effects/HealthOrbEffect.h"
#include "gameplay/effects/MuzzleFlashEffect.h"
#include "gameplay/enemies/Abomination.h"
#include "gameplay/effects/SmokeTrailEffect.h"
#include "gameplay/effects/StasisMineEffect.h"
#include "gameplay/effects/SwordSlashEffect.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace gallery
{

struct EffectScene
{
    const char* kind;
    int context;
    Vec3 eye, target;
    std::vector<float> moments; // seconds after Init
    std::function<std::unique_ptr<CEffect>()> make;
    // The owner's work before each Update: t is the time of the frame about to run.
    std::function<void(CEffect&, float t)> drive;
    // With bloom on the tracers are drawn into the glow alone, where the blur spreads their thin
    // lines too wide to see; they are shown as they look with bloom off.
    bool bloom = true;
    size_t minimumPixels = 200; // fewer changed pixels than this, and the picture failed
    int threshold = 60;         // how far (red + green + blue) a pixel must be from the fog
};

inline Matrix4 Placed(const Vec3& p)
{
    Matrix4 m = IdentityMatrix();
    SetMatrixColumn(m, 3, p);
    return m;
}

inline std::vector<EffectScene> EffectScenes()
{
    static Frame bleeding{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    return {
        {"explosion", CONTEXT_EXPLOSION, {5, 4, 12}, {0, 1.8f, 0}, {0.05f, 0.3f, 0.8f, 1.6f},
         [] {
             auto e = std::make_unique<CExplosionEffect>();
             e->world = Placed({0, 0, 0});
             e->Init();
             return std::unique_ptr<CEffect>(std::move(e));
         },
         nullptr},
        // An abomination's blast (the tuning file's radius of 5) as a player 10 units off sees it.
        {"abomination_blast", CONTEXT_EXPLOSION, {0, 1.8f, 10}, {0, 1.5f, 0}, {0.05f, 0.3f, 0.8f},
         [] { return std::unique_ptr<CEffect>(CAbomination::MakeBlastFireball(Placed({0, 0, 0}), 5.0f)); },
         nullptr},
        {"explosive_mine", CONTEXT_EXPLOSIVE_MINE, {3, 3.5f, 5}, {0, 0.4f, 0}, {0.5f, 2.0f, 3.5f, 6.0f},
         [] {
             auto e = std::make_unique<CExplosiveMineEffect>();
             e->Init();
             return std::unique_ptr<CEffect>(std::move(e));
         },
         nullptr},
        {"stasis_mine", CONTEXT_STASIS_MINE, {0, 8, 6}, {0, 0, 0}, {0.2f, 0.6f, 1.4f},
         [] {
             auto e = std::make_unique<CStasisMineEffect>();
             e->Init();
             return std::unique_ptr<CEffect>(std::move(e));
         },
         nullptr},
        {"health_orb", CONTEXT_HEALTH_ORB, {0.8f, 1.2f, 2.5f}, {0, 0.5f, 0}, {0.3f, 1.0f, 1.8f},
         [] {
             auto e = std::make_unique<CHealthOrbEffect>();
             e->Init();
             return std::unique_ptr<CEffect>(std::move(e));
         },
         nullptr},
        {"bullet_trail", CONTEXT_BULLET_TRAIL, {0.6f, 1.3f, 2.2f}, {0, 1, -0.5f}, {0.1f, 0.25f, 0.8f},
         [] {
             auto e = std::make_unique<CBulletTrailEffect>();
             e->Init();
             e->start = {-2.5f, 1.2f, 1.5f};
             e->end = {2.5f, 0.8f, -6.0f};
             return std::unique_ptr<CEffect>(std::move(e));
         },
         nullptr, false, 200, 15},
        {"eye", CONTEXT_EYE, {0.1f, 1.65f, 0.5f}, {0, 1.6f, 0}, {0.1f, 1.0f},
         [] {
             auto e = std::make_unique<CEyeEffect>();
             e->world = Placed({0, 1.6f, 0});
             return std::unique_ptr<CEffect>(std::move(e));
         },
         nullptr},
        {"flesh_hit", CONTEXT_FLESH_HIT, {3, 1.5f, 3}, {0, 1.2f, 0.6f}, {0.05f, 0.15f, 0.5f},
         [] {
             auto e = std::make_unique<CFleshHitEffect>();
             e->Init();
             e->offset = {0, 1, 0.1f};
             e->emitDirection = Vec3Normalized({0.3f, 0.5f, 1.0f});
             e->followFrame = &bleeding;
             return std::unique_ptr<CEffect>(std::move(e));
         },
         nullptr},
        {"muzzle_flash", CONTEXT_MUZZLE_FLASH, {0.4f, 1.3f, 2.5f}, {0.3f, 1, 0}, {0.02f, 0.05f, 0.09f},
         [] {
             auto e = std::make_unique<CMuzzleFlashEffect>();
             e->Init();
             e->size = 0.5f;
             e->Restart();
             return std::unique_ptr<CEffect>(std::move(e));
         },
         [](CEffect& effect, float) {
             // The gun holds the flash at its muzzle with the flash's up axis along the barrel (+x).
             auto& flash = static_cast<CMuzzleFlashEffect&>(effect);
             flash.world = MatrixFromAxisAngle(-1.5707964f, 0, 0, 1);
             SetMatrixColumn(flash.world, 3, {0, 1, 0});
         }},
        {"smoke_trail", CONTEXT_SMOKE_TRAIL, {0, 3, 9}, {0, 1.2f, 0}, {0.5f, 1.5f, 2.5f},
         [] {
             auto e = std::make_unique<CSmokeTrailEffect>();
             e->emitInterval = 0.05f;
             e->Init();
             return std::unique_ptr<CEffect>(std::move(e));
         },
         [](CEffect& effect, float t) {
             // A rocket flying left to right for a second and a half, then gone.
             auto& trail = static_cast<CSmokeTrailEffect&>(effect);
             trail.world = Placed({-4.0f + 5.0f * std::min(t, 1.5f), 1, 0});
             if (t > 1.5f)
                 trail.emitInterval = 1e9f;
         }},
        {"sword_slash", CONTEXT_SWORD_SLASH, {0.5f, 3.5f, 3.5f}, {0, 1, 0}, {0.15f, 0.35f, 0.8f},
         [] {
             auto e = std::make_unique<CSwordSlashEffect>();
             e->Init();
             e->size = 1.5f;
             e->alpha = 0.5f;
             return std::unique_ptr<CEffect>(std::move(e));
         },
         [](CEffect& effect, float t) {
             // A swing sweeping the blade a half turn about the wielder in half a second.
             auto& slash = static_cast<CSwordSlashEffect&>(effect);
             slash.world = RotationYMatrix(1.2f - 6.0f * std::min(t, 0.5f));
             SetMatrixColumn(slash.world, 3, {0, 1, 0});
         }},
    };
}

// Renders every effect scene at its moments; returns the number of pictures that show nothing.
inline int ShootEffects(CRenderer& renderer, const std::string& outDir)
{
    CScene& scene = *renderer.scene;
    CTimer::GetInstance()->deltaSeconds = kFrameTime;
    int failures = 0;
    for (const EffectScene& s : EffectScenes())
    {
        renderer.bloomEnabled = s.bloom;
        std::unique_ptr<CEffect> effect = s.make();
        const int id = scene.AddEffect(effect.get(), s.context);
        PlaceCamera(scene, s.eye, s.target);
        float t = 0.0f;
        for (float moment : s.moments)
        {
            for (; t + 0.5f * kFrameTime < moment; t += kFrameTime)
            {
                if (s.drive)
                    s.drive(*effect, t);
                effect->Update();
            }
            char name[64];
            std::snprintf(name, sizeof name, "effect_%s_%04d", s.kind, int(std::lround(moment * 1000.0f)));
            bool written = false;
            const size_t changed = Capture(renderer, outDir, name, written, s.threshold);
            std::printf("%-24s %s/%s.tga  context %d, %zu pixels of effect\n", name, outDir.c_str(), name,
                        s.context, changed);
            if (!written || changed < s.minimumPixels)
            {
                std::fprintf(stderr, "hkgallery: %s shows nothing\n", name);
                ++failures;
            }
        }
        scene.RemoveEffect(id);
        effect->Shutdown();
    }
    renderer.bloomEnabled = true;
    return failures;
}

} // namespace gallery
