// The crawler: creeps when close, leaps at the player from a middle distance along a 45-degree
// arc, and bites.
#pragma once

#include "gameplay/enemies/Enemy.h"

class CGhoul : public CEnemy
{
  public:
    CGhoul() { enemyKind = EnemyKind::Ghoul; }

    enum Sound
    {
        Hurt1,
        Hurt2,
        Moan1,
        Moan2,
        Death1,
        Death2,
        AttackA,
        LeapSound,
        AttackB,
    };

    static inline EnemyClassData classData{};
    // One moan timer shared by every ghoul, so several ghouls moan no more often than one.
    static inline float ghoulMoanTimer = 0.0f;
    static void LoadClassData(GameMode mode);

    int Init() override;
    int Update() override;
    int Shutdown() override;
    void Die(bool byPlayer) override;
    void Reset() override;
    void Attack(CPlayer* player) override;
    void TakeDamage(int amount, bool noBlood) override;
    const EnemyClassData& ClassData() const override { return classData; }

    // Called while the ghoul is between slowRadius and leapRange of the player.
    void TryLeap(CPlayer* player);

    float leapCooldown = 0.0f;

  protected:
    float PlaybackFactor(const CAnimation* clip) const override;
    float CountdownRate() const override;
    float HitFraction() const override { return 0.3f; }
    void ResolveHit() override;
    void KindTimers() override;
    const char* SlowedKey() const override { return "fWeapon.StasisMine.Ghouls Duration Slowed"; }
};
