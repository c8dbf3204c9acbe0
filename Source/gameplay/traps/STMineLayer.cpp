/*
 * Lets the player drop stasis mines until `count` reaches `maxOut`, then waits for a refill. Use
 * raises the count through traps::AddDroppedTrap and leaves the timer alone; the next Update finds
 * the count full and starts the wait in traps::RefillStasis.
 */
#include "gameplay/traps/STMineLayer.h"

#include "engine/app/Timer.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/traps/StMine.h"
#include "gameplay/traps/TrapLayer.h"

namespace
{
constexpr float kHitSoundDistance = 5.0f;
} // namespace

CSTMineLayer::CSTMineLayer()
{
    kind = ObjectKind::Weapon;
    weaponKind = WeaponKind::STMineLayer;
    count = 0;
    timer = 0.0f;
    reloading = false;
}

int CSTMineLayer::Init()
{
    baseRefillTime = 20.0f;
    interval = baseRefillTime;
    timer = 0.0f;
    CStMine::LoadClassData();
    hitSound = CSoundManager::GetInstance()->Load("Resource\\Sound\\Effect\\Game\\W_SFX_StasisHit.ogg", false,
                                                  false, true, true, kHitSoundDistance, false);
    return 0;
}

int CSTMineLayer::Update()
{
    traps::RefillStasis(*this, maxOut, CTimer::GetInstance()->deltaSeconds);
    return 0;
}

void CSTMineLayer::Use()
{
    Frame from;
    if (count >= maxOut || !traps::PlayerFrame(from))
        return;
    CSoundManager::GetInstance()->Play(hitSound, from.position.x, from.position.y, from.position.z);
    // Init comes before the mine joins the traps list, so its model lookup and effect are done
    // when the list is next walked.
    CStMine* mine = new CStMine(from);
    mine->Init();
    traps::AddDroppedTrap(*this, mine, "nWeapon.StasisMine.Times Dropped");
}
