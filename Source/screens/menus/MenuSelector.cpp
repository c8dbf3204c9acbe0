/*
 * Turns one frame of mouse, key and pad state into a move of the selection, a step of a bar or
 * slide row, or a submenu opening or closing. Update moves the cursor and finds the node under it,
 * then runs the click, pressed-key, held-key and statistics handlers in that order, each acting on
 * whatever is selected by then. It ends by selecting the same node again, so bar and click box
 * follow a node that moves. OpenSubmenu and CloseSubmenu keep navList as a stack, which hovering
 * skips and RenderBar draws as a trail. Init leaves menu null, and Update does nothing until one
 * is set.
 */
#include "screens/menus/MenuSelector.h"

#include "engine/app/GameConfig.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"
#include "platform/KeyCodes.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSlides.h"

#include <algorithm>
#include <cstdio>

namespace
{
const char* const kButtonSound = "Resource\\Sound\\UI\\button15.ogg";
const char* const kPullUpSound = "Resource\\Sound\\Effect\\Menu\\M_SFX_PullUp.ogg";
const char* const kDropDownSound = "Resource\\Sound\\Effect\\Menu\\M_SFX_DropDown.ogg";
constexpr float kSoundDistance = 5.0f;
// Mouse movement below this per frame on both axes does not count as moving.
constexpr float kMoveThreshold = 0.01f;
// The cursor is kept inside this area, with x growing to the right and y growing upward, which is
// why box tops are larger than box bottoms here.
constexpr float kScreenWidth = 1024.0f, kScreenHeight = 768.0f;

// The statistics pages: title slide and list, the list paged with Up and Down.
const char* const kStatsTitles[] = {"UserStatsWeaponsSlide", "UserStatsEnemiesSlide", "UserStatsLevelsSlide",
                                    "UserStatsQuickSlide"};
// Only membership is tested, so the order need not match kStatsTitles. A list is paired with its
// title by name through SwapSuffix, not by its index.
const char* const kStatsLists[] = {"UserStatsWeaponsStats", "UserStatsLevelsStats", "UserStatsEnemiesStats",
                                   "UserStatsQuickStats"};

bool Contains(const std::string& s, const char* part)
{
    return s.find(part) != std::string::npos;
}

bool IsStatsTitle(const std::string& name)
{
    return std::find(std::begin(kStatsTitles), std::end(kStatsTitles), name) != std::end(kStatsTitles);
}

bool IsStatsList(const std::string& name)
{
    return std::find(std::begin(kStatsLists), std::end(kStatsLists), name) != std::end(kStatsLists);
}

// "...Slide" from "...Stats" and back: the final word replaced.
std::string SwapSuffix(const std::string& name, const char* from, const char* to)
{
    const std::string suffix(from);
    // The length is tested first because the unsigned subtraction would wrap around for a name
    // shorter than the suffix. A name without the suffix comes back unchanged, so the lookup that
    // follows finds the node itself.
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return name;
    return name.substr(0, name.size() - suffix.size()) + to;
}
} // namespace

// Clears the selection and the trail as well as loading pictures, so nothing points at nodes of an
// earlier menu. The cursor starts at the middle of the screen and is set up only when asked for;
// showCursor also decides how OpenSubmenu treats submenus that are already open.
int CMenuSelector::Init(bool withCursor)
{
    renderer = GetRenderer();
    input = CKVR_DirectInput::GetInstance();
    gamepad = CGamepad::GetInstance();
    selected = nullptr;
    navList.clear();
    SetSprite(middle, LoadMenuTexture("Resource\\Texture\\UI\\M_TEX_SelectorMiddle.tga", true, true));
    SetSprite(leftCap, LoadMenuTexture("Resource\\Texture\\UI\\M_TEX_SelectorLeftCap.tga", true, true));
    SetSprite(rightCap, LoadMenuTexture("Resource\\Texture\\UI\\M_TEX_SelectorRightCap.tga", true, true));
    if (withCursor)
    {
        showCursor = true;
        SetSprite(cursor, LoadMenuTexture("Resource\\Texture\\UI\\M_TEX_MouseCursor.tga", true, true));
        cursorX = 512.0f;
        cursorY = 384.0f;
        cursorZ = 1.0f;
    }
    sound = CSoundManager::GetInstance();
    menu = nullptr;
    return 0;
}

