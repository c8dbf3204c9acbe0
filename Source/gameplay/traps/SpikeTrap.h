// The spike trap, dropped by the spike layer.
#pragma once

#include "gameplay/traps/Trap.h"

class CSpikeTrap : public CTrap
{
  public:
    CSpikeTrap()
    {
        kind = ObjectKind::Weapon;
        trapKind = TrapKind::Spike;
    }

    static inline TrapClassData classData{};
    static void LoadClassData() {} // least form until the traps' reader lands
};
