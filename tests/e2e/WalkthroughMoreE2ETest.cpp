// A second evening, beside the first one: a profile that has earned points binds the pause key
// to K on the Options keyboard page and pauses a level with it, looks at the help, the statistics
// and the medals, buys an upgrade in the shop after a lost custom game (the points go down and the
// profile file keeps the level), logs out, and deletes the profile (No first, then Yes).
#include "Walkthrough.h"

#include <cstdlib>
#include <string>

using namespace std::chrono_literals;
using namespace walkthrough;

namespace
{
// The points line of a profile file (its second line) and the first entry's first upgrade level
// (the character's speed).
int ProfilePoints(const std::string& text)
{
    const size_t line = text.find('\n');
    return line == std::string::npos ? -1 : std::atoi(text.c_str() + line + 1);
}
int CharacterSpeedLevel(const std::string& text)
{
    const size_t block = text.find("Upgrades");
    const size_t at = block == std::string::npos ? block : text.find("Upgrade1 : ", block);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 11);
}
// The profile file with its points set, as a player who has fought a while has them.
bool SetPoints(const std::string& path, int points)
{
    std::string text = ReadFile(path);
    const size_t first = text.find('\n');
    const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos)
        return false;
    text = text.substr(0, first + 1) + std::to_string(points) + text.substr(second);
    std::ofstream(path, std::ios::binary) << text;
    return ProfilePoints(ReadFile(path)) == points;
}
} // namespace

TEST_F(Walkthrough, ABoundKeyInPlayAPurchaseTheRecordPagesAndADeletedProfile)
{
    const std::string name = "keeper";
    ASSERT_TRUE(game.StartDisplay(1024, 768));
    ASSERT_TRUE(game.StartWindowManager());
    StartAndSkipTheIntro();
    Shot("profile menu");
    CreateProfile(name);
    Quit();
    ASSERT_TRUE(SetPoints(ProfilePath(name, ".hkp"), 3000));

    // The profile is the only one: the second slide of the list.
    StartAndSkipTheIntro();
    Shot("profile menu again");
    Press("Right", 1000ms);
    Shot("the profile chosen", Change::Label);
    Press("Return", 2000ms);
    Shot("main menu");

    // Options -> Keyboard (the fourth page): the rows run down from Move Forward; the eleventh is
    // Pause. Return opens its prompt, K answers it.
    PressTimes("Down", 3);
    Press("Return", 1000ms);
    Shot("options");
    PressTimes("Down", 3);
    Press("Return", 1000ms);
    Shot("keyboard page");
    PressTimes("Down", 10);
    Press("Return", 1000ms);
    Press("k", 1000ms);
    Shot("pause bound to K", Change::Label);
    Press("Escape");
    Press("Escape", 1000ms);

    // Statistics and Medals, below Options.
    Press("Down");
    Press("Return", 1500ms);
    Shot("statistics");
    Press("Escape", 1000ms);
    Press("Down");
    Press("Return", 1500ms);
    Shot("medals", Change::Label);
    Press("Escape", 1000ms);

    // Custom Game (three up from Medals) with its one zombie; Up from the level choice is Start.
    PressTimes("Up", 3);
    Press("Return", 1000ms);
    Shot("custom game");
    Press("Up");
    Press("Return", 1000ms);
    Shot("loading the custom game");
    std::this_thread::sleep_for(12s);
    Press("Return", 3000ms);
    const std::vector<unsigned char> playing = Shot("the custom game");

    // K pauses and K resumes; P, no longer the pause key, does nothing of the kind.
    Press("k", 1000ms);
    const std::vector<unsigned char> paused = Shot("paused with K");
    EXPECT_GT(e2e::MeanDifference(paused, playing), 3.0);
    Press("k", 1000ms);
    Shot("resumed with K");

    // The help shows while F1 is held.
    game.Run("xdotool keydown F1");
    std::this_thread::sleep_for(1500ms);
    Shot("help");
    game.Run("xdotool keyup F1");
    std::this_thread::sleep_for(1000ms);
    Shot("help gone");

    ASSERT_TRUE(WaitForTheDeath(180s)) << "the player did not die";
    std::this_thread::sleep_for(3s);
    Shot("the restart question");
    Press("Left");
    Press("Return", 2000ms);
    Shot("the shop");
    // The character's page, then its first Buy: a level of speed for 500 points.
    Press("Return", 1000ms);
    Shot("the character's upgrades");
    Press("Return", 1000ms);
    Shot("a level of speed bought", Change::Label);
    // Out of the page, to the shop's Quit, and back to the main menu: the profile is saved.
    Press("Escape", 1000ms);
    Press("Escape");
    Press("Return", 6000ms);
    Shot("main menu after the shop");
    const std::string saved = ReadFile(ProfilePath(name, ".hkp"));
    EXPECT_EQ(CharacterSpeedLevel(saved), 1) << "the bought level is in the profile file";
    EXPECT_EQ(ProfilePoints(saved), 3000 - 500) << "the points went down by its price";

    // Change Profile (two up from Campaign): saved, and the profile list is shown.
    PressTimes("Up", 2);
    Press("Return", 2000ms);
    Shot("logged out: the profile list");
    EXPECT_EQ(CharacterSpeedLevel(ReadFile(ProfilePath(name, ".hkp"))), 1);

    // Delete on the profile's slide asks; No keeps it, Yes deletes its files and the list.
    Press("Right", 1000ms);
    Shot("the profile's slide", Change::Label);
    Press("Delete", 1000ms);
    Shot("delete question");
    Press("Return", 1500ms);
    Shot("answered No");
    EXPECT_TRUE(std::filesystem::exists(ProfilePath(name, ".hkp")));
    Press("Delete", 1000ms);
    Shot("delete question again");
    Press("Left");
    Press("Return", 1500ms);
    Shot("answered Yes: the list without the profile", Change::Label);
    EXPECT_FALSE(std::filesystem::exists(ProfilePath(name, ".hkp")));
    EXPECT_FALSE(std::filesystem::exists(ProfilePath(name, ".ini")));
    Quit();
}
