// Profiles on disk: create, list, save, load and delete in a working directory of their own,
// with the upgrades, the statistics and the option file, and every way a name or a file can be bad.
#include "records/ProfileManager.h"

#include "engine/app/GameConfig.h"
#include "engine/input/Gamepad.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "records/AchievementManager.h"
#include "records/StatsManager.h"
#include "records/Upgrades.h"
#include "screens/menus/MenuManager.h"
#include "support/Stamps.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// Relative, like the other paths the tests write, so it resolves in whatever directory is current.
const char* const kFolder = "Resource/Data/Profiles";

// The extension brings its own dot: "Alice" with ".hkp" gives "Resource/Data/Profiles/Alice.hkp".
// The name is not checked, so tests can also plant files with names Create refuses.
std::string HostFile(const std::string& name, const char* extension)
{
    return std::string(kFolder) + "/" + name + extension;
}

// Splits at line feeds and drops them. Text after the last line feed is left out, so "a\nb" gives
// just "a", and a carriage return stays at the end of its line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The profile text with its statistics count line (just after the blank line at statsAt) replaced.
std::string WithStatsCount(const std::string& profile, size_t statsAt, const std::string& count)
{
    // statsAt is the first of two line feeds in a row: the end of the last upgrade line, then the
    // blank line. Two characters on, the count begins.
    const size_t countAt = statsAt + 2;
    // The tail starts at the count's own line feed, so the new count keeps its line end and the
    // statistics lines after it do not move up.
    return profile.substr(0, countAt) + count + profile.substr(profile.find('\n', countAt));
}

// Changes the first match and returns the text as it was when there is none. The damaged-file
// cases rely on a later check that their text differs from the good one, so a stale search string
// cannot pass for a bad file.
std::string ReplaceOnce(std::string text, const std::string& what, const std::string& with)
{
    const size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

// Answers 0 for any name, so the achievement manager can ask for textures without a graphics
// device.
uint32_t NoTexture(const char*)
{
    return 0;
}
void NoRelease(uint32_t) {}

// The messages the player was shown, in order; the fixture keeps every box off the screen.
std::vector<std::string> g_messages;
// The title and the icon are dropped; the tests look at the text and at how many messages came.
void KeepMessage(const std::string& text, const std::string&, plat::MessageIcon)
{
    g_messages.push_back(text);
}

// Sets up fresh managers for each test. These are process-wide objects, so whatever a test leaves
// in them would leak into the next one: SetUp resets what it uses and TearDown destroys it.
class ProfileTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The upgrade table reads its info file from the working directory.
        std::filesystem::create_directories("Resource/Data/Objects");
        // copy_file without options fails when the target exists, so this also needs the working
        // directory to start out empty.
        std::filesystem::copy_file(std::string(HK_RUN_DIR) + "/Resource/Data/Objects/UpgradeInfo.hku",
                                   "Resource/Data/Objects/UpgradeInfo.hku");
        // Options an earlier test changed must not survive into this one; the tests compare option
        // files with the configuration's own text.
        CGameConfig::Destroy();
        g_messages.clear();
        // The sink and the texture hooks go in before the managers are used, so nothing they do
        // while starting can open a box or load a texture.
        plat::SetMessageSink(KeepMessage);
        CAchievementManager::SetTextureHooks(NoTexture, NoRelease);
        stats = CStatsManager::GetInstance();
        stats->ResetStats();
        profiles = CProfileManager::GetInstance();
        // Fatal on purpose: the tests reach straight into the list and the upgrade table that Init
        // prepares.
        ASSERT_TRUE(profiles->Init());
    }
    void TearDown() override
    {
        // Asks for the instance again instead of using the stored pointer, because the current
        // manager is the one to destroy even after a test has replaced it.
        delete CProfileManager::GetInstance();
        delete CAchievementManager::GetInstance();
        delete CStatsManager::GetInstance();
        CMenuManager::Destroy();
        // The pad keeps the configuration it was made with: both go together.
        CGamepad::Destroy();
        CGameConfig::Destroy();
        // The hooks are taken away after the achievement manager is gone, so a texture released
        // during its destruction still ends up in NoRelease.
        CAchievementManager::SetTextureHooks(nullptr, nullptr);
        plat::SetMessageSink(nullptr);
        // Done here as well as in the test that sets it, since a failed ASSERT leaves the test
        // body early and would keep the refusal in force for later tests.
        plat::SetWriteRefusal(nullptr);
    }
    // Sorted because a folder is read in no particular order. The order is by byte, so capitals
    // come before small letters.
    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (const ProfileEntry& e : profiles->profiles)
            names.push_back(e.name);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first, so the directory exists before SetUp writes into it and is the last member
    // to be destroyed.
    TempWorkDir dir;
    CStatsManager* stats = nullptr;
    CProfileManager* profiles = nullptr;
};
} // namespace

