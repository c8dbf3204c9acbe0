// The ranged enemy: keeps its distance from the player and throws bones along a 35-degree arc at
// where the player will be in one second.
#pragma once

#include "gameplay/enemies/Enemy.h"

class CESkeleton : public CEnemy
{
  public:
    CESkeleton() { enemyKind = EnemyKind::Skeleton; }

    enum Sound
    {
        HurtSound,
        DeathSound,
    };

    static inline EnemyClassData classData{};
    // Reads the skeleton's file, then the bone's.
    static void LoadClassData(GameMode mode);

    int Init() override;
    int Update() override;
    int Shutdown() override;
    void Die(bool byPlayer) override;
    void Reset() override;
    // The bone throw.
    void Attack(CPlayer* player) override;
    void TakeDamage(int amount, bool noBlood) override;
    const EnemyClassData& ClassData() const override { return classData; }

  protected:
    float PlaybackFactor(const CAnimation* clip) const override;
    const char* SlowedKey() const override { return "fWeapon.StasisMine.Skeletons Duration Slowed"; }
};
