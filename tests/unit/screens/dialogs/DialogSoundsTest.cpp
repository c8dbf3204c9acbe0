// The sounds the menus and dialogs play, heard again after state switches: each switch unloads
// every sound, so an id kept from before it names nothing. Real sound manager, null output.
#include "engine/sound/SoundManager.h"
#include "platform/KeyCodes.h"
#include "records/AchievementManager.h"
#include "screens/dialogs/EnterTextMenu.h"
#include "screens/dialogs/OptionsMenu.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSelector.h"
#include "unit/screens/dialogs/DialogFixture.h"

#include <cstdlib>
#include <cstring>
#include <functional>

using namespace dialogtest;

namespace
{
class DialogSoundsTest : public DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);
        sound = CSoundManager::GetInstance();
        ASSERT_TRUE(sound->Init(50.0f, 50.0f));
        ASSERT_TRUE(CSoundManager::HasAudio());
        // The sound files come from the run directory.
        std::filesystem::create_directory_symlink(std::string(HK_RUN_DIR) + "/Resource/Sound", "Resource/Sound");
        ASSERT_NE(LoadGameMenu("Confirm.xml", MENU_CONFIRM), nullptr);
        ASSERT_NE(LoadGameMenu("EnterText.xml", MENU_ENTER_TEXT), nullptr);
        const int i = m->LoadMenuFile(std::string(HK_RUN_DIR) + "/Resource/Data/Menu/Options.xml", MENU_OPTIONS);
        ASSERT_GE(i, 0);
        options = static_cast<COptionsMenu*>(m->menus[size_t(i)]);
        m->menus[size_t(i)] = nullptr;
        m->optionsMenu = options;
        options->SetActive(true);
    }
    void TearDown() override
    {
        sound->Shutdown();
        CSoundManager::Destroy();
        DialogTest::TearDown();
    }
    // True when a source was last given the sound now loaded under the path.
    bool Played(const char* path) const
    {
        for (const auto& entry : sound->sounds)
            if (std::strcmp(entry.second.path, path) == 0)
                for (const SoundSlot& slot : sound->slots)
                    if (slot.soundId == entry.second.id)
                        return true;
        return false;
    }
    CSoundManager* sound = nullptr;
    COptionsMenu* options = nullptr;
};
} // namespace

TEST_F(DialogSoundsTest, EachSoundIsHeardAgainAfterTwoStateSwitches)
{
    const struct
    {
        const char* what;
        const char* path;
        std::function<void()> play;
    } cases[] = {
        {"the effects bar's preview click", "Resource\\Sound\\UI\\buttonclick.ogg",
         [this] {
             auto* bar = dynamic_cast<CMenuProgressBar*>(options->GetNode("SfxVolumeBar"));
             ASSERT_NE(bar, nullptr);
             m->selector->Select(bar);
             Input f;
             f.held = {kKeyReturn};
             Script(f);
             options->Update();
         }},
        {"the name entry's refusal", "Resource\\Sound\\Effect\\Menu\\M_SFX_ChangeOpt.ogg",
         [this] {
             auto* entry = dynamic_cast<CEnterTextMenu*>(m->MenuOfType(MENU_ENTER_TEXT));
             ASSERT_NE(entry, nullptr);
             entry->typedText.clear();
             EXPECT_FALSE(entry->Submit()) << "an empty name is refused";
             m->CloseMenu(MENU_CONFIRM);
         }},
        {"a medal's unlock", CAchievementManager::kUnlockSoundPath,
         [] { CAchievementManager::GetInstance()->OnUnlock("Tester"); }},
    };
    for (const auto& c : cases)
        for (int switches = 0; switches < 3; ++switches)
        {
            // A state switch: the old state's exit and the loading screen unload every sound.
            sound->UnloadAll();
            c.play();
            EXPECT_TRUE(Played(c.path)) << c.what << " after " << switches << " switches";
        }
}
