/*
 * Checks how upgrade levels and steps held in a CUpgrades table become the numbers the game uses.
 * A test writes levels and steps into the table, calls Apply on an object and reads back the
 * result. The player and the weapons carry results in their own fields, while the rocket launcher
 * and the three layers also write values shared by a whole trap class. Upgraded values are worked
 * out from base values that stay untouched, so Apply can run again after a level or the game mode
 * changes. The fixture fills the static class data before a test and clears it afterwards, because
 * leftovers would reach the next test.
 */
#include "records/Upgrades.h"

#include "gameplay/weapons/Bat.h"
#include "gameplay/traps/ExMine.h"
#include "gameplay/traps/ExMineLayer.h"
#include "gameplay/GameSession.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/Rocket.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/traps/STMineLayer.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/traps/SpikeLayer.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/StMine.h"
#include "gameplay/weapons/Sword.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Class data as the data files would leave it, restored after every test since it is
// process-wide.
class ApplyTest : public ::testing::Test
{
  protected:
    // Sets the file values that the expected numbers below start from. Where a class holds both a
    // base and a live value, both start equal, so a difference seen later comes from Apply.
    void SetUp() override
    {
        CGameSession::GetInstance().mode = GameMode::Campaign;
        CPlayer::classData = {};
        CPlayer::classData.baseMaxHealth = 100;
        CPlayer::classData.baseMoveSpeed = 6.0f;
        CKnife::classData = Melee(0.5f, 10);
        CBat::classData = Melee(0.8f, 15);
        CBat::classData.baseKnockBack = 10.0f;
        CSword::classData = Melee(1.0f, 30);
        CSword::classData.fov = 0.6f;
        CPistol::classData = Gun(12, 8, 1.5f);
        CShotgun::classData = Gun(8, 6, 3.0f);
        CShotgun::classData.fov = 0.3f;
        CRocketLauncher::classData = Gun(0, 0, 3.0f);
        CRocketLauncher::baseRocketDamage = 120;
        CRocket::classData.baseBlastRadius = CRocket::classData.blastRadius = 4.0f;
        CSpikeTrap::classData.baseDamage = CSpikeTrap::classData.damage = 20;
        CSpikeTrap::classData.baseCharges = CSpikeTrap::classData.charges = 3;
        CStMine::classData.baseSlowFactor = CStMine::classData.slowFactor = 0.5f;
        CExMine::classData.baseBlastRadius = CExMine::classData.blastRadius = 5.0f;
        CExMine::classData.damage = 80;
    }
    void TearDown() override
    {
        CGameSession::GetInstance().mode = GameMode::Campaign;
        CPlayer::classData = {};
        CKnife::classData = CSword::classData = CPistol::classData = {};
        CShotgun::classData = CRocketLauncher::classData = {};
        CBat::classData = {};
        // Assigned after the reset above, which would overwrite it. The bat's base knock-back is
        // thus 10 between tests, whatever the struct's own default is.
        CBat::classData.baseKnockBack = 10.0f;
        CRocketLauncher::baseRocketDamage = 0;
        CRocket::classData = CSpikeTrap::classData = CStMine::classData = CExMine::classData = {};
    }
    static WeaponClassData Melee(float cooldown, int damage)
    {
        WeaponClassData d;
        d.cooldown = cooldown;
        d.damage = damage;
        return d;
    }
    static WeaponClassData Gun(int damage, int clip, float reload)
    {
        WeaponClassData d;
        d.damage = damage;
        d.clipSize = clip;
        d.reloadTime = reload;
        return d;
    }
    // Replaces all three levels and steps of one weapon's entry, so nothing from an earlier call
    // in the same test remains. The weapon kind's number is the entry's index; entry 0 belongs to
    // the player and is filled directly by the tests.
    void Levels(WeaponKind kind, uint32_t l1, uint32_t l2, uint32_t l3, float s1, float s2, float s3)
    {
        CUpgradeEntry& e = table.GetEntry(static_cast<int>(kind));
        e.level[0] = l1;
        e.level[1] = l2;
        e.level[2] = l3;
        e.step[0] = s1;
        e.step[1] = s2;
        e.step[2] = s3;
    }

