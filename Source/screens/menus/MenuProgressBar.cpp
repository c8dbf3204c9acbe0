/*
 * Shows a value from 0 to 1 as a partly drawn fill picture with a back, optional segment marks, a
 * label and two arrows. Keys, mouse and direct calls all end in SetValue or SetSegment, which
 * clamp the value and then recompute the source rectangle that Render cuts from the fill. A
 * segment count of 0 makes the bar continuous; otherwise the value is derived from a whole segment
 * number. The fill texture has to be set before marks are built or the mouse position is used,
 * since both are measured on it.
 */
#include "screens/menus/MenuProgressBar.h"

#include "engine/app/Timer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"

#include <algorithm>

namespace
{
constexpr float kLabelSize = 17.5f;
// A held key sweeps a continuous bar in two seconds.
constexpr float kSweepPerSecond = 0.5f;
// The mark picture's offset from a mark's point, in unscaled pixels.
constexpr float kMarkOffsetX = 17.0f, kMarkOffsetY = 14.0f;
// Height of a mark's point above the bottom edge of the fill, in unscaled pixels.
constexpr float kMarkY = 3.0f;

float Clamp01(float v)
{
    // A value that is not a number counts as 0.
    if (!(v > 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

} // namespace

CMenuProgressBar::CMenuProgressBar()
{
    // This type makes the base Render leave the label to this class.
    nodeType = NODE_PROGRESS_BAR;
    selectable = true;
}

CMenuProgressBar::CMenuProgressBar(std::string nodeName) : CMenuProgressBar()
{
    name = std::move(nodeName);
}

CMenuProgressBar::CMenuProgressBar(std::string nodeName, float barWidthPixels) : CMenuProgressBar(std::move(nodeName))
{
    // Holds until SetFillTexture replaces it with the width of the picture.
    barWidth = int32_t(barWidthPixels);
}

int CMenuProgressBar::Init()
{
    CMenuNode::Init();
    SetSprite(leftArrow, LoadMenuTexture("Resource\\Texture\\UI\\M_TEX_ArrowLeft.tga", true, true));
    SetSprite(rightArrow, LoadMenuTexture("Resource\\Texture\\UI\\M_TEX_ArrowRight.tga", true, true));
    SetSprite(back, LoadMenuTexture("Resource\\Texture\\UI\\M_TEX_ProgressBack.tga", true, true));
    return 0;
}

int CMenuProgressBar::Update()
{
    CMenuNode::Update();
    // The base skips the bounds of a selected node and of one without states; a visible bar needs
    // its box and arrow boxes to follow it in those cases too.
    if (shown)
        UpdateBounds();
    return 0;
}

void CMenuProgressBar::UpdateFilled()
{
    // The filled part in pixels of the source picture, before scaling: a width of 200 at value
    // 0.25 gives 50.
    fillSource.right = Trunc(float(barWidth) * value);
}

void CMenuProgressBar::SetValue(float v)
{
    value = Clamp01(v);
    UpdateFilled();
}

// Segments run from 0 to segmentCount inclusive, so a count of 4 has five positions: 3 gives 0.75,
// and 7 is held at 4 and gives 1. A count of zero or less resets the bar, which also avoids the
// division by zero.
void CMenuProgressBar::SetSegment(int i)
{
    if (segmentCount <= 0)
    {
        segment = 0;
        value = 0.0f;
    }
    else
    {
        segment = i < 0 ? 0 : (i > segmentCount ? segmentCount : i);
        value = float(segment) / float(segmentCount);
    }
    UpdateFilled();
}

// Moves one whole segment per call, or, on a continuous bar, by the frame time: 0.02 s adds 0.01.
// The setters hold the result at the end of the range.
void CMenuProgressBar::Increase()
{
    if (segmentCount != 0)
        SetSegment(segment + 1);
    else
        SetValue(value + CTimer::GetInstance()->deltaSeconds * kSweepPerSecond);
}

void CMenuProgressBar::Decrease()
{
    if (segmentCount != 0)
        SetSegment(segment - 1);
    else
        SetValue(value - CTimer::GetInstance()->deltaSeconds * kSweepPerSecond);
}

void CMenuProgressBar::SetFillTexture(int32_t textureId)
{
    SetSprite(fill, textureId);
    barWidth = fill.width;
    fillSource.left = 0;
    fillSource.top = fill.height;
    fillSource.bottom = 0;
    // Has to come after barWidth is set, so that the current value is applied to the new picture.
    UpdateFilled();
}

// Places marks on the inner borders only: a fill 200 wide with 4 segments gets them at 50, 100 and
// 150. They are stored in unscaled pixels from the fill's left edge, so they must be built again
// when the fill or the segment count changes, but not when the scale does.
void CMenuProgressBar::BuildSegments()
{
    if (fill.textureId < 0)
        return;
    marks.clear();
    if (segmentCount < 2)
        return;
    const float step = float(fill.width) / float(segmentCount);
    float x = 0.0f;
    for (int32_t i = 0; i + 1 < segmentCount; ++i)
    {
        x += step;
        marks.push_back({x, kMarkY, current.position[2]});
    }
}

void CMenuProgressBar::SetFromMouseX(int x)
{
    if (fill.textureId < 0)
        return;
    const float* p = current.position;
    const float* s = current.scale;
    const int32_t l = Trunc(p[0] - fill.halfWidth * s[0]);
    const int32_t r = Trunc(fill.halfWidth * s[0] + p[0]);
    // A position beside the fill leaves the value alone; both edge pixels count as inside.
    if (x < l || x > r)
        return;
    // A fill of no width (or scaled to none) has one position: its start.
    const float f = r > l ? float(x - l) / float(r - l) : 0.0f;
    // Adding 0.5 picks the nearest segment. On a fill from 100 to 300 with 4 segments, x = 170
    // gives 1.4 and segment 1, x = 180 gives 1.6 and segment 2.
    if (segmentCount != 0)
        SetSegment(int(float(segmentCount) * f + 0.5f));
    else
        SetValue(f);
}

int CMenuProgressBar::Render()
{
    const float* p = current.position;
    const float* c = current.colour;
    const float* s = current.scale;
    CRenderer* r = Renderer();
    if (back.textureId >= 0)
        r->DrawTexture(uint32_t(back.textureId), Trunc(p[0] - back.halfWidth * s[0]),
                       Trunc(p[1] - back.halfHeight * s[1]), s[0], s[1], nullptr, 0.0f, c[0], c[1], c[2], c[3]);
    if (fill.textureId >= 0)
    {
        // Measured from the full picture, not the filled part, so the left edge stays in place
        // while the fill grows to the right.
        const float left = p[0] - fill.halfWidth * s[0], bottom = p[1] - fill.halfHeight * s[1];
        // The filled left part of the picture, in the texture cache's order of edges.
        const SourceRect source{fillSource.left, fillSource.top, fillSource.right, fillSource.bottom};
        r->DrawTexture(uint32_t(fill.textureId), Trunc(left), Trunc(bottom), s[0], s[1], &source, 0.0f, c[0], c[1],
                       c[2], c[3]);
        // Marks go straight to the texture cache, hence the test for it, and are drawn at half the
        // bar's opacity.
        if (segmentSprite.textureId >= 0 && r->textures)
            for (const Vec3& m : marks)
                r->textures->Draw(uint32_t(segmentSprite.textureId),
                                  Trunc(left + m.x * s[0] - kMarkOffsetX * s[0]),
                                  Trunc(bottom + m.y * s[1] - kMarkOffsetY * s[1]), s[0], s[1], 0.0f, c[0], c[1],
                                  c[2], c[3] * 0.5f, nullptr);
    }
    // Adds the node's own picture and, when asked for, the outlines; the label follows here at
    // labelOffset, which is not scaled.
    CMenuNode::Render();
    if (!label.empty())
        r->DrawText(label.c_str(), p[0] + labelOffset.x, p[1] + labelOffset.y, kLabelSize * (s[0] + s[1]) * 0.5f, c[0],
                    c[1], c[2], c[3], true, false);
    if (selectable)
    {
        // The arrows are how a bar shows it has the focus (the selection bar leaves bars alone).
        const float shade = selected ? 1.0f : kIdleArrowShade;
        // Dims the colour but not the alpha, so idle arrows get darker rather than more
        // transparent.
        const float ac[3] = {c[0] * shade, c[1] * shade, c[2] * shade};
        if (leftArrow.textureId >= 0)
            r->DrawTexture(uint32_t(leftArrow.textureId),
                           Trunc(p[0]) - Trunc((float(arrowOffset) + leftArrow.halfWidth) * s[0]),
                           Trunc(p[1]) - Trunc(leftArrow.halfHeight * s[1]), s[0], s[1], nullptr, 0.0f, ac[0], ac[1],
                           ac[2], c[3]);
        // Mirrors the left arrow: with offset 150, half width 16 and scale 1 the left one starts
        // at -166 and this one at +134, putting their centres at -150 and +150.
        if (rightArrow.textureId >= 0)
            r->DrawTexture(uint32_t(rightArrow.textureId),
                           Trunc(p[0]) + Trunc((float(arrowOffset) - rightArrow.halfWidth) * s[0]),
                           Trunc(p[1]) - Trunc(rightArrow.halfHeight * s[1]), s[0], s[1], nullptr, 0.0f, ac[0],
                           ac[1], ac[2], c[3]);
    }
    return 0;
}

int CMenuProgressBar::Exit()
{
    CMenuNode::Exit();
    ReleaseMenuTexture(fill.textureId);
    ReleaseMenuTexture(segmentSprite.textureId);
    // The ids are cleared so that a repeated Exit releases nothing twice.
    fill.textureId = segmentSprite.textureId = -1;
    return 0;
}

void CMenuProgressBar::UpdateBounds()
{
    if (!selectable)
    {
        box.top = box.bottom = box.left = box.right = -1;
        return;
    }
    // Without a fill there is nothing to measure, and the previous boxes stay.
    if (fill.textureId < 0)
        return;
    const float x = current.position[0], y = current.position[1];
    const float* s = current.scale;
    // The whole bar as drawn: its fill and its back.
    box = SpriteBox(x, y, fill, s[0], s[1]);
    if (back.textureId >= 0)
    {
        const MenuBox b = SpriteBox(x, y, back, s[0], s[1]);
        box.left = std::min(box.left, b.left);
        box.right = std::max(box.right, b.right);
        box.bottom = std::min(box.bottom, b.bottom);
        box.top = std::max(box.top, b.top);
    }
    // The arrows get boxes of their own and do not widen box. Their offset is scaled as in Render,
    // so these boxes follow the drawn arrows.
    leftArrowBox = SpriteBox(x - float(arrowOffset) * s[0], y, leftArrow, s[0], s[1]);
    rightArrowBox = SpriteBox(x + float(arrowOffset) * s[0], y, rightArrow, s[0], s[1]);
}

// Outlines the boxes from the last UpdateBounds; nothing is measured again here.
void CMenuProgressBar::DrawBounds()
{
    CMenuNode::DrawBounds();
    DrawMenuBox(Renderer(), leftArrowBox);
    DrawMenuBox(Renderer(), rightArrowBox);
}
