/*
 * Drops mines at the player's frame until maxOut are counted, then starts the refill timer that
 * Update hands to RefillOnTimer.
 */
#include "gameplay/traps/ExMineLayer.h"

#include "engine/app/Timer.h"
#include "gameplay/traps/ExMine.h"
#include "gameplay/traps/TrapLayer.h"

CExMineLayer::CExMineLayer()
{
    kind = ObjectKind::Weapon;
    weaponKind = WeaponKind::ExMineLayer;
    count = 0;
    timer = 0.0f;
    reloading = false;
}

// Puts interval and damage back to their base values, so bought upgrades must be applied after it.
int CExMineLayer::Init()
{
    CExMine::LoadClassData();
    baseRefillTime = 15.0f;
    interval = baseRefillTime;
    timer = 0.0f;
    reloading = false;
    baseDamage = CExMine::classData.damage;
    SetDamage(baseDamage);
    return 0;
}

int CExMineLayer::Update()
{
    traps::RefillOnTimer(*this, CTimer::GetInstance()->deltaSeconds);
    return 0;
}

void CExMineLayer::Use()
{
    Frame from;
    if (count >= maxOut || !traps::PlayerFrame(from))
        return;
    CExMine* mine = new CExMine(from);
    mine->Init();
    // Must follow the mine's Init, which sets the file damage.
    mine->damage = GetDamage(); // with the bought damage upgrades
    traps::AddDroppedTrap(*this, mine, "nWeapon.ExplosiveMine.Times Dropped");
    if (count == maxOut)
    {
        reloading = true;
        timer = interval;
    }
}
