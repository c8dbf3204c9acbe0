// The option widgets: volume, gamma and sensitivity bars with their labels, Yes/No toggles, the
// restore-defaults buttons and the key-binding rows. Loaded once, kept by the manager outside its
// list and merged into every menu with an "Options" node. Each change goes at once into the
// configuration and to the part of the program it drives; the option file sets the same widgets.
#pragma once

#include "screens/menus/Menu.h"

class CGamepad;
class CGameConfig;

class COptionsMenu : public CMenu
{
  public:
    COptionsMenu() : CMenu(MENU_OPTIONS) {}

    CGamepad* gamepad = nullptr;
    CGameConfig* config = nullptr;

    int Enter() override;
    int Update() override;
    int Render() override;
    int Exit() override;
    // Takes the next key for the selected binding node; false once the capture has ended.
    virtual bool CaptureKeyBinding();

  private:
    void UpdateBars(CMenuNode* sel);
    void Activate(const std::string& name);
    void SetLabel(const char* node, const std::string& text);
    void SetBar(const char* node, float value);
    int32_t buttonClickSound = -1;
};
