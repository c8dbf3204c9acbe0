// The balance tool: plays the campaign's levels and For The Living with the simulated new player
// (and a player who stands still) from fixed seeds, headless, on the real content of the run
// directory, and prints what happened.
//
//   hkplaysim [--first-seed S] [--seeds N] [--levels A-B] [--retries R] [--aim-error D]
//                                                                         one row per play (CSV)
//   hkplaysim --table < rows.csv                                          the table of the rows
//
// For each seed the campaign is played in order from a new profile: before each level the bot buys
// down its shopping list with its points, then plays the level (the counted play); a lost level is
// played again with other seeds (up to R times, not counted) so the points of winning it carry on.
// With the same kit it then plays the level's For The Living, and the still player plays both; their
// points are given back, so only the campaign's wins pay for the kit.
#include "PlaySim.h"

#include "engine/render/Renderer.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr const char* kProfile = "PlaySim";

const char* ModeName(GameMode mode)
{
    return mode == GameMode::ForTheLiving ? "living" : "campaign";
}

void PrintRow(GameMode mode, int level, playsim::Bot bot, uint32_t seed, const playsim::Outcome& o,
              const std::string& kit)
{
    std::printf("%s,%d,%s,%u,%d,%.1f,%d,%d,%d", ModeName(mode), level, bot == playsim::Bot::Still ? "still" : "new",
                seed, o.won ? 1 : 0, o.seconds, o.killed, o.pistolFired, o.pistolHit);
    for (int32_t k : o.kills)
        std::printf(",%d", k);
    for (int32_t lost : o.lostTo)
        std::printf(",%d", lost);
    std::printf(",%s\n", kit.c_str());
    std::fflush(stdout);
}

// The kit as the profile's upgrade table holds it: the owned weapons and the bought levels.
std::string KitText()
{
    static const char* names[] = {"player", "knife", "bat", "sword", "pistol", "shotgun", "rocket", "spike", "stasis", "exmine"};
    CUpgrades* table = CProfileManager::GetInstance()->upgrades;
    std::string text;
    for (int kind = 0; table && kind < CUpgrades::kEntryCount; ++kind)
    {
        const CUpgradeEntry& e = table->GetEntry(kind);
        if (!e.available && kind != 0)
            continue;
        text += std::string(text.empty() ? "" : " ") + names[kind];
        if (e.level[0] || e.level[1] || e.level[2])
            text += ":" + std::to_string(e.level[0]) + std::to_string(e.level[1]) + std::to_string(e.level[2]);
    }
    return text;
}

playsim::BotSkill g_skill;