TEST_F(ProfileTest, CreateMakesTheFolderListsSavesAndActivates)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    ASSERT_EQ(profiles->profiles.size(), 1u);
    // A reference into the vector, used up before Bob is created below: a second entry can move
    // the elements and leave it dangling.
    const ProfileEntry& entry = profiles->profiles[0];
    EXPECT_STREQ(entry.name, "Alice");
    EXPECT_EQ(entry.index, 0);
    EXPECT_EQ(entry.points, 0);
    EXPECT_EQ(entry.levelsUnlocked, 1);
    EXPECT_TRUE(HasShape(entry.date, "99/99/99")) << entry.date;
    EXPECT_TRUE(HasShape(entry.time, "99:99:99")) << entry.time;
    EXPECT_STREQ(profiles->current.name, "Alice");
    EXPECT_TRUE(profiles->profileActive);
    // The full set of registered keys: 29 for the player, 114 for weapons, 114 for enemies, 85 for
    // levels and 56 for quick play make 398.
    EXPECT_EQ(stats->totals.size(), 398u);

    // The header is five lines, in the order name, points, date, time and levels unlocked, and the
    // upgrades block follows. Other tests find fields by these positions.
    std::vector<std::string> lines = Lines(ReadHostFile(HostFile("Alice", ".hkp")));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Alice");
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[2], entry.date);
    EXPECT_EQ(lines[3], entry.time);
    EXPECT_EQ(lines[4], "1");
    EXPECT_EQ(lines[5], "Upgrades");
    EXPECT_EQ(ReadHostFile(HostFile("Alice", ".ini")), CGameConfig::GetInstance()->IniText("Alice"));

    // The second profile gets the next index, and each profile owns exactly two files.
    ASSERT_TRUE(profiles->Create("Bob"));
    EXPECT_EQ(profiles->profiles[1].index, 1);
    EXPECT_EQ(FolderNames(kFolder),
              (std::vector<std::string>{"Alice.hkp", "Alice.ini", "Bob.hkp", "Bob.ini"}));
}

TEST_F(ProfileTest, ATakenNameIsRefusedWhateverItsCase)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    const std::string file = ReadHostFile(HostFile("Alice", ".hkp"));
    // Values a new profile would not have. A Create that reset the statistics or the upgrades
    // before noticing the taken name would wipe them.
    stats->totals["nPlayer.Times Jumped"].value = 5.0f;
    profiles->upgrades->entries[1].level[0] = 2;
    EXPECT_FALSE(profiles->Create("ALICE"));
    EXPECT_FALSE(profiles->Create("alice"));
    EXPECT_EQ(profiles->profiles.size(), 1u);
    EXPECT_FLOAT_EQ(stats->totals["nPlayer.Times Jumped"].value, 5.0f);
    EXPECT_EQ(profiles->upgrades->entries[1].level[0], 2u);
    EXPECT_EQ(ReadHostFile(HostFile("Alice", ".hkp")), file);

    // A profile file the list has not caught up with is not written over either.
    WriteHostFile(HostFile("Carol", ".hkp"), "Carol 7 01/01/01 00:00:00 1\n");
    // The list was not refreshed after Carol's file was written, so Create has to look in the
    // folder too, again without regard to case.
    EXPECT_FALSE(profiles->Create("carol"));
    EXPECT_EQ(ReadHostFile(HostFile("Carol", ".hkp")), "Carol 7 01/01/01 00:00:00 1\n");
}

