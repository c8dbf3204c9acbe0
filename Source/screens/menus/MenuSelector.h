// The one pointer of the menus: the selection bar behind the selected node and the mouse cursor;
// moves the selection by mouse, keys and pad, opens and closes submenus, turns bar and slide
// arrows, and reports a key-binding node. Owned by the menu manager, bound to the open menu.
#pragma once

#include "engine/math/Math3D.h"
#include "screens/menus/MenuNode.h"

#include <vector>

class CGamepad;
class CKVR_DirectInput;
class CMenu;
class CRenderer;
class CSoundManager;

class CMenuSelector
{
  public:
    CMenuSelector() = default;
    virtual ~CMenuSelector() = default;
    CMenuSelector(const CMenuSelector&) = delete;
    CMenuSelector& operator=(const CMenuSelector&) = delete;

    float cursorX = 512.0f, cursorY = 384.0f, cursorZ = 1.0f;
    CMenu* menu = nullptr;
    std::vector<CMenuNode*> navList; // nodes whose submenus are open, outermost first
    CMenuNode* selected = nullptr;
    CMenuNode* lastHovered = nullptr;
    CRenderer* renderer = nullptr;
    MenuSprite leftCap, rightCap, middle;
    float barScaleX = 0.0f;
    float barHalfWidth = 0.0f;
    MenuSprite cursor;
    bool showCursor = false;
    CGamepad* gamepad = nullptr;
    CKVR_DirectInput* input = nullptr;
    CSoundManager* sound = nullptr;
    int32_t dropDownSound = -1, buttonSound = -1, pullUpSound = -1;
    MenuBox barBox;

    virtual int Init(bool withCursor);
    // Returns 1 when the selected node is a key-binding node ("Bind" in its name).
    virtual int Update();
    virtual int RenderBar();
    virtual int RenderCursor();
    virtual int Shutdown();

    void Select(CMenuNode* node);
    // Drops the selection (its node's selected flag with it, so the node fits its box again).
    void Deselect();
    void SelectNext();
    bool OpenSubmenu();
    bool CloseSubmenu();
    void ShowSelectedChildren(bool show);
    bool IsInNavList(const CMenuNode* node) const;
    Vec3 GetCursorPosition() const { return {cursorX, cursorY, cursorZ}; }

  private:
    int CursorX() const { return int(cursorX); }
    int CursorY() const { return int(cursorY); }
    CMenuNode* HoverCandidate() const;
    void HandleMouseOnSelected(CMenuNode* candidate, bool clickedNav);
    void HandlePressedKeys();
    void HandleHeldKeys();
    void PageStatsList();
    void PlaySound(int32_t& slot, const char* path);
    // Half the content width and the middle piece's scale for a node.
    void BarFit(const CMenuNode* node, float& scaleX, float& halfWidth) const;
    void DrawBar(const CMenuNode* node, float scaleX, float halfWidth, float alpha) const;
    CMenuNode* NodeNamed(const std::string& nodeName) const;
};
