// What the three trap layers share: the drop of one trap in front of the player and the refill.
#pragma once

#include "gameplay/weapons/Weapon.h"

#include <cstdint>

class CTrap;

namespace traps
{

// The player's frame, or false when there is no player to drop from.
bool PlayerFrame(Frame& out);

// Appends an initialised trap to the traps list, counts the drop and its statistic.
void AddDroppedTrap(CWeapon& layer, CTrap* trap, const char* statKey);

// The spike and explosive layers' refill: started by the last drop, it gives every trap back at
// once when the timer runs out (the timer keeps its value, 0 or slightly below).
void RefillOnTimer(CWeapon& layer, float dt);

// The stasis layer's refill: started by the Update after the last drop; the timer ends at 0.
void RefillStasis(CWeapon& layer, int32_t maxOut, float dt);

} // namespace traps