TEST_F(ProfileTest, NamesThatCouldLeaveTheFolderAreRefusedEverywhere)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    // A complete profile (with 0 points) outside the folder, and one inside with a name Create
    // would not make.
    const std::string outside = ReadHostFile(HostFile("Alice", ".hkp"));
    // A marker: both planted files hold 0 points, so a Load that read either of them would turn 77
    // into 0.
    profiles->current.points = 77;
    WriteHostFile("Resource/Data/Mallory.hkp", outside);
    WriteHostFile(HostFile("Mal lory", ".hkp"), outside);
    // Path separators of both kinds, the parent folder, blanks, control characters, a dot, a
    // wildcard and the empty name. Create, Load and Delete each have to refuse them, not just the
    // place where a name is first typed.
    const char* bad[] = {"../Mallory", "..\\Mallory", "..",      "a/b", "Mal lory", "",
                         "\x01",       "Al\tice",     "Alice\n", "A.b", "*"};
    for (const char* name : bad)
    {
        EXPECT_FALSE(profiles->Create(name)) << name;
        profiles->Load(name);
        EXPECT_EQ(profiles->current.points, 77) << name << ": nothing was read";
        profiles->Delete(name);
    }
    // Built from letters that are fine by themselves, so its length is the one reason to refuse
    // it.
    const std::string tooLong(64, 'x');
    EXPECT_FALSE(profiles->Create(tooLong.c_str()));
    EXPECT_FALSE(profiles->Create(nullptr));
    profiles->Load(nullptr);
    profiles->Delete(nullptr);
    EXPECT_TRUE(std::filesystem::exists("Resource/Data/Mallory.hkp"));
    EXPECT_TRUE(std::filesystem::exists(HostFile("Mal lory", ".hkp")));
    profiles->RefreshList();
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Alice"}) << "a file with a bad name is not offered";
    // A current name changed behind the manager's back is not saved either.
    std::snprintf(profiles->current.name, sizeof profiles->current.name, "../Mallory");
    EXPECT_FALSE(profiles->Save());
    // The file outside still holds 0 points. Had Save followed the changed name, it would have
    // written the 77 held in memory.
    EXPECT_EQ(ReadHostFile("Resource/Data/Mallory.hkp"), outside);
    EXPECT_FALSE(std::filesystem::exists("Resource/Data/Mallory.ini"));
}

TEST_F(ProfileTest, TheListIsWhatTheFolderHolds)
{
    // Three names qualify. The others fail on the extension, on text after it, on a blank in the
    // name, on an empty name, or on the capitals in ".HKP", because the extension is matched
    // exactly.
    for (const char* file :
         {"b.hkp", "a.hkp", "Zed9.hkp", "c.ini", "d.hkp.AbCdEf", "x y.hkp", ".hkp", "e.HKP"})
        WriteHostFile(std::string(kFolder) + "/" + file, "x");
    // A folder with a fitting name must not be listed as a profile.
    std::filesystem::create_directories(std::string(kFolder) + "/dir.hkp");
    profiles->RefreshList();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Zed9", "a", "b"}));
    // The files hold a single "x", so the numbers cannot come from them: listing goes by file name
    // and leaves points, levels and index at 0.
    for (const ProfileEntry& e : profiles->profiles)
        EXPECT_EQ(e.points + e.levelsUnlocked + e.index, 0);
    std::filesystem::remove(std::string(kFolder) + "/a.hkp");
    profiles->RefreshList();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Zed9", "b"})) << "rebuilt from scratch";
}

TEST_F(ProfileTest, TheStartRemovesSavesThatDiedBeforeTheirRenameAndNothingElse)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    ASSERT_TRUE(profiles->Create("unsavedQ1w2E3")); // a real profile named like a leftover's tail
    // A leftover is a profile or option file name followed by ".unsaved-" and six characters.
    // Bob's shows that the profile itself need not exist.
    const char* leftovers[] = {"Alice.hkp.unsaved-Q1w2E3", "Alice.ini.unsaved-a0b1c2", "Bob.hkp.unsaved-zzzzzz"};
    for (const char* name : leftovers)
        WriteHostFile(std::string(kFolder) + "/" + name, "half a save");
    // Near misses that must stay: a tail without the marker, an unrelated file, and a leftover's
    // name with more text after it.
    const char* others[] = {"Alice.hkp.AbCdEf", "notes.txt", "Alice.hkp.unsaved-Q1w2E3.old"};
    for (const char* name : others)
        WriteHostFile(std::string(kFolder) + "/" + name, "the player's own");
    std::vector<std::string> expected = {"Alice.hkp", "Alice.ini", "unsavedQ1w2E3.hkp", "unsavedQ1w2E3.ini"};
    expected.insert(expected.end(), std::begin(others), std::end(others));
    std::sort(expected.begin(), expected.end());

    // Destroying the manager and asking for it again stands for a new start of the program; Init
    // must then both clear the leftovers and build the list.
    delete profiles;
    profiles = CProfileManager::GetInstance();
    ASSERT_TRUE(profiles->Init());
    EXPECT_EQ(FolderNames(kFolder), expected);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Alice", "unsavedQ1w2E3"}));

    // The listing alone clears them too (the menus list the folder again after a log-out).
    WriteHostFile(std::string(kFolder) + "/Alice.hkp.unsaved-r4t5y6", "half a save");
    profiles->RefreshList();
    EXPECT_EQ(FolderNames(kFolder), expected);
}

