// The achievement table, the checks spread over the frames, the recomputation after a load and
// the pop-up display's timeline, without a GL context (textures through recording hooks).
#include "records/AchievementManager.h"

#include "engine/sound/SoundManager.h"
#include "engine/app/Timer.h"
#include "platform/Files.h"
#include "records/StatKeyRegistry.h"
#include "records/StatsManager.h"
#include "support/Stamps.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Paths in the order of loading. The texture with id n has its path at index n - 1, since
// RecordLoad hands out the list's new length as the id.
std::vector<std::string> g_loaded;
std::vector<uint32_t> g_released;

uint32_t RecordLoad(const char* path)
{
    g_loaded.push_back(path);
    return static_cast<uint32_t>(g_loaded.size()); // ids 1, 2, ...
}

void RecordRelease(uint32_t id)
{
    g_released.push_back(id);
}

// Every title measures 10 pixels per character.
int32_t TenPerChar(const char* text)
{
    return static_cast<int32_t>(std::string(text).size() * 10);
}

class AchievementTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_loaded.clear();
        g_released.clear();
        // The hooks are set before the manager is fetched, so that no load can get past the
        // recorder.
        CAchievementManager::SetTextureHooks(RecordLoad, RecordRelease);
        stats = CStatsManager::GetInstance();
        stats->ResetStats();
        manager = CAchievementManager::GetInstance();
    }
    void TearDown() override
    {
        // The manager goes while the hooks are still set, so anything it gives back on its way out
        // still reaches the recorder. Both singletons are deleted so that the next test starts
        // with new ones.
        delete CAchievementManager::GetInstance();
        delete CStatsManager::GetInstance();
        CAchievementManager::SetTextureHooks(nullptr, nullptr);
        CTimer::Destroy();
        CSoundManager::Destroy();
    }
    // Frames of the checks at a fixed frame time.
    void Play(int frames, float dt = 1.0f / 30.0f)
    {
        // Sets the frame time by hand instead of letting the clock run, so results do not depend
        // on the machine's speed. With the default of 1/30 s, 30 frames are one second of checks.
        CTimer::GetInstance()->deltaSeconds = dt;
        for (int i = 0; i < frames; ++i)
            manager->Update();
    }
    // Writes straight into the stored totals, and the key is created if it is not there yet. The
    // current run's values live in the separate session table, which tests fill themselves.
    void SetTotal(const std::string& key, float value) { stats->totals[key].value = value; }
    bool Unlocked(const std::string& title) { return manager->byTitle.at(title).unlocked; }
    // Titles of the pop-ups, oldest first (the order of their unlocks).
    std::vector<std::string> UnlockOrder() const
    {
        std::vector<std::string> titles;
        for (const AchievementPopup& popup : manager->popups)
            titles.insert(titles.begin(), popup.title);
        return titles;
    }

    CStatsManager* stats = nullptr;
    CAchievementManager* manager = nullptr;
};

// A table of n achievements, each unlocked by its own key being at least 1.
void AddCountingTable(CAchievementManager* manager, int n)
{
    for (int i = 0; i < n; ++i)
    {
        char title[16];
        // Two digits with a leading zero keep the order by title the same as the order by number,
        // for up to 100 rows.
        std::snprintf(title, sizeof title, "A%02d", i);
        Achievement a;
        a.title = title;
        a.conditions.push_back({std::string("nTest.") + title, IsAtLeast, 1.0f, false});
        manager->Add(a);
        // The total is at its threshold from the start, so each achievement unlocks on its very
        // first test. The number of pop-ups therefore equals the number of achievements tested so
        // far.
        CStatsManager::GetInstance()->totals[std::string("nTest.") + title].value = 1.0f;
    }
}
} // namespace

