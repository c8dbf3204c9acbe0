// The base widget of every menu: a picture, a label, a name that is its command, a mouse hit box
// and a keyframe animation between the draw states of its menu file. Owned by its menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CRenderer;

// One animation key (also the HUD's layout records). 44 bytes.
struct MenuDrawState
{
    float position[3] = {0.0f, 0.0f, 0.0f}; // x, y on the 1024 x 768 screen; z orders drawing
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f}; // z carried, never used
    float time = 0.0f;                   // seconds from the start of the show animation
};

// A picture with its size in pixels. 20 bytes.
struct MenuSprite
{
    int32_t textureId = -1; // -1: none
    int32_t width = 0;
    int32_t height = 0;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
};

enum NodeType : int32_t
{
    NODE_FRAME = 0,
    NODE_BUTTON = 1,
    NODE_PROGRESS_BAR = 2,
    NODE_SLIDES = 3,
};

// A screen rectangle, bounds included.
struct MenuBox
{
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    bool Contains(int x, int y) const { return left <= x && x <= right && bottom <= y && y <= top; }
};

// A screen coordinate from a float, the fraction dropped (toward zero). Values from a menu file
// can be anything: they are held within +-2^29 (a sum of two stays an int) and NaN counts as 0.
inline int32_t Trunc(float v)
{
    constexpr float kLimit = 536870912.0f;
    if (!(v == v))
        return 0;
    return int32_t(v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v));
}

// The box of a sprite's halves, scaled, about the centre (cx, cy), truncated.
MenuBox SpriteBox(float cx, float cy, const MenuSprite& sprite, float scaleX = 1.0f, float scaleY = 1.0f);

// The box as four yellow 2D lines: bottom, right, top, left edge.
void DrawMenuBox(CRenderer* r, const MenuBox& box);

// Fills a sprite from a texture id: the id and the picture's size as the texture cache recorded it.
void SetSprite(MenuSprite& sprite, int32_t textureId);

// Textures of the menu widgets: the renderer's texture cache by default. Unit tests without a GL
// context install their own loader (and the sizes it reports); null hooks restore the renderer.
struct MenuTextureHooks
{
    int32_t (*load)(const char* path, bool keep, bool compress) = nullptr;
    void (*release)(int32_t id) = nullptr;
    // Width and height of a loaded texture; false when it is unknown.
    bool (*size)(int32_t id, int32_t& width, int32_t& height) = nullptr;
};
void SetMenuTextureHooks(const MenuTextureHooks& hooks);
// A texture by its full path, through the hooks; -1 for an empty path.
int32_t LoadMenuTexture(const std::string& path, bool keep, bool compress);
void ReleaseMenuTexture(int32_t id);
// The picture's width (0 for none or unknown).
int32_t MenuTextureWidth(int32_t id);

// Colours, component by component (the HUD uses them too).
void Vec4Add(const float a[4], const float b[4], float out[4]);
void Vec4Subtract(const float a[4], const float b[4], float out[4]); // a - b
void Vec4Scale(const float v[4], float s, float out[4]);

// A label drawn wider than this (the inside of the widest panel) is drawn as two lines, broken at
// the space nearest its middle, kWrapLinePitch text sizes apart and centred on the node's place.
constexpr float kMaxLabelWidth = 840.0f;
// The brightness of a bar's or a row of slides' arrows while it has not the focus.
constexpr float kIdleArrowShade = 0.45f;
constexpr float kWrapLinePitch = 2.0f;
// Where a label of that drawn width breaks: the index of the space, or npos when it is drawn whole.
size_t WrapPoint(const std::string& text, float drawnWidth);

class CMenuNode
{
  public:
    CMenuNode() = default;
    explicit CMenuNode(std::string nodeName) : name(std::move(nodeName)) {}
    virtual ~CMenuNode() = default;
    CMenuNode(const CMenuNode&) = delete;
    CMenuNode& operator=(const CMenuNode&) = delete;

    std::string name;
    bool selectable = false;
    MenuBox box; // the mouse's target; all -1 when not selectable
    MenuDrawState current;
    MenuDrawState start;  // never changed; copied into current when the menu closes
    MenuDrawState target; // the final state of a node without states
    std::vector<MenuDrawState> states;
    int32_t stateIndex = 0;
    float stateTimer = 0.0f;
    std::vector<std::string> childNames;
    CMenuNode* parent = nullptr; // not owned; set by the menu's LinkNodes and the selector
    CMenuNode* next = nullptr;
    CMenuNode* prev = nullptr;
    MenuSprite sprite;
    std::string label;
    bool hide = false; // hidden while a node of its level has its children open
    bool animating = false;
    bool shown = false;
    int32_t nodeType = NODE_FRAME;
    CRenderer* renderer = nullptr; // not owned
    bool bindable = false;
    bool debugOutline = false;
    bool selected = false; // set by the selector; a selected node keeps the box it was given

    virtual int Init();
    virtual int Update();
    virtual int Render();
    virtual int Exit();
    virtual bool HitTest(int x, int y);
    virtual void UpdateBounds();
    virtual void DrawBounds();
    virtual void Press() {}
    virtual void Release() {}
    virtual int SetShown(bool show);

    const std::string& GetName() const { return name; }
    void SetName(std::string text) { name = std::move(text); }
    const std::string& GetText() const { return label; }
    void SetText(std::string text) { label = std::move(text); }
    void AddChild(std::string childName) { childNames.push_back(std::move(childName)); }
    // Child name i; empty for an index out of range.
    std::string GetChildName(size_t i) const;
    void AddState(const MenuDrawState& state) { states.push_back(state); }
    const MenuDrawState& GetFinalState() const;
    void SetFinalStateScale(const float scale[3]);

    // Where the node's picture or label is drawn now, at its current scale: the picture's quad, or
    // the label's ink (from the font) with a small margin. Without the font's ink (no GL) the
    // label's box is its advance width and the text size about its position.
    MenuBox ContentBox();

  protected:
    // box := ContentBox(), when the node has a picture or a label.
    void BoxFromContent();
    // The renderer as it is now (never a pointer kept from before).
    CRenderer* Renderer();
};
