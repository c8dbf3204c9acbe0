// The spike trap, dropped by the spike layer: lies on the ground for its lifetime and hurts and
// throws up a grounded enemy that steps on it while armed, until its charges are used up.
#pragma once

#include "gameplay/traps/Trap.h"

#include <cstdint>

class CSpikeTrap : public CTrap
{
  public:
    explicit CSpikeTrap(const Frame& from) : CTrap(from) { trapKind = TrapKind::Spike; }
    ~CSpikeTrap() override { Shutdown(); }

    int Init() override;
    int Update() override;
    int Shutdown() override;
    void OnContact(CBaseObject* victim) override;

    // Reads "Resource\Data\Objects\Weapons\spikes.hko" into classData.
    static void LoadClassData();
    static inline TrapClassData classData{};

    int32_t charges = 0;     // hits left
    float rearmTimer = 0.0f; // seconds since the last hit; armed once it reaches rearmTime
    float age = 0.0f;        // seconds since Init
};