TEST_F(AchievementTest, TheTableHoldsTheSixtySixRowsInDefinitionOrder)
{
    manager->BuildTable();
    ASSERT_EQ(manager->titlesInOrder.size(), 66u);
    ASSERT_EQ(manager->byTitle.size(), 66u) << "titles are unique";
    EXPECT_EQ(manager->stats, stats);
    const std::pair<size_t, const char*> rows[] = {
        {0, "The Grass is Greener"}, {4, "Meeting Ajourned"},  {5, "Mission Complete"},
        {11, "Undead Vanquisher"},   {26, "Can't Touch This"}, {35, "100,000 Points"},
        {58, "Invincible"},          {63, "Butcher"},          {65, "Survivalist"},
    };
    // This list keeps the order of definition; byTitle is sorted by title, so the index of a row
    // means something only here.
    for (const auto& [index, title] : rows)
        EXPECT_EQ(manager->titlesInOrder[index], title);

    const Achievement& zombies = manager->byTitle.at("Zombie Slayer");
    EXPECT_EQ(zombies.description, "Killed 150 Zombies.");
    EXPECT_EQ(zombies.points, 15);
    ASSERT_EQ(zombies.conditions.size(), 1u);
    EXPECT_EQ(zombies.conditions[0].statKey, "nPlayer.Zombies Killed");
    EXPECT_FLOAT_EQ(zombies.conditions[0].threshold, 150.0f);
    EXPECT_FALSE(zombies.conditions[0].useMax);
    EXPECT_EQ(manager->byTitle.at("Butcher").description, "Kill 125 enemies in a single game of No Hope...");
    EXPECT_EQ(manager->byTitle.at("Invincible").points, 200);
    EXPECT_EQ(manager->byTitle.at("Invincible").conditions.size(), 5u);

    // useMax exactly on the best-value keys.
    std::set<std::string> maxTitles;
    // Summed over all rows, so a changed value anywhere in the table shows up even where no row is
    // checked by itself.
    int points = 0;
    for (const auto& [title, a] : manager->byTitle)
    {
        points += a.points;
        EXPECT_FALSE(a.unlocked);
        EXPECT_TRUE(a.unlockDate.empty());
        for (const AchievementCondition& c : a.conditions)
        {
            EXPECT_EQ(c.test, IsAtLeast);
            if (c.useMax)
                maxTitles.insert(title);
            // Every key is one the store registers.
            EXPECT_TRUE(std::any_of(kStatKeyRegistry.begin(), kStatKeyRegistry.end(),
                                    [&](const StatKeyEntry& e) { return c.statKey == e.key; }))
                << c.statKey;
        }
    }
    // Compared as whole sets, so both a missing useMax and one set on a row that should add its
    // values are caught.
    EXPECT_EQ(maxTitles,
              (std::set<std::string>{"Mediocre Multiplier", "Mega Multiplier", "Massive Multiplier",
                                     "Monster Multiplier", "Monumentous Multiplier", "Efficiency",
                                     "Chain Reaction", "Butcher", "Abomination Dominator", "Survivalist"}));
    EXPECT_EQ(points, 1860);
    EXPECT_EQ(manager->headerOffset, 100);
}

TEST_F(AchievementTest, TheTableLoadsItsSixtyEightTexturesAndGivesEachBack)
{
    manager->BuildTable();
    // One element picture, one header picture and 66 icons make 68.
    ASSERT_EQ(g_loaded.size(), 68u);
    EXPECT_EQ(g_loaded[0], "Resource\\Texture\\UI\\H_TEX_AchievementElement.tga");
    EXPECT_EQ(g_loaded[1], "Resource\\Texture\\UI\\H_TEX_AchievementHeader.tga");
    EXPECT_EQ(g_loaded[2], "Resource\\Texture\\UI\\AchievementIcons\\E_TEX_Courtyard.tga");
    EXPECT_EQ(manager->elementTexture, 1u);
    EXPECT_EQ(manager->headerTexture, 2u);
    EXPECT_EQ(manager->byTitle.at("The Grass is Greener").iconTexture, 3u);
    // The first two loads are the display's own pictures. The set drops repeated paths, so 66 icon
    // loads leave 65 names, while the shared icon is still loaded twice and has two ids to give
    // back.
    std::set<std::string> icons(g_loaded.begin() + 2, g_loaded.end());
    EXPECT_EQ(icons.size(), 65u) << "two rows share one icon";
    EXPECT_EQ(std::count(g_loaded.begin(), g_loaded.end(),
                         "Resource\\Texture\\UI\\AchievementIcons\\E_TEX_ZombieKills.tga"),
              2);
    // The content tool makes every picture the table names (the tests run in the run directory),
    // and no two icons are the same picture.
    std::set<std::string> pictures;
    for (const std::string& path : icons)
    {
        EXPECT_TRUE(plat::FileExists(path)) << path;
        // The set holds the files' contents, not their names, so two icons with different names
        // but equal bytes would make it smaller than 65.
        pictures.insert(ReadHostFile(plat::NormalisePath(path)));
    }
    EXPECT_EQ(pictures.size(), 65u);
    EXPECT_TRUE(plat::FileExists(g_loaded[0]));
    EXPECT_TRUE(plat::FileExists(g_loaded[1]));

    manager->ReleaseTextures();
    std::vector<uint32_t> released = g_released;
    // The order of giving back is free, so the ids are sorted before they are compared with 1 to
    // 68. A missing or doubled id makes the lists differ.
    std::sort(released.begin(), released.end());
    std::vector<uint32_t> all(68);
    for (uint32_t i = 0; i < 68; ++i)
        all[i] = i + 1;
    EXPECT_EQ(released, all) << "every load given back once";
    manager->ReleaseTextures();
    EXPECT_EQ(g_released.size(), 68u) << "a second release gives back nothing";
}