TEST_F(ProfileTest, EverythingSavedLoadsBack)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    // A copy, not a reference, because current is overwritten before its date and time are
    // compared.
    const ProfileEntry created = profiles->current;
    profiles->current.points = 1234;
    profiles->current.levelsUnlocked = 3;
    profiles->upgrades->entries[4].available = true;
    profiles->upgrades->entries[4].level[1] = 2;
    stats->totals["nPlayer.Times Jumped"].value = 42.0f;
    CGameConfig::GetInstance()->showFps = true;
    ASSERT_TRUE(profiles->Save());

    // Log out: everything in memory changes, then the profile is loaded again.
    profiles->Init();
    // Init ends the active state, which is how these tests log a profile out.
    EXPECT_FALSE(profiles->profileActive);
    profiles->current = ProfileEntry{};
    profiles->upgrades->RefundAll();
    stats->ResetStats();
    // Switched off after being saved as on, so finding it on after the load proves that the option
    // file was read.
    CGameConfig::GetInstance()->showFps = false;
    profiles->Load("Alice");
    EXPECT_TRUE(profiles->profileActive);
    EXPECT_STREQ(profiles->current.name, "Alice");
    EXPECT_EQ(profiles->current.points, 1234);
    EXPECT_EQ(profiles->current.levelsUnlocked, 3);
    EXPECT_STREQ(profiles->current.date, created.date);
    EXPECT_STREQ(profiles->current.time, created.time);
    EXPECT_TRUE(profiles->upgrades->entries[4].available);
    EXPECT_EQ(profiles->upgrades->entries[4].level[1], 2u);
    EXPECT_FLOAT_EQ(stats->totals["nPlayer.Times Jumped"].value, 42.0f);
    EXPECT_TRUE(CGameConfig::GetInstance()->showFps) << "the option file was read";

    // A save after a load rewrites both files.
    profiles->current.points = 5;
    CGameConfig::GetInstance()->bloom = false;
    ASSERT_TRUE(profiles->Save());
    EXPECT_EQ(Lines(ReadHostFile(HostFile("Alice", ".hkp")))[1], "5");
    EXPECT_NE(ReadHostFile(HostFile("Alice", ".ini")).find("Bloom: No\n"), std::string::npos);
}

TEST_F(ProfileTest, TheHeaderMayBeSpreadOverAnyWhitespace)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    profiles->current.points = 900;
    ASSERT_TRUE(profiles->Save());
    std::string file = ReadHostFile(HostFile("Alice", ".hkp"));
    std::vector<std::string> lines = Lines(file);
    size_t afterHeader = 0;
    // After five steps the offset is the first character of the sixth line, "Upgrades".
    for (int i = 0; i < 5; ++i)
        afterHeader = file.find('\n', afterHeader) + 1;
    // Stepping back one character keeps the fifth line's own line feed, so the one-line header is
    // still closed before the upgrades block.
    const std::string rest = file.substr(afterHeader - 1); // from line 5's line end
    const std::string oneLine =
        "  " + lines[0] + "\t" + lines[1] + "   " + lines[2] + " " + lines[3] + " " + lines[4];
    // Here the whole file gets carriage returns, so the upgrades and the statistics have to accept
    // them as well as the header.
    std::string crlf;
    for (char c : file)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& variant : {oneLine + rest, crlf})
    {
        WriteHostFile(HostFile("Alice", ".hkp"), variant);
        profiles->Init();
        // Cleared so that the 900 below can come from nowhere but the file.
        profiles->current.points = 0;
        profiles->Load("Alice");
        EXPECT_TRUE(profiles->profileActive);
        EXPECT_EQ(profiles->current.points, 900);
        EXPECT_EQ(profiles->current.levelsUnlocked, 1);
    }
}

TEST_F(ProfileTest, TheRequestedNameNamesTheProfileNotTheNameInsideTheFile)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    ASSERT_TRUE(profiles->Save());
    // Bob's file says it is Alice's.
    std::filesystem::copy_file(HostFile("Alice", ".hkp"), HostFile("Bob", ".hkp"));
    const std::string alice = ReadHostFile(HostFile("Alice", ".hkp"));
    profiles->Init();
    profiles->Load("Bob");
    EXPECT_TRUE(profiles->profileActive);
    EXPECT_STREQ(profiles->current.name, "Bob");
    profiles->current.points = 31;
    ASSERT_TRUE(profiles->Save());
    EXPECT_EQ(ReadHostFile(HostFile("Alice", ".hkp")), alice) << "Alice's profile is not written over";
    // The save writes the requested name into the header, so Bob's file stops claiming to be
    // Alice's.
    EXPECT_EQ(Lines(ReadHostFile(HostFile("Bob", ".hkp")))[0], "Bob");
    EXPECT_TRUE(std::filesystem::exists(HostFile("Bob", ".ini")));
}

