// A player's whole evening, in a run directory of the test's own: the intro skipped, a profile
// created by typing its name, an option changed, a campaign level chosen in the level select and
// started through the loading screen, the HUD, pause and resume, the level left; a one-zombie
// custom game lost, the restart question answered Yes, the shop, the main menu, the credits and
// quit. Then the game is started again: the profile is chosen from the list and the option is
// still changed. Each step must change the picture on screen; the profile's files must hold the
// option and the statistics of the levels played.
#include "Walkthrough.h"

using namespace std::chrono_literals;
using namespace walkthrough;

TEST_F(Walkthrough, AnEveningFromANewProfileToQuitAndBackAgain)
{
    if (!std::filesystem::exists(std::string(HK_RUN_DIR) + "/Resource/Data/Menu/EnterText.xml"))
        GTEST_SKIP() << "the name-entry menu is not built yet: no profile can be created by typing";
    const std::string name = "walker";
    ASSERT_TRUE(game.StartDisplay(1024, 768));
    ASSERT_TRUE(game.StartWindowManager());
    StartAndSkipTheIntro();
    Shot("profile menu");

    // "New" is the first slide: the name entry opens, the typed name makes the profile.
    CreateProfile(name);

    // Options -> Sound: the first option of the page is Mute; Return turns it on.
    PressTimes("Down", 3);
    Press("Return", 1000ms);
    Shot("options");
    Press("Down");
    Press("Return", 1000ms);
    const std::vector<unsigned char> muteOff = Shot("sound options", Change::Label);
    Press("Return", 1000ms);
    const std::vector<unsigned char> muteOn = Shot("mute turned on", Change::Label);
    Press("Escape");
    Press("Escape", 1000ms);

    // Up from Options to Campaign -> the level select -> its Start.
    PressTimes("Up", 3);
    Press("Return", 1000ms);
    Shot("level select");
    Press("Return");
    Press("Return", 1000ms);
    // The loading screen: the level picture with its trail, then the loading menu.
    Shot("loading screen");
    std::this_thread::sleep_for(12s);
    Press("Return", 3000ms);
    Shot("the level with its HUD");

    Press("Escape", 1000ms);
    Shot("pause menu");
    Press("Escape", 1000ms);
    Shot("resumed");
    // Pause again and leave: Up from Resume wraps to "Leave the level".
    Press("Escape", 1000ms);
    Press("Up");
    Press("Return", 6000ms);
    Shot("back in the main menu");

    // Custom Game with its defaults: one wave of one zombie in the Courtyard. Up from the level
    // choice goes to Start.
    PressTimes("Down", 2);
    Press("Return", 1000ms);
    Shot("custom game");
    Press("Up");
    Press("Return", 1000ms);
    Shot("loading the custom game");
    std::this_thread::sleep_for(12s);
    Press("Return", 3000ms);
    Shot("the custom game");
    // The player stands still; the zombie comes and kills him.
    ASSERT_TRUE(WaitForTheDeath(180s)) << "the player did not die";
    std::this_thread::sleep_for(3s);
    Shot("the restart question");
    // No is selected first; Left takes Yes, which opens the shop.
    Press("Left");
    Press("Return", 2000ms);
    Shot("the shop");
    // Escape takes the shop's selection to its Quit, which leaves for the main menu.
    Press("Escape");
    Press("Return", 6000ms);
    Shot("main menu after the level");

    // Up from Campaign wraps to Quit, then Change Profile, then Credits.
    PressTimes("Up", 3);
    Press("Return", 3000ms);
    Shot("credits");
    Press("space", 6000ms);
    Shot("main menu after the credits");
    Quit();

    // What the evening left in the profile: the option, the death, the time in both levels.
    EXPECT_NE(ReadFile(ProfilePath(name, ".ini")).find("Mute: Yes"), std::string::npos);
    std::map<std::string, float> stats = ProfileValues(ReadFile(ProfilePath(name, ".hkp")));
    EXPECT_EQ(stats["nPlayer.Times Killed"], 1.0f);
    EXPECT_EQ(stats["nLevels.Courtyard.Times Died"], 1.0f);
    EXPECT_EQ(stats["nEnemy.Zombie.Times Killed Player"], 1.0f);
    EXPECT_GT(stats["fQuickplay.Custom.Duration Played"], 10.0f);
    EXPECT_GT(stats["fLevels.Courtyard.Duration Played"], stats["fQuickplay.Custom.Duration Played"])
        << "the campaign visit and the custom game both count as time in the Courtyard";

    // Again: the profile is the second slide of the list; the option is still on.
    StartAndSkipTheIntro();
    Shot("profile menu again");
    Press("Right", 1000ms);
    Shot("the profile chosen", Change::Label);
    Press("Return", 2000ms);
    Shot("main menu again");
    PressTimes("Down", 3);
    Press("Return", 1000ms);
    Press("Down");
    Press("Return", 1000ms);
    const std::vector<unsigned char> again = Shot("sound options again");
    EXPECT_LT(e2e::ChangedShare(again, muteOn), 0.0002) << "the Sound page looks as it did with Mute on";
    EXPECT_GT(e2e::ChangedShare(again, muteOff), 0.0002) << "and not as it did with Mute off";
    Press("Escape");
    Press("Escape", 1000ms);
    Quit();
    EXPECT_NE(ReadFile(ProfilePath(name, ".ini")).find("Mute: Yes"), std::string::npos);
}
