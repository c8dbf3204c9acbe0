// The rocket, fired by the rocket launcher.
#pragma once

#include "gameplay/traps/Trap.h"

class CRocket : public CTrap
{
  public:
    CRocket() { trapKind = TrapKind::Rocket; }

    static inline TrapClassData classData{};

    // --- The least the rocket launcher uses until the rocket's own header lands. ---
    static void LoadClassData() {}
    int32_t damage = 0;
    // --- end of the least block ---
};
