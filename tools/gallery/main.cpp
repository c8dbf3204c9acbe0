// hkgallery [OUT_DIR]: renders every model of the game's model list, and every world model the
// content tool made, with the game's renderer, one TGA picture per model in OUT_DIR (by default the
// build tree's gallery folder), so a person can look at the content. Object models go through the
// toon context, world models through the context their first mesh name picks (the special floor
// tiles through the tile contexts; the dynamic tile once per floor effect), and every kind of effect
// object is shown at a few moments of its timeline through its effect context (EffectShots.h).
// Characters are shown in the first frames of their walk clip when the library has one. Runs in the
// run directory; needs a display (run it under xvfb-run without one). Exits non-zero when a model
// fails to load or a picture shows nothing.
#include "Capture.h"
#include "EffectShots.h"
#include "TrapShots.h"
#include "CardShots.h"
#include "RoomShots.h"
#include "EnemyShots.h"
#include "MenuShots.h"
#include "DialogShots.h"
#include "PlayerShots.h"

#include "engine/models/AnimController.h"
#include "engine/models/AnimationManager.h"
#include "engine/math/Camera.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/app/Timer.h"
#include "gameplay/level/Level.h"
#include "gltools/GLTools.h"
#include "platform/Platform.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace gallery;

namespace
{
constexpr float kPoseTime = 0.2f; // seconds into the walk clip
constexpr float kFramingMargin = 1.1f;

struct Bounds
{
    Vec3 centre{0, 0, 0};
    float radius = 0.0f;
};

// A sphere around every drawn mesh in the instance's pose (the meshes' spheres survive loading).
Bounds ModelBounds(const CModel& model, const CModelInstance& instance)
{
    if (model.meshes.size() <= 1)
        return {model.sphere.centre, model.sphere.radius};
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i < model.meshes.size(); ++i)
    {
        const BoundingSphere& s = model.meshes[i].sphere;
        if (model.meshes[i].IsAttach() || s.radius <= 0.0f)
            continue;
        Vec3 c = TransformPoint(model.GetBoneMatrix(int32_t(i), instance), s.centre);
        lo = {std::fmin(lo.x, c.x - s.radius), std::fmin(lo.y, c.y - s.radius),
              std::fmin(lo.z, c.z - s.radius)};
        hi = {std::fmax(hi.x, c.x + s.radius), std::fmax(hi.y, c.y + s.radius),
              std::fmax(hi.z, c.z + s.radius)};
    }
    if (lo.x > hi.x)
        return {};
    Vec3 centre = Vec3Scale(Vec3Add(lo, hi), 0.5f);
    return {centre, 0.5f * Vec3Length(Vec3Subtract(hi, lo))};
}

// World model files the content tool wrote, as a list the library can read.
std::string WorldModelList(const std::string& outDir)
{
    std::string text;
    if (DIR* dir = opendir("Resource/Models/World"))
    {
        while (dirent* entry = readdir(dir))
        {
            std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".hkw") == 0)
                text +=
                    "world_" + name.substr(0, name.size() - 4) + " : Resource\\Models\\World\\" + name + "\n";
        }
        closedir(dir);
    }
    std::string path = outDir + "/world_models.txt";
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

// Draws one model in a three-quarter view through `context` and writes the back buffer; false
// when nothing but the background was drawn.
bool Shoot(CRenderer& renderer, const std::string& name, CModel& model, int context, const std::string& outDir)
{
    CScene& scene = *renderer.scene;
    CModelInstance instance;
    instance.world = IdentityMatrix();
    CAnimController controller;
    if (CAnimation* walk = CAnimationManager::GetInstance()->GetAnimation(name + "_walk"))
    {
        controller.SetAnimation(walk);
        controller.AttachPose(&instance);
        controller.time = kPoseTime;
        controller.Update();
    }
    const int id = scene.AddShape(&model, &instance, context);

    Bounds b = ModelBounds(model, instance);
    if (b.radius <= 0.0f)
        b.radius = model.meshes.size() == 1 ? 2.9f : 1.0f; // world models carry no sphere
    const float distance = kFramingMargin * b.radius / std::tan(CCamera::kFov / 2.0f);
    // From the front left and a little above, as a player would first meet the figure.
    PlaceCamera(scene, Vec3Add(b.centre, Vec3Scale(Vec3Normalized({0.55f, 0.4f, 1.0f}), distance)), b.centre);

    bool written = false;
    const size_t changed = Capture(renderer, outDir, name, written);
    scene.RemoveShape(id);
    std::printf("%-24s %s/%s.tga  %zu meshes, context %d, %zu pixels of model\n", name.c_str(), outDir.c_str(),
                name.c_str(), model.meshes.size(), context, changed);
    return written && changed > 1000;
}

