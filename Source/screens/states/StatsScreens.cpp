/*
 * Turns stored statistics, unlocked levels and medals into the texts and pictures of the menu
 * pages. FileStatistics runs each stored value through FormatStatLine and sorts the lines into the
 * lists in displayLines. The profile build uses the totals and the round build the session values,
 * but both refill the same lists, so these hold whichever was built last. RefreshMenus is
 * separate: it fills level select and medals from the active profile and must follow the loading
 * of that profile. Pages that cannot be found are skipped.
 */
#include "screens/states/StatsScreens.h"

#include "engine/render/Renderer.h"
#include "records/AchievementManager.h"
#include "records/ProfileManager.h"
#include "records/Upgrades.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSlides.h"
#include "screens/states/GameState.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

// The position of a name is its index in displayLines, so order matters: "Player" must stay first
// because CopyPlayerList reads list 0. The spelling must equal the subject inside the statistic
// keys, or the lines are dropped.
const char* const kStatCategoryNames[kStatCategoryCount] = {
    "Player",       "Knife",    "Bat",          "Sword",          "Pistol",   "Shotgun",
    "RocketLauncher", "Spike",  "StasisMine",   "ExplosiveMine",  "Zombie",   "Ghoul",
    "Abomination",  "Skeleton", "Surgeon",      "Courtyard",      "Refrigerator", "Furnace",
    "TestingChamber", "ConferenceHall", "Endless", "Living",      "Abom",     "Custom",
};

namespace
{
// A locked medal's title is dimmed, not hidden: at this strength it still reads at 4.5:1 on the
// medal page (its icon stays faint).
constexpr float kLockedTitleAlpha = 0.7f;

struct Group
{
    const char* text; // with its dot
    unsigned bit;
};
// The dot belongs to the text because FormatStatLine cuts the group out of the key together with
// its dot.
const Group kGroups[] = {{"Player.", kStatGroupPlayer},
                         {"Weapon.", kStatGroupWeapon},
                         {"Enemy.", kStatGroupEnemy},
                         {"Levels.", kStatGroupLevels},
                         {"Quickplay.", kStatGroupQuickplay}};

// Index 0 is an unused blank, so that a title has the same index as its upgrade entry, 1 to 9.
const char* const kWeaponTitles[10] = {"",       "Knife",           "Bat",    "Sword",       "Pistol",
                                       "Shotgun", "Rocket Launcher", "Spikes", "Stasis Mine", "Explosive Mine"};
// In order of enemy kind, matching the custom game's switches. Level n shows the first n of them,
// so the order also decides which kinds a level lists.
const char* const kEnemyTitles[5] = {"Zombie", "Ghoul", "Abomination", "Skeleton", "Surgeon"};
const char* const kLevelTitles[5] = {"Courtyard", "Refrigerator", "Furnace", "Test Chamber", "Conference Hall"};
const char* const kQuickTitles[4] = {"No Hope...", "R.I.P.", "Aboms Away!", "Custom"};
// The number at the front is data: CMenuState::HandleCommand reads the chosen level from it, so
// each text must keep starting with its level number.
const char* const kLevelSelectNames[5] = {"1: Courtyard", "2: Refrigerator", "3: Furnace", "4: Test Chamber",
                                          "5: Conference Hall"};
const char* const kLevelSelectPages[5] = {"LevelSelectCampaign", "LevelSelectCustom", "LevelSelectAbomDom",
                                          "LevelSelectForTheLiving", "LevelSelectEndlessSlaughter"};

// Asks whether the manager exists before fetching it, so building a screen without menus yields
// null instead of reaching for one.
CMenu* MenuOf(int type)
{
    return CMenuManager::Exists() ? CMenuManager::GetInstance()->MenuOfType(type) : nullptr;
}

// Accepts a null menu and gives null for a node of another kind, which lets the builders pass
// results along unchecked.
CMenuSlides* SlidesOf(CMenu* menu, const char* name)
{
    return menu ? dynamic_cast<CMenuSlides*>(menu->GetNode(name)) : nullptr;
}

void SetVertical(CMenu* menu, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (CMenuSlides* s = SlidesOf(menu, name))
            s->horizontal = false;
}

// The weapons title page lists exactly the weapons the profile owns.
void FillWeaponTitles(CMenuSlides* page)
{
    if (!page)
        return;
    page->ClearSlides();
    CProfileManager* profiles = CProfileManager::GetInstance();
    // With no upgrade data the page stays empty, as it has already been cleared.
    if (!profiles->upgrades)
        return;
    for (int i = 1; i <= 9; ++i)
        if (profiles->upgrades->entries[i].available)
            page->AddSlide(kWeaponTitles[i]);
}

// For pages whose titles do not change: a page that has slides is left as it is, so rebuilding the
// screen for each loaded profile adds no duplicates. The array length is deduced from the
// argument.
template <size_t N>
void FillOnce(CMenuSlides* page, const char* const (&titles)[N])
{
    if (!page || page->GetSlideCount() > 0)
        return;
    for (const char* t : titles)
        page->AddSlide(t);
}

// Takes a copy of the lines, so it has to run after FileStatistics and again whenever the lists
// are refilled.
void CopyPlayerList(CMenu* menu)
{
    if (CMenuSlides* s = SlidesOf(menu, "UserStatsPlayerSlide"))
        s->slideTexts = CStatsManager::GetInstance()->displayLines[0];
}
} // namespace

