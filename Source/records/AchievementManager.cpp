/*
 * Tests the player's statistics against a fixed table of achievements and lays out a pop-up for
 * each unlock. BuildTable copies the table into byTitle and loads the textures; Update then tests
 * entries in turn through ConditionsHold and hands a newly met one to OnUnlock, which queues its
 * pop-up. LayoutPopups moves the queue and the header on by the frame time and returns draw
 * commands instead of drawing. RecomputeUnlocked sets the unlocked flags from the stored totals
 * without announcing them. ReleaseTextures has to run before the table is built again, because
 * BuildTable overwrites the texture ids it finds.
 */
#include "records/AchievementManager.h"

#include "engine/app/Timer.h"
#include "records/LocalClock.h"
#include "records/StatsManager.h"

#include <algorithm>

namespace
{
struct ConditionRow
{
    // Rows left out of an initializer are zero-filled, so their key is null, and that null is what
    // ends the list in BuildTable.
    const char* statKey;
    float threshold;
    // Set on the rows whose statistic is a record, such as the highest multiplier or the most
    // kills in one game, and not a running count. ConditionsHold passes it on to GetCombinedStat.
    bool useMax;
};

// One row of the table; a condition list ends at its first empty row.
struct AchievementRow
{
    const char* title;
    const char* description;
    int32_t points;
    const char* icon;
    // "Invincible" fills all five places and so has no empty row; there the array bound ends the
    // loop. A sixth condition needs a larger array.
    ConditionRow conditions[5];
};

// The table in its definition order (the medal screen's order). "Meeting Ajourned" and "Mission
// Complete" test the same key; "Zombie Slayer" and "Undead Vanquisher" share an icon.
const AchievementRow kTable[] = {
    {"The Grass is Greener",
     "Cleared the Courtyard of all zombies.",
     25,
     "E_TEX_Courtyard.tga",
     {{"nLevels.Courtyard.Times Won", 1.0f, false}}},
    {"Freezer Restocked!",
     "Cleared the Refrigerator of all zombies.",
     25,
     "E_TEX_Freezer.tga",
     {{"nLevels.Refrigerator.Times Won", 1.0f, false}}},
    {"Burn Notice",
     "Cleared the Furnace of all zombies.",
     25,
     "E_TEX_Furnace.tga",
     {{"nLevels.Furnace.Times Won", 1.0f, false}}},
    {"Testing Complete",
     "Cleared the Testing Chamber of all zombies.",
     25,
     "E_TEX_Testing.tga",
     {{"nLevels.TestingChamber.Times Won", 1.0f, false}}},
    {"Meeting Ajourned",
     "Cleared the Conference Hall of all zombies.",
     25,
     "E_TEX_Conference.tga",
     {{"nLevels.ConferenceHall.Times Won", 1.0f, false}}},
    {"Mission Complete",
     "Cleared the Hollow Keep.",
     100,
     "E_TEX_GameComplete.tga",
     {{"nLevels.ConferenceHall.Times Won", 1.0f, false}}},
    {"Zombie Slayer",
     "Killed 150 Zombies.",
     15,
     "E_TEX_ZombieKills.tga",
     {{"nPlayer.Zombies Killed", 150.0f, false}}},
    {"Ghoul Slayer",
     "Killed 100 Ghouls.",
     15,
     "E_TEX_GhoulKills.tga",
     {{"nPlayer.Ghouls Killed", 100.0f, false}}},
    {"Abomination Slayer",
     "Killed 50 Abominations.",
     15,
     "E_TEX_AbominationKills.tga",
     {{"nPlayer.Abominations Killed", 50.0f, false}}},
    {"Skeleton Slayer",
     "Killed 100 Skeletons.",
     15,
     "E_TEX_SkeletonKills.tga",
     {{"nPlayer.Skeletons Killed", 100.0f, false}}},
    {"Surgeon Slayer",
     "Killed 10 Surgeons.",
     15,
     "E_TEX_SurgeonKills.tga",
     {{"nPlayer.Surgeons Killed", 10.0f, false}}},
    {"Undead Vanquisher",
     "Killed 1000 Enemies.",
     50,
     "E_TEX_ZombieKills.tga",
     {{"nPlayer.Total Enemies Killed", 1000.0f, false}}},
    {"Marksman",
     "Kill 100 Enemies with the Pistol.",
     10,
     "E_TEX_PistolKills.tga",
     {{"nWeapon.Pistol.Total Enemies Killed", 100.0f, false}}},
    {"Cannon Fodder",
     "Kill 100 Enemies with the Shotgun.",
     10,
     "E_TEX_ShotgunKills.tga",
     {{"nWeapon.Shotgun.Total Enemies Killed", 100.0f, false}}},
    {"Blown to Bits!",
     "Kill 100 Enemies with the Rocket Launcher.",
     10,
     "E_TEX_RocketKills.tga",
     {{"nWeapon.RocketLauncher.Total Enemies Killed", 100.0f, false}}},
    {"Shanked!",
     "Kill 100 Enemies with the Knife.",
     10,
     "E_TEX_KnifeKills.tga",
     {{"nWeapon.Knife.Total Enemies Killed", 100.0f, false}}},
    {"JRPG Swordfest",
     "Kill 100 Enemies with the Sword.",
     10,
     "E_TEX_SwordKills.tga",
     {{"nWeapon.Sword.Total Enemies Killed", 100.0f, false}}},
    {"Beat Down!",
     "Kill 100 Enemies with the Bat.",
     10,
     "E_TEX_BatKills.tga",
     {{"nWeapon.Bat.Total Enemies Killed", 100.0f, false}}},
    {"Impaled!",
     "Kill 100 Enemies with the Spike Trap.",
     10,
     "E_TEX_SpikeKills.tga",
     {{"nWeapon.Spike.Total Enemies Killed", 100.0f, false}}},
    {"Detonated!",
     "Kill 100 Enemies with the Explosive Mine.",
     10,
     "E_TEX_ExplosiveKills.tga",
     {{"nWeapon.ExplosiveMine.Total Enemies Killed", 100.0f, false}}},
    {"Trusty Handgun",
     "Use the Pistol for over 20 minutes.",
     10,
     "E_TEX_PistolUsed.tga",
     {{"fWeapon.Pistol.Duration Used", 1200.0f, false}}},
    {"Down the Barrel",
     "Use the Shotgun for over 20 minutes.",
     10,
     "E_TEX_ShotgunUsed.tga",
     {{"fWeapon.Shotgun.Duration Used", 1200.0f, false}}},
    {"Demolition Woman",
     "Use the Rocket Launcher for over 20 minutes.",
     10,
     "E_TEX_RocketUsed.tga",
     {{"fWeapon.RocketLauncher.Duration Used", 1200.0f, false}}},
    {"Oh Happy Dagger!",
     "Use the Knife for over 20 minutes.",
     10,
     "E_TEX_KnifeUsed.tga",
     {{"fWeapon.Knife.Duration Used", 1200.0f, false}}},
    {"Master Swordsman",
     "Use the Sword for over 20 minutes.",
     10,
     "E_TEX_SwordUsed.tga",
     {{"fWeapon.Sword.Duration Used", 1200.0f, false}}},
    {"Batter Up!",
     "Use the Bat for over 20 minutes.",
     10,
     "E_TEX_BatUsed.tga",
     {{"fWeapon.Bat.Duration Used", 1200.0f, false}}},
    {"Can't Touch This",
     "Drop 100 Spike Traps.",
     10,
     "E_TEX_SpikeUsed.tga",
     {{"nWeapon.Spike.Times Dropped", 100.0f, false}}},
    {"Slow-Mo",
     "Drop 100 Stasis Mines.",
     10,
     "E_TEX_StasisUsed.tga",
     {{"nWeapon.StasisMine.Times Dropped", 100.0f, false}}},
    {"Mine Field",
     "Drop 100 Explosive Mines.",
     10,
     "E_TEX_ExplosiveUsed.tga",
     {{"nWeapon.ExplosiveMine.Times Dropped", 100.0f, false}}},
    {"Bunny Hopper", "Jump 200 times.", 10, "E_TEX_BunnyHop.tga", {{"nPlayer.Times Jumped", 200.0f, false}}},
    {"Mediocre Multiplier",
     "Earn a 3x Multiplier.",
     10,
     "E_TEX_3xMult.tga",
     {{"nPlayer.Highest Multiplier", 3.0f, true}}},
    {"Mega Multiplier",
     "Earn a 4x Multiplier.",
     20,
     "E_TEX_4xMult.tga",
     {{"nPlayer.Highest Multiplier", 4.0f, true}}},
    {"Massive Multiplier",
     "Earn a 5x Multiplier.",
     30,
     "E_TEX_5xMult.tga",
     {{"nPlayer.Highest Multiplier", 5.0f, true}}},
    {"Monster Multiplier",
     "Earn a 6x Multiplier.",
     40,
     "E_TEX_6xMult.tga",
     {{"nPlayer.Highest Multiplier", 6.0f, true}}},
    {"Monumentous Multiplier",
     "Earn a 7x Multiplier.",
     50,
     "E_TEX_7xMult.tga",
     {{"nPlayer.Highest Multiplier", 7.0f, true}}},
    {"100,000 Points",
     "Earn a total of over 100,000 Points.",
     10,
     "E_TEX_100000.tga",
     {{"nPlayer.Total Points Earned", 100000.0f, false}}},
    {"200,000 Points",
     "Earn a total of over 200,000 Points.",
     20,
     "E_TEX_200000.tga",
     {{"nPlayer.Total Points Earned", 200000.0f, false}}},
    {"300,000 Points",
     "Earn a total of over 300,000 Points.",
     30,
     "E_TEX_300000.tga",
     {{"nPlayer.Total Points Earned", 300000.0f, false}}},
    {"400,000 Points",
     "Earn a total of over 400,000 Points.",
     40,
     "E_TEX_400000.tga",
     {{"nPlayer.Total Points Earned", 400000.0f, false}}},
    {"500,000 Points",
     "Earn a total of over 500,000 Points.",
     50,
     "E_TEX_500000.tga",
     {{"nPlayer.Total Points Earned", 500000.0f, false}}},
    {"Undecided",
     "Reallocate your Points.",
     10,
     "E_TEX_Undecided.tga",
     {{"nPlayer.Times Reset Points", 1.0f, false}}},
    {"Slippy on Ice",
     "Spend 5 minutes on Ice.",
     15,
     "E_TEX_OnIce.tga",
     {{"fPlayer.Duration On Ice", 300.0f, false}}},
    {"Feel the Pain",
     "Spend 5 minutes on Fire.",
     30,
     "E_TEX_OnFire.tga",
     {{"fPlayer.Duration On Fire", 300.0f, false}}},
    {"Sand in your Toes",
     "Spend 5 minutes on Sand.",
     15,
     "E_TEX_OnSand.tga",
     {{"fPlayer.Duration On Sand", 300.0f, false}}},
    {"On the Move",
     "Spend 5 minutes on Conveyor Belts.",
     15,
     "E_TEX_OnConveyor.tga",
     {{"fPlayer.Duration On Conveyors", 300.0f, false}}},
    {"Lifesaver!",
     "Collect a Health Orb with less than 10 percent health.",
     15,
     "E_TEX_Lifesaver.tga",
     {{"nPlayer.Health Orbs Collected Below 10 Percent HP", 1.0f, false}}},
    {"Orb Collector",
     "Collect 100 Health Orbs.",
     20,
     "E_TEX_HealthOrbs.tga",
     {{"nPlayer.Health Orbs Collected", 100.0f, false}}},
    {"Covered in Guts!",
     "Survive an Abomination explosion.",
     10,
     "E_TEX_AbomExplosion.tga",
     {{"nPlayer.Abomination Explosions Survived", 1.0f, false}}},
    {"Efficiency",
     "Kill 5 or more enemies with a single attack.",
     20,
     "E_TEX_Efficient.tga",
     {{"nPlayer.Most Enemies Killed at Once", 5.0f, true}}},
    {"Evasive",
     "Dodge 200 Skeleton bones.",
     15,
     "E_TEX_DodgeBone.tga",
     {{"nPlayer.Number of Skeleton Bones Dodged", 200.0f, false}}},
    {"Bring them down!",
     "Kill 10 ghouls mid-leap.",
     30,
     "E_TEX_GhoulDown.tga",
     {{"nEnemy.Ghoul.Killed While Leaping", 10.0f, false}}},
    {"Home Run!",
     "Knock away a ghoul mid-leap with the bat.",
     20,
     "E_TEX_GhoulBat.tga",
     {{"nEnemy.Ghoul.Hit by Bat While Leaping", 1.0f, false}}},
    {"Flatlined!",
     "Kill a surgeon without allowing him to raise an ally.",
     30,
     "E_TEX_AntiSurgeon.tga",
     {{"nEnemy.Surgeon.Total Killed Without Raising an Ally", 1.0f, false}}},
    {"Untouchable - Courtyard",
     "Complete the Courtyard without taking damage.",
     50,
     "E_TEX_CourtyardPlus.tga",
     {{"nLevels.Courtyard.Times Completed With 100 Percent Health", 1.0f, false}}},
    {"Untouchable - Refrigerator",
     "Complete the Refrigerator without taking damage.",
     50,
     "E_TEX_FreezerPlus.tga",
     {{"nLevels.Refrigerator.Times Completed With 100 Percent Health", 1.0f, false}}},
    {"Untouchable - Furnace",
     "Complete the Furnace without taking damage.",
     50,
     "E_TEX_FurnacePlus.tga",
     {{"nLevels.Furnace.Times Completed With 100 Percent Health", 1.0f, false}}},
    {"Untouchable - Testing Chamber",
     "Complete the Testing Chamber without taking damage.",
     50,
     "E_TEX_TestingPlus.tga",
     {{"nLevels.TestingChamber.Times Completed With 100 Percent Health", 1.0f, false}}},
    {"Untouchable - Conference Hall",
     "Complete the Conference Hall without taking damage.",
     50,
     "E_TEX_ConferencePlus.tga",
     {{"nLevels.ConferenceHall.Times Completed With 100 Percent Health", 1.0f, false}}},
    {"Invincible",
     "Clear each room in the Hollow Keep without taking damage.",
     200,
     "E_TEX_GameCompletePlus.tga",
     {{"nLevels.Courtyard.Times Completed With 100 Percent Health", 1.0f, false},
      {"nLevels.Refrigerator.Times Completed With 100 Percent Health", 1.0f, false},
      {"nLevels.Furnace.Times Completed With 100 Percent Health", 1.0f, false},
      {"nLevels.TestingChamber.Times Completed With 100 Percent Health", 1.0f, false},
      {"nLevels.ConferenceHall.Times Completed With 100 Percent Health", 1.0f, false}}},
    {"Master of Arms",
     "Completely upgrade all weapons.",
     75,
     "E_TEX_FullyUpgraded.tga",
     {{"nPlayer.Weapon Upgrades Purchased", 99.0f, false}}},
    {"Complete Arsenal",
     "Purchase all weapons.",
     50,
     "E_TEX_CompleteArsenal.tga",
     {{"nPlayer.Weapons Purchased", 6.0f, false}}},
    {"Iron Woman",
     "Purchase all character upgrades.",
     50,
     "E_TEX_FullCharacter.tga",
     {{"nPlayer.Character Upgrades Purchased", 20.0f, false}}},
    {"Chain Reaction",
     "Chain 4 explosions.",
     25,
     "E_TEX_ChainReaction.tga",
     {{"nPlayer.Largest Explosion Chain", 4.0f, true}}},
    {"Butcher",
     "Kill 125 enemies in a single game of No Hope...",
     45,
     "E_TEX_Butcher.tga",
     {{"nQuickplay.Endless.Most Kills in a Single Game", 125.0f, true}}},
    {"Abomination Dominator",
     "Kill 100 Abominations in a single game of Aboms Away!",
     45,
     "E_TEX_AbominationDominator.tga",
     {{"nQuickplay.Abom.Most Kills in a Single Game", 100.0f, true}}},
    {"Survivalist",
     "Kill 200 enemies in a single game of R.I.P.",
     45,
     "E_TEX_Survivalist.tga",
     {{"nQuickplay.Living.Most Kills in a Single Game", 200.0f, true}}},
};

// Pop-up layout, in screen pixels (origin bottom left) and seconds of a pop-up's own time.
constexpr float kSlideInSeconds = 0.5f;
// From the end of the slide at 0.5 s until this time a pop-up stands still at full alpha.
constexpr float kFadeStartSeconds = 3.5f;
constexpr float kFadeSeconds = 2.0f;
// Equals kFadeStartSeconds + kFadeSeconds (3.5 + 2.0), so alpha reaches 0 just as the pop-up
// expires. Change the three together: a shorter life would cut the fade off, and a longer one
// would take alpha below 0.
constexpr float kPopupSeconds = 5.5f;
constexpr float kSlideDistance = 300.0f;
// The resting place of the newest pop-up. LayoutPopups adds the slide to each pop-up x and the
// stacking offset to each pop-up y, so frame, title and icon move as one.
constexpr int32_t kPopupX = 600;
constexpr int32_t kPopupY = 635;
constexpr int32_t kTitleX = 880;
constexpr int32_t kTitleY = 668;
constexpr int32_t kIconX = 712;
constexpr int32_t kIconY = 650;
constexpr float kIconScale = 0.5f;
constexpr float kTitleSize = 15.0f;
// Compared with the width that measure reports. A wider title gets a smaller font size; it is
// neither cut nor wrapped.
constexpr int32_t kTitleMaxWidth = 270;
constexpr float kPopupSpacing = 54.0f;
constexpr int32_t kHeaderX = 600;
constexpr int32_t kHeaderY = 675;
constexpr float kHeaderSlideSeconds = 0.5f;

} // namespace

