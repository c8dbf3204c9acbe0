// The sword, the melee weapon with the widest hit volume; carried on the back while it is the
// player's other weapon. Its data file names no sounds: they have fixed paths.
#pragma once

#include "gameplay/weapons/MeleeWeapon.h"

class CSword : public CMeleeWeapon
{
  public:
    static constexpr const char* kHitSoundPath = "Resource\\Sound\\Effect\\Game\\W_SFX_SwordSlash_Impact.ogg";
    static constexpr const char* kMissSoundPath = "Resource\\Sound\\Effect\\Game\\W_SFX_SwordSlash.ogg";

    CSword();

    static inline WeaponClassData classData{};

    // Setup's extra step: the two fixed sounds.
    int Setup(Matrix4& aimMatrix);

  protected:
    void ReadSounds(CTuningFile& file) override;
    bool Strike() override;
};
