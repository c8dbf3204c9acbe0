// The Surgeon: while above half health it claims the corpses of fallen zombies, ghouls and
// skeletons, walks to them and revives them, keeping behind the crowd otherwise; at half health it
// enrages once, doubles its speed and size and fights in melee with a knock-back blow.
#pragma once

#include "gameplay/enemies/Enemy.h"

#include "engine/math/Math3D.h"

class CNecromancer : public CEnemy
{
  public:
    CNecromancer() { enemyKind = EnemyKind::Surgeon; }

    enum Sound
    {
        EnrageSound,
        AppearSound,
        ResurrectSound,
        HitSound,
    };

    static inline EnemyClassData classData{};
    static void LoadClassData(GameMode mode);

    int Init() override;
    int Update() override;
    int Shutdown() override;
    void Die(bool byPlayer) override;
    void Reset() override;
    void Attack(CPlayer* player) override;
    void TakeDamage(int amount, bool noBlood) override;
    const EnemyClassData& ClassData() const override { return classData; }

    void Enrage();
    void Resurrect();
    // m := m x diag(sx, sy, sz, 1): scales the model about its own origin.
    static void SetScale(Matrix4& m, float sx, float sy, float sz);

    CEnemy* claimedCorpse = nullptr; // not owned
    bool enraged = false;
    float resurrectCooldown = 0.0f;
    float scale = 1.0f;
    int32_t raisedCount = 0;

  protected:
    float HitFraction() const override { return 0.5f; }
    void ResolveHit() override;
    // The blow throws the player up and away from the Surgeon.
    void OnBlowLanded(CPlayer& player) override;
    void KindTimers() override;
    // Grows to twice its size once enraged, shrinks back as a corpse.
    void AdjustWorld() override;
    const char* SlowedKey() const override { return "fWeapon.StasisMine.Surgeons Duration Slowed"; }
};