// The threshold itself counts: 1200 seconds of use meets a 1200 threshold. BuildTable stores this
// function as the test of every table condition, and ConditionsHold calls it with the statistic
// first.
bool IsAtLeast(float value, float threshold)
{
    return threshold <= value;
}

CAchievementManager* CAchievementManager::s_instance = nullptr;

CAchievementManager* CAchievementManager::GetInstance()
{
    if (!s_instance)
        s_instance = new CAchievementManager();
    return s_instance;
}

// Lets a caller ask without creating the manager, which GetInstance would do.
bool CAchievementManager::Exists()
{
    return s_instance != nullptr;
}

// Only the registered instance clears the pointer, so destroying another one leaves it alone.
// After it is cleared, the next GetInstance makes a new manager.
CAchievementManager::~CAchievementManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void CAchievementManager::BuildTable()
{
    byTitle.clear();
    titlesInOrder.clear();
    // Clearing byTitle leaves the cursor pointing at a destroyed entry; this flag makes Update
    // start again from begin().
    cursorValid = false;
    stats = CStatsManager::GetInstance();

    elementTexture = LoadTableTexture(kElementPath);
    headerTexture = LoadTableTexture(kHeaderPath);
    headerHideTime = 0.0f;
    headerShowTime = 0.0f;
    // Starts the header out of view. LayoutPopups draws no header in this state until a pop-up is
    // queued.
    headerOffset = kHeaderHidden;

    for (const AchievementRow& row : kTable)
    {
        Achievement achievement;
        achievement.title = row.title;
        // Keeps the table's own order in a separate list, since byTitle is there for lookup by
        // title.
        titlesInOrder.push_back(achievement.title);
        achievement.description = row.description;
        // Loads once per row even when two rows name the same icon, which matches the one release
        // per achievement in ReleaseTextures.
        achievement.iconTexture = LoadTableTexture(std::string(kIconFolder) + row.icon);
        for (const ConditionRow& condition : row.conditions)
        {
            if (!condition.statKey)
                break;
            achievement.conditions.push_back(
                {condition.statKey, IsAtLeast, condition.threshold, condition.useMax});
        }
        achievement.points = row.points;
        Add(std::move(achievement));
    }
}

