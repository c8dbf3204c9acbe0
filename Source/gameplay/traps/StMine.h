// The stasis mine, dropped by the stasis-mine layer: slows every enemy touching its field for its
// lifetime and, once the stun upgrade is bought, pulses about once a second to stun them by chance.
#pragma once

#include "gameplay/traps/Trap.h"

class CStasisMineEffect;

class CStMine : public CTrap
{
  public:
    explicit CStMine(const Frame& from) : CTrap(from) { trapKind = TrapKind::StasisMine; }
    ~CStMine() override { Shutdown(); }

    int Init() override;
    int Update() override;
    int Shutdown() override;
    void OnContact(CBaseObject* victim) override;

    // Reads "Resource\Data\Objects\Weapons\stasis.hko" into classData.
    static void LoadClassData();
    static inline TrapClassData classData{};

    float age = 0.0f;
    CStasisMineEffect* effect = nullptr; // owned: the rings on the ground
    bool pulse = false;                  // set for the one frame of a stun pulse
    float pulseTimer = 0.0f;             // seconds to the next pulse
};
