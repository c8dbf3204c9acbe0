// The rocket, fired by the rocket launcher: flies straight at 10 units a second toward the point
// under the centre of the view, trailing smoke, and explodes on passing that point, on the ground
// or on a live enemy. The blast hits every enemy inside with the full damage.
#pragma once

#include "gameplay/effects/SmokeTrailEffect.h"
#include "gameplay/traps/Trap.h"

#include <cstdint>

class CRocket : public CTrap
{
  public:
    // How far along the view the rocket aims when the view meets no wall or ground.
    static constexpr float kAimDistance = 2000.0f;
    static constexpr float kSpeed = 10.0f;

    CRocket();
    ~CRocket() override { Shutdown(); }

    int Init() override;
    int Update() override;
    int Shutdown() override;

    // Reads "Resource\Data\Objects\Weapons\rockets.hko" into classData.
    static void LoadClassData();
    static inline TrapClassData classData{};

    int32_t damage = 0; // the launcher sets its current damage after Init
    bool exploded = false;
    CSmokeTrailEffect trail;
    Vec3 aimPoint{10000.0f, 0.0f, 0.0f};

  private:
    // The speed limit on the whole velocity, the straight move and the ground test.
    void Fly();
};

// The blast of a rocket; once per rocket, whatever set it off.
void Explode(CRocket* rocket);