TEST_F(ProfileTest, ALoadReadOnlyInPartLeavesTheProfileInactive)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    profiles->current.points = 400;
    // Written to the file as "8.00". Two cases below search for that exact text, so the value here
    // and those strings must change together.
    stats->totals["nPlayer.Times Jumped"].value = 8.0f;
    ASSERT_TRUE(profiles->Save());
    const std::string good = ReadHostFile(HostFile("Alice", ".hkp"));
    // Finds the last ExMine block, then its Upgrade3 line, then the blank line after it. The
    // result is the offset of the first of the two line feeds.
    const size_t statsAt = good.find("\n\n", good.find("Upgrade3 : ", good.rfind("\nExMine\n")));
    ASSERT_NE(statsAt, std::string::npos);
    // atoi stops at the line feed, so this reads the count line alone.
    const int statCount = std::atoi(good.c_str() + statsAt + 2);
    ASSERT_GT(statCount, 100) << "every registered key is saved";

    struct Case
    {
        const char* what;
        std::string file;
        bool statsReset; // the statistics reader ran and reset the store
    };
    // The first five fail in the header, and the statistics are left alone. The others get past
    // it, so the statistics reader runs and resets the store, even when the upgrades block was the
    // part cut short.
    const Case cases[] = {
        {"a blank in the name", "Al ice" + good.substr(good.find('\n')), false},
        {"ends in the header", "Alice\n400\n", false},
        {"a word too long for the date", "Alice 400 01/02/2003 10:11:12 1\n", false},
        {"points that are no number", "Alice 4x0 01/02/03 10:11:12 1\n", false},
        {"points beyond 32 bits", "Alice 99999999999 01/02/03 10:11:12 1\n", false},
        {"the upgrades block cut short", good.substr(0, good.find("Knife")), true},
        {"the statistics block cut short", good.substr(0, good.size() - 40), true},
        {"no statistics block", good.substr(0, statsAt + 1), true},
        {"a negative statistics count", WithStatsCount(good, statsAt, "-5"), true},
        {"a count a tenth of the lines", WithStatsCount(good, statsAt, std::to_string(statCount / 10)), true},
        {"a count one short", WithStatsCount(good, statsAt, std::to_string(statCount - 1)), true},
        {"a count that is no number", WithStatsCount(good, statsAt, "many"), true},
        {"a value that is no number", ReplaceOnce(good, "nPlayer.Times Jumped : 8.00", "nPlayer.Times Jumped : 8x"), true},
        {"a line with no key", ReplaceOnce(good, "nPlayer.Times Jumped : 8.00", " : 8.00"), true},
    };
    for (const Case& c : cases)
    {
        // Catches a case whose edit changed nothing, for instance because the text to replace was
        // not found.
        ASSERT_NE(c.file, good) << c.what;
        g_messages.clear();
        WriteHostFile(HostFile("Alice", ".hkp"), c.file);
        profiles->Init();
        stats->ResetStats();
        // Tells three outcomes apart: 3 means the statistics were not touched, 0 that they were
        // reset, and 8 that the file's value was kept.
        stats->totals["nPlayer.Times Jumped"].value = 3.0f;
        profiles->current.points = -1;
        profiles->Load("Alice");
        EXPECT_FALSE(profiles->profileActive) << c.what;
        EXPECT_STREQ(profiles->current.name, "Alice") << c.what;
        EXPECT_EQ(stats->totals["nPlayer.Times Jumped"].value, c.statsReset ? 0.0f : 3.0f) << c.what;
        // Nothing is saved over the file while the profile is inactive.
        EXPECT_FALSE(profiles->Save()) << c.what;
        EXPECT_EQ(ReadHostFile(HostFile("Alice", ".hkp")), c.file) << c.what;
        // The player is told, with the file named.
        ASSERT_EQ(g_messages.size(), 1u) << c.what;
        EXPECT_NE(g_messages[0].find("Resource/Data/Profiles/Alice.hkp"), std::string::npos) << g_messages[0];
    }

    // A header that fails keeps the numbers after it and empties the texts; the option file is
    // still read.
    WriteHostFile(HostFile("Alice", ".ini"), CGameConfig::GetInstance()->IniText("Alice"));
    CGameConfig::GetInstance()->showFps = true;
    profiles->current.points = -1;
    profiles->current.levelsUnlocked = 4;
    // The points are bad and everything after them is well formed. Still, the levels stay 4
    // instead of becoming 2, and the date and time come out empty.
    WriteHostFile(HostFile("Alice", ".hkp"), "Alice x 01/02/03 10:11:12 2\n");
    profiles->Load("Alice");
    EXPECT_EQ(profiles->current.points, -1);
    EXPECT_EQ(profiles->current.levelsUnlocked, 4);
    EXPECT_STREQ(profiles->current.date, "");
    EXPECT_STREQ(profiles->current.time, "");
    EXPECT_FALSE(CGameConfig::GetInstance()->showFps);

    // The whole file again: active, and nothing to tell.
    WriteHostFile(HostFile("Alice", ".hkp"), good);
    g_messages.clear();
    profiles->Load("Alice");
    EXPECT_TRUE(profiles->profileActive);
    EXPECT_TRUE(g_messages.empty());
    EXPECT_EQ(profiles->current.points, 400);
    EXPECT_FLOAT_EQ(stats->totals["nPlayer.Times Jumped"].value, 8.0f);
}