TEST_F(AchievementTest, EachAchievementIsTestedAboutOnceASecond)
{
    AddCountingTable(manager, 66);
    Play(1);
    EXPECT_EQ(manager->popups.size(), 2u) << "66 x 1/30 = 2.2 tests";
    Play(1);
    // The fraction left over is carried on: two frames make 4.4 tests, of which 4 have run.
    EXPECT_EQ(manager->popups.size(), 4u);
    Play(28);
    // 30 frames come to 66 tests on paper, but the sum of rounded fractions may fall just short,
    // so 65 is allowed here. One more frame settles it.
    EXPECT_GE(manager->popups.size(), 65u);
    Play(1);
    EXPECT_EQ(manager->popups.size(), 66u);
    // Unlocked ones use their turn without a test: no second pop-up, ever.
    Play(300);
    EXPECT_EQ(manager->popups.size(), 66u);

    // At the timer's cap a frame runs at most five tests.
    delete CAchievementManager::GetInstance();
    // A new manager starts without a table, without pop-ups and with no fraction of a test left
    // over, so the counts below start from zero.
    manager = CAchievementManager::GetInstance();
    AddCountingTable(manager, 66);
    Play(1, CTimer::kMaxDelta);
    EXPECT_EQ(manager->popups.size(), 4u);
    Play(1, CTimer::kMaxDelta);
    // Still 8 after two frames, so a capped frame adds at least 4 but less than 4.5 tests; the
    // carried fraction has not yet made up a ninth.
    EXPECT_EQ(manager->popups.size(), 8u);
}

TEST_F(AchievementTest, ChecksRunInTitleOrderAndComeBackAround)
{
    manager->BuildTable();
    // Every registered key gets a value far above the thresholds, so each achievement unlocks at
    // its first test and the order of unlocks is the order of the tests.
    for (const StatKeyEntry& e : kStatKeyRegistry)
        SetTotal(e.key, 1e9f);
    // 35 frames make about 77 tests: a full round of 66 and the start of the next, in which
    // nothing may unlock twice.
    Play(35);
    std::vector<std::string> sorted;
    for (const auto& [title, a] : manager->byTitle)
        sorted.push_back(title);
    EXPECT_EQ(UnlockOrder(), sorted);
    // Digits sort before letters, so this title is tested first although it is defined at index
    // 35.
    EXPECT_EQ(sorted.front(), "100,000 Points");
    for (const auto& [title, a] : manager->byTitle)
    {
        EXPECT_TRUE(a.unlocked) << title;
        // The date and time depend on when the test runs, so only their shape can be checked.
        EXPECT_TRUE(HasShape(a.unlockDate, "99/99/99")) << a.unlockDate;
        EXPECT_TRUE(HasShape(a.unlockTime, "99:99:99")) << a.unlockTime;
    }
}

TEST_F(AchievementTest, ThresholdsHoldExactlyAtTheirValue)
{
    manager->BuildTable();
    struct Case
    {
        const char* title;
        const char* key;
        float threshold;
    };
    const Case cases[] = {
        {"Zombie Slayer", "nPlayer.Zombies Killed", 150},
        {"Marksman", "nWeapon.Pistol.Total Enemies Killed", 100},
        {"Trusty Handgun", "fWeapon.Pistol.Duration Used", 1200},
        {"500,000 Points", "nPlayer.Total Points Earned", 500000},
        {"Lifesaver!", "nPlayer.Health Orbs Collected Below 10 Percent HP", 1},
        {"Master of Arms", "nPlayer.Weapon Upgrades Purchased", 99},
    };
    for (const Case& c : cases)
        SetTotal(c.key, c.threshold - 1.0f);
    // 31 frames make 68.2 tests, enough for one full round of the 66 rows with a little to spare
    // for rounding. The tests below use the same count for the same reason.
    Play(31);
    for (const Case& c : cases)
        EXPECT_FALSE(Unlocked(c.title)) << c.title;
    // The total and the current run add up.
    for (const Case& c : cases)
        stats->session[c.key].value = 1.0f;
    Play(31);
    for (const Case& c : cases)
        EXPECT_TRUE(Unlocked(c.title)) << c.title;
}

