// The gallery's enemy pictures: every enemy kind and variant in each clip its tuning file names,
// at a moment where the clip shows what it does (the swing of an attack, the height of a leap, the
// corpse at the end of a death), with its glowing eyes on the head's marker. One picture per pose,
// named "enemy_<model>_<clip>".
#pragma once

#include "Capture.h"

#include "engine/models/AnimController.h"
#include "engine/models/AnimationManager.h"
#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "gameplay/effects/EyeEffect.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace gallery
{

struct EnemyPose
{
    const char* clip;
    float at; // part of the clip's length
};

struct EnemyShot
{
    const char* model;
    float height; // of the figure, for the framing
    std::vector<EnemyPose> poses;
};

inline int ShootEnemies(CRenderer& renderer, const std::string& outDir)
{
    const std::vector<EnemyShot> shots = {
        {"zombie1", 1.8f, {{"zombie_idle", 0.5f}, {"zombie_walk", 0.2f}, {"zombie_attack1", 0.3f},
                     {"zombie_attack2", 0.42f}, {"zombie_die", 1.0f}}},
        {"zombie2", 1.8f, {{"zombie_walk", 0.2f}, {"zombie_attack1", 0.45f}}},
        {"zombie3", 1.8f, {{"zombie_walk", 0.7f}, {"zombie_attack2", 0.42f}}},
        {"ghoul", 1.4f, {{"ghoul_idle", 0.5f}, {"ghoul_crawl", 0.25f}, {"ghoul_attack", 0.4f}, {"ghoul_leap", 0.5f},
                   {"ghoul_die", 1.0f}}},
        {"skeleton", 1.8f, {{"skeleton_idle", 0.5f}, {"skeleton_walk", 0.25f}, {"skeleton_attack", 0.35f},
                      {"skeleton_die", 1.0f}}},
        {"abomination", 2.3f, {{"abomination_walk", 0.25f}, {"abomination_die", 1.0f}}},
        {"necromancer", 2.1f, {{"necromancer_idle", 0.5f}, {"necromancer_walk", 0.25f}, {"necromancer_attack", 0.33f},
                         {"necromancer_rez", 0.7f}, {"necromancer_die", 1.0f}}},
        {"necromancer_enraged", 2.1f, {{"necromancer_walk", 0.25f}, {"necromancer_attack", 0.45f}}},
    };
    CScene& scene = *renderer.scene;
    int failures = 0;
    for (const EnemyShot& shot : shots)
    {
        CModel* model = CModelManager::GetInstance()->GetModel(shot.model);
        for (const EnemyPose& pose : shot.poses)
        {
            const std::string name = std::string("enemy_") + shot.model + "_" + pose.clip;
            CAnimation* clip = CAnimationManager::GetInstance()->GetAnimation(pose.clip);
            if (!model || !clip || clip->duration <= 0.0f)
            {
                std::fprintf(stderr, "hkgallery: %s: model or clip missing\n", name.c_str());
                ++failures;
                continue;
            }
            CModelInstance instance;
            // Turned a little to the camera's side so arms and legs stand apart.
            instance.world = MatrixFromAxisAngle(0.5f, 0.0f, 1.0f, 0.0f);
            CAnimController controller;
            controller.SetAnimation(clip);
            controller.AttachPose(&instance);
            // Just short of the end, where a held clip rests.
            controller.time = std::fmin(pose.at * clip->duration, clip->duration - 0.001f);
            controller.Update();
            const int id = scene.AddShape(model, &instance, CONTEXT_TOON);

            CEyeEffect eye;
            eye.Init();
            eye.world = instance.world;
            for (size_t i = 0; i < model->meshes.size(); ++i)
                if (model->meshes[i].IsAttach() && !model->meshes[i].positions.empty())
                {
                    eye.world = MultiplyMatrix(instance.world, model->GetBoneMatrix(int32_t(i), instance));
                    TranslateMatrix(model->meshes[i].positions[0], eye.world);
                    break;
                }
            const int eyeId = scene.AddEffect(&eye, CONTEXT_EYE);

            // Frame the figure from the front left and a little above; the big ones from farther.
            const Vec3 target{0.0f, 0.5f * shot.height, 0.0f};
            const float distance = 0.75f * shot.height / std::tan(CCamera::kFov / 2.0f);
            PlaceCamera(scene, Vec3Add(target, Vec3Scale(Vec3Normalized({0.7f, 0.35f, 1.0f}), distance)), target);
            bool written = false;
            const size_t changed = Capture(renderer, outDir, name, written);
            scene.RemoveEffect(eyeId);
            scene.RemoveShape(id);
            std::printf("%-40s %zu pixels of model\n", name.c_str(), changed);
            if (!written || changed < 1000)
            {
                std::fprintf(stderr, "hkgallery: %s draws nothing\n", name.c_str());
                ++failures;
            }
        }
    }
    return failures;
}

} // namespace gallery
