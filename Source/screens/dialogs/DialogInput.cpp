/*
 * Gives the dialogs one rule for when the selected node counts as activated, and one way to close
 * themselves through the menu manager.
 */
#include "screens/dialogs/DialogInput.h"

#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "platform/KeyCodes.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSelector.h"

std::string ActivatedNodeName(const CMenuSelector* selector, bool withKeyboard)
{
    if (!selector || !selector->selected)
        return std::string();
    CMenuNode* node = selector->selected;
    CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
    // A click counts only on the selected node itself; keys and pad buttons activate the selection
    // wherever the cursor is.
    if (in->MouseButtonPressed(0) && node->HitTest(int(selector->cursorX), int(selector->cursorY)))
        return node->name;
    if (withKeyboard &&
        (in->KeyPressed(kKeyReturn) || in->KeyPressed(kKeyPadEnter)))
        return node->name;
    CGamepad* pad = CGamepad::GetInstance();
    if (pad->IsAPressed() || pad->IsStartPressed())
        return node->name;
    return std::string();
}

void CloseMenuOfType(int32_t type)
{
    // Without a manager the call does nothing.
    if (CMenuManager::Exists())
        CMenuManager::GetInstance()->CloseMenu(type);
}
