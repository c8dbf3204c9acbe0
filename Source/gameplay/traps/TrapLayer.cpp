/*
 * Holds the drop and refill steps of the trap layers. `count` is the number of drops since the
 * last refill: AddDroppedTrap raises it, and a refill sets it to 0 without touching the traps
 * already placed.
 */
#include "gameplay/traps/TrapLayer.h"

#include "gameplay/player/Player.h"
#include "gameplay/traps/Trap.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

namespace traps
{

bool PlayerFrame(Frame& out)
{
    CPlayer* player = CObjectManager::GetInstance()->player;
    if (!player)
        return false;
    out = player->frame;
    return true;
}

void AddDroppedTrap(CWeapon& layer, CTrap* trap, const char* statKey)
{
    CObjectManager::GetInstance()->traps.push_back(trap);
    layer.count += 1;
    CStatsManager::GetInstance()->AddStat(statKey, 1.0f);
}

void RefillOnTimer(CWeapon& layer, float dt)
{
    if (!layer.reloading)
        return;
    layer.timer -= dt;
    if (layer.timer <= 0.0f)
    {
        layer.reloading = false;
        layer.count = 0;
    }
}

void RefillStasis(CWeapon& layer, int32_t maxOut, float dt)
{
    // The `reloading` test keeps a running wait from being restarted on each call. The call that
    // starts the wait also takes its first dt off below.
    if (layer.count >= maxOut && !layer.reloading)
    {
        layer.reloading = true;
        layer.timer = layer.interval;
    }
    if (layer.reloading)
    {
        layer.timer -= dt;
        if (layer.timer <= 0.0f)
        {
            layer.timer = 0.0f;
            layer.count = 0;
            layer.reloading = false;
        }
    }
}

} // namespace traps
