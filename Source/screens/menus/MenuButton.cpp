/*
 * Makes a menu node selectable from construction, clears its pressed flag at Init, and at Exit
 * releases the hover and click textures and resets both to -1.
 */
#include "screens/menus/MenuButton.h"

CMenuButton::CMenuButton()
{
    nodeType = NODE_BUTTON;
    selectable = true;
}

CMenuButton::CMenuButton(std::string nodeName) : CMenuButton()
{
    name = std::move(nodeName);
}

int CMenuButton::Init()
{
    CMenuNode::Init();
    pressed = false;
    return 0;
}

int CMenuButton::Exit()
{
    CMenuNode::Exit();
    ReleaseMenuTexture(hoverTexture);
    ReleaseMenuTexture(clickTexture);
    hoverTexture = clickTexture = -1;
    return 0;
}

void CMenuButton::Press()
{
    if (pressed)
        Release();
    else
        pressed = true;
}
