// The explosive mine, dropped by the explosive-mine layer.
#pragma once

#include "gameplay/traps/Trap.h"

class CExMine : public CTrap
{
  public:
    CExMine()
    {
        kind = ObjectKind::Weapon;
        trapKind = TrapKind::ExplosiveMine;
    }

    static inline TrapClassData classData{};
};
