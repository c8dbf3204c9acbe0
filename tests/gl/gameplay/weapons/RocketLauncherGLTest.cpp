// The rocket launcher in the game's loop with the real content: the rocket leaves from the mouth
// of the tube the player holds (not from the player's feet or the middle of the tube), and flies
// to what the view is aimed at, a zombie ahead, which its blast hurts.
#include "gl/gameplay/player/PlayerScenario.h"

#include "engine/math/Camera.h"
#include "engine/models/Model.h"
#include "engine/scene/Scene.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/traps/Rocket.h"
#include "gameplay/weapons/RocketLauncher.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

class RocketScenario : public gltest::PlayerScenario
{
  protected:
    // The game camera over the player's shoulder, looking at `target`; the scene owns it.
    void LookAt(const Vec3& eye, const Vec3& target)
    {
        CCamera* camera = new CCamera();
        const Vec3 look = Vec3Normalized(Vec3Subtract(target, eye));
        const Vec3 side = Vec3Normalized(Vec3Cross(look, Vec3{0, 1, 0}));
        camera->transform = IdentityMatrix();
        SetMatrixColumn(camera->transform, 0, side);
        SetMatrixColumn(camera->transform, 1, Vec3Cross(side, look));
        SetMatrixColumn(camera->transform, 2, look);
        SetMatrixColumn(camera->transform, 3, eye);
        delete renderer->scene->gameCamera;
        renderer->scene->gameCamera = camera;
    }
};

TEST_F(RocketScenario, TheRocketLeavesTheTubesMouthAndHitsTheZombieTheViewIsOn)
{
    Own({WeaponKind::RocketLauncher});
    Spawn();
    Tap(Config()->switchGun);
    auto* launcher = dynamic_cast<CRocketLauncher*>(player->GetCurrentGun());
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(launcher->model, nullptr);

    CObjectManager* objects = CObjectManager::GetInstance();
    objects->SpawnEnemy(0, objects->liveEnemies, SpawnRequest{{0.0f, 0.0f, -12.0f}, {0, 0, 1}, {0, 1, 0}});
    ASSERT_EQ(objects->liveEnemies.size(), 1u);
    CEnemy* zombie = objects->liveEnemies.back();
    zombie->think = [](CEnemy* e) { e->Move(false); }; // it stands where it is aimed at
    World(2);
    const int healthBefore = zombie->health;
    LookAt({0.6f, 2.5f, 4.0f}, {0.0f, 1.0f, -12.0f});

    // Fired as the fire button fires it; the launcher's placement is then the one it fired from
    // (its next update draws it a little lower and forward in the hand again).
    launcher->Use();
    ASSERT_EQ(objects->traps.size(), 1u);
    auto* rocket = dynamic_cast<CRocket*>(objects->traps[0]);
    ASSERT_NE(rocket, nullptr);
    // The tube's mouth as placed when it fired: the farthest point of the model file along the
    // tube's axis (the library's copy keeps no vertices once drawn).
    std::ifstream file(std::string(HK_RUN_DIR) + "/Resource/Models/Object/rocketlauncher.hkm", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    CModel parsed;
    std::string texture;
    ASSERT_TRUE(parsed.ParseObject(bytes.data(), bytes.size(), texture));
    float mouth = 0.0f;
    for (const CMesh& mesh : parsed.meshes)
        for (const Vec3& p : mesh.positions)
            mouth = std::max(mouth, p.z);
    ASSERT_GT(mouth, 1.0f);
    const Vec3 mouthPoint = TransformPoint(launcher->modelInstance->world, {0.0f, 0.0f, mouth});
    const Vec3 start = rocket->frame.position;
    EXPECT_LT(Vec3Length(Vec3Subtract(start, mouthPoint)), 0.05f)
        << "start " << start.x << " " << start.y << " " << start.z << ", mouth " << mouthPoint.x << " "
        << mouthPoint.y << " " << mouthPoint.z;
    EXPECT_GT(start.y, player->frame.position.y + 0.8f) << "not at the player's feet";
    EXPECT_GT(Vec3Length(Vec3Subtract(start, launcher->frame.position)), 0.3f) << "not inside the tube";
    // It flies toward the zombie, away from the player.
    EXPECT_GT(Vec3Dot(Vec3Normalized(rocket->frame.forward), Vec3Normalized(Vec3Subtract(zombie->frame.position, start))), 0.9f);

    int frames = 0;
    while (!objects->traps.empty() && frames++ < 60 * 4)
        World(1);
    EXPECT_TRUE(objects->traps.empty()) << "the rocket went off";
    EXPECT_LT(zombie->health, healthBefore) << "its blast hurt the zombie it was aimed at";
    EXPECT_FLOAT_EQ(Stat("nWeapon.RocketLauncher.Times Hit"), 1.0f);
    EXPECT_FLOAT_EQ(Stat("nEnemy.Zombie.Hit by Rocket Launcher"), 1.0f);
}

} // namespace
