// The stasis mine, dropped by the stasis-mine layer.
#pragma once

#include "gameplay/traps/Trap.h"

class CStMine : public CTrap
{
  public:
    CStMine()
    {
        kind = ObjectKind::Weapon;
        trapKind = TrapKind::StasisMine;
    }

    static inline TrapClassData classData{};
};
