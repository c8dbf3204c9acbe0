// The HUD's arithmetic: the gauges of each weapon family, the health fill, the score's digits and
// the carousel's change animation. Drawing is checked in the GL tests.
#include "screens/states/HUD.h"

#include "gameplay/traps/ExMineLayer.h"
#include "gameplay/traps/STMineLayer.h"
#include "gameplay/traps/SpikeLayer.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/weapons/Shotgun.h"

#include <gtest/gtest.h>

TEST(HudGauge, EachWeaponFamily)
{
    // For the guns, count is the number of shots fired from the clip, so the gauge shows what is
    // left: (12 - 3) / 12.
    CPistol pistol;
    pistol.clipSize = 12;
    pistol.count = 3;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(pistol, 0.0f), 0.75f) << "three shots of twelve";
    pistol.count = 0;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(pistol, 0.0f), 1.0f) << "a fresh clip";
    // With a whole clip fired the remaining shots would give 0. While the timer runs, the gauge
    // shows the reload instead: (2 - 1.5) / 2.
    pistol.count = 12;
    pistol.interval = 2.0f;
    pistol.timer = 1.5f;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(pistol, 0.0f), 0.25f) << "reloading, 1.5 s of 2 s left";

    CShotgun shotgun;
    shotgun.clipSize = 0; // a class whose file gave no clip never divides
    shotgun.count = 2;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(shotgun, 0.3f), 1.0f);
    CRocketLauncher rockets;
    rockets.clipSize = 4;
    rockets.count = 1;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(rockets, 0.0f), 0.75f);

    // Layers count what is out against maxOut, here (3 - 1) / 3.
    CSTMineLayer stasis;
    stasis.maxOut = 3;
    stasis.count = 1;
    EXPECT_NEAR(WeaponGaugeFill(stasis, 0.0f), 0.667f, 0.001f) << "one mine of three out";
    stasis.interval = 4.0f;
    // A running timer takes the place of the count: (4 - 1) / 4, and not the 0.667 of above.
    stasis.timer = 1.0f;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(stasis, 0.0f), 0.75f) << "the refill fills the gauge";
    CSpikeLayer spikes;
    spikes.maxOut = 5;
    spikes.count = 5;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(spikes, 0.0f), 0.0f);
    CExMineLayer mines;
    mines.maxOut = 3;
    mines.count = 0;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(mines, 0.0f), 1.0f);

    CBat bat;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(bat, 0.0f), 1.0f) << "melee: full but for its cool-down";
    bat.interval = 0.8f;
    // (0.8 - 0.2) / 0.8 of the cool-down has passed.
    bat.timer = 0.2f;
    EXPECT_FLOAT_EQ(WeaponGaugeFill(bat, 0.0f), 0.75f);
}

TEST(HudHealthAndScore, FillWidthAndDigitPlaces)
{
    // The fill starts at 78 and is 232 pixels wide at full health.
    EXPECT_EQ(HealthFillRight(1.0f), 310);
    EXPECT_EQ(HealthFillRight(0.5f), 194) << "health 50 of 100: 78 + 116";
    EXPECT_EQ(HealthFillRight(0.0f), 78);
    // The arguments are the number of digits and the index of one, counted from the left. The last
    // digit stays at 251 and each one before it is 14 pixels further left, so a growing score
    // extends to the left.
    EXPECT_EQ(ScoreCharacterX(1, 0), 251) << "score 0: one digit at 251";
    EXPECT_EQ(ScoreCharacterX(3, 0), 223);
    EXPECT_EQ(ScoreCharacterX(3, 1), 237);
    EXPECT_EQ(ScoreCharacterX(3, 2), 251);
}

namespace
{
// Builds a bar in the order it needs: reset, keyframes, then one icon per weapon. The icons hold
// bare pointers, so the callers declare their weapons before the bar and keep them alive as long
// as it.
CHUDWeaponBar BarOf(std::vector<CWeapon*> weapons)
{
    CHUDWeaponBar bar;
    bar.Reset();
    bar.InitKeyframes(760);
    for (CWeapon* w : weapons)
    {
        HUDWeaponIcon icon;
        icon.weapon = w;
        bar.AddIcon(icon);
    }
    return bar;
}
} // namespace

TEST(HudCarousel, AChangeGrowsTheNewWeaponIntoPlaceIn02Seconds)
{
    CPistol pistol;
    CShotgun shotgun;
    CRocketLauncher rockets;
    CHUDWeaponBar bar = BarOf({&pistol, &shotgun, &rockets});
    EXPECT_EQ(bar.current, 0);
    EXPECT_EQ(bar.next, 1);
    EXPECT_FLOAT_EQ(bar.keyframes[0].position[0], 788.0f) << "x + 28, computed as (x - 12) + 40";
    EXPECT_FLOAT_EQ(bar.keyframes[2].position[1], 58.0f);

    bar.SelectWeapon(&pistol);
    EXPECT_FALSE(bar.animating) << "the current weapon again starts nothing";

    // The change goes straight from icon 0 to icon 2. The old current becomes previous, and next
    // is the one after the new current, which wraps to 0, so both are 0 here.
    bar.SelectWeapon(&rockets);
    EXPECT_TRUE(bar.animating);
    EXPECT_EQ(bar.current, 2);
    EXPECT_EQ(bar.next, 0) << "wraps to the first";
    EXPECT_EQ(bar.previous, 0);
    bar.Advance(0.1f);
    // Halfway from the small place (keyframe 1) to the large one (keyframe 2).
    EXPECT_NEAR(bar.currentSlot.look.position[0], (788.0f + 748.0f) / 2, 1e-3f);
    EXPECT_NEAR(bar.currentSlot.look.scale[0], (0.21724442f + 0.3693155f) / 2, 1e-5f);
    EXPECT_NEAR(bar.previousSlot.look.scale[0], 0.3693155f / 2, 1e-5f) << "the old one shrinks away";
    // 0.25 s in total overshoots the 0.2 s of the change, and the slot lands exactly on keyframe 2
    // instead of going past it.
    bar.Advance(0.15f);
    EXPECT_FALSE(bar.animating);
    EXPECT_FLOAT_EQ(bar.currentSlot.look.position[0], 748.0f);
    EXPECT_FLOAT_EQ(bar.currentSlot.look.scale[0], 0.3693155f);
}

// With a single icon, wrapping would name the current weapon as its own neighbour; -1 says there
// is none.
TEST(HudCarousel, OneWeaponHasNoNext)
{
    CPistol pistol;
    CHUDWeaponBar bar = BarOf({&pistol});
    EXPECT_EQ(bar.current, 0);
    EXPECT_EQ(bar.next, -1);
    EXPECT_EQ(bar.previous, -1);
}