// A second achievement with the same title replaces the first. Add does not touch titlesInOrder,
// so a caller that wants the title listed there must append it, as BuildTable does.
void CAchievementManager::Add(Achievement achievement)
{
    std::string title = achievement.title;
    byTitle[title] = std::move(achievement);
}

// Every condition has to hold, and the first that fails ends the test. honourMax lets a
// condition's useMax flag through; with false, all of them are read as sums. The flag matters for
// records: a stored best of 3 and a current 3 would add up to 6 and pass the 6x multiplier row.
bool CAchievementManager::ConditionsHold(const Achievement& achievement, bool honourMax)
{
    // Without this an achievement with no conditions would fall through the loop and count as met.
    if (achievement.conditions.empty())
        return false;
    CStatsManager* store = stats ? stats : CStatsManager::GetInstance();
    for (const AchievementCondition& condition : achievement.conditions)
    {
        float value = store->GetCombinedStat(condition.statKey, honourMax && condition.useMax);
        // A condition without a test function counts as not met, so it blocks its achievement.
        if (!condition.test || !condition.test(value, condition.threshold))
            return false;
    }
    return true;
}

void CAchievementManager::Update()
{
    // With no entries, begin() equals end() and the cursor would have nothing to refer to.
    if (byTitle.empty())
        return;
    // One test per achievement per second of play, spread over the frames.
    checkBudget += CTimer::GetInstance()->deltaSeconds * static_cast<float>(byTitle.size());
    // The cursor is set here and not in BuildTable, so the first update after a rebuild starts at
    // the first entry.
    if (!cursorValid)
    {
        cursor = byTitle.begin();
        cursorValid = true;
    }
    // Each whole unit of budget pays for one test, and the fraction carries over. With 60
    // achievements a frame of 0.05 s adds 3 tests, while one of 0.01 s adds 0.6 and may run none.
    // A frame longer than a second goes round the table more than once.
    while (checkBudget >= 1.0f)
    {
        // The step at the loop's end can leave the cursor at end(), also between two frames, so
        // the wrap has to come before it is dereferenced.
        if (cursor == byTitle.end())
            cursor = byTitle.begin();
        Achievement& achievement = cursor->second;
        // The flag is tested first, so an unlocked entry needs no statistics lookup and is not
        // announced again.
        if (!achievement.unlocked && ConditionsHold(achievement, true))
        {
            // The flag and the stamp are set before OnUnlock runs, so the entry is already
            // complete when its pop-up is queued.
            achievement.unlocked = true;
            LocalStamp now = LocalStampNow();
            achievement.unlockDate = now.date;
            achievement.unlockTime = now.time;
            OnUnlock(achievement.title);
        }
        // An entry that is already unlocked costs a unit too, so the pace of the round does not
        // change as more are earned.
        checkBudget -= 1.0f;
        ++cursor;
    }
}