int CMenuSelector::Shutdown()
{
    for (MenuSprite* s : {&middle, &leftCap, &rightCap})
    {
        // The id is set to -1 after the release because RenderBar takes a negative id as no bar
        // and then draws nothing.
        ReleaseMenuTexture(s->textureId);
        s->textureId = -1;
    }
    return 0;
}

// Loads on each call and stores the handle in the caller's slot before playing it, so it works
// whether or not the slot held a sound before.
void CMenuSelector::PlaySound(int32_t& slot, const char* path)
{
    CSoundManager* s = sound ? sound : CSoundManager::GetInstance();
    slot = s->Load(path, false, false, false, false, kSoundDistance, false);
    s->Play(slot, 0.0, 0.0, 0.0);
}

// Gives null without a menu, and callers test the result because child names are plain strings
// that are resolved only at the moment of use.
CMenuNode* CMenuSelector::NodeNamed(const std::string& nodeName) const
{
    return menu ? menu->GetNode(nodeName) : nullptr;
}

bool CMenuSelector::IsInNavList(const CMenuNode* node) const
{
    return std::find(navList.begin(), navList.end(), node) != navList.end();
}

void CMenuSelector::Deselect()
{
    if (selected)
        selected->selected = false;
    selected = nullptr;
}

void CMenuSelector::BarFit(const CMenuNode* node, float& scaleX, float& halfWidth) const
{
    // The node draws its picture or label at its own scale, so the bar spans the content as drawn:
    // a larger button ("Start", "Continue") no longer overhangs its bar and its mouse target.
    const float scale = node->current.scale[0] > 0.0f ? node->current.scale[0] : 1.0f;
    // A picture 200 pixels wide drawn at scale 1.5 gives w = 300; with a middle piece 64 pixels
    // wide, scaleX is 4.6875 and halfWidth is 150. A scale of zero or below counts as 1, so the
    // bar never gets a negative or empty width from it.
    const float w = scale * (node->sprite.textureId > 0 ? float(MenuTextureWidth(node->sprite.textureId))
                                                        : float((renderer ? renderer : GetRenderer())->MeasureText(
                                                              node->label.c_str())));
    // Without a middle piece there is no bar to stretch; its half width is still half the content.
    scaleX = middle.width > 0 ? w / float(middle.width) : 0.0f;
    halfWidth = middle.width > 0 ? float(middle.width) * scaleX * 0.5f : w * 0.5f;
}

// A null node leaves the selection as it is, so callers can pass prev, next or a failed lookup
// straight in. Selecting the node that is already selected is allowed and only fits the bar and
// box again.
void CMenuSelector::Select(CMenuNode* node)
{
    if (!node)
        return;
    // The old flag is cleared before the new one is set; in the other order, selecting the same
    // node again would leave its flag off.
    if (selected)
        selected->selected = false;
    selected = node;
    node->selected = true;
    // A slide row gets no selection bar and keeps the box that its own UpdateBounds works out. The
    // bar fields then still describe the node selected before it, which RenderBar allows for by
    // skipping slides.
    if (node->nodeType == NODE_SLIDES)
        return;
    BarFit(node, barScaleX, barHalfWidth);
    // The box reaches a quarter of the picture's height to each side, half of it in all, and half
    // of each cap. With a height of 32, caps 20 wide, a half width of 150 and a node at x = 512,
    // it spans y - 8 to y + 8 and 352 to 672.
    const int32_t b = middle.height / 4;
    const float x = node->current.position[0], y = node->current.position[1];
    barBox.top = Trunc(y + float(b));
    barBox.bottom = Trunc(y - float(b));
    barBox.left = Trunc(x - barHalfWidth - float(leftCap.width / 2));
    barBox.right = Trunc(barHalfWidth + x + float(rightCap.width / 2));
    // A bar (which the selection bar leaves alone) keeps the box of its own pictures; anything else
    // takes clicks on the selection bar and on all of what it draws, so a click at the edge of a
    // tall label is not dropped once it is selected.
    if (node->nodeType == NODE_PROGRESS_BAR)
        return;
    // A content box without width is left out, since its edges would otherwise stretch the click
    // area towards wherever the empty box lies.
    const MenuBox content = node->ContentBox();
    node->box = barBox;
    if (content.right > content.left)
    {
        node->box.top = std::max(node->box.top, content.top);
        node->box.bottom = std::min(node->box.bottom, content.bottom);
        node->box.left = std::min(node->box.left, content.left);
        node->box.right = std::max(node->box.right, content.right);
    }
}