int Play(uint32_t firstSeed, int seeds, int firstLevel, int lastLevel, int retries)
{
    std::printf("mode,level,bot,seed,won,seconds,killed,pistolFired,pistolHit");
    for (const char* w : playsim::kKillWeapons)
        std::printf(",%s", w);
    std::printf(",lostToZombies,lostToGhouls,lostToAboms,lostToSkeletons,lostToSurgeons,lostToOwnMines,lostToOwnRockets");
    std::printf(",kit\n");
    for (uint32_t seed = firstSeed; seed < firstSeed + uint32_t(seeds); ++seed)
    {
        levelrun::StartServices(kProfile);
        for (int level = 1; level <= lastLevel; ++level)
        {
            playsim::ShopByRule();
            const std::string kit = KitText();
            const int32_t points = CProfileManager::GetInstance()->current.points;
            const uint32_t levelSeed = seed * 100u + uint32_t(level);
            const bool counted = level >= firstLevel;
            if (counted)
            {
                for (playsim::Bot bot : {playsim::Bot::Still})
                    for (GameMode mode : {GameMode::Campaign, GameMode::ForTheLiving})
                    {
                        PrintRow(mode, level, bot, seed, playsim::PlayLevel(mode, level, levelSeed, bot, g_skill), kit);
                        CProfileManager::GetInstance()->current.points = points;
                    }
                PrintRow(GameMode::ForTheLiving, level, playsim::Bot::NewPlayer, seed,
                         playsim::PlayLevel(GameMode::ForTheLiving, level, levelSeed, playsim::Bot::NewPlayer, g_skill), kit);
                CProfileManager::GetInstance()->current.points = points;
            }
            playsim::Outcome campaign = playsim::PlayLevel(GameMode::Campaign, level, levelSeed, playsim::Bot::NewPlayer, g_skill);
            if (counted)
                PrintRow(GameMode::Campaign, level, playsim::Bot::NewPlayer, seed, campaign, kit);
            for (int again = 1; !campaign.won && again <= retries; ++again)
                campaign = playsim::PlayLevel(GameMode::Campaign, level, levelSeed + 7919u * uint32_t(again),
                                              playsim::Bot::NewPlayer, g_skill);
            std::fprintf(stderr, "seed %u level %d: %s, %d points, kit %s\n", seed, level,
                         campaign.won ? "won" : "lost", CProfileManager::GetInstance()->current.points, kit.c_str());
        }
        levelrun::StopServices(kProfile);
    }
    return 0;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Reads the rows and prints one line per mode, level and bot: wins out of plays, the median time to
// the end, the pistol's hit share and the kills by weapon over all plays.
int Table()
{
    struct Cell
    {
        int plays = 0, wins = 0;
        std::vector<double> seconds;
        long fired = 0, hit = 0;
        std::array<long, playsim::kKillWeapons.size()> kills{};
    };
    std::map<std::string, Cell> cells;
    std::string line;
    while (std::getline(std::cin, line))
    {
        if (line.empty() || line.rfind("mode,", 0) == 0)
            continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, ',');)
            f.push_back(part);
        if (f.size() < 9 + playsim::kKillWeapons.size())
            continue;
        const std::string key = f[0] + " " + f[1] + " " + f[2];
        Cell& c = cells[key];
        c.plays += 1;
        c.wins += std::atoi(f[4].c_str());
        c.seconds.push_back(std::atof(f[5].c_str()));
        c.fired += std::atol(f[7].c_str());
        c.hit += std::atol(f[8].c_str());
        for (size_t i = 0; i < playsim::kKillWeapons.size(); ++i)
            c.kills[i] += std::atol(f[9 + i].c_str());
    }
    std::printf("| mode | level | bot | wins | median s | pistol hits | kills by weapon |\n|---|---|---|---|---|---|---|\n");
    for (const auto& [key, c] : cells)
    {
        std::stringstream ks(key);
        std::string mode, level, bot;
        ks >> mode >> level >> bot;
        std::string kills;
        for (size_t i = 0; i < c.kills.size(); ++i)
            if (c.kills[i])
                kills += std::string(kills.empty() ? "" : ", ") + playsim::kKillWeapons[i] + " " + std::to_string(c.kills[i]);
        const int hitShare = c.fired ? int(100.0 * double(c.hit) / double(c.fired) + 0.5) : 0;
        std::printf("| %s | %s | %s | %d/%d | %.0f | %s | %s |\n", mode == "living" ? "For The Living" : "campaign",
                    level.c_str(), bot == "new" ? "new player" : "still", c.wins, c.plays, Median(c.seconds),
                    c.fired ? (std::to_string(hitShare) + "%").c_str() : "-", kills.empty() ? "-" : kills.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t firstSeed = 1;
    int seeds = 20, firstLevel = 1, lastLevel = 5, retries = 4;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--table")
            return Table();
        if (a == "--first-seed" && next)
            firstSeed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--seeds" && next)
            seeds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--aim-error" && next)
            g_skill.aimErrorDegrees = float(std::atof(argv[++i]));
        else if (a == "--retries" && next)
            retries = std::max(0, std::atoi(argv[++i]));
        else if (a == "--levels" && next && std::sscanf(argv[++i], "%d-%d", &firstLevel, &lastLevel) >= 1)
        {
            if (lastLevel < firstLevel)
                lastLevel = firstLevel;
            firstLevel = std::clamp(firstLevel, 1, 5);
            lastLevel = std::clamp(lastLevel, firstLevel, 5);
        }
        else
        {
            std::fprintf(stderr, "usage: %s [--first-seed S] [--seeds N] [--levels A-B] [--retries R] [--aim-error DEGREES] | --table\n",
                         argv[0]);
            return 2;
        }
    }
    // Headless: no window is shown; without a display SDL's offscreen driver gives the GL context.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (chdir(HK_RUN_DIR) != 0 || !plat::CreateWindowAndContext({"playsim", 1024, 768, true}))
    {
        std::fprintf(stderr, "no GL context (the game's models need one to load)\n");
        return 1;
    }
    CRenderer* renderer = GetRenderer();
    renderer->Init();
    const int result = Play(firstSeed, seeds, firstLevel, lastLevel, retries);
    renderer->Shutdown();
    DestroyRenderer();
    return result;
}
