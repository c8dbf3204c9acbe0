// What the dialogs share: the node activated this frame and closing a menu from inside it.
#pragma once

#include <cstdint>
#include <string>

class CMenuSelector;

// The selected node's name when this frame activates it: mouse button 0 went down with the
// cursor on it, the pad's A or Start was pressed, or (withKeyboard) Return or keypad Enter was
// pressed. Empty otherwise, or with nothing selected.
std::string ActivatedNodeName(const CMenuSelector* selector, bool withKeyboard);

// Closes the menu of that type through the manager (selector given back from the saved stacks).
void CloseMenuOfType(int32_t type);
