// The rocket, fired by the rocket launcher.
#pragma once

#include "gameplay/traps/Trap.h"

class CRocket : public CTrap
{
  public:
    CRocket() { trapKind = TrapKind::Rocket; }

    static inline TrapClassData classData{};
};