void CMenuSelector::SelectNext()
{
    if (selected)
        Select(selected->next);
}

// Works on the selected node only, so a caller that means another node has to select that one
// first, as CloseSubmenu does.
void CMenuSelector::ShowSelectedChildren(bool show)
{
    if (!selected)
        return;
    for (const std::string& child : selected->childNames)
        if (CMenuNode* c = NodeNamed(child))
            c->SetShown(show);
}

// Makes the selected node the innermost open one and moves the selection to its first selectable
// child. Returns true only when such a child was found; a node without children still closes other
// branches and hides its siblings, then returns false.
bool CMenuSelector::OpenSubmenu()
{
    if (!selected)
        return false;
    CMenuNode* node = selected;
    // Parents are linked here from the child names, because CloseSubmenu, Escape and the level
    // selection later find their way back through parent.
    for (const std::string& child : node->childNames)
        if (CMenuNode* c = NodeNamed(child))
            c->parent = node;
    if (node->parent)
        for (const std::string& sibling : node->parent->childNames)
            if (CMenuNode* s = NodeNamed(sibling); s && s->hide)
                s->SetShown(false);
    // With a mouse the player can click a node outside the innermost submenu, so open branches are
    // closed until the clicked node's parent is on top. With a trail of A, B and a click on
    // another child of A, B's children are hidden and B is popped, leaving A. A node without a
    // parent empties the trail.
    if (showCursor)
        while (!navList.empty() && navList.back() != node->parent)
        {
            CMenuNode* open = navList.back();
            for (const std::string& child : open->childNames)
                if (CMenuNode* c = NodeNamed(child))
                    c->SetShown(false);
            navList.pop_back();
        }
    if (node->childNames.empty())
        return false;
    ShowSelectedChildren(true);
    PlaySound(pullUpSound, kPullUpSound);
    navList.push_back(node);
    for (const std::string& child : node->childNames)
    {
        CMenuNode* c = NodeNamed(child);
        if (c && c->selectable)
        {
            Select(c);
            return true;
        }
    }
    return false;
}

// Steps back one level and returns false when no submenu is open, which ends the loop in Update
// and tells Escape to look for an exit node instead.
bool CMenuSelector::CloseSubmenu()
{
    if (!selected || navList.empty() || !navList.back())
        return false;
    PlaySound(dropDownSound, kDropDownSound);
    // The owner is selected before its children are hidden because ShowSelectedChildren reads the
    // selection, and it is popped only afterwards because navList is where it is read from.
    Select(navList.back());
    ShowSelectedChildren(false);
    navList.pop_back();
    if (selected->parent)
        for (const std::string& sibling : selected->parent->childNames)
            if (CMenuNode* s = NodeNamed(sibling); s && s->hide)
                s->SetShown(true);
    return true;
}

