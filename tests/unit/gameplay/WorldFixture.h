// A flat world for gameplay rules: a floor at y = 0 and, when asked, a wall, in the level's
// triangle lists with the collision trees built over them, and the frame time under the test's
// control. Everything is reset when the test ends.
#pragma once

#include "engine/app/Timer.h"
#include "engine/models/Model.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/world/ObjectManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace worldtest
{
// An enemy of the base rules, with class data of its own.
class TestEnemy : public CEnemy
{
  public:
    EnemyClassData data;
    const EnemyClassData& ClassData() const override { return data; }
    const char* SlowedKey() const override { return "fWeapon.StasisMine.Zombies Duration Slowed"; }
};

// A square of two triangles facing `up` (or the wall's normal), corners given counter-clockwise
// seen from the side they face.
inline void AddQuad(std::vector<CTriangle>& list, Vec3 a, Vec3 b, Vec3 c, Vec3 d)
{
    CTriangle t1{a, b, c, {0, 0, 0}}, t2{a, c, d, {0, 0, 0}};
    t1.ComputeNormal();
    t2.ComputeNormal();
    list.push_back(t1);
    list.push_back(t2);
}

// The floor y = 0 from -half to +half on x and z, facing up.
inline void AddFloor(std::vector<CTriangle>& list, float half, float y = 0.0f)
{
    AddQuad(list, {-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half});
}

// A wall in the plane x = x0 facing -x (toward the origin when x0 > 0), from y 0 to 5.
inline void AddWallFacingMinusX(std::vector<CTriangle>& list, float x0, float half)
{
    AddQuad(list, {x0, 0, -half}, {x0, 0, half}, {x0, 5, half}, {x0, 5, -half});
}

class WorldTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CLevel::DestroyInstance();
        CObjectManager::DestroyInstance();
        level = CLevel::GetInstance();
        CTimer::GetInstance()->deltaSeconds = 0.01f;
    }
    void TearDown() override
    {
        CCollisionManager::GetInstance()->Destroy();
        CObjectManager::DestroyInstance();
        CLevel::DestroyInstance();
        CTimer::GetInstance()->deltaSeconds = 0.0f;
    }
    // Builds the trees over what the test put into the level's lists.
    void Build() { CCollisionManager::GetInstance()->Build(); }
    void SetDt(float dt) { CTimer::GetInstance()->deltaSeconds = dt; }

    CLevel* level = nullptr;
};
} // namespace worldtest
