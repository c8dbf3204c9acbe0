/*
 * Draws a menu widget, moves it between the keyframes of its state list and keeps the rectangle
 * the mouse is tested against. SetShown starts an animation, Update moves stateTimer forward or
 * back and blends two neighbouring states into current, and Render and ContentBox both read
 * current, so picture, label and hit box follow the same frame. Textures go through one shared set
 * of hooks that fall back to the renderer's cache. The free functions for sprites, boxes, wrapping
 * and four-component vectors serve other widgets as well.
 */
#include "screens/menus/MenuNode.h"

#include "engine/app/Timer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The label's size at scale 1.
constexpr float kLabelSize = 17.5f;

// Shared by all widgets. A null pointer here means the matching Renderer function below is used,
// decided separately for load, release and size.
MenuTextureHooks g_textureHooks;

int32_t RendererLoad(const char* path, bool keep, bool compress)
{
    return int32_t(GetRenderer()->LoadTexture(path, keep, compress));
}

void RendererRelease(int32_t id)
{
    // The cache may already be gone when a widget lets go of its picture; then there is nothing to
    // release.
    if (CTextureManager* textures = GetRenderer()->textures)
        textures->Release(uint32_t(id));
}

bool RendererSize(int32_t id, int32_t& width, int32_t& height)
{
    const CTextureManager* textures = GetRenderer()->textures;
    const TextureRecord* record = textures ? textures->Find(uint32_t(id)) : nullptr;
    if (!record)
        return false;
    width = record->width;
    height = record->height;
    return true;
}

// Blends n components; t is not clamped, so a t outside 0 to 1 runs past a or b. From 100 to 200
// with t = 0.25 gives 125.
void Lerp(const float* a, const float* b, float t, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
}
} // namespace

void SetMenuTextureHooks(const MenuTextureHooks& hooks)
{
    g_textureHooks = hooks;
}

int32_t LoadMenuTexture(const std::string& path, bool keep, bool compress)
{
    if (path.empty())
        return -1;
    return (g_textureHooks.load ? g_textureHooks.load : RendererLoad)(path.c_str(), keep, compress);
}

void ReleaseMenuTexture(int32_t id)
{
    // Negative ids are skipped, so callers can pass the -1 of an empty sprite without testing it
    // first.
    if (id >= 0)
        (g_textureHooks.release ? g_textureHooks.release : RendererRelease)(id);
}

void SetSprite(MenuSprite& sprite, int32_t textureId)
{
    sprite.textureId = textureId;
    int32_t w = 0, h = 0;
    // The sizes are zeroed again on failure because a size hook may have written to them before
    // returning false. The id is kept, so a picture of unknown size has an id but no extent.
    if (textureId < 0 || !(g_textureHooks.size ? g_textureHooks.size : RendererSize)(textureId, w, h))
        w = h = 0;
    sprite.width = w;
    sprite.height = h;
    sprite.halfWidth = 0.5f * float(w);
    sprite.halfHeight = 0.5f * float(h);
}

int32_t MenuTextureWidth(int32_t id)
{
    MenuSprite s;
    SetSprite(s, id);
    return s.width;
}

// Each component is read before it is written, so out may be the same array as a or b here and in
// the two functions below.
void Vec4Add(const float a[4], const float b[4], float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = a[i] + b[i];
}

void Vec4Subtract(const float a[4], const float b[4], float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = a[i] - b[i];
}

void Vec4Scale(const float v[4], float s, float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = v[i] * s;
}

CRenderer* CMenuNode::Renderer()
{
    // Fetched every time: a node may outlive the renderer it was made under (menus kept while
    // the renderer is made again), and the accessor costs nothing.
    renderer = GetRenderer();
    return renderer;
}

int CMenuNode::Init()
{
    renderer = GetRenderer();
    stateIndex = 0;
    return 0;
}

