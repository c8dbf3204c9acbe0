// The player's and the weapons' shipped tuning files read through the game's readers against the
// shipped clips: every alias the code asks for names a clip, the melee swings are long enough for
// their blow, and the numbers the rules are tuned for stand where the readers expect them.
#include "engine/models/Animation.h"
#include "engine/models/AnimationManager.h"
#include "gameplay/GameSession.h"
#include "gameplay/player/Player.h"
#include "gameplay/weapons/Pistol.h"

#include <gtest/gtest.h>

TEST(PlayerContent, EveryAliasOfBothPlayerFilesNamesAClip)
{
    CAnimationManager* clips = CAnimationManager::GetInstance();
    clips->LoadList("Resource\\Data\\Lists\\GameAnimations.txt");
    for (GameMode mode : {GameMode::Campaign, GameMode::ForTheLiving})
    {
        SCOPED_TRACE(int(mode));
        CPlayer::classData = {};
        CPlayer::LoadClassData(mode);
        const PlayerClassData& d = CPlayer::classData;
        for (int a = 0; a < ALIAS_COUNT; ++a)
        {
            ASSERT_NE(d.clips[a], nullptr) << kPlayerAliasNames[a];
            EXPECT_GT(d.clips[a]->duration, 0.0f) << kPlayerAliasNames[a];
        }
        // The blow lands 0.5 s before a swing's end, so a swing must last longer than that.
        for (PlayerAlias swing : {ALIAS_KNIFE_ATTACK, ALIAS_BAT_ATTACK, ALIAS_SWORD_ATTACK})
            EXPECT_GT(d.clips[swing]->duration, 0.5f) << kPlayerAliasNames[swing];
        // For The Living, the harder mode, starts with less health.
        EXPECT_EQ(d.baseMaxHealth, mode == GameMode::ForTheLiving ? 120 : 150);
        EXPECT_EQ(d.baseMoveSpeed, 5.0f);
    }
    CPlayer::classData = {};
    clips->Clear();
}

TEST(PlayerContent, ThePistolFileGivesItsClipDamageAndReload)
{
    CPistol::classData = {};
    CPistol::LoadClassData();
    EXPECT_EQ(CPistol::classData.clipSize, 10);
    EXPECT_EQ(CPistol::classData.damage, 15);
    EXPECT_EQ(CPistol::classData.reloadTime, 1.2f);
    CPistol::classData = {};
}