// Sets each flag both ways, so an achievement that the loaded statistics do not support is locked
// again. It queues no pop-up and leaves the unlock date and time alone. Call it while the current
// run is still empty; later, a record's stored and current values would be added together.
void CAchievementManager::RecomputeUnlocked()
{
    popups.clear();
    // Right after a load the current run is empty, so the sum is the stored total.
    for (auto& [title, achievement] : byTitle)
        achievement.unlocked = ConditionsHold(achievement, false);
}

// ReleaseTableTexture sets each id to 0 and skips an id of 0, so a second call does nothing. The
// achievements themselves stay in byTitle, with their unlocked flags.
void CAchievementManager::ReleaseTextures()
{
    ReleaseTableTexture(elementTexture);
    ReleaseTableTexture(headerTexture);
    // Each achievement gives back its own load, so a shared icon is released once per user.
    for (auto& [title, achievement] : byTitle)
        ReleaseTableTexture(achievement.iconTexture);
}

// Puts the header out of view at once. RecomputeUnlocked empties only the queue, which lets a
// visible header slide out through LayoutPopups.
void CAchievementManager::ClearPopups()
{
    popups.clear();
    headerHideTime = 0.0f;
    headerShowTime = 0.0f;
    headerOffset = kHeaderHidden;
}

// Changes state as well as laying out: it ages and removes pop-ups and moves the header by dt, so
// call it once per frame. The commands are in drawing order, with the frame, title and icon of
// each pop-up from newest to oldest and the header last, on top.
std::vector<PopupDraw> CAchievementManager::LayoutPopups(float dt,
                                                         const std::function<int32_t(const char*)>& measure)
{
    std::vector<PopupDraw> draws;
    // The pop-ups move only while the header is fully shown.
    if (headerOffset == 0)
    {
        int32_t y = 0;
        for (auto it = popups.begin(); it != popups.end();)
        {
            it->time += dt;
            if (it->time > kPopupSeconds)
            {
                // erase returns the following element, so the loop must continue without the ++it
                // at its end, or it would skip a pop-up. An expired pop-up takes no room in the
                // stack, as y is not changed.
                it = popups.erase(it);
                continue;
            }
            // The slide falls from 300 to 0 pixels over the first half second: at 0.25 s it is (1
            // - 0.5) * 300 = 150, to the right of the resting place. The fade follows the same
            // pattern later: at 4.5 s alpha is 1 - 1.0 / 2.0 = 0.5.
            int32_t slide = 0;
            float alpha = 1.0f;
            if (it->time < kSlideInSeconds)
                slide = static_cast<int32_t>((1.0f - it->time / kSlideInSeconds) * kSlideDistance);
            else if (it->time > kFadeStartSeconds)
                alpha = 1.0f - (it->time - kFadeStartSeconds) / kFadeSeconds;

            PopupDraw element;
            element.texture = elementTexture;
            element.x = kPopupX + slide;
            element.y = kPopupY + y;
            element.alpha = alpha;
            draws.push_back(element);

            int32_t width = measure ? measure(it->title.c_str()) : 0;
            // A title measured at 360 gives 270 / 360 = 0.75 and so a size of 11.25 instead of 15.
            // Without a measure function the width is 0 and the title keeps its full size.
            float fit = width > kTitleMaxWidth
                            ? static_cast<float>(kTitleMaxWidth) / static_cast<float>(width)
                            : 1.0f;
            PopupDraw title;
            title.kind = PopupDraw::Kind::Text;
            title.text = it->title;
            title.x = kTitleX + slide;
            title.y = kTitleY + y;
            title.size = kTitleSize * fit;
            title.alpha = alpha;
            draws.push_back(title);

            auto found = byTitle.find(it->title);
            // A queued title that is no longer in the table still shows its frame and text, only
            // without an icon.
            if (found != byTitle.end())
            {
                PopupDraw icon;
                icon.texture = found->second.iconTexture;
                icon.x = kIconX + slide;
                icon.y = kIconY + y;
                icon.scale = kIconScale;
                icon.alpha = alpha;
                draws.push_back(icon);
            }

            // The next older pop-up sits one place lower, once this one has slid a third of the way.
            float grown = std::min(1.0f, static_cast<float>(std::max(0, slide - 200)) / 100.0f);
            // Negative because y grows upwards. A new pop-up at slide 300 takes no room, at 250 it
            // takes 27 pixels and from 200 on the full 54, so the older ones glide down instead of
            // jumping. The offsets add up: the third of three settled pop-ups sits at -108.
            y += static_cast<int32_t>(-kPopupSpacing * (1.0f - grown));
            ++it;
        }
    }

    bool drawHeader = false;
    // Runs after the pop-up pass, so the call that brings the header to 0 does not age the pop-ups
    // yet; they start on the next call. A pop-up that waits for the header loses none of its time.
    if (!popups.empty())
    {
        headerShowTime += dt;
        // Halfway, at 0.25 s, the offset is half of kHeaderHidden. From 0.5 s on it is exactly 0,
        // the value that the pop-up pass above waits for.
        headerOffset =
            headerShowTime < kHeaderSlideSeconds
                ? static_cast<int32_t>((1.0f - headerShowTime / kHeaderSlideSeconds) * kHeaderHidden)
                : 0;
        // Each branch clears the other's timer, so the next slide the other way starts from zero.
        headerHideTime = 0.0f;
        drawHeader = true;
    }
    else if (headerOffset < kHeaderHidden)
    {
        headerHideTime += dt;
        // The last step may go beyond kHeaderHidden. The header is still drawn in that call; after
        // it the test above fails, and the header is neither moved nor drawn until another pop-up
        // is queued.
        headerOffset = static_cast<int32_t>(headerHideTime / kHeaderSlideSeconds * kHeaderHidden);
        headerShowTime = 0.0f;
        drawHeader = true;
    }
    if (drawHeader)
    {
        PopupDraw header;
        header.texture = headerTexture;
        header.x = kHeaderX;
        header.y = kHeaderY + headerOffset;
        draws.push_back(header);
    }
    return draws;
}