// Advances the show or hide animation by one frame, then refreshes the hit box. A node without
// states leaves early, so both current and box stay as they were.
int CMenuNode::Update()
{
    const int n = int(states.size());
    if (n == 0)
    {
        animating = false;
        return 0;
    }
    // A single key has no pair to blend, so it is taken over at once.
    if (animating && n == 1)
    {
        current = states[0];
        animating = false;
    }
    // A state index that a caller left out of range starts again from the first pair.
    if (stateIndex < 0 || stateIndex >= n - 1)
        stateIndex = n >= 2 ? (stateIndex < 0 ? 0 : n - 2) : 0;
    // An index that was too high has just been put on the last pair, a negative one on the first.
    // With one state this points past the end, but animating is already false by then, so it is
    // not used.
    const int next = stateIndex + 1;
    if (animating)
    {
        const float dt = CTimer::GetInstance()->deltaSeconds;
        // Hiding plays the same keys backwards by running the timer down. The index moves by at
        // most one pair per call, however long the frame was.
        stateTimer += shown ? dt : -dt;
        if (stateTimer > states[next].time)
        {
            if (next == n - 1)
            {
                animating = false;
                current = states[next];
                // Holding the timer at the last key lets a later hide start counting down from
                // there, without the overshoot of this frame.
                stateTimer = states[next].time;
            }
            else
                ++stateIndex;
        }
        else if (stateTimer < states[stateIndex].time)
        {
            if (stateIndex > 0)
                --stateIndex;
            else if (stateTimer < 0.0f)
            {
                animating = false;
                current = states[0];
                stateTimer = states[0].time;
            }
        }
    }
    if (animating)
    {
        const MenuDrawState& a = states[stateIndex];
        const MenuDrawState& b = states[next];
        const float span = b.time - a.time;
        // When the index has just stepped forward, a and b are the same key: the span is 0 and t =
        // 1 lands exactly on it. Keys with equal times also avoid a division by zero this way.
        // Otherwise keys at 0 and 0.5 s with the timer at 0.125 give t = 0.25.
        const float t = span > 0.0f ? (stateTimer - a.time) / span : 1.0f;
        Lerp(a.position, b.position, t, current.position, 3);
        Lerp(a.colour, b.colour, t, current.colour, 4);
        Lerp(a.scale, b.scale, t, current.scale, 3);
    }
    if (!selected)
        UpdateBounds();
    return 0;
}

int CMenuNode::Render()
{
    const float* p = current.position;
    const float* c = current.colour;
    const float* s = current.scale;
    CRenderer* r = Renderer();
    // Position and half size are truncated separately here, while SpriteBox truncates their
    // difference, so the two can be a pixel apart: 100.5 and 10.7 give 90 here and 89 there.
    if (sprite.textureId >= 0)
        r->DrawTexture(uint32_t(sprite.textureId), Trunc(p[0]) - Trunc(sprite.halfWidth * s[0]),
                       Trunc(p[1]) - Trunc(sprite.halfHeight * s[1]), s[0], s[1], nullptr, 0.0f, c[0], c[1], c[2],
                       c[3]);
    if (!label.empty() && nodeType != NODE_PROGRESS_BAR)
    {
        // The node named "Points" keeps its text size whatever its scale. Others use the mean of
        // the x and y scales: 2 and 1 give 17.5 * 3 * 0.5 = 26.25. ContentBox repeats this formula
        // and must stay in step with it.
        const float size = name == "Points" ? kLabelSize : kLabelSize * (s[0] + s[1]) * 0.5f;
        const size_t cut = WrapPoint(label, float(r->MeasureText(label.c_str())) * size / r->defaultTextSize);
        if (cut == std::string::npos)
            r->DrawText(label.c_str(), p[0], p[1], size, c[0], c[1], c[2], c[3], true, true);
        else
        {
            // Half the distance between the two lines. At size 17.5 this is 17.5, so they sit 35
            // apart; y grows upward, so the first line gets the plus.
            const float half = 0.5f * kWrapLinePitch * size;
            r->DrawText(label.substr(0, cut).c_str(), p[0], p[1] + half, size, c[0], c[1], c[2], c[3], true, true);
            // The second line goes on in the first line's colour: highlighted when a ':' came before.
            const bool after = label.find(':') < cut;
            const float* second = after ? kTextHighlight : c;
            // Starting at cut + 1 drops the space the label was broken at.
            r->DrawText(label.substr(cut + 1).c_str(), p[0], p[1] - half, size, second[0], second[1], second[2], c[3],
                        true, !after);
        }
    }
    if (debugOutline)
        DrawBounds();
    return 0;
}