// Finds the node under the cursor, or null. The first selectable hit in the order of the menu's
// nodes wins. The menu must be set, which Update has checked before the call.
CMenuNode* CMenuSelector::HoverCandidate() const
{
    // While a bindable node is selected nothing counts as hovered, so moving the mouse cannot take
    // the selection away from it.
    if (selected && selected->bindable)
        return nullptr;
    const int x = CursorX(), y = CursorY();
    CMenuNode* candidate = nullptr;
    for (auto& entry : menu->nodes)
    {
        CMenuNode* node = entry.second;
        if (!node->shown)
            continue;
        bool hit;
        if (auto* slides = dynamic_cast<CMenuSlides*>(node))
        {
            hit = slides->HitTest(x, y) || slides->HitLeftArrow(x, y) || slides->HitRightArrow(x, y);
            if (hit && !slides->selectable)
            {
                // The list of a statistics page stands for its title slide; a later hit replaces it.
                if (IsStatsList(node->name))
                    if (CMenuNode* title = menu->GetNode(SwapSuffix(node->name, "Stats", "Slide")))
                        candidate = title;
                continue;
            }
        }
        else if (auto* bar = dynamic_cast<CMenuProgressBar*>(node))
            hit = bar->HitLeftArrow(x, y) || bar->HitRightArrow(x, y) || bar->HitTest(x, y);
        else
            hit = node->HitTest(x, y);
        // A direct hit returns at once and so beats a title slide remembered from an earlier list.
        if (hit && node->selectable)
            return node;
    }
    return candidate;
}

// Gives the mouse button to the selected node: arrows for slides and bars, opening a submenu for
// the rest. clickedNav means Update has already spent this click on closing submenus.
void CMenuSelector::HandleMouseOnSelected(CMenuNode* candidate, bool clickedNav)
{
    (void)candidate;
    const int x = CursorX(), y = CursorY();
    const bool pressed = input->MouseButtonPressed(0);
    const bool held = (input->mouseState.rgbButtons[0] & 0x80) != 0;
    if (auto* slides = dynamic_cast<CMenuSlides*>(selected))
    {
        // Holding the button is enough, because a row ignores new turns while it is moving and so
        // advances one slide at a time.
        if (!slides->selectable || !held)
            return;
        CSoundManager* s = sound ? sound : CSoundManager::GetInstance();
        buttonSound = s->Load(kButtonSound, false, false, false, false, kSoundDistance, false);
        auto* names = dynamic_cast<CMenuSlides*>(NodeNamed("LevelSelectNames"));
        // The level names are a row of their own and are turned together with the level pictures.
        // The comparison with the row itself keeps one click from turning the names twice.
        const bool levelSelect = Contains(slides->name, "LevelSelect") && names && names != slides;
        if (slides->HitLeftArrow(x, y))
        {
            // On a horizontal row the left arrow moves the content right, bringing the previous
            // slide to the middle. On a vertical row the same arrow does what the Down key does.
            slides->horizontal ? slides->SlideRight() : slides->SlideLeft();
            if (levelSelect)
                names->SlideRight();
        }
        else if (slides->HitRightArrow(x, y))
        {
            slides->horizontal ? slides->SlideLeft() : slides->SlideRight();
            if (levelSelect)
                names->SlideLeft();
        }
        if (IsStatsTitle(slides->name))
            if (auto* list = dynamic_cast<CMenuSlides*>(NodeNamed(SwapSuffix(slides->name, "Slide", "Stats"))))
            {
                if (list->HitLeftArrow(x, y))
                    list->SlideLeft();
                else if (list->HitRightArrow(x, y))
                    list->SlideRight();
            }
        return;
    }
    if (auto* bar = dynamic_cast<CMenuProgressBar*>(selected))
    {
        // A segmented bar moves one step for each press, as a held button would run through its
        // steps within a few frames; a continuous bar keeps moving while the button is down.
        const bool segmented = bar->segmentCount != 0;
        if (bar->HitLeftArrow(x, y))
        {
            if (segmented ? pressed : held)
                bar->Decrease();
        }
        else if (bar->HitRightArrow(x, y))
        {
            if (segmented ? pressed : held)
                bar->Increase();
        }
        else if (bar->HitTest(x, y) && held)
            bar->SetFromMouseX(x);
        return;
    }
    // Without the clickedNav test, the click that closed a submenu would open it again in the same
    // frame.
    if (pressed && selected->HitTest(x, y) && !clickedNav)
        OpenSubmenu();
}

