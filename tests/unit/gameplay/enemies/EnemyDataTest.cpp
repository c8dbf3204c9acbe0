// The enemy tuning-file readers through the common reader: field order, a file cut short, numbers
// with words after them, and the For The Living folder.
#include "gameplay/enemies/EnemyData.h"

#include <gtest/gtest.h>

// Feeds short tuning texts held in memory to the enemy readers and checks which field each value
// ends up in. Each text goes through CTuningFile::FromText into one kind's reader, which fills an
// EnemyClassData the test then inspects. Values are matched by their place in the text, so the
// order of the lines matters as much as their contents. The last test covers only how a file name
// and game mode become a path.
TEST(EnemyData, TheFieldsAreReadInTheirOrderAndAFileCutShortKeepsTheRest)
{
    EnemyClassData d;
    // Values set beforehand show whether a field was left alone; a reader that wrote zero for a
    // missing line would fail below.
    d.score = 77;
    d.attackInterval = 9.0f;
    // The lone colon closes the alias list, so Health is read as a field and not as another clip.
    CTuningFile file = CTuningFile::FromText("Model: zombie\r\n"
                                             "Variants: 3\r\n"
                                             "Animations:\r\n"
                                             "walk   : nothing_here\r\n"
                                             ":\r\n"
                                             "Health: 25 hearts\r\n"
                                             "Damage: 7\r\n");
    ReadZombieData(file, d);
    EXPECT_EQ(d.modelName, "zombie");
    EXPECT_EQ(d.variantCount, 3);
    ASSERT_EQ(d.aliases.count("walk"), 1u); // the alias without its trailing blanks
    EXPECT_EQ(d.aliases["walk"], nullptr); // a clip the library does not hold
    EXPECT_EQ(d.health, 25);
    EXPECT_EQ(d.damage, 7);
    // Reading stopped at the missing interval: the later fields keep what they had.
    EXPECT_EQ(d.attackInterval, 9.0f);
    EXPECT_EQ(d.score, 77);
    EXPECT_EQ(d.sounds[0], -1);
}

TEST(EnemyData, EachKindReadsItsOwnKindValues)
{
    EnemyClassData ghoul;
    CTuningFile g = CTuningFile::FromText("Model: ghoul\nUnused: 1\nAnimations:\n:\nHealth: 60\nDamage: 8\n"
                                          "AttackInterval: 1.0\nMaxSpeed: 3.5\nLeapCooldown: 3\nSlowRadius: 2.5\n"
                                          "LeapRange: 8\nAttackRange: 1\nScore: 15\n");
    ReadGhoulData(g, ghoul);
    // Neighbouring values differ, so a slip by one line shows: leapCooldown would come out as 3.5
    // or 2.5 instead of 3.
    EXPECT_EQ(ghoul.leapCooldown, 3.0f);
    EXPECT_EQ(ghoul.slowRadius, 2.5f);
    EXPECT_EQ(ghoul.leapRange, 8.0f);
    EXPECT_EQ(ghoul.score, 15);

    EnemyClassData abom;
    CTuningFile a = CTuningFile::FromText("Model: abomination\nUnused: 1\nAnimations:\n:\nHealth: 150\nDamage: 60\n"
                                          "FuseTime: 1.25\nChargeSpeed: 7\nAttackRange: 1\nChargeCooldown: 4\n"
                                          "BlastRadius: 5\nScore: 30\n");
    ReadAbominationData(a, abom);
    EXPECT_EQ(abom.attackInterval, 1.25f); // the fuse time
    EXPECT_EQ(abom.chargeSpeed, 7.0f);
    EXPECT_EQ(abom.chargeCooldown, 4.0f);
    EXPECT_EQ(abom.blastRadius, 5.0f);
    EXPECT_EQ(abom.maxSpeed, 0.0f); // not in its file

    EnemyClassData surgeon;
    // The Unused line still takes up a place: if it were not consumed, resurrectRange would get 9
    // instead of 2.
    CTuningFile s = CTuningFile::FromText("Model: none_such\nEnragedModel: none_such\nAnimations:\n:\nHealth: 300\n"
                                          "Damage: 25\nAttackInterval: 1.5\nMaxSpeed: 2.5\nAttackRange: 1\n"
                                          "ResurrectCooldown: 5\nUnused: 9\nResurrectRange: 2\nScore: 100\n");
    ReadNecromancerData(s, surgeon);
    // An unknown model leaves a null pointer, and reading still goes on to the score.
    EXPECT_EQ(surgeon.model, nullptr);
    EXPECT_EQ(surgeon.resurrectCooldown, 5.0f);
    EXPECT_EQ(surgeon.resurrectRange, 2.0f);
    EXPECT_EQ(surgeon.score, 100);
}

TEST(EnemyData, TheLivingReadTheirOwnCopies)
{
    EXPECT_EQ(EnemyDataPath("ghoul.hko", GameMode::Campaign), "Resource\\Data\\Objects\\Enemies\\ghoul.hko");
    EXPECT_EQ(EnemyDataPath("ghoul.hko", GameMode::ForTheLiving),
              "Resource\\Data\\Objects\\Enemies\\For The Living\\ghoul.hko");
    // Custom shares the campaign's files.
    EXPECT_EQ(EnemyDataPath("Necromancer.hko", GameMode::Custom), "Resource\\Data\\Objects\\Enemies\\Necromancer.hko");
}