// On a tie the earlier space wins, because the comparison is strict: "ab c d" has its middle at 3
// and breaks at 2, not 4. A label without spaces returns npos and is drawn whole, however wide.
size_t WrapPoint(const std::string& text, float drawnWidth)
{
    if (drawnWidth <= kMaxLabelWidth)
        return std::string::npos;
    // The space nearest the middle, so the two lines come out about as long.
    size_t best = std::string::npos;
    const double middle = 0.5 * double(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' && (best == std::string::npos || std::fabs(double(i) - middle) < std::fabs(double(best) - middle)))
            best = i;
    return best;
}

int CMenuNode::Exit()
{
    if (sprite.textureId >= 0)
        ReleaseMenuTexture(sprite.textureId);
    // Clearing the id keeps a second Exit from releasing the same texture again.
    sprite.textureId = -1;
    return 0;
}

bool CMenuNode::HitTest(int x, int y)
{
    // The flag has to be tested as well: the all -1 box of an unselectable node still contains the
    // point (-1, -1), since bounds are inclusive.
    return selectable && box.Contains(x, y);
}

MenuBox CMenuNode::ContentBox()
{
    // The mouse takes what the player sees: a box that leaves out the edges of a scaled label or
    // picture drops clicks there.
    constexpr float kInkMargin = 3.0f;
    const float x = current.position[0], y = current.position[1];
    const float sx = current.scale[0], sy = current.scale[1];
    MenuBox b = box;
    const MenuBox picture = SpriteBox(x, y, sprite, sx, sy);
    // A label wider than its button's picture widens the box to it.
    auto withPicture = [&](MenuBox text) {
        if (sprite.textureId < 0)
            return text;
        text.left = std::min(text.left, picture.left);
        text.bottom = std::min(text.bottom, picture.bottom);
        text.right = std::max(text.right, picture.right);
        text.top = std::max(text.top, picture.top);
        return text;
    };
    // With neither label nor picture the existing box is returned unchanged.
    if (label.empty())
        return sprite.textureId >= 0 ? picture : b;
    if (nodeType == NODE_PROGRESS_BAR)
        return picture;
    CRenderer* r = Renderer();
    const float size = name == "Points" ? kLabelSize : kLabelSize * (sx + sy) * 0.5f;
    const std::array<float, 4> ink = r->TextInkBox(label.c_str(), x, y, size, true);
    // An empty ink box means the font gave no ink, and the estimate further down is used.
    if (ink[2] > ink[0])
    {
        // Rounding goes outward before the conversion, so no ink is cut off, also at negative
        // coordinates: a left edge of 10.4 becomes 7, a right edge of 50.2 becomes 54.
        b.left = Trunc(std::floor(ink[0] - kInkMargin));
        b.bottom = Trunc(std::floor(ink[1] - kInkMargin));
        b.right = Trunc(std::ceil(ink[2] + kInkMargin));
        b.top = Trunc(std::ceil(ink[3] + kInkMargin));
        return withPicture(b);
    }
    const float scale = size / r->defaultTextSize;
    // Half the height, from the default text size plus 6. A default of 24 drawn at 12 would give
    // 30 * 0.5 * 0.5 = 7.5, cut to 7.
    const int32_t h = Trunc(float(Trunc(r->defaultTextSize + 6.0f)) * 0.5f * scale);
    const int32_t w = Trunc(float(r->MeasureText(label.c_str())) * 0.5f * scale);
    b.top = Trunc(y + float(h));
    b.bottom = Trunc(y - float(h));
    b.left = Trunc(x - float(w));
    b.right = Trunc(x + float(w));
    return withPicture(b);
}

void CMenuNode::BoxFromContent()
{
    if (sprite.textureId >= 0 || !label.empty())
        box = ContentBox();
}

void CMenuNode::UpdateBounds()
{
    if (!selectable)
    {
        box.top = box.bottom = box.left = box.right = -1;
        return;
    }
    BoxFromContent();
}

MenuBox SpriteBox(float cx, float cy, const MenuSprite& sprite, float scaleX, float scaleY)
{
    MenuBox b;
    b.top = Trunc(cy + sprite.halfHeight * scaleY);
    b.bottom = Trunc(cy - sprite.halfHeight * scaleY);
    b.left = Trunc(cx - sprite.halfWidth * scaleX);
    b.right = Trunc(cx + sprite.halfWidth * scaleX);
    return b;
}

void DrawMenuBox(CRenderer* r, const MenuBox& box)
{
    const float t = float(box.top), b = float(box.bottom), l = float(box.left), rt = float(box.right);
    r->DrawLine2D(l, b, rt, b);
    r->DrawLine2D(rt, b, rt, t);
    r->DrawLine2D(rt, t, l, t);
    r->DrawLine2D(l, t, l, b);
}

void CMenuNode::DrawBounds()
{
    DrawMenuBox(Renderer(), box);
}

// A change of visibility starts the animation. Showing rewinds the timer to 0; hiding leaves it,
// so the reverse run begins at the time the show had reached. stateIndex is not touched here;
// Update moves it.
int CMenuNode::SetShown(bool show)
{
    if (show != shown)
    {
        shown = show;
        animating = true;
    }
    if (states.empty())
        return 0;
    if (show)
    {
        current = states.front();
        stateTimer = 0.0f;
    }
    else
        current = states.back();
    return 0;
}

std::string CMenuNode::GetChildName(size_t i) const
{
    return i < childNames.size() ? childNames[i] : std::string();
}

// The reference may point into states, so it must not be held across an AddState, which can move
// the list.
const MenuDrawState& CMenuNode::GetFinalState() const
{
    return states.empty() ? target : states.back();
}

// Changes the last key, which is both where a show ends and where a hide begins; target is left
// alone for a node without states.
void CMenuNode::SetFinalStateScale(const float scale[3])
{
    if (states.empty())
        return;
    for (int i = 0; i < 3; ++i)
        states.back().scale[i] = scale[i];
}