TEST_F(AchievementTest, BestValueAchievementsCompareTheBestNotTheSum)
{
    manager->BuildTable();
    // Added up, 2 and 2 would be 4 and pass the 3x threshold; the larger of the two is 2 and does
    // not.
    SetTotal("nPlayer.Highest Multiplier", 2.0f);
    stats->session["nPlayer.Highest Multiplier"].value = 2.0f;
    Play(31);
    EXPECT_FALSE(Unlocked("Mediocre Multiplier")) << "2 and 2 are not a 3x multiplier";
    // The best is now 4. That also reaches the second multiplier's threshold but not the third's.
    stats->session["nPlayer.Highest Multiplier"].value = 4.0f;
    Play(31);
    EXPECT_TRUE(Unlocked("Mediocre Multiplier"));
    EXPECT_TRUE(Unlocked("Mega Multiplier"));
    EXPECT_FALSE(Unlocked("Massive Multiplier"));
}

TEST_F(AchievementTest, InvincibleNeedsAllFiveRooms)
{
    manager->BuildTable();
    const char* rooms[] = {"Courtyard", "Refrigerator", "Furnace", "TestingChamber", "ConferenceHall"};
    // Stops before the last room, so Invincible has four of its five conditions met.
    for (int i = 0; i < 4; ++i)
        SetTotal(std::string("nLevels.") + rooms[i] + ".Times Completed With 100 Percent Health", 1.0f);
    Play(31);
    // Shows that the totals were read and a full round was run, so the locked Invincible below
    // really comes from its missing fifth room.
    EXPECT_TRUE(Unlocked("Untouchable - Testing Chamber"));
    EXPECT_FALSE(Unlocked("Invincible"));
    SetTotal("nLevels.ConferenceHall.Times Completed With 100 Percent Health", 1.0f);
    Play(31);
    EXPECT_TRUE(Unlocked("Untouchable - Conference Hall"));
    EXPECT_TRUE(Unlocked("Invincible"));
}

TEST_F(AchievementTest, WinningTheConferenceHallUnlocksTwoWithTwoPopups)
{
    manager->BuildTable();
    // Only the current run's value is set; the totals are empty after the reset, so the run alone
    // is enough to unlock.
    stats->session["nLevels.ConferenceHall.Times Won"].value = 1.0f;
    Play(31);
    // Both achievements unlock from this one key, in the order of their titles.
    EXPECT_EQ(UnlockOrder(), (std::vector<std::string>{"Meeting Ajourned", "Mission Complete"}));
    // The unlock sound, loaded once as a plain effect and never given a second reference.
    ASSERT_NE(manager->unlockSound, -1);
    const SoundRecord& sound = CSoundManager::GetInstance()->sounds.at(uint32_t(manager->unlockSound));
    EXPECT_STREQ(sound.path, "Resource\\Sound\\UI\\H_SFX_Achievement.ogg");
    EXPECT_FALSE(sound.music || sound.positional || sound.quarterVolumeLoop);
    EXPECT_FLOAT_EQ(sound.referenceDistance, 5.0f);
    // Two unlocks have used the sound by now, so a count of 1 means the second one did not load or
    // reference it again.
    EXPECT_EQ(sound.refCount, 1);
    EXPECT_EQ(CSoundManager::GetInstance()->sounds.size(), 1u);
}