// Handles one key for each frame, tested in the order up, left, down, right, Escape, Enter.
// Missing neighbours need no test, since Select ignores null. Continuous bars and the turning of
// slides are left to HandleHeldKeys.
void CMenuSelector::HandlePressedKeys()
{
    CGamepad* pad = gamepad ? gamepad : CGamepad::GetInstance();
    const int type = selected->nodeType;
    auto loadButtonSound = [this]() {
        CSoundManager* s = sound ? sound : CSoundManager::GetInstance();
        buttonSound = s->Load(kButtonSound, false, false, false, false, kSoundDistance, false);
    };
    auto playButtonSound = [this]() {
        CSoundManager* s = sound ? sound : CSoundManager::GetInstance();
        s->Play(buttonSound, 0.0, 0.0, 0.0);
    };
    auto* slides = dynamic_cast<CMenuSlides*>(selected);
    auto* bar = dynamic_cast<CMenuProgressBar*>(selected);
    if (input->KeyPressed(kKeyUp) || pad->IsUpPressed(true))
    {
        loadButtonSound();
        if (slides)
        {
            // Up and Down leave a horizontal row for the neighbouring node. On a vertical row they
            // turn the slides, so the selection stays.
            if (slides->horizontal)
                Select(selected->prev);
        }
        else
        {
            Select(selected->prev);
            playButtonSound();
        }
    }
    else if (input->KeyPressed(kKeyLeft) || pad->IsLeftPressed(true))
    {
        loadButtonSound();
        if (bar)
        {
            if (bar->segmentCount != 0)
                bar->Decrease();
        }
        else if (!slides)
        {
            Select(selected->prev);
            playButtonSound();
        }
    }
    else if (input->KeyPressed(kKeyDown) || pad->IsDownPressed(true))
    {
        loadButtonSound();
        if (slides)
        {
            if (slides->horizontal)
                SelectNext();
        }
        else
        {
            SelectNext();
            playButtonSound();
        }
    }
    else if (input->KeyPressed(kKeyRight) || pad->IsRightPressed(true))
    {
        loadButtonSound();
        if (bar)
        {
            if (bar->segmentCount != 0)
                bar->Increase();
        }
        else if (!slides)
        {
            SelectNext();
            playButtonSound();
        }
    }
    else if (input->KeyPressed(kKeyEscape) || pad->IsBPressed())
    {
        // Escape closes the innermost submenu first. When none is open it only moves the selection
        // to the first sibling named Exit or Cancel and does not activate it.
        if (!CloseSubmenu() && selected->parent)
            for (const std::string& sibling : selected->parent->childNames)
            {
                CMenuNode* s = NodeNamed(sibling);
                if (s && (s->name == "Exit" || s->name == "Cancel"))
                {
                    Select(s);
                    PlaySound(buttonSound, kButtonSound);
                    break;
                }
            }
    }
    else if (input->KeyPressed(kKeyReturn) || input->KeyPressed(kKeyPadEnter) || pad->IsAPressed())
    {
        if (Contains(selected->name, "LevelSelect") && selected->parent)
        {
            char start[64];
            // Enter on a level row jumps to the start button named after the row's parent, so a
            // parent called Story leads to StartStory. snprintf cuts a long name to fit the
            // buffer, and an unknown name leaves the selection alone.
            std::snprintf(start, sizeof start, "Start%s", selected->parent->name.c_str());
            Select(NodeNamed(start));
        }
        else if (type == NODE_BUTTON && !selected->animating)
        {
            // Played here because OpenSubmenu returns before its own sound when the button has no
            // children.
            PlaySound(pullUpSound, kPullUpSound);
            OpenSubmenu();
        }
    }
}

