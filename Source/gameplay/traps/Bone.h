// The bone a skeleton throws: flies under gravity, tumbling, until it lands (a dodge) or the trap
// contact check finds it touching the player (a hit).
#pragma once

#include "gameplay/traps/Trap.h"

class CBone : public CTrap
{
  public:
    CBone() { trapKind = TrapKind::Bone; }
    ~CBone() override { Shutdown(); }

    int Init() override;
    int Update() override;
    int Shutdown() override;

    // Reads "Resource\Data\Objects\Weapons\bone.hko" into classData (the skeleton's reader calls it).
    static void LoadClassData();
    static inline TrapClassData classData{};

    bool hitPlayer = false; // set by the trap contact check; the next Update removes the bone
    float spin = 0.0f;      // the roll given at the throw, radians
};