// Files the line under the first category with exactly this name; an empty line or an unknown
// category is dropped silently.
void AddDisplayLine(CStatsManager& stats, std::string line, std::string categoryName)
{
    if (line.empty())
        return;
    for (size_t i = 0; i < kStatCategoryCount; ++i)
        if (categoryName == kStatCategoryNames[i])
        {
            stats.displayLines[i].push_back(std::move(line));
            return;
        }
}

namespace
{
// A statistic as a whole number for the screens: a profile file may hold any float (nan, 1e30),
// and converting one outside the range of int would be undefined. Nan shows as 0, the rest
// saturates at the ends of the range.
int Whole(float v)
{
    // Nan has to be caught first: it fails both comparisons below and would reach the conversion.
    if (std::isnan(v))
        return 0;
    // As a float this constant rounds to 2147483648, the first value too big for int, so the test
    // must be >=. The largest float below it, 2147483520, still converts.
    if (v >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(v);
}
} // namespace

// Splits a key into type letter, group, subject and name. With the value 12 and no suffix,
// "nWeapon.Knife.Kills" gives the category "Knife" and the line "Kills: 12". The letter n prints a
// whole number and f a fraction or a time. On false, line and categoryName are left as they were.
bool FormatStatLine(const std::string& key, const StatValue& value, unsigned groups, std::string& line,
                    std::string& categoryName)
{
    if (key.size() < 2 || (key[0] != 'n' && key[0] != 'f'))
        return false;
    const size_t dot = key.find('.', 1);
    if (dot == std::string::npos)
        return false;
    // The second argument is a length. Starting at 1, a length of dot ends exactly on the dot: in
    // "nWeapon.Knife.Kills" the dot is at 7 and the result is "Weapon.".
    const std::string group = key.substr(1, dot);
    const Group* found = nullptr;
    for (const Group& g : kGroups)
        if (group == g.text)
            found = &g;
    // An unknown group and one the caller did not ask for are treated alike; the round screen
    // leaves out quick play this way.
    if (!found || !(groups & found->bit))
        return false;
    std::string name;
    if (found->bit == kStatGroupPlayer)
    {
        // Player keys carry no subject, so everything after the group's dot is the name.
        categoryName = "Player";
        name = key.substr(dot + 1);
    }
    else
    {
        const std::string rest = key.substr(dot + 1);
        // The search starts at 1, so a subject has at least one character. A key with no second
        // dot is rejected.
        const size_t subjectEnd = rest.size() > 1 ? rest.find('.', 1) : std::string::npos;
        if (subjectEnd == std::string::npos)
            return false;
        categoryName = rest.substr(0, subjectEnd);
        name = rest.substr(subjectEnd + 1);
    }
    // snprintf cuts a longer line to 127 characters and still ends it properly, so a long name
    // cannot overrun the buffer.
    char buffer[128];
    const float v = value.value;
    if (key[0] == 'n')
        std::snprintf(buffer, sizeof buffer, "%s: %i%s", name.c_str(), Whole(v), value.unitSuffix.c_str());
    else if (value.unitSuffix == " Seconds")
    {
        // Hours and minutes are cut to whole numbers and the rest passed down: 3725 seconds give 1
        // hour, 62.08 - 60 = 2 minutes and 5 seconds, shown as "1h2m5s". 125.5 gives "2m5s", and
        // 42.5, under a minute, gives "42.50 seconds".
        const int h = Whole(v / 3600.0f);
        const int m = Whole(v / 60.0f - 60.0f * float(h));
        const float s = v - 3600.0f * float(h) - 60.0f * float(m);
        if (h > 0)
            std::snprintf(buffer, sizeof buffer, "%s: %ih%im%is", name.c_str(), h, m, Whole(s));
        else if (m > 0)
            std::snprintf(buffer, sizeof buffer, "%s: %im%is", name.c_str(), m, Whole(s));
        else
            std::snprintf(buffer, sizeof buffer, "%s: %.2f seconds", name.c_str(), double(s));
    }
    else
        std::snprintf(buffer, sizeof buffer, "%s: %.2f%s", name.c_str(), double(v), value.unitSuffix.c_str());
    line = buffer;
    return true;
}

// All lists are emptied first, including those of groups not asked for, so no line of an earlier
// build remains. The map is walked in key order, which fixes the order of lines within a category.
void FileStatistics(CStatsManager& stats, const std::map<std::string, StatValue>& map, unsigned groups)
{
    for (auto& list : stats.displayLines)
        list.clear();
    std::string line, category;
    for (const auto& entry : map)
        if (FormatStatLine(entry.first, entry.second, groups, line, category))
            AddDisplayLine(stats, line, category);
}

// Reads the totals and the upgrades, so the profile must be loaded beforehand. Without a main menu
// the lists are still filed and only the pages are skipped.
void BuildProfileStatsScreen()
{
    CMenu* main = MenuOf(MENU_MAIN);
    SetVertical(main, {"UserStatsPlayerSlide", "UserStatsWeaponsStats", "UserStatsEnemiesStats",
                       "UserStatsLevelsStats", "UserStatsQuickStats"});
    CStatsManager* stats = CStatsManager::GetInstance();
    FileStatistics(*stats, stats->totals,
                   kStatGroupPlayer | kStatGroupWeapon | kStatGroupEnemy | kStatGroupLevels | kStatGroupQuickplay);
    CopyPlayerList(main);
    FillWeaponTitles(SlidesOf(main, "UserStatsWeaponsSlide"));
    FillOnce(SlidesOf(main, "UserStatsEnemiesSlide"), kEnemyTitles);
    FillOnce(SlidesOf(main, "UserStatsLevelsSlide"), kLevelTitles);
    FillOnce(SlidesOf(main, "UserStatsQuickSlide"), kQuickTitles);
}

// Fills the upgrade menu's pages from the session values, without the quick play group.
void BuildRoundStatsScreen()
{
    CMenu* upgrade = MenuOf(MENU_UPGRADE);
    SetVertical(upgrade, {"UserStatsPlayerSlide", "UserStatsWeaponsStats", "UserStatsEnemiesStats",
                          "UserStatsLevelsStats"});
    CStatsManager* stats = CStatsManager::GetInstance();
    FileStatistics(*stats, stats->session, kStatGroupPlayer | kStatGroupWeapon | kStatGroupEnemy | kStatGroupLevels);
    CopyPlayerList(upgrade);
    FillWeaponTitles(SlidesOf(upgrade, "UserStatsWeaponsSlide"));

    const CGameState& game = CGameState::GetInstance();
    if (CMenuSlides* enemies = SlidesOf(upgrade, "UserStatsEnemiesSlide"))
    {
        // Cleared each time, unlike the profile page, because the enemies listed depend on the
        // mode and level just played. On level 3 the list reads Abomination, Ghoul, Zombie.
        enemies->ClearSlides();
        if (game.mode == GameMode::AbomDom)
            enemies->AddSlide("Abomination");
        else if (game.mode == GameMode::Custom)
        {
            for (int k = 0; k < 5; ++k)
                if (game.custom.enabled && game.custom.enabled[k])
                    enemies->AddSlide(kEnemyTitles[k]);
        }
        else if (CurrentLevel >= 1 && CurrentLevel <= 5)
        {
            // The newest enemy kind of the level first.
            for (int k = CurrentLevel - 1; k >= 0; --k)
                enemies->AddSlide(kEnemyTitles[k]);
        }
        else
            for (const char* t : kEnemyTitles)
                enemies->AddSlide(t);
    }
    if (upgrade)
        if (CMenuNode* levels = upgrade->GetNode("UserStatsLevelsSlide"))
            if (CurrentLevel >= 1 && CurrentLevel <= 5)
                levels->SetText(kLevelTitles[CurrentLevel - 1]);
}

void RefreshMenus()
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    const int n = profiles->current.levelsUnlocked;
    // A count outside 1 to 5 never offers a level outside them: at most the five levels, at
    // least the first.
    const int shown = n < 1 ? 1 : (n > 5 ? 5 : n);
    // Takes the first entries up to the clamped count: with 3 levels unlocked, "1: Courtyard" to
    // "3: Furnace".
    profiles->levelSelectNames.assign(kLevelSelectNames, kLevelSelectNames + shown);
    std::vector<int32_t> pictures(size_t(shown), 0);
    for (int i = 0; i < shown; ++i)
    {
        char path[64];
        std::snprintf(path, sizeof path, "Resource\\Texture\\UI\\M_TEX_Level%dLevelSelect.tga", i + 1);
        // Picture i belongs to name i, so names and pictures have to be cut to the same count for
        // the level select pages to agree.
        pictures[size_t(i)] = LoadMenuTexture(path, false, true);
    }
    CMenu* main = MenuOf(MENU_MAIN);
    if (!main)
        return;
    if (CMenuSlides* names = SlidesOf(main, "LevelSelectNames"))
        names->slideTexts = profiles->levelSelectNames;
    for (const char* page : kLevelSelectPages)
        if (CMenuSlides* s = SlidesOf(main, page))
            s->slideTextures = pictures;

