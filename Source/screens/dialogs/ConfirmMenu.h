// The message box of the program: a text in a box fitted to it, with OK or Yes and No. Opened only
// through the menu manager's ShowConfirm; its answer reaches the caller through confirmAnswer.
#pragma once

#include "engine/math/Math3D.h"
#include "screens/menus/Menu.h"

#include <string>
#include <vector>

class CConfirmMenu : public CMenu
{
  public:
    CConfirmMenu() : CMenu(MENU_CONFIRM) {}

    std::string text;
    int32_t answer = 0; // 1 Yes or OK, -1 No, 0 none yet
    float textScaleX = 0.0f, textScaleY = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    bool okOnly = false;
    bool firstShow = true;
    // The first draw state's position of each positioned node, saved at the first Show, in node
    // order (one entry per node besides the backdrop and the root).
    std::vector<Vec3> savedPositions;

    int Enter() override;
    // Returns the answer; closes the dialog once a button was activated.
    int Update() override;
    int Render() override;
    int Exit() override;

    // Shows the question (the manager's ShowConfirm, right after opening the menu).
    virtual void Show(const std::string& question, int32_t style, float x, float y);

  private:
    void CloseSelf();
};
