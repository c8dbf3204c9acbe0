// The statistics each kind counts, typed out here as the statistics pages and medals read them:
// a kill under the player's, the kind's, the level's and the mode's keys, and a blow on the player
// under the kind's miss, damage and killed-the-player keys.
#include "unit/gameplay/enemies/EnemyWorld.h"

#include "records/StatsManager.h"

#include <string>

namespace
{
float Stat(const std::string& key)
{
    return CStatsManager::GetInstance()->GetSessionStat(key.c_str());
}

struct Kind
{
    EnemyKind kind;
    const char* name;   // as in "nEnemy.Zombie.Total Killed"
    const char* plural; // as in "nPlayer.Zombies Killed"
};
const Kind kKinds[] = {{EnemyKind::Zombie, "Zombie", "Zombies"},
                       {EnemyKind::Ghoul, "Ghoul", "Ghouls"},
                       {EnemyKind::Abomination, "Abomination", "Abominations"},
                       {EnemyKind::Skeleton, "Skeleton", "Skeletons"},
                       {EnemyKind::Surgeon, "Surgeon", "Surgeons"}};
const char* const kLevels[] = {"Courtyard", "Refrigerator", "Furnace", "TestingChamber", "ConferenceHall"};

struct Mode
{
    GameMode mode;
    const char* name; // as in "nQuickplay.Living.Total Zombies Killed"; null counts under no mode
};
const Mode kModes[] = {{GameMode::Campaign, nullptr},
                       {GameMode::ForTheLiving, "Living"},
                       {GameMode::AbomDom, "Abom"},
                       {GameMode::EndlessSlaughter, "Endless"},
                       {GameMode::Custom, "Custom"}};
} // namespace

using EnemyKindKeys = EnemyWorld;

TEST_F(EnemyKindKeys, EveryKindCountsItsKillUnderThePlayersItsOwnTheLevelsAndTheModesKey)
{
    for (const Kind& k : kKinds)
        for (int level = 1; level <= 5; ++level)
        {
            const Mode& m = kModes[level - 1];
            SCOPED_TRACE(std::string(k.name) + " on level " + std::to_string(level));
            CurrentLevel = level;
            CGameSession::GetInstance().mode = m.mode;
            const std::string levelKey = std::string("nLevels.") + kLevels[level - 1] + ".Total " + k.plural + " Killed";
            // Only the abomination has a count of its own in its mode.
            const bool modeCounts = m.name && (m.mode != GameMode::AbomDom || k.kind == EnemyKind::Abomination);
            const std::string modeKey =
                m.name ? std::string("nQuickplay.") + m.name + ".Total " + k.plural + " Killed" : std::string();
            const std::string playerKey = std::string("nPlayer.") + k.plural + " Killed";
            const std::string kindKey = std::string("nEnemy.") + k.name + ".Total Killed";
            const float before[] = {Stat(playerKey), Stat(kindKey), Stat(levelKey), Stat(modeKey),
                                    Stat("nPlayer.Total Enemies Killed")};

            CEnemy* e = Spawn<CEnemy>(k.kind, {0.0f, 0.0f, 0.0f});
            e->Die(true);

            EXPECT_EQ(Stat(playerKey), before[0] + 1.0f) << playerKey;
            EXPECT_EQ(Stat(kindKey), before[1] + 1.0f) << kindKey;
            EXPECT_EQ(Stat(levelKey), before[2] + 1.0f) << levelKey;
            if (m.name)
                EXPECT_EQ(Stat(modeKey), before[3] + (modeCounts ? 1.0f : 0.0f)) << modeKey;
            EXPECT_EQ(Stat("nPlayer.Total Enemies Killed"), before[4] + 1.0f);
        }
}

// The three kinds whose attack clip strikes: a blow that kills, then one on the dead player, then
// one out of reach.
TEST_F(EnemyKindKeys, AStrikingKindCountsItsDamageItsKillOfThePlayerAndItsMissesUnderItsOwnKeys)
{
    for (const Kind& k : kKinds)
    {
        if (k.kind != EnemyKind::Zombie && k.kind != EnemyKind::Ghoul && k.kind != EnemyKind::Surgeon)
            continue;
        SCOPED_TRACE(k.name);
        const std::string enemy = std::string("nEnemy.") + k.name + ".";
        for (CEnemy* e : objects->liveEnemies)
            e->removed = e->dead = true; // out of the way of the next kind
        player->dead = false;
        player->health = 10;
        player->airborne = false;
        PlacePlayer({0.0f, 0.0f, 0.0f});
        CEnemy* e = Spawn<CEnemy>(k.kind, {0.0f, 0.0f, 1.5f});
        if (k.kind == EnemyKind::Surgeon)
            e->health = 50; // only the enraged Surgeon strikes
        Land();

        // Each blow: the clip starts, then its hit lands (or misses) part way through.
        auto blow = [&]() {
            PlacePlayer({0.0f, 0.0f, 0.0f});
            player->velocity = {0.0f, 0.0f, 0.0f}; // the Surgeon's blow throws the player
            e->attackTimer = 10.0f;
            for (int i = 0; i < 120 && !e->hitPending; ++i)
                Step();
            ASSERT_TRUE(e->hitPending);
            for (int i = 0; i < 120 && e->hitPending; ++i)
                Step();
            ASSERT_FALSE(e->hitPending);
        };
        const float damage0 = Stat(enemy + "Total Damage Done");
        blow();
        EXPECT_TRUE(player->dead);
        EXPECT_EQ(Stat(enemy + "Total Damage Done"), damage0 + 10.0f);
        EXPECT_EQ(Stat(enemy + "Times Killed Player"), 1.0f);
        EXPECT_EQ(Stat(enemy + "Times Missed"), 0.0f);

        blow();
        EXPECT_EQ(Stat(enemy + "Total Damage Done"), damage0 + 10.0f) << "a dead player takes no counted damage";
        EXPECT_EQ(Stat(enemy + "Times Killed Player"), 1.0f) << "nor is killed twice";

        PlacePlayer({0.0f, 0.0f, 0.0f});
        player->velocity = {0.0f, 0.0f, 0.0f};
        e->attackTimer = 10.0f;
        for (int i = 0; i < 120 && !e->hitPending; ++i)
            Step();
        ASSERT_TRUE(e->hitPending);
        PlacePlayer({30.0f, 0.0f, 0.0f});
        for (int i = 0; i < 120 && e->hitPending; ++i)
            Step();
        EXPECT_EQ(Stat(enemy + "Times Missed"), 1.0f);
        EXPECT_EQ(Stat(enemy + "Times Attacked"), 3.0f);
    }
}