TEST_F(AchievementTest, RecomputeFollowsTheLoadedTotalsSilently)
{
    manager->BuildTable();
    stats->session["nPlayer.Times Jumped"].value = 200.0f;
    Play(31);
    ASSERT_TRUE(Unlocked("Bunny Hopper"));
    const std::string date = manager->byTitle.at("Bunny Hopper").unlockDate;
    ASSERT_FALSE(date.empty());
    // Puts the header at its fully shown place by hand, so that it is clear below whether the
    // recomputation moves it.
    manager->headerOffset = 0;
    ASSERT_FALSE(manager->popups.empty());

    // Another profile's statistics: the jumps are gone, the ghouls are there.
    stats->ResetStats();
    SetTotal("nPlayer.Ghouls Killed", 100.0f);
    SetTotal("nPlayer.Highest Multiplier", 7.0f);
    // Works out every unlocked flag again from the statistics, in both directions: it can take an
    // unlock away as well as give one. Unlike an unlock during play it leaves no pop-up and writes
    // no date.
    manager->RecomputeUnlocked();
    EXPECT_FALSE(Unlocked("Bunny Hopper"));
    EXPECT_EQ(manager->byTitle.at("Bunny Hopper").unlockDate, date) << "dates are left alone";
    EXPECT_TRUE(Unlocked("Ghoul Slayer"));
    EXPECT_TRUE(Unlocked("Monumentous Multiplier"));
    EXPECT_TRUE(manager->popups.empty());
    EXPECT_EQ(manager->headerOffset, 0) << "the header slides out by itself";
    EXPECT_TRUE(manager->byTitle.at("Ghoul Slayer").unlockDate.empty());
    int unlocked = 0;
    for (const auto& [title, a] : manager->byTitle)
        unlocked += a.unlocked;
    // Ghoul Slayer and the five multiplier achievements, all of which a best multiplier of 7
    // reaches.
    EXPECT_EQ(unlocked, 1 + 5);

    // An achievement without conditions never unlocks.
    manager->Add(Achievement{"Empty", "", {}, false, "", "", 0, 0});
    manager->RecomputeUnlocked();
    Play(31);
    EXPECT_FALSE(Unlocked("Empty"));
}

TEST_F(AchievementTest, NoAchievementsMeansNoTests)
{
    // With an empty table there is no next title to pick, and the frames must still run through.
    Play(100);
    EXPECT_TRUE(manager->popups.empty());
}

// ---- The pop-up display ---------------------------------------------------------------------

namespace
{
struct PopupFrame
{
    std::vector<PopupDraw> draws;
    const PopupDraw* Find(uint32_t texture, int nth = 0) const
    {
        // The count goes down only on a draw that matches, because the && stops earlier for the
        // others. So nth counts matching draws from 0 in drawing order, and the newest pop-up
        // comes first. The pointer leads into this frame's own list and lasts no longer than the
        // frame.
        for (const PopupDraw& d : draws)
            if (d.kind == PopupDraw::Kind::Texture && d.texture == texture && nth-- == 0)
                return &d;
        return nullptr;
    }
    const PopupDraw* Text(int nth = 0) const
    {
        for (const PopupDraw& d : draws)
            if (d.kind == PopupDraw::Kind::Text && nth-- == 0)
                return &d;
        return nullptr;
    }
};

class PopupTest : public AchievementTest
{
  protected:
    void SetUp() override
    {
        // The base class has to run first: it sets the texture hooks and the manager that
        // BuildTable needs.
        AchievementTest::SetUp();
        manager->BuildTable();
        element = manager->elementTexture;
        header = manager->headerTexture;
    }
    // Laying out also moves the time on by dt, so each call is one frame. A dt of 0 gives the
    // current picture without ageing anything.
    PopupFrame Step(float dt) { return PopupFrame{manager->LayoutPopups(dt, TenPerChar)}; }
    // Steps until the header is fully shown (0.5 s in steps of 1/8 s).
    void ShowHeader()
    {
        // An eighth is exact in binary, so four steps add up to exactly 0.5 s and the header lands
        // on offset 0 without a rounding error.
        for (int i = 0; i < 4; ++i)
            Step(0.125f);
        ASSERT_EQ(manager->headerOffset, 0);
    }
    uint32_t element = 0, header = 0;
};
} // namespace