TEST_F(ProfileTest, TheLevelCountStaysWithinTheCampaign)
{
    // The count is held between 1 and 5: 99 becomes 5, 0 and -4 become 1, and 2 stays. An
    // out-of-range count is corrected and does not make the load fail.
    const std::pair<const char*, int> cases[] = {{"99", 5}, {"5", 5}, {"2", 2}, {"0", 1}, {"-4", 1}};
    ASSERT_TRUE(profiles->Create("Alice"));
    const std::string good = ReadHostFile(HostFile("Alice", ".hkp"));
    std::vector<std::string> lines = Lines(good);
    size_t fifth = 0;
    // Four steps past line ends give the start of the fifth line, the level count. Replacing just
    // that line leaves the rest of the file valid.
    for (int i = 0; i < 4; ++i)
        fifth = good.find('\n', fifth) + 1;
    for (const auto& [written, expected] : cases)
    {
        std::string file = good;
        file.replace(fifth, lines[4].size(), written);
        WriteHostFile(HostFile("Alice", ".hkp"), file);
        profiles->Load("Alice");
        EXPECT_TRUE(profiles->profileActive) << written;
        EXPECT_EQ(profiles->current.levelsUnlocked, expected) << written;
    }
}

TEST_F(ProfileTest, ALoadRecomputesTheAchievementsEvenWithoutAFile)
{
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    achievements->BuildTable();
    ASSERT_TRUE(profiles->Create("Alice"));
    // 150 zombies are enough for one title, while no ghouls were counted for the other, so the two
    // flags must come out different.
    stats->totals["nPlayer.Zombies Killed"].value = 150.0f;
    ASSERT_TRUE(profiles->Save());
    // With the statistics cleared in memory, the unlocked title below can only follow from the
    // numbers in the file.
    stats->ResetStats();
    // An unlock raised just before the load, so the empty popup list below is a result of loading.
    achievements->OnUnlock("Evasive");
    profiles->Init();
    profiles->Load("Alice");
    EXPECT_TRUE(achievements->byTitle.at("Zombie Slayer").unlocked);
    EXPECT_FALSE(achievements->byTitle.at("Ghoul Slayer").unlocked);
    EXPECT_TRUE(achievements->popups.empty()) << "silent";
    EXPECT_TRUE(achievements->byTitle.at("Zombie Slayer").unlockDate.empty());

    // No file: nothing is read, the flags follow the statistics held now.
    stats->ResetStats();
    profiles->Init();
    profiles->Load("Nobody");
    EXPECT_FALSE(profiles->profileActive);
    EXPECT_FALSE(achievements->byTitle.at("Zombie Slayer").unlocked);
    EXPECT_FALSE(profiles->Save()) << "inactive after a log-out and a failed load";
    EXPECT_FALSE(std::filesystem::exists(HostFile("Nobody", ".hkp")));
}

TEST_F(ProfileTest, DeleteRemovesTheListedFilesAndRetiresTheCurrentProfile)
{
    ASSERT_TRUE(profiles->Create("alice"));
    ASSERT_TRUE(profiles->Create("Bob"));
    profiles->Delete("Nobody");
    EXPECT_EQ(profiles->profiles.size(), 2u);
    // Bob is current; deleting alice by another case leaves him active.
    profiles->Delete("ALICE");
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Bob"});
    EXPECT_EQ(FolderNames(kFolder), (std::vector<std::string>{"Bob.hkp", "Bob.ini"}));
    EXPECT_TRUE(profiles->profileActive);
    // Deleting the current profile: no later save brings it back.
    profiles->Delete("Bob");
    EXPECT_FALSE(profiles->profileActive);
    // The name is still in memory, but Save refuses while no profile is active; otherwise the
    // deleted files would be written again.
    EXPECT_FALSE(profiles->Save());
    EXPECT_TRUE(FolderNames(kFolder).empty());
    EXPECT_TRUE(profiles->profiles.empty());
}