// Repeats on each frame while a key is down. It reads the selection afresh, so after
// HandlePressedKeys has moved it, the newly selected node receives the key.
void CMenuSelector::HandleHeldKeys()
{
    CGamepad* pad = gamepad ? gamepad : CGamepad::GetInstance();
    auto* slides = dynamic_cast<CMenuSlides*>(selected);
    auto* bar = dynamic_cast<CMenuProgressBar*>(selected);
    auto* names = dynamic_cast<CMenuSlides*>(NodeNamed("LevelSelectNames"));
    const bool levelSelect = slides && Contains(slides->name, "LevelSelect") && names && names != slides;
    // A tap shorter than a frame is gone from the key state by the time it is read; its press
    // still turns the slides once.
    auto down = [this](int key) { return input->KeyDown(key) || input->KeyPressed(key); };
    if (down(kKeyLeft) || pad->IsLeftPressed(false))
    {
        // Segmented bars are left out because HandlePressedKeys has already stepped them for this
        // press.
        if (bar && bar->segmentCount == 0)
            bar->Decrease();
        else if (slides && slides->horizontal)
        {
            slides->SlideRight();
            if (levelSelect)
                names->SlideRight();
        }
    }
    else if (down(kKeyRight) || pad->IsRightPressed(false))
    {
        if (bar && bar->segmentCount == 0)
            bar->Increase();
        else if (slides && slides->horizontal)
        {
            slides->SlideLeft();
            if (levelSelect)
                names->SlideLeft();
        }
    }
    else if (down(kKeyUp) || pad->IsUpPressed(false))
    {
        if (slides && !slides->horizontal)
            slides->SlideRight();
    }
    else if (down(kKeyDown) || pad->IsDownPressed(false))
    {
        if (slides && !slides->horizontal)
            slides->SlideLeft();
    }
}

// Lets Up and Down page the list while its title slide holds the selection; UserStatsWeaponsSlide,
// for example, pages UserStatsWeaponsStats. Other nodes and a missing list are ignored.
void CMenuSelector::PageStatsList()
{
    if (!IsStatsTitle(selected->name))
        return;
    auto* list = dynamic_cast<CMenuSlides*>(NodeNamed(SwapSuffix(selected->name, "Slide", "Stats")));
    if (!list)
        return;
    CGamepad* pad = gamepad ? gamepad : CGamepad::GetInstance();
    if (input->KeyDown(kKeyUp) || pad->IsUpPressed(true))
        list->SlideRight();
    else if (input->KeyDown(kKeyDown) || pad->IsDownPressed(true))
        list->SlideLeft();
}

