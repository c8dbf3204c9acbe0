// The game camera in a real room: backed against a wall the camera is pulled into the player's
// figure, and the figure is then left out so the middle of the screen shows the room.
#include "gl/gameplay/LevelFixture.h"

#include "engine/math/Camera.h"
#include "engine/math/Geometry.h"
#include "engine/models/Model.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameCamera.h"
#include "gameplay/level/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr const char* kProfile = "CameraRunner";
constexpr float kLookDown = 0.2f; // radians

class GameCameraRoom : public gltest::LevelTest
{
  protected:
    GameCameraRoom() : LevelTest(kProfile) {}

    // The nearest wall crossing along a level line from `from`; false when none is within reach.
    static bool NearestWall(const CLevel& level, const Vec3& from, const Vec3& direction, float reach, Vec3& hit)
    {
        const Segment segment{from, Vec3Add(from, Vec3Scale(direction, reach))};
        float best = reach * reach;
        bool found = false;
        for (const CTriangle& t : level.wallTriangles)
        {
            Vec3 at;
            if (!SegmentTriangle(t, segment, at))
                continue;
            const Vec3 d = Vec3Subtract(at, from);
            const float d2 = Vec3Dot(d, d);
            if (d2 < best)
            {
                best = d2;
                hit = at;
                found = true;
            }
        }
        return found;
    }

    // Stands the player `gap` from the nearest wall around its start, its back to the wall.
    bool BackAgainstWall(float gap)
    {
        CPlayer* player = run.game.objects->player;
        const Vec3 start = player->frame.position;
        const Vec3 chest = Vec3Add(start, {0.0f, 1.0f, 0.0f});
        float bestDistance = 1e9f;
        Vec3 wallDirection{}, wallHit{};
        for (int i = 0; i < 16; ++i)
        {
            const float a = float(i) * 3.14159265f / 8.0f;
            const Vec3 d{std::cos(a), 0.0f, std::sin(a)};
            Vec3 hit;
            if (NearestWall(*run.game.level, chest, d, 80.0f, hit) &&
                Vec3Length(Vec3Subtract(hit, chest)) < bestDistance)
            {
                bestDistance = Vec3Length(Vec3Subtract(hit, chest));
                wallDirection = d;
                wallHit = hit;
            }
        }
        if (bestDistance > 80.0f)
            return false;
        player->frame.position = {wallHit.x - wallDirection.x * gap, start.y, wallHit.z - wallDirection.z * gap};
        player->frame.forward = Vec3Scale(wallDirection, -1.0f);
        // Looking a little down at the floor ahead, where the zombies come.
        player->aim = MultiplyMatrix(FrameToMatrix(player->frame), RotationXMatrix(kLookDown));
        return true;
    }

    // The 3D picture in the middle third of the screen from the cross-hair down to just above the
    // bottom edge (clear of the HUD in the corners), where the back of the head shows when the camera
    // comes up behind it: RGB triples.
    static std::vector<int> MiddleBlock()
    {
        constexpr int kLeft = 352, kBottom = 40, kWidth = 320, kHeight = 344;
        const std::vector<uint8_t> rgba = gltest::ReadRect(kLeft, kBottom, kWidth, kHeight);
        std::vector<int> rgb;
        for (size_t i = 0; i < rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                rgb.push_back(rgba[i + size_t(c)]);
        return rgb;
    }

    // The same view drawn again with the figure and its weapons taken far out of the room: what the
    // middle of the screen shows when nothing of the player is in the way.
    std::vector<int> MiddleWithoutThePlayer()
    {
        CPlayer* player = run.game.objects->player;
        std::vector<CModelInstance*> moved{player->modelInstance, player->topInstance};
        for (const std::vector<CWeapon*>* list : {&player->melee, &player->guns, &player->traps})
            for (CWeapon* w : *list)
                moved.push_back(w->modelInstance);
        for (CModelInstance* m : moved)
            if (m)
                TranslateMatrix({0.0f, -500.0f, 0.0f}, m->world);
        renderer->BeginFrame();
        renderer->RenderScene();
        renderer->BloomComposite();
        glFinish();
        return MiddleBlock();
    }

    static double MeanDifference(const std::vector<int>& a, const std::vector<int>& b)
    {
        if (a.size() != b.size() || a.empty())
            return 1e9;
        double sum = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            sum += std::abs(a[i] - b[i]);
        return sum / double(a.size());
    }

    bool BodyShown() const
    {
        const CPlayer* player = run.game.objects->player;
        for (const CRenderNode* node : renderer->scene->nodes)
            if (node->kind == RENDER_NODE_SHAPE && (node->id == player->renderId || node->id == player->topRenderId))
                return node->enabled;
        return false;
    }

};

} // namespace

TEST_F(GameCameraRoom, BackedAgainstAWallTheFigureIsLeftOutAndTheMiddleShowsTheRoom)
{
    run.script = levelrun::Script::GiveUp;
    run.Start(GameMode::Campaign, 1, 5);
    run.game.level->done = true; // an empty room: nothing comes between the camera and the wall
    ASSERT_NE(run.game.objects->player, nullptr);
    CPlayer* player = run.game.objects->player;

    // Out in the open the camera hangs behind the figure, which is drawn.
    for (int i = 0; i < 3; ++i)
        run.Step(true);
    ASSERT_NE(renderer->scene->gameCamera, nullptr);
    EXPECT_FALSE(CameraInsideBody(renderer->scene->gameCamera->transform, player->frame.position));
    EXPECT_TRUE(BodyShown());

    // Backed up ever nearer the wall the camera comes into the figure's bounds: from the back of the
    // head (which would fill the lower middle of the screen) to in front of the face.
    for (float gap : {1.8f, 1.3f, 0.8f, 0.35f})
    {
        SCOPED_TRACE(gap);
        ASSERT_TRUE(BackAgainstWall(gap)) << "the Courtyard has walls round its start";
        for (int i = 0; i < 3; ++i)
            run.Step(i == 2);
        ASSERT_TRUE(CameraInsideBody(renderer->scene->gameCamera->transform, player->frame.position))
            << "the wall pulled the camera into the figure";
        EXPECT_FALSE(BodyShown());
        const std::vector<int> shown = MiddleBlock();
        const std::vector<int> none = MiddleWithoutThePlayer();
        EXPECT_LT(MeanDifference(shown, none), 2.0)
            << "the middle of the screen shows the room, not the back of the head";
    }

    // Stepping away from the wall brings the figure back.
    ASSERT_TRUE(BackAgainstWall(5.0f));
    for (int i = 0; i < 3; ++i)
        run.Step(i == 2);
    EXPECT_FALSE(CameraInsideBody(renderer->scene->gameCamera->transform, player->frame.position));
    EXPECT_TRUE(BodyShown());
    run.Finish();
}
