// The common enemy: walks at the player, swings one of two attack clips and hits when the swing
// connects. Comes in several model variants ("zombie1", "zombie2", ...).
#pragma once

#include "gameplay/enemies/Enemy.h"


class CZombie : public CEnemy
{
  public:
    CZombie() { enemyKind = EnemyKind::Zombie; }

    // Sound slots of the class data, in file order.
    enum Sound
    {
        Hurt1,
        Hurt2,
        Moan1,
        Moan2,
        DeathSound,
        AttackSound,
        HitSound,
    };

    static inline EnemyClassData classData{};
    static void LoadClassData(GameMode mode);
    // The model name of a variant: the base followed by the decimal variant number.
    static std::string VariantName(const std::string& base, int variantCount, int draw);

    int Init() override;
    int Update() override;
    int Shutdown() override;
    void Die(bool byPlayer) override;
    void Reset() override;
    void Attack(CPlayer* player) override;
    void TakeDamage(int amount, bool noBlood) override;
    const EnemyClassData& ClassData() const override { return classData; }

    float moanTimer = 0.0f;

  protected:
    float PlaybackFactor(const CAnimation* clip) const override;
    float HitFraction() const override { return 0.3f; }
    void ResolveHit() override;
    void KindTimers() override;
    const char* SlowedKey() const override { return "fWeapon.StasisMine.Zombies Duration Slowed"; }
};