TEST_F(ProfileTest, DeletePrefersTheExactName)
{
    // Two files whose names differ only in case are two profiles on this file system.
    WriteHostFile(HostFile("bob", ".hkp"), "lower");
    WriteHostFile(HostFile("Bob", ".hkp"), "upper");
    profiles->RefreshList();
    // Fatal because the rest needs a file system that tells the two names apart; elsewhere the
    // second write would replace the first.
    ASSERT_EQ(profiles->profiles.size(), 2u);
    profiles->Delete("Bob");
    EXPECT_EQ(FolderNames(kFolder), std::vector<std::string>{"bob.hkp"});
    // No name matches exactly now, so the search falls back to ignoring case and finds bob.
    profiles->Delete("BOB");
    EXPECT_TRUE(FolderNames(kFolder).empty());
}

TEST_F(ProfileTest, AFailedSaveKeepsBothOldFilesAndSaysSo)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    const std::string hkp = ReadHostFile(HostFile("Alice", ".hkp"));
    const std::string ini = ReadHostFile(HostFile("Alice", ".ini"));
    profiles->current.points = 999;
    CGameConfig::GetInstance()->showFps = true;
    {
        // The limit holds for this block alone, so it is lifted again before the files are read
        // back.
        FileSizeLimit full(512); // the profile file is far longer
        EXPECT_FALSE(profiles->Save());
    }
    EXPECT_EQ(ReadHostFile(HostFile("Alice", ".hkp")), hkp);
    EXPECT_EQ(ReadHostFile(HostFile("Alice", ".ini")), ini);
    {
        // Room for the option file alone is not enough either: the profile file comes first.
        FileSizeLimit full(ini.size() + 10);
        EXPECT_FALSE(profiles->Save());
    }
    EXPECT_EQ(ReadHostFile(HostFile("Alice", ".ini")), ini);
    EXPECT_EQ(FolderNames(kFolder), (std::vector<std::string>{"Alice.hkp", "Alice.ini"}))
        << "no temporary left";

    // A folder that went missing is made again.
    std::filesystem::remove_all(kFolder);
    // The failed saves did not touch the values in memory, so the 999 points still reach the disk
    // once it accepts them.
    EXPECT_TRUE(profiles->Save());
    EXPECT_EQ(Lines(ReadHostFile(HostFile("Alice", ".hkp")))[1], "999");
}

TEST_F(ProfileTest, ClearDropsTheListAndTheTableButNotTheProfile)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    const std::string hkp = ReadHostFile(HostFile("Alice", ".hkp"));
    CUpgrades* table = profiles->upgrades;
    profiles->Init();
    EXPECT_EQ(profiles->upgrades, table) << "Init keeps an existing table";
    // Init ended the active state, so the profile is loaded again to show that Clear leaves it
    // active.
    profiles->Load("Alice");
    EXPECT_TRUE(profiles->Clear());
    EXPECT_TRUE(profiles->profiles.empty());
    EXPECT_EQ(profiles->upgrades, nullptr);
    EXPECT_TRUE(profiles->profileActive);
    EXPECT_STREQ(profiles->current.name, "Alice");
    // Without its table the profile is not saved with default upgrades.
    EXPECT_FALSE(profiles->Save());
    EXPECT_EQ(ReadHostFile(HostFile("Alice", ".hkp")), hkp);
}