    // Must stay declared before the table: members are constructed in declaration order, and the
    // table's constructor takes this reader.
    CTextReader noInfo{std::string()};
    CUpgrades table{noInfo};
};
} // namespace

TEST_F(ApplyTest, KnifeDamageIsTheUpgradedDamageDoubledPerThirdLevel)
{
    Levels(WeaponKind::Knife, 2, 0, 2, 2.5f, 0.0f, 0.0f);
    CKnife knife;
    table.Apply(&knife);
    EXPECT_EQ(knife.GetDamage(), 60); // int(10 + 2.5 + 2.5) x 2 x 2
    // The second upgrade has no level, so the interval is the plain file cooldown.
    EXPECT_EQ(knife.interval, 0.5f);
}

TEST_F(ApplyTest, StepsAreAddedOneAtATimeInSinglePrecision)
{
    // Ten additions of 0.1f in float end one step above 1, where 10 x 0.1f would give 1.
    CPlayer::classData.baseMoveSpeed = 0.0f;
    table.GetEntry(0).level[0] = 10;
    table.GetEntry(0).step[0] = 0.1f;
    CPlayer player;
    table.Apply(&player);
    // An exact comparison on purpose: EXPECT_FLOAT_EQ allows a few units in the last place and
    // would accept 1.0 as well.
    EXPECT_EQ(player.moveSpeed, std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(player.maxSpeed, player.moveSpeed);
}

// Speed is 6 + 2 x 0.5 = 7, and health is 100 + 4 x 12.5 = 150. Three jump steps of 1.0 end at 8,
// so the jump without upgrades is 5.
TEST_F(ApplyTest, PlayerGetsSpeedJumpAndHealthExceptHealthInForTheLiving)
{
    table.GetEntry(0).level[0] = 2;
    table.GetEntry(0).level[1] = 3;
    table.GetEntry(0).level[2] = 4;
    table.GetEntry(0).step[0] = 0.5f;
    table.GetEntry(0).step[1] = 1.0f;
    table.GetEntry(0).step[2] = 12.5f;
    CPlayer player;
    table.Apply(&player);
    EXPECT_EQ(player.moveSpeed, 7.0f);
    EXPECT_EQ(player.maxSpeed, 7.0f);
    EXPECT_EQ(player.jumpSpeed, 8.0f);
    EXPECT_EQ(player.maxHealth, 150);

    // The same player is applied again, so health has to come back down from 150 to the base 100.
    // Merely skipping the health upgrade in this mode would leave the old 150 in place.
    CGameSession::GetInstance().mode = GameMode::ForTheLiving;
    table.Apply(&player);
    EXPECT_EQ(player.maxHealth, 100);
    EXPECT_EQ(player.moveSpeed, 7.0f);
}

// The bat's first upgrade raises knock-back, not damage: 10 + 2 x 2.5 = 15. The second shortens
// the interval: 0.8 - 0.1 = 0.7. The third acts as a switch, giving 35 damage at level 1 and at
// level 3 alike.
TEST_F(ApplyTest, BatThirdUpgradeSetsTheSameHeavyDamageAtEveryLevel)
{
    for (uint32_t l3 : {1u, 3u})
    {
        Levels(WeaponKind::Bat, 2, 1, l3, 2.5f, 0.1f, 0.0f);
        CBat bat;
        table.Apply(&bat);
        EXPECT_EQ(bat.knockBack, 15.0f);
        EXPECT_FLOAT_EQ(bat.interval, 0.7f);
        EXPECT_TRUE(bat.upgraded);
        EXPECT_EQ(bat.GetDamage(), 35);
    }
    Levels(WeaponKind::Bat, 0, 0, 0, 2.5f, 0.1f, 0.0f);
    CBat plain;
    // The same number as the file damage, so the check below shows that no heavy damage is given
    // without the third upgrade.
    plain.SetDamage(15);
    table.Apply(&plain);
    EXPECT_FALSE(plain.upgraded);
    EXPECT_EQ(plain.GetDamage(), 15);
    EXPECT_EQ(plain.knockBack, 10.0f);
}

TEST_F(ApplyTest, PistolClipIsCutTowardZeroAndPierceNeedsTheThirdUpgrade)
{
    // Damage is 12 + 3.9 = 15.9, cut to 15, and the clip is 8 + 3 x 1.5 = 12.5, cut to 12.
    Levels(WeaponKind::Pistol, 1, 3, 0, 3.9f, 1.5f, 0.0f);
    CPistol pistol;
    table.Apply(&pistol);
    EXPECT_EQ(pistol.GetDamage(), 15);
    EXPECT_EQ(pistol.clipSize, 12);
    EXPECT_FALSE(pistol.pierce);
    // Entry 4 is the pistol's. Its other levels stay as set above, so pierce is the one thing that
    // is switched on here.
    table.GetEntry(4).level[2] = 1;
    table.Apply(&pistol);
    EXPECT_TRUE(pistol.pierce);
}

TEST_F(ApplyTest, HitVolumesWidenFromTheFileAngle)
{
    // The angle doubles per third level and the step plays no part, which is why the steps are all
    // 0 below.
    const struct
    {
        uint32_t l3;
        float factor;
    } cases[] = {{0, 1.0f}, {1, 2.0f}, {2, 4.0f}};
    for (const auto& c : cases)
    {
        Levels(WeaponKind::Sword, 0, 0, c.l3, 0, 0, 0);
        Levels(WeaponKind::Shotgun, 0, 0, c.l3, 0, 0, 0);
        CSword sword;
        CShotgun shotgun;
        // Repeated passes catch an angle widened from its own last result: at level 2, three
        // passes would multiply by 64 instead of 4.
        for (int pass = 0; pass < 3; ++pass)
        {
            table.Apply(&sword);
            table.Apply(&shotgun);
        }
        EXPECT_FLOAT_EQ(sword.hitFov, 0.6f * c.factor) << c.l3;
        EXPECT_FLOAT_EQ(shotgun.coneFov, 0.3f * c.factor) << c.l3;
    }
    CSword::classData.fov = 0.0f;
    Levels(WeaponKind::Sword, 0, 0, 3, 0, 0, 0);
    CSword flat;
    table.Apply(&flat);
    EXPECT_EQ(flat.hitFov, 0.0f);
}

TEST_F(ApplyTest, AWiderAngleRebuildsTheHitVolumeOnTheAim)
{
    // The volume keeps a pointer to this matrix, not a copy, as the transform check below shows.
    // The matrix therefore has to outlive the sword's use of it.
    Matrix4 aim = IdentityMatrix();
    CSword sword;
    sword.hitTransform = &aim;
    sword.hitNear = 0.5f;
    sword.hitFar = 2.0f;
    sword.hitAspect = 1.0f;
    sword.hitFov = CSword::classData.fov;
    // Built by hand at the file angle to get a starting width that the later widths are compared
    // with.
    sword.hitVolume.Build(&aim, sword.hitAspect, sword.hitNear, sword.hitFar, sword.hitFov);
    const float narrowWidth = sword.hitVolume.farWidth;

    Levels(WeaponKind::Sword, 0, 0, 0, 0, 0, 0);
    table.Apply(&sword);
    EXPECT_FLOAT_EQ(sword.hitVolume.farWidth, narrowWidth); // nothing changed, nothing rebuilt

    Levels(WeaponKind::Sword, 0, 0, 1, 0, 0, 0);
    table.Apply(&sword);
    EXPECT_FLOAT_EQ(sword.hitVolume.fov, 2.0f * CSword::classData.fov);
    EXPECT_GT(sword.hitVolume.farWidth, narrowWidth);
    EXPECT_EQ(sword.hitVolume.transform, &aim);
    EXPECT_FLOAT_EQ(sword.hitVolume.farDistance, 2.0f);

    Matrix4 shotgunAim = IdentityMatrix();
    CShotgun shotgun;
    shotgun.coneTransform = &shotgunAim;
    shotgun.coneNear = 0.1f;
    shotgun.coneFar = 8.0f;
    shotgun.coneAspect = 1.5f;
    shotgun.coneFov = CShotgun::classData.fov;
    Levels(WeaponKind::Shotgun, 0, 0, 2, 0, 0, 0);
    table.Apply(&shotgun);
    // The cone was not built by hand here, so its angle and aspect come from Apply using the cone
    // fields above. The second call must leave the angle at 4 x 0.3 = 1.2.
    table.Apply(&shotgun);
    EXPECT_FLOAT_EQ(shotgun.cone.fov, 4.0f * CShotgun::classData.fov);
    EXPECT_FLOAT_EQ(shotgun.cone.aspect, 1.5f);
}

// Blast radii grow by half per third level, whatever the step: the rocket's 4 x 1.5 x 1.5 = 9 and
// the mine's 5 x 1.5 = 7.5. Intervals drop by level times step, as in the launcher's 3 - 2 x 0.5 =
// 2.
TEST_F(ApplyTest, ClassWideTrapValuesComeFromTheFileValues)
{
    Levels(WeaponKind::RocketLauncher, 1, 2, 2, 20.0f, 0.5f, 0.0f);
    Levels(WeaponKind::SpikeLayer, 2, 1, 2, 5.0f, 1.5f, 1.7f);
    Levels(WeaponKind::STMineLayer, 2, 2, 1, 0.05f, 2.0f, 25.0f);
    Levels(WeaponKind::ExMineLayer, 1, 1, 1, 15.0f, 1.5f, 0.0f);
    CRocketLauncher launcher;
    CSpikeLayer spikes;
    CSTMineLayer stasis;
    CExMineLayer mines;
    // The mine layer takes its base damage from a field of its own, so one level of 15 gives 95.
    mines.baseDamage = 80;
    // The second pass starts with the class-wide values already upgraded. Working from those would
    // turn the rocket's radius of 9 into 20.25.
    for (int pass = 0; pass < 2; ++pass)
    {
        table.Apply(&launcher);
        table.Apply(&spikes);
        table.Apply(&stasis);
        table.Apply(&mines);
        EXPECT_EQ(launcher.GetDamage(), 140);
        EXPECT_EQ(launcher.interval, 2.0f);
        EXPECT_EQ(CRocket::classData.blastRadius, 9.0f);
        EXPECT_EQ(CSpikeTrap::classData.damage, 30);
        EXPECT_EQ(spikes.interval, 13.5f);
        // Charges lose their fraction at every step: 3 + 1.7 is cut to 4, then 4 + 1.7 to 5.
        // Cutting only the final sum of 6.4 would give 6.
        EXPECT_EQ(CSpikeTrap::classData.charges, 5);
        EXPECT_FLOAT_EQ(CStMine::classData.slowFactor, 0.4f);
        EXPECT_EQ(stasis.interval, 16.0f);
        EXPECT_EQ(CStMine::classData.stunPercent, 25);
        EXPECT_EQ(mines.GetDamage(), 95);
        EXPECT_EQ(mines.interval, 13.5f);
        EXPECT_EQ(CExMine::classData.blastRadius, 7.5f);
    }
    // The file values themselves are never written.
    EXPECT_EQ(CRocket::classData.baseBlastRadius, 4.0f);
    EXPECT_EQ(CSpikeTrap::classData.baseCharges, 3);
    EXPECT_EQ(CSpikeTrap::classData.baseDamage, 20);
    EXPECT_EQ(CStMine::classData.baseSlowFactor, 0.5f);
    EXPECT_EQ(CExMine::classData.baseBlastRadius, 5.0f);
}

TEST_F(ApplyTest, StunChanceIsClampedAndGoneAfterAReset)
{
    // The chance is the step itself, not level times step: level 2 with 25.9 gives 25. It is held
    // within 0 to 100, and without a level it is 0 whatever the step.
    const struct
    {
        uint32_t l3;
        float s3;
        int percent;
    } cases[] = {{1, 25.0f, 25}, {2, 25.9f, 25}, {1, 150.0f, 100}, {1, -5.0f, 0}, {0, 25.0f, 0}};
    CSTMineLayer layer;
    for (const auto& c : cases)
    {
        Levels(WeaponKind::STMineLayer, 0, 0, c.l3, 0, 0, c.s3);
        table.Apply(&layer);
        EXPECT_EQ(CStMine::classData.stunPercent, c.percent) << c.l3 << " " << c.s3;
    }
    Levels(WeaponKind::STMineLayer, 0, 0, 1, 0, 0, 25.0f);
    table.GetEntry(8).available = true;
    table.Apply(&layer);
    // Makes sure there is a chance to lose; otherwise the 0 expected at the end would prove
    // nothing.
    ASSERT_EQ(CStMine::classData.stunPercent, 25);
    table.RefundAll();
    // The refund acts on the table, so Apply has to run again before the class-wide chance is
    // checked.
    table.Apply(&layer);
    EXPECT_EQ(CStMine::classData.stunPercent, 0);
}

// The steps add up to at least the whole interval: the knife would go from 0.5 to -0.5, the
// launcher from 3 to -0.5. The mine layer lands exactly on 0, since 15 - 5 x 3 = 0.
TEST_F(ApplyTest, LoweredIntervalsStopAtZero)
{
    Levels(WeaponKind::Knife, 0, 10, 0, 0, 0.1f, 0);
    Levels(WeaponKind::Bat, 0, 10, 0, 0, 0.1f, 0);
    Levels(WeaponKind::Sword, 0, 11, 0, 0, 0.1f, 0);
    Levels(WeaponKind::RocketLauncher, 0, 7, 0, 0, 0.5f, 0);
    Levels(WeaponKind::SpikeLayer, 0, 20, 0, 0, 1.0f, 0);
    Levels(WeaponKind::STMineLayer, 0, 20, 0, 0, 1.5f, 0);
    Levels(WeaponKind::ExMineLayer, 0, 5, 0, 0, 3.0f, 0);
    std::vector<std::unique_ptr<CWeapon>> weapons;
    weapons.emplace_back(new CKnife);
    weapons.emplace_back(new CBat);
    weapons.emplace_back(new CSword);
    weapons.emplace_back(new CRocketLauncher);
    weapons.emplace_back(new CSpikeLayer);
    weapons.emplace_back(new CSTMineLayer);
    weapons.emplace_back(new CExMineLayer);
    for (auto& w : weapons)
    {
        // A value that no upgrade here produces, so a 0 afterwards must have been written by
        // Apply.
        w->interval = 99.0f;
        table.Apply(w.get());
        EXPECT_EQ(w->interval, 0.0f) << static_cast<int>(w->weaponKind);
    }
}

TEST_F(ApplyTest, ApplyingTwiceGivesTheSameValuesAsOnce)
{
    // Kinds 1 to 9 cover the nine weapon classes created below.
    for (int kind = 1; kind <= 9; ++kind)
        Levels(static_cast<WeaponKind>(kind), 2, 1, 2, 3.0f, 0.25f, 2.0f);
    table.GetEntry(0).level[0] = table.GetEntry(0).level[1] = table.GetEntry(0).level[2] = 2;
    table.GetEntry(0).step[0] = table.GetEntry(0).step[1] = 0.5f;
    table.GetEntry(0).step[2] = 10.0f;

    CPlayer player;
    CKnife knife;
    CBat bat;
    CSword sword;
    CPistol pistol;
    CShotgun shotgun;
    CRocketLauncher launcher;
    CSpikeLayer spikes;
    CSTMineLayer stasis;
    CExMineLayer mines;
    mines.baseDamage = 80;
    CBaseObject* objects[] = {&player,  &knife,    &bat,    &sword,  &pistol,
                              &shotgun, &launcher, &spikes, &stasis, &mines};
    // Reads the current state at each call, since it captures by reference. Flags and whole
    // numbers become floats so that a single vector comparison covers everything.
    auto snapshot = [&]
    {
        std::vector<float> v = {player.maxSpeed,
                                player.moveSpeed,
                                player.jumpSpeed,
                                float(player.maxHealth),
                                float(bat.upgraded),
                                bat.knockBack,
                                sword.hitFov,
                                float(pistol.pierce),
                                float(pistol.clipSize),
                                float(shotgun.clipSize),
                                shotgun.coneFov,
                                CRocket::classData.blastRadius,
                                float(CSpikeTrap::classData.damage),
                                float(CSpikeTrap::classData.charges),
                                CStMine::classData.slowFactor,
                                float(CStMine::classData.stunPercent),
                                CExMine::classData.blastRadius};
        // The cast leaves out the player, who has no weapon damage or interval.
        for (CBaseObject* o : objects)
            if (auto* w = dynamic_cast<CWeapon*>(o))
            {
                v.push_back(float(w->GetDamage()));
                v.push_back(w->interval);
            }
        return v;
    };
    for (CBaseObject* o : objects)
        table.Apply(o);
    const std::vector<float> once = snapshot();
    for (int pass = 0; pass < 3; ++pass)
        for (CBaseObject* o : objects)
            table.Apply(o);
    // Exact equality of floats is meant: the same steps from the same bases must give the same
    // bits.
    EXPECT_EQ(snapshot(), once);
    EXPECT_EQ(knife.GetDamage(), 64); // (10 + 6) x 4
    EXPECT_EQ(CRocket::classData.blastRadius, 9.0f);
}

TEST_F(ApplyTest, ObjectsThatAreNotThePlayerOrOneOfItsWeaponsGetNothing)
{
    Levels(WeaponKind::Knife, 3, 3, 3, 5.0f, 0.1f, 0);
    table.Apply(nullptr);

    // Treated as the player's knife, it would get (10 + 3 x 5) x 8 = 200 damage instead of keeping
    // 1.
    CKnife enemyShaped; // right class, wrong object kind
    enemyShaped.kind = ObjectKind::Enemy;
    enemyShaped.SetDamage(1);
    table.Apply(&enemyShaped);
    EXPECT_EQ(enemyShaped.GetDamage(), 1);

    // The kind alone must not decide the class, or a CKnife would be handled as a CSword.
    CKnife mislabelled; // a weapon kind that its class does not have
    mislabelled.weaponKind = WeaponKind::Sword;
    mislabelled.SetDamage(2);
    table.Apply(&mislabelled);
    EXPECT_EQ(mislabelled.GetDamage(), 2);

    CSpikeTrap placed(Frame{{0, 0, 0}, {0, 0, -1}, {0, 1, 0}}); // a placed trap shares the weapon object kind
    // Differs from the base damage of 20, so an upgrade worked out from the base would show up
    // here.
    CSpikeTrap::classData.damage = 7;
    table.Apply(&placed);
    EXPECT_EQ(CSpikeTrap::classData.damage, 7);

    CWeapon bare;
    bare.SetDamage(3);
    table.Apply(&bare);
    EXPECT_EQ(bare.GetDamage(), 3);
}

TEST_F(ApplyTest, HugeLevelsFinishAndSaturate)
{
    // Over four thousand million levels: adding each step in a plain loop would take far too long
    // for a test.
    const uint32_t huge = std::numeric_limits<uint32_t>::max();
    Levels(WeaponKind::Knife, huge, huge, huge, 2.5f, 0.1f, 0.0f);
    // Both steps lead past the int32_t range, the charges at the second one: 3 + 2 x 2e9.
    // Converting such a float to an integer is undefined in C++, so the value has to be limited
    // before the conversion.
    Levels(WeaponKind::SpikeLayer, huge, 0, huge, 1e30f, 0.0f, 2e9f);
    Levels(WeaponKind::Sword, 0, 0, huge, 0, 0, 0);
    CKnife knife;
    CSpikeLayer spikes;
    CSword sword;
    table.Apply(&knife);
    table.Apply(&spikes);
    table.Apply(&sword);
    // In single precision, adding 2.5 stops changing the sum at 67108864, where neighbouring
    // floats are 8 apart. It is the doubling by the third upgrade that carries the damage past the
    // integer limit.
    EXPECT_EQ(knife.GetDamage(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(knife.interval, 0.0f);
    EXPECT_EQ(CSpikeTrap::classData.damage, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CSpikeTrap::classData.charges, std::numeric_limits<int32_t>::max());
    // The angle has no upper limit: 0.6 doubled 129 times exceeds the largest float and becomes
    // infinity.
    EXPECT_TRUE(std::isinf(sword.hitFov));
}
