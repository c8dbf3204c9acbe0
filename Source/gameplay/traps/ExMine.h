// The explosive mine, dropped by the explosive-mine layer: thrown forward, armed after a delay,
// and set off by an enemy's touch, by its lifetime or by a neighbour's blast (a chain).
#pragma once

#include "gameplay/traps/Trap.h"

#include <cstdint>

class CExplosiveMineEffect;

class CExMine : public CTrap
{
  public:
    explicit CExMine(const Frame& from) : CTrap(from) { trapKind = TrapKind::ExplosiveMine; }
    ~CExMine() override { Shutdown(); }

    int Init() override;
    int Update() override;
    int Shutdown() override;
    // Any touch sets an armed mine off.
    void OnContact(CBaseObject* victim) override;
    // The blast; nothing unless armed and not yet exploded.
    void Explode();

    // Reads "Resource\Data\Objects\Weapons\explosive.hko" into classData.
    static void LoadClassData();
    static inline TrapClassData classData{};

    int32_t damage = 0; // at a squared distance of 1; the dropping layer sets its current damage
    float age = 0.0f;
    bool exploded = false;
    bool armed = false;
    CExplosiveMineEffect* effect = nullptr; // owned: the dome of light
};