    // Parallel lists: entry i of each describes the same medal. A title without a record is
    // skipped for all of them at once, which keeps them aligned.
    std::vector<int32_t> icons;
    std::vector<std::string> titles, texts;
    std::vector<float> alphas, titleAlphas;
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    for (const std::string& title : achievements->titlesInOrder)
    {
        const auto it = achievements->byTitle.find(title);
        if (it == achievements->byTitle.end())
            continue;
        icons.push_back(int32_t(it->second.iconTexture));
        titles.push_back(it->second.title);
        texts.push_back(it->second.description);
        alphas.push_back(it->second.unlocked ? 1.0f : 0.1f);
        titleAlphas.push_back(it->second.unlocked ? 1.0f : kLockedTitleAlpha);
    }
    if (CMenuSlides* s = SlidesOf(main, "UserMedalsIconSlide"))
    {
        s->slideAlphas = alphas;
        s->slideTextures = icons;
        s->horizontal = false;
    }
    if (CMenuSlides* s = SlidesOf(main, "UserMedalsTitleSlide"))
    {
        s->slideAlphas = titleAlphas;
        s->slideTexts = titles;
    }
    if (CMenuSlides* s = SlidesOf(main, "UserMedalsTextSlide"))
        s->slideTexts = texts;
}

// Loading must come first, since the screen is built from what it loads. Level select and medals
// are not touched; the caller follows with RefreshMenus for those.
void LoadProfileAndScreens(const char* name)
{
    CProfileManager::GetInstance()->Load(name);
    BuildProfileStatsScreen();
}