TEST_F(PopupTest, OnePopupSlidesInStandsFadesAndGoes)
{
    manager->OnUnlock("Bunny Hopper"); // 12 characters: 120 pixels, drawn at size 15
    const uint32_t icon = manager->byTitle.at("Bunny Hopper").iconTexture;

    // The header slides down first; the pop-up waits.
    const int headerY[] = {675 + 75, 675 + 50, 675 + 25, 675};
    for (int y : headerY)
    {
        PopupFrame f = Step(0.125f);
        ASSERT_EQ(f.draws.size(), 1u);
        EXPECT_EQ(f.Find(header)->y, y);
        EXPECT_EQ(f.Find(header)->x, 600);
    }
    // The pop-up's own time has not started while the header was moving, so the timeline below
    // counts from 0.
    EXPECT_FLOAT_EQ(manager->popups.front().time, 0.0f);

    struct Expect
    {
        float time;
        int slide;
        float alpha;
    };
    // The pop-up comes in over 300 pixels in half a second, so 225 are left after an eighth. It
    // stands until 3.5 s and then fades over two seconds, half gone at 4.5 s. At exactly 5.5 s it
    // is still drawn, with alpha 0.
    const Expect timeline[] = {{0.125f, 225, 1.0f}, {0.25f, 150, 1.0f}, {0.375f, 75, 1.0f}, {0.5f, 0, 1.0f},
                               {3.5f, 0, 1.0f},     {4.5f, 0, 0.5f},    {5.5f, 0, 0.0f}};
    float now = 0.0f;
    for (const Expect& e : timeline)
    {
        // Step takes the time since the last frame, so the table's absolute times are turned into
        // differences.
        PopupFrame f = Step(e.time - now);
        now = e.time;
        const PopupDraw* bg = f.Find(element);
        const PopupDraw* ic = f.Find(icon);
        const PopupDraw* title = f.Text();
        // Ends the test if one of the draws is missing, because the lines below follow these
        // pointers.
        ASSERT_TRUE(bg && ic && title) << e.time;
        EXPECT_EQ(bg->x, 600 + e.slide) << e.time;
        EXPECT_EQ(bg->y, 635);
        EXPECT_FLOAT_EQ(bg->scale, 1.0f);
        EXPECT_EQ(ic->x, 712 + e.slide);
        EXPECT_EQ(ic->y, 650);
        EXPECT_FLOAT_EQ(ic->scale, 0.5f);
        EXPECT_EQ(title->x, 880 + e.slide);
        EXPECT_EQ(title->y, 668);
        EXPECT_EQ(title->text, "Bunny Hopper");
        EXPECT_FLOAT_EQ(title->size, 15.0f);
        for (const PopupDraw* d : {bg, ic, title})
            EXPECT_FLOAT_EQ(d->alpha, e.alpha) << e.time;
        EXPECT_EQ(f.Find(header)->y, 675);
        // The header is drawn over the pop-ups.
        EXPECT_EQ(f.draws.back().texture, header);
    }

    // Past 5.5 s the pop-up is gone and the header slides back up in half a second.
    const int outY[] = {675 + 25, 675 + 50, 675 + 75, 675 + 100};
    // The frame that removes the pop-up already moves the header by its first 25 pixels. The
    // header is drawn once more at its hidden place before the draws stop.
    for (int y : outY)
    {
        PopupFrame f = Step(0.125f);
        ASSERT_EQ(f.draws.size(), 1u);
        EXPECT_EQ(f.Find(header)->y, y);
    }
    EXPECT_TRUE(manager->popups.empty());
    EXPECT_TRUE(Step(0.125f).draws.empty()) << "hidden, nothing to draw";
    EXPECT_EQ(manager->headerOffset, 100);
}

TEST_F(PopupTest, TheOlderPopupMovesDownAsTheNewerSlidesIn)
{
    manager->OnUnlock("Bunny Hopper");
    ShowHeader();
    // Brings the first pop-up to 1 s, past its slide, so that it stands still when the second one
    // arrives.
    Step(1.0f);
    manager->OnUnlock("Evasive");
    // The newer one at the top, far right; the older one keeps its place at first.
    PopupFrame f = Step(0.0f);
    // The newer pop-up has the full slide of 300 still before it, hence 600 + 300.
    EXPECT_EQ(f.Find(element, 0)->x, 900);
    EXPECT_EQ(f.Find(element, 0)->y, 635);
    EXPECT_EQ(f.Find(element, 1)->x, 600);
    EXPECT_EQ(f.Find(element, 1)->y, 635) << "slide 300: the step is still 0";
    // 1/16 s in: slide 262, the step is -54 x (1 - 0.62) = -20.52, cut to -20.
    f = Step(0.0625f);
    EXPECT_EQ(f.Find(element, 0)->x, 862);
    EXPECT_EQ(f.Find(element, 1)->y, 615);
    // From a sixth of a second on the older one sits a full place lower.
    f = Step(0.125f);
    EXPECT_EQ(f.Find(element, 0)->x, 600 + 187);
    // 3/16 s in, the slide is down to 187 and the older pop-up has moved the whole 54 pixels: 635
    // - 54. Its title moves by the same amount.
    EXPECT_EQ(f.Find(element, 1)->y, 581);
    EXPECT_EQ(f.Text(1)->y, 668 - 54);
    // They age together: the older one leaves a second before the newer.
    Step(4.375f);
    EXPECT_EQ(manager->popups.size(), 1u);
    EXPECT_EQ(manager->popups.front().title, "Evasive");
    f = Step(0.5f);
    EXPECT_EQ(f.Find(element, 0)->y, 635) << "the remaining one keeps its place";
}

