// One simulated play of a level: the real game state with its real content, stepped at the level
// runner's fixed step from a fixed seed, with the new-player bot at the controls or a player who
// stands still and never fires. Shared by the balance tool and its test.
#pragma once

#include "../../tests/gl/gameplay/LevelRunner.h"
#include "NewPlayerBot.h"

#include "records/StatsManager.h"
#include "records/Upgrades.h"

#include <array>
#include <map>
#include <utility>
#include <string>

namespace playsim
{

enum class Bot
{
    NewPlayer,
    Still,
};

// The weapons a kill can be credited to, in the order the tables print them.
inline constexpr std::array<const char*, 8> kKillWeapons = {"Knife",   "Bat",    "Sword", "Pistol",
                                                            "Shotgun", "RocketLauncher", "Spike",
                                                            "ExplosiveMine"};

struct Outcome
{
    bool won = false;
    bool lost = false;
    float seconds = 0.0f; // game time to the win or the death (or to the limit)
    int32_t killed = 0;   // enemies the level counted killed
    std::array<int32_t, kKillWeapons.size()> kills{}; // by weapon
    int32_t pistolFired = 0;
    int32_t pistolHit = 0;
    int32_t pointsGained = 0;
    // The player's health lost to each kind (zombie, ghoul, abomination, skeleton, Surgeon) and to
    // its own explosive mines and rockets.
    std::array<int32_t, 7> lostTo{};
};

inline constexpr std::array<const char*, 7> kDamageKeys = {
    "nEnemy.Zombie.Total Damage Done",   "nEnemy.Ghoul.Total Damage Done",
    "nEnemy.Abomination.Total Damage Done", "nEnemy.Skeleton.Total Damage Done",
    "nEnemy.Surgeon.Total Damage Done",  "nWeapon.ExplosiveMine.Damage Done to Self",
    "nWeapon.RocketLauncher.Damage Done to Self"};

inline int32_t SessionCount(const std::string& key)
{
    return int32_t(CStatsManager::GetInstance()->GetSessionStat(key.c_str()) + 0.5f);
}

// Plays one level to its end (or `limitSeconds` of game time) and ends it as leaving it does; the
// services must be started (levelrun::StartServices) and a profile current.
inline Outcome PlayLevel(GameMode mode, int level, uint32_t seed, Bot bot, const BotSkill& skill = {},
                         float limitSeconds = 900.0f)
{
    levelrun::CLevelRun run;
    run.script = levelrun::Script::GiveUp; // the runner itself does nothing: the bot plays
    CStatsManager::GetInstance()->ResetStats();
    const int32_t pointsBefore = CProfileManager::GetInstance()->current.points;
    run.Start(mode, level, seed);
    CNewPlayerBot player(seed * 2654435761u + 17u, skill);
    const int frameLimit = int(limitSeconds / levelrun::kStep);
    while (!run.game.won && !run.game.lost && run.frames < frameLimit)
    {
        CPlayer* body = run.game.objects ? run.game.objects->player : nullptr;
        if (bot == Bot::NewPlayer && body && !body->dead)
            player.Act(*body, *run.game.objects, levelrun::kStep);
        run.Step(false);
        player.Release();
    }
    Outcome out;
    out.won = run.game.won;
    out.lost = run.game.lost;
    out.seconds = float(run.frames) * levelrun::kStep;
    out.killed = run.game.level ? run.game.level->killed : 0;
    for (size_t i = 0; i < kKillWeapons.size(); ++i)
        out.kills[i] = SessionCount(std::string("nWeapon.") + kKillWeapons[i] + ".Total Enemies Killed");
    for (size_t i = 0; i < kDamageKeys.size(); ++i)
        out.lostTo[i] = SessionCount(kDamageKeys[i]);
    out.pistolFired = SessionCount("nWeapon.Pistol.Times Fired");
    out.pistolHit = SessionCount("nWeapon.Pistol.Times Hit");
    run.Finish();
    out.pointsGained = CProfileManager::GetInstance()->current.points - pointsBefore;
    return out;
}

// What the bot buys between levels, in this order; it saves up for the first thing it cannot pay
// for rather than spending on what comes later. Each entry is a weapon (WeaponKind, 0 the player)
// and either -1 (buy the weapon) or the upgrade to raise by one level.
struct Purchase
{
    int kind;
    int upgrade;
};

inline constexpr Purchase kShoppingList[] = {
    {5, -1}, // shotgun
    {0, 2},  // health
    {8, -1}, // stasis mines
    {4, 0},  // pistol damage
    {0, 2},
    {5, 0},  // shotgun damage
    {4, 1},  // pistol clip
    {0, 2},
    {5, 1},  // shotgun clip
    {9, -1}, // explosive mines
    {6, -1}, // rocket launcher
    {4, 0},
    {5, 0},
    {0, 2},
    {6, 0}, // rocket damage
    {0, 0}, // speed
    {5, 1},
    {4, 1},
    {0, 2},
    {6, 1}, // rocket reload
};

// Buys down the list with the profile's points. The list is a plan: the n-th time an upgrade is named
// it asks for its n-th level, so a step already bought (or past the upgrade's highest level) is
// passed over. The descriptions of what was bought, for the tool's log.
inline std::string ShopByRule()
{
    ProfileEntry& profile = CProfileManager::GetInstance()->current;
    CUpgrades* table = CProfileManager::GetInstance()->upgrades;
    std::string bought;
    if (!table)
        return bought;
    std::map<std::pair<int, int>, uint32_t> named;
    for (const Purchase& p : kShoppingList)
    {
        const uint32_t wantLevel = ++named[{p.kind, p.upgrade}];
        CUpgradeEntry& e = table->GetEntry(p.kind);
        if (p.upgrade < 0)
        {
            if (e.available)
                continue;
            if (profile.points < e.unlockCost)
                break;
            profile.points -= e.unlockCost;
            e.available = true;
            bought += " weapon" + std::to_string(p.kind);
            continue;
        }
        if (p.kind != 0 && !e.available)
            continue;
        const size_t u = size_t(p.upgrade);
        if (e.level[u] >= wantLevel || e.level[u] >= e.maxLevel[u])
            continue;
        if (profile.points < e.cost[u])
            break;
        profile.points -= e.cost[u];
        e.level[u] += 1;
        bought += " up" + std::to_string(p.kind) + "." + std::to_string(p.upgrade);
    }
    return bought;
}

} // namespace playsim
