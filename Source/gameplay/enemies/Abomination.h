// The bomb: charges at the player when it sees him; touching the player lights its fuse, and when
// the fuse has burnt it explodes, hurting everything around it. Killed by damage it explodes at once.
#pragma once

#include "gameplay/enemies/Enemy.h"

class CExplosionEffect;

class CAbomination : public CEnemy
{
  public:
    CAbomination() { enemyKind = EnemyKind::Abomination; }

    // The fireball a blast of this radius throws up: an explosion effect placed at `world`, its
    // fireballs as wide as the blast reaches, initialised. The caller hands it to the effects list.
    static CExplosionEffect* MakeBlastFireball(const Matrix4& world, float blastRadius);

    enum Sound
    {
        Hurt1,
        Hurt2,
        Hurt3,
        Hurt4,
        Moan1,
        Moan2,
        Moan3,
        Moan4,
        ExplosionSound,
        ChargeSound,
        // The hiss of the lit fuse: an eleventh path after the ten the file always had; a file
        // without it leaves the fuse silent.
        FuseSound,
    };

    static inline EnemyClassData classData{};
    static void LoadClassData(GameMode mode);

    int Init() override;
    int Update() override;
    int Shutdown() override;
    void Die(bool byPlayer) override;
    void Reset() override;
    void TakeDamage(int amount, bool noBlood) override;
    const EnemyClassData& ClassData() const override { return classData; }

    void SetCharging(bool on);
    // Touching the player: the fuse is lit (once) and hisses at the abomination, which stands
    // still from then on; the hiss is about as long as the fuse and is left to end under the blast.
    void LightFuse();
    void Explode(bool byPlayer);

    bool chargeSoundPlayed = false;
    bool fuseLit = false;
    float fuseTimer = 0.0f; // seconds since the fuse was lit
    float chargeCooldown = 0.0f;
    bool charging = false;
    // The abomination has no attack clip: attackAnimTimer is its moan timer.

  protected:
    float PlaybackFactor(const CAnimation* clip) const override;
    float CountdownRate() const override { return 0.0f; }
    bool UsesAttackClip() const override { return false; }
    // The moan, before the playback; the fuse and the charge cooldown after it.
    void KindTimers() override;
    void LateKindTimers() override;
    const char* SlowedKey() const override { return "fWeapon.StasisMine.Abominations Duration Slowed"; }

  private:
    bool exploding = false; // inside Explode: the blasts it sets off cannot set it off again
};