TEST_F(PopupTest, ALongTitleIsDrawnSmallerToFit)
{
    manager->OnUnlock("Untouchable - Conference Hall"); // 29 characters: 290 pixels
    manager->OnUnlock("Survivalist");                   // 110 pixels
    ShowHeader();
    PopupFrame f = Step(1.0f);
    EXPECT_EQ(f.Text(0)->text, "Survivalist");
    EXPECT_FLOAT_EQ(f.Text(0)->size, 15.0f);
    EXPECT_EQ(f.Text(1)->text, "Untouchable - Conference Hall");
    // The size shrinks by the ratio of 270 to the measured width, here to about 13.97. Each title
    // is fitted by itself, so the short one above keeps size 15.
    EXPECT_FLOAT_EQ(f.Text(1)->size, 15.0f * 270.0f / 290.0f);
    // Exactly 270 pixels is not too long.
    manager->ClearPopups();
    // 27 characters make exactly 270 pixels. This title is not in the table, yet it still gets a
    // pop-up with its text.
    manager->OnUnlock(std::string(27, 'x'));
    // Needed again, because clearing has hidden the header and a pop-up waits until the header is
    // fully shown.
    ShowHeader();
    EXPECT_FLOAT_EQ(Step(0.0f).Text()->size, 15.0f);
}

TEST_F(PopupTest, ClearingHidesEverythingAtOnce)
{
    manager->OnUnlock("Evasive");
    ShowHeader();
    Step(1.0f);
    manager->ClearPopups();
    // 100 is the hidden place, reached here without the usual half second of sliding out.
    EXPECT_EQ(manager->headerOffset, 100);
    EXPECT_TRUE(Step(0.125f).draws.empty());
    // A later unlock starts from the hidden header.
    manager->OnUnlock("Evasive");
    PopupFrame f = Step(0.125f);
    ASSERT_EQ(f.draws.size(), 1u);
    EXPECT_EQ(f.Find(header)->y, 675 + 75);
}

TEST_F(PopupTest, AnUnlockWhileTheHeaderSlidesOutStartsItAgainFromTheTop)
{
    manager->OnUnlock("Evasive");
    ShowHeader();
    Step(5.75f); // removed; the header starts sliding out in the same frame
    // At least 100 rather than exactly 100, since so long a step may carry the offset past the
    // hidden place. The clearing that follows sets it back to 100.
    EXPECT_GE(manager->headerOffset, 100) << "a step of 0.5 s and more slides it out at once";
    manager->ClearPopups();

    manager->OnUnlock("Evasive");
    ShowHeader();
    // At exactly 5.5 s the pop-up is still there, so the header has not begun to leave. Only the
    // next eighth of a second removes the one and moves the other.
    Step(5.5f);
    PopupFrame out = Step(0.125f); // gone; sliding out
    EXPECT_EQ(out.Find(header)->y, 675 + 25);
    manager->OnUnlock("Bunny Hopper");
    PopupFrame in = Step(0.125f);
    // The header was at 700 and jumps to its hidden place of 775, from which the first step takes
    // 25 pixels. It does not turn round where it was.
    EXPECT_EQ(in.Find(header)->y, 675 + 75) << "the slide-in starts from the hidden place";
    // The new pop-up waits for the whole slide-in, just as the first one did.
    EXPECT_EQ(in.Find(element), nullptr);
}

TEST_F(PopupTest, NothingShownMeansNothingDrawnOrChanged)
{
    EXPECT_TRUE(Step(0.5f).draws.empty());
    EXPECT_EQ(manager->headerOffset, 100);
    // Without a pop-up neither of the header's two clocks may run. Time piled up here would make
    // the next slide start part of the way through.
    EXPECT_FLOAT_EQ(manager->headerShowTime, 0.0f);
    EXPECT_FLOAT_EQ(manager->headerHideTime, 0.0f);
}
