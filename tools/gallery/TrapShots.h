// The gallery's trap pictures: each placed trap and projectile as it looks in play, its model with
// the effect its owner places on it, named "trap_<name>": the spike trap on the ground, the stasis
// mine in its field, the armed explosive mine under its dome, a rocket in flight with its smoke
// (the model turned half a turn, as the rocket draws it) and a tumbling bone.
#pragma once

#include "Capture.h"

#include "engine/app/Timer.h"
#include "engine/models/ModelManager.h"
#include "gameplay/effects/ExplosiveMineEffect.h"
#include "gameplay/effects/SmokeTrailEffect.h"
#include "gameplay/effects/StasisMineEffect.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace gallery
{

struct TrapScene
{
    const char* name;
    const char* model;
    Vec3 eye, target;
    float seconds; // how long the effect runs before the picture
    // The model's world matrix at time t.
    std::function<Matrix4(float t)> place;
    // The effect its owner keeps on it, or null.
    std::function<std::unique_ptr<CEffect>()> make;
    int context = 0;
};

inline Matrix4 TrapAt(const Vec3& p, float yawRadians = 0.0f)
{
    Matrix4 m = RotationYMatrix(yawRadians);
    SetMatrixColumn(m, 3, p);
    return m;
}

inline std::vector<TrapScene> TrapScenes()
{
    constexpr float kPi = 3.14159265358979f;
    return {
        {"spike_trap", "spiketrap", {1.6f, 1.4f, 2.2f}, {0, 0.2f, 0}, 0.0f,
         [](float) { return TrapAt({0, 0, 0}, 0.4f); }, nullptr},
        {"stasis_mine", "stasismine", {5.0f, 4.5f, 8.0f}, {0, 0.3f, 0}, 1.2f,
         [](float) { return TrapAt({0, 0, 0}); },
         [] {
             auto e = std::make_unique<CStasisMineEffect>();
             e->Init();
             return std::unique_ptr<CEffect>(std::move(e));
         },
         CONTEXT_STASIS_MINE},
        {"explosive_mine", "exmine", {2.6f, 2.0f, 3.4f}, {0, 0.3f, 0}, 3.5f,
         [](float) { return TrapAt({0, 0, 0}, 0.3f); },
         [] {
             auto e = std::make_unique<CExplosiveMineEffect>();
             e->Init();
             return std::unique_ptr<CEffect>(std::move(e));
         },
         CONTEXT_EXPLOSIVE_MINE},
        // Flying along +x at the rocket's 10 units a second; its frame's forward is +x.
        {"rocket", "rocket", {2.0f, 1.2f, 4.5f}, {-0.8f, 0, 0}, 1.0f,
         [](float t) {
             Matrix4 frame = TrapAt({-10.0f + 10.0f * t, 0, 0}, kPi / 2.0f);
             return MultiplyMatrix(frame, RotationYMatrix(kPi));
         },
         [] {
             auto e = std::make_unique<CSmokeTrailEffect>();
             e->emitInterval = 0.05f;
             e->Init();
             return std::unique_ptr<CEffect>(std::move(e));
         },
         CONTEXT_SMOKE_TRAIL},
        // Crosswise to its flight and rolled part of a turn, as a thrown bone tumbles.
        {"bone", "bone", {0.9f, 0.6f, 1.4f}, {0, 0, 0}, 0.0f,
         [](float) { return MultiplyMatrix(TrapAt({0, 0, 0}, kPi / 2.0f), RotationXMatrix(0.7f)); }, nullptr},
    };
}

inline int ShootTraps(CRenderer& renderer, const std::string& outDir)
{
    CScene& scene = *renderer.scene;
    CTimer::GetInstance()->deltaSeconds = kFrameTime;
    int failures = 0;
    for (const TrapScene& s : TrapScenes())
    {
        CModel* model = CModelManager::GetInstance()->GetModel(s.model);
        if (!model || model->meshes.empty())
        {
            std::fprintf(stderr, "hkgallery: trap model %s is missing\n", s.model);
            ++failures;
            continue;
        }
        CModelInstance instance;
        instance.world = s.place(0.0f);
        const int shapeId = scene.AddShape(model, &instance, CONTEXT_TOON);
        std::unique_ptr<CEffect> effect = s.make ? s.make() : nullptr;
        const int effectId = effect ? scene.AddEffect(effect.get(), s.context) : -1;
        for (float t = 0.0f; t + 0.5f * kFrameTime < s.seconds; t += kFrameTime)
        {
            instance.world = s.place(t);
            if (effect)
            {
                // The owner places its effect on its own frame, without the model's half turn.
                effect->world = s.context == CONTEXT_SMOKE_TRAIL ? TrapAt({-10.0f + 10.0f * t, 0, 0}) : s.place(t);
                effect->Update();
            }
        }
        PlaceCamera(scene, s.eye, s.target);
        const std::string name = std::string("trap_") + s.name;
        bool written = false;
        const size_t changed = Capture(renderer, outDir, name, written);
        std::printf("%-24s %s/%s.tga  %zu pixels\n", name.c_str(), outDir.c_str(), name.c_str(), changed);
        if (!written || changed < 1000)
        {
            std::fprintf(stderr, "hkgallery: %s shows nothing\n", name.c_str());
            ++failures;
        }
        if (effect)
        {
            scene.RemoveEffect(effectId);
            effect->Shutdown();
        }
        scene.RemoveShape(shapeId);
    }
    return failures;
}

} // namespace gallery
