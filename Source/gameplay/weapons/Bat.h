// The bat, a melee weapon that knocks enemies away; carried on the back while it is the
// player's other weapon.
#pragma once

#include "gameplay/weapons/MeleeWeapon.h"

class CBat : public CMeleeWeapon
{
  public:
    // The speed a bat hit gives an enemy before the first upgrade raises it.
    static constexpr float kBaseKnockBack = 10.0f;

    CBat();

    static inline WeaponClassData classData = []
    {
        WeaponClassData data;
        data.baseKnockBack = kBaseKnockBack;
        return data;
    }();

    // Setup's extra step: the knock-back starts from its base and the third upgrade is off.
    int Setup(Matrix4& aimMatrix);

    float knockBack = 0.0f; // speed given to an enemy the bat hits
    bool upgraded = false;  // set by the bat's third upgrade: the knock-back's horizontal part doubles

  protected:
    void ReadSounds(CTuningFile& file) override;
    bool Strike() override;
};
