// The option widgets: volume, gamma and sensitivity bars with their labels, Yes/No toggles, the
// restore-defaults buttons and the key-binding rows. Loaded once, kept by the manager outside its
// list and merged into every menu with an "Options" node. Each change goes at once into the
// configuration and to the part of the program it drives. Reading the option file shows what it
// read on the same widgets: an Options menu, when made, registers the configuration's read hook,
// which finds the manager's loaded Options menu each time it is told of an option.
#pragma once

#include "engine/app/GameConfig.h"
#include "screens/menus/Menu.h"

class CGamepad;

class COptionsMenu : public CMenu
{
  public:
    COptionsMenu();

    CGamepad* gamepad = nullptr;
    CGameConfig* config = nullptr;

    int Enter() override;
    int Update() override;
    int Render() override;
    int Exit() override;
    // Takes the next key for the selected binding node; false once the capture has ended.
    virtual bool CaptureKeyBinding();
    // Shows an option the option file has just set: its toggle, its bar and value label, or both
    // labels of its key row (with the key name as the file spells it).
    void ShowReadOption(const CGameConfig& c, ShownOption option, const std::string& asRead);

  private:
    void UpdateBars(CMenuNode* sel);
    void Activate(const std::string& name);
    void SetLabel(const char* node, const std::string& text);
    void SetBar(const char* node, float value);
    int32_t buttonClickSound = -1;
};