int CMenuSelector::Update()
{
    if (!menu)
        return 0;
    if (!input)
        input = CKVR_DirectInput::GetInstance();
    const CGameConfig* config = CGameConfig::GetInstance();
    const float dx = float(input->mouseState.lX) * config->mouseLookX * 2.0f;
    // The sign is turned because the mouse reports downward movement as positive while the
    // cursor's y grows upward. With mouseLookY at 1, a reading of 3 moves the cursor 6 pixels
    // down.
    const float dy = -float(input->mouseState.lY) * config->mouseLookY * 2.0f;
    const bool moved = dx > kMoveThreshold || dx < -kMoveThreshold || dy > kMoveThreshold || dy < -kMoveThreshold;
    if (moved)
    {
        cursorX += dx;
        cursorY += dy;
    }
    cursorX = std::clamp(cursorX, 0.0f, kScreenWidth);
    cursorY = std::clamp(cursorY, 0.0f, kScreenHeight);

    CMenuNode* candidate = HoverCandidate();
    const bool held = (input->mouseState.rgbButtons[0] & 0x80) != 0;
    // A resting mouse must not take the selection back from the keys, hence the test for movement
    // or a held button. Nodes in the trail are skipped so that passing over them does not leave
    // the open submenu; they need a click.
    if (candidate && candidate != selected && !IsInNavList(candidate) && (moved || held))
    {
        // The sound plays only for a node other than the last one hovered, so coming back to the
        // same node after using the keys is silent.
        if (candidate != lastHovered)
            PlaySound(buttonSound, kButtonSound);
        lastHovered = candidate;
        Select(candidate);
    }
    if (selected)
    {
        bool clickedNav = false;
        if (input->MouseButtonPressed(0) && candidate && candidate->HitTest(CursorX(), CursorY()) &&
            IsInNavList(candidate))
        {
            // Closes from the innermost level until the clicked node itself has been popped. With
            // a trail of A, B, C, a click on B closes C and then B and leaves A.
            while (IsInNavList(candidate) && CloseSubmenu())
            {
            }
            clickedNav = true;
            Select(candidate);
        }
        HandleMouseOnSelected(candidate, clickedNav);
        HandlePressedKeys();
        HandleHeldKeys();
        PageStatsList();
    }
    Select(selected);
    return selected && Contains(selected->name, "Bind") ? 1 : 0;
}

void CMenuSelector::DrawBar(const CMenuNode* node, float scaleX, float halfWidth, float alpha) const
{
    CRenderer* r = renderer ? renderer : GetRenderer();
    const float x = node->current.position[0], y = node->current.position[1];
    // The middle piece is stretched sideways only and centred on the node. The caps keep their
    // size and sit against its ends, at x - halfWidth and x + halfWidth.
    r->DrawTexture(uint32_t(middle.textureId), Trunc(x - middle.halfWidth * scaleX), Trunc(y - middle.halfHeight),
                   scaleX, 1.0f, nullptr, 0.0f, 1.0f, 1.0f, 1.0f, alpha);
    if (leftCap.textureId >= 0)
        r->DrawTexture(uint32_t(leftCap.textureId), Trunc(x - float(leftCap.width) - halfWidth),
                       Trunc(y - leftCap.halfHeight), 1.0f, 1.0f, nullptr, 0.0f, 1.0f, 1.0f, 1.0f, alpha);
    if (rightCap.textureId >= 0)
        r->DrawTexture(uint32_t(rightCap.textureId), Trunc(x + halfWidth), Trunc(y - rightCap.halfHeight), 1.0f,
                       1.0f, nullptr, 0.0f, 1.0f, 1.0f, 1.0f, alpha);
}

int CMenuSelector::RenderBar()
{
    if (middle.textureId < 0)
        return 0;
    constexpr float kTrailAlpha = 0.5f;
    for (const CMenuNode* node : navList)
    {
        // A node with hide set goes off the screen with its siblings once its submenu opens, so a
        // bar for it would stand behind nothing.
        if (!node || node->hide)
            continue;
        float scaleX = 0.0f, halfWidth = 0.0f;
        // Fitted anew for each node of the trail, because barScaleX and barHalfWidth hold the
        // values of the selected node only.
        BarFit(node, scaleX, halfWidth);
        DrawBar(node, scaleX, halfWidth, kTrailAlpha);
    }
    if (selected && selected->nodeType != NODE_SLIDES && selected->nodeType != NODE_PROGRESS_BAR &&
        !selected->animating)
        DrawBar(selected, barScaleX, barHalfWidth, 1.0f);
    return 0;
}

int CMenuSelector::RenderCursor()
{
    if (!showCursor || cursor.textureId < 0)
        return 0;
    CRenderer* r = renderer ? renderer : GetRenderer();
    // The picture hangs below the cursor position, so its upper left corner is the point that the
    // hit tests use.
    r->DrawTexture(uint32_t(cursor.textureId), Trunc(cursorX), Trunc(cursorY - float(cursor.height)), 1.0f, 1.0f,
                   nullptr, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    return 0;
}