TEST_F(ProfileTest, APipeInPlaceOfAPlayerFileIsSkippedWithAMessageNeverWaitedOn)
{
    ASSERT_TRUE(profiles->Create("Alice"));
    profiles->current.points = 77;
    ASSERT_TRUE(profiles->Save());

    // The option file: the profile still loads, with a word about the option file.
    std::filesystem::remove(HostFile("Alice", ".ini"));
    // Opening a pipe to read normally waits for a writer, and none comes here, so a plain open
    // would hang the test. The old file is removed first because mkfifo fails on an existing path.
    ASSERT_EQ(mkfifo(HostFile("Alice", ".ini").c_str(), 0644), 0);
    profiles->Init();
    g_messages.clear();
    profiles->Load("Alice");
    EXPECT_TRUE(profiles->profileActive);
    EXPECT_EQ(profiles->current.points, 77);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find("Resource/Data/Profiles/Alice.ini"), std::string::npos) << g_messages[0];

    // The profile file itself: skipped, nothing loaded, and the pipe is not listed.
    std::filesystem::remove(HostFile("Alice", ".hkp"));
    ASSERT_EQ(mkfifo(HostFile("Alice", ".hkp").c_str(), 0644), 0);
    profiles->Init();
    EXPECT_TRUE(ListedNames().empty());
    g_messages.clear();
    profiles->current.points = -1;
    profiles->Load("Alice");
    EXPECT_FALSE(profiles->profileActive);
    EXPECT_EQ(profiles->current.points, -1);
    // The option file is still a pipe and may bring a message of its own, so the count is left
    // open; the one about the profile file has to come first.
    ASSERT_FALSE(g_messages.empty());
    EXPECT_NE(g_messages[0].find("Resource/Data/Profiles/Alice.hkp"), std::string::npos) << g_messages[0];
}

namespace
{
// The files the disk refuses to write, by the end of their path.
std::vector<std::string> g_refused;
// Compares the end of the path, so "Alice.ini" refuses one file and ".ini" refuses them all. The
// length is checked first because the subtraction would wrap for a path shorter than the ending.
bool Refuse(const std::string& path)
{
    for (const std::string& end : g_refused)
        if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}
} // namespace

TEST_F(ProfileTest, AFailedSaveIsReportedOnceAndTheFilesOnDiskStayWhole)
{
    // The refusal list is still empty, so Create below writes both files and each case starts from
    // a good pair.
    plat::SetWriteRefusal(Refuse);
    ASSERT_TRUE(profiles->Create("Alice"));
    ASSERT_TRUE(g_messages.empty()) << "a save that went through says nothing";

    struct Case
    {
        const char* what;
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {"the profile file refused", {"Alice.hkp"}},
        {"the option file refused", {"Alice.ini"}},
        {"both refused", {"Alice.hkp", "Alice.ini"}},
    };
    for (const Case& c : cases)
    {
        g_refused = c.refused;
        g_messages.clear();
        const std::string before[2] = {ReadHostFile(HostFile("Alice", ".hkp")), ReadHostFile(HostFile("Alice", ".ini"))};
        // Both files would now get new contents, so a write that slipped through shows up as a
        // difference.
        profiles->current.points += 10;
        CGameConfig::GetInstance()->showFps = !CGameConfig::GetInstance()->showFps;
        EXPECT_FALSE(profiles->Save()) << c.what;
        ASSERT_EQ(g_messages.size(), 1u) << c.what;
        EXPECT_NE(g_messages[0].find("could not be saved"), std::string::npos) << g_messages[0];
        EXPECT_NE(g_messages[0].find("Alice"), std::string::npos) << g_messages[0];
        // The level's end saves again: the player has been told already.
        EXPECT_FALSE(profiles->Save()) << c.what;
        EXPECT_EQ(g_messages.size(), 1u) << c.what;
        // Every file the disk refused is as it was before the save.
        for (const std::string& refused : c.refused)
        {
            // Just the refused files are compared. With one file refused, the other may already
            // carry the new contents.
            const bool profileFile = refused == "Alice.hkp";
            EXPECT_EQ(ReadHostFile(HostFile("Alice", profileFile ? ".hkp" : ".ini")), before[profileFile ? 0 : 1])
                << c.what << ": " << refused;
        }
        // Once the disk takes the files again, the save goes through without a word.
        g_refused.clear();
        g_messages.clear();
        // The successful save also ends the silence after a failure: the next case fails again and
        // expects a message again.
        EXPECT_TRUE(profiles->Save()) << c.what;
        EXPECT_TRUE(g_messages.empty()) << c.what;
        const std::string saved = ReadHostFile(HostFile("Alice", ".hkp"));
        EXPECT_EQ(Lines(saved)[1], std::to_string(profiles->current.points)) << c.what;
    }
    EXPECT_EQ(FolderNames(kFolder), (std::vector<std::string>{"Alice.hkp", "Alice.ini"})) << "no temporary left";

    // A new profile on a disk that takes nothing is still made, and the player hears of it.
    g_refused = {".hkp", ".ini"};
    g_messages.clear();
    // Create answers for the profile in memory, not for its files: it succeeds, and the failed
    // save shows as the one message.
    EXPECT_TRUE(profiles->Create("Bob"));
    EXPECT_EQ(g_messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(HostFile("Bob", ".hkp")));
    g_refused.clear();
    plat::SetWriteRefusal(nullptr);
}