// A world model through the context its first mesh name picks; the dynamic tile once for each
// floor effect its group can take.
int ShootWorldModel(CRenderer& renderer, const std::string& name, CModel& model, const std::string& outDir)
{
    const int context = StaticModelContext(!model.meshes.empty(), model.meshes.empty() ? "" : model.meshes[0].name);
    if (context != CONTEXT_DYNAMIC_TILE)
        return Shoot(renderer, name, model, context, outDir) ? 0 : 1;
    int failures = 0;
    CLevel* level = CLevel::GetInstance();
    for (const char* state : {"sand", "fire", "ice"})
    {
        std::fill(level->dynamicTileState, level->dynamicTileState + 4, state[0]);
        failures += !Shoot(renderer, name + "_" + state, model, context, outDir);
    }
    return failures;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string outDir = argc > 1 ? argv[1] : HK_GALLERY_DIR;
    if (!plat::MakeDirectories(outDir) || chdir(HK_RUN_DIR) != 0)
    {
        std::fprintf(stderr, "hkgallery: cannot use %s or %s\n", outDir.c_str(), HK_RUN_DIR);
        return 2;
    }
    if (!plat::InitVideo() || !plat::CreateWindowAndContext({"Hollow Keep gallery", kWidth, kHeight, true}))
    {
        std::fprintf(stderr, "hkgallery: no GL window (is there a display?)\n");
        return 2;
    }
    CRenderer& renderer = *GetRenderer();
    renderer.Init();
    CTimer::GetInstance()->deltaSeconds = 0.0f;
    renderer.CreateContexts();

    // The level's lights: the sun from above and the light the player carries.
    CScene& scene = *renderer.scene;
    scene.gameCamera = new CCamera();
    CLight* sun = new CLight();
    const float sunDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    std::copy(sunDiffuse, sunDiffuse + 4, sun->diffuse);
    sun->ambient[3] = 0.0f;
    sun->specular[3] = 0.0f;
    sun->linearAttenuation = 1.0f;
    scene.AddLight(sun);
    CLight* lamp = new CLight();
    lamp->position[3] = 1.0f;
    lamp->linearAttenuation = 0.2f;
    scene.AddLight(lamp);

    CModelManager* models = CModelManager::GetInstance();
    models->LoadModelList("Resource\\Data\\Lists\\GameModels.txt");
    models->LoadWorldModelList(WorldModelList(outDir));
    CAnimationManager::GetInstance()->LoadList("Resource\\Data\\Lists\\GameAnimations.txt");

    int failures = 0;
    // The tile clocks run at a steady frame rate, as in the game.
    CTimer::GetInstance()->deltaSeconds = kFrameTime;
    CLevel::GetInstance()->level = 1;
    std::vector<std::pair<std::string, CModel*>> shots(models->models.begin(), models->models.end());
    for (auto& [name, model] : shots)
    {
        const bool world = name.compare(0, 6, "world_") == 0;
        if (!model || model->meshes.empty() ||
            (world ? ShootWorldModel(renderer, name, *model, outDir) != 0
                   : !Shoot(renderer, name, *model, CONTEXT_TOON, outDir)))
        {
            std::fprintf(stderr, "hkgallery: %s did not load or draws nothing\n", name.c_str());
            ++failures;
        }
    }
    if (shots.empty())
    {
        std::fprintf(stderr, "hkgallery: no models\n");
        ++failures;
    }
    failures += ShootEffects(renderer, outDir);
    failures += ShootTraps(renderer, outDir);
    failures += ShootRooms(renderer, outDir);
    failures += ShootLoadingCards(renderer, outDir);
    failures += ShootEnemies(renderer, outDir);
    failures += ShootMenuWidgets(renderer, outDir);
    failures += ShootDialogs(renderer, outDir);
    failures += ShootPlayer(renderer, outDir);

    CAnimationManager::GetInstance()->Clear();
    models->Clear();
    renderer.ResetLevel();
    CLevel::DestroyInstance();
    renderer.Shutdown();
    DestroyRenderer();
    CTimer::Destroy();
    plat::DestroyWindowAndContext();
    return failures == 0 ? 0 : 1;
}
