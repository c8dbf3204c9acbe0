// The name entry for a new profile: up to nine letters, checked, created and loaded through the
// profile manager; then the main menu opens. Opened by the main-menu state when "New" is chosen.
#pragma once

#include "screens/menus/Menu.h"

#include <string>

// The name is the profile list's "New" entry (any letter case): no profile may take it.
bool IsReservedProfileName(const std::string& name);

class CEnterTextMenu : public CMenu
{
  public:
    // The longest name the entry takes.
    static constexpr size_t kMaxNameLength = 9;

    CEnterTextMenu() : CMenu(MENU_ENTER_TEXT) {}

    std::string typedText;
    int32_t changeOptSound = -1;

    int Enter() override;
    int Update() override;
    int Render() override;
    int Exit() override;

    // This frame's typed character; true when a profile was created.
    bool HandleChar();
    // Checks the name and creates the profile, or shows why not. True when it was created.
    bool Submit();

    // Runs after a new profile was loaded, before the main menu opens: the menus' level-select
    // and medal pages are filled from it (installed by the main-menu state).
    using ProfileLoadedFn = void (*)();
    static void SetProfileLoadedHook(ProfileLoadedFn fn);

  private:
    static ProfileLoadedFn s_profileLoaded;
};
