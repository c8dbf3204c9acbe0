// A selectable widget with a hover and a click picture (held, not drawn) and a pressed flag.
#pragma once

#include "screens/menus/MenuNode.h"

class CMenuButton : public CMenuNode
{
  public:
    CMenuButton();
    explicit CMenuButton(std::string nodeName);

    int32_t hoverTexture = -1;
    int32_t clickTexture = -1;
    bool pressed = false;

    int Init() override;
    int Exit() override;
    // Toggles: a pressed button is released.
    void Press() override;
    void Release() override { pressed = false; }
};
