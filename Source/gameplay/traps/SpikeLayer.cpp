/*
 * Lets the player drop spike traps while `count` is below `maxOut`; Use starts the refill wait on
 * the last drop and Update runs it down through traps::RefillOnTimer.
 */
#include "gameplay/traps/SpikeLayer.h"

#include "engine/app/Timer.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/TrapLayer.h"

CSpikeLayer::CSpikeLayer()
{
    kind = ObjectKind::Weapon;
    weaponKind = WeaponKind::SpikeLayer;
    count = 0;
    timer = 0.0f;
    reloading = false;
}

int CSpikeLayer::Init()
{
    baseRefillTime = 15.0f;
    interval = baseRefillTime;
    timer = 0.0f;
    CSpikeTrap::LoadClassData();
    return 0;
}

int CSpikeLayer::Update()
{
    traps::RefillOnTimer(*this, CTimer::GetInstance()->deltaSeconds);
    return 0;
}

void CSpikeLayer::Use()
{
    Frame from;
    if (count >= maxOut || !traps::PlayerFrame(from))
        return;
    CSpikeTrap* trap = new CSpikeTrap(from);
    trap->Init();
    traps::AddDroppedTrap(*this, trap, "nWeapon.Spike.Times Dropped");
    // With maxOut 5, the drop that takes count from 4 to 5 starts the wait; RefillOnTimer does
    // nothing until `reloading` is set.
    if (count == maxOut)
    {
        reloading = true;
        timer = interval;
    }
}
