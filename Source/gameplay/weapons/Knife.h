// The knife, the quick melee weapon every profile owns; carried on the left forearm.
#pragma once

#include "gameplay/weapons/MeleeWeapon.h"

class CKnife : public CMeleeWeapon
{
  public:
    CKnife();

    static inline WeaponClassData classData{};

  protected:
    void ReadSounds(CTuningFile& file) override;
    bool Strike() override;
};
