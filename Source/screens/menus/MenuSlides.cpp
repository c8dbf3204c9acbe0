/*
 * Shows a ring of texts, pictures or both through a fixed row of slots, with the current slide in
 * the middle one. AddState builds the slots, SlideRight and SlideLeft start a turn, and Update
 * blends each slot's look towards its neighbour and steps the slide indices when the time is up.
 * Render draws from the moving looks, while UpdateBounds works out the mouse boxes from the
 * resting layout with the same position formulas, so a change to one has to be made in the other.
 * Init clears the largest scale and the duration, so slots and timing belong after it.
 */
#include "screens/menus/MenuSlides.h"

#include "engine/app/Timer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"
#include "engine/sound/SoundManager.h"
#include "records/ProfileManager.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace
{
// Text size at a factor of 1. Measured text widths are multiplied by the same factor as this size,
// which keeps the text centred.
constexpr float kTextSize = 17.5f;
// The medal title is shrunk to fit this many pixels.
constexpr float kTitleWidth = 250.0f;
constexpr float kSoundDistance = 5.0f;
const char* const kClickSoundPath = "Resource\\Sound\\UI\\button15.ogg";

// Brings an index into 0 to count - 1, also from below: with a count of 5, 7 becomes 2 and -1
// becomes 4, since the remainder of a negative number is not positive in C++. An empty list gives
// -1, which must not be used as an index.
int32_t Wrap(int32_t k, int32_t count)
{
    if (count <= 0)
        return -1;
    k %= count;
    return k < 0 ? k + count : k;
}

// At t = 0 the result is a and at t = 1 it is b. Update passes the target as a, because its t runs
// down from 1 to 0.
void Lerp(const float* a, const float* b, float t, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast is needed because tolower is undefined for negative values, which a
               // plain char can hold for letters outside ASCII.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

CMenuSlides::CMenuSlides()
{
    nodeType = NODE_SLIDES;
    selectable = true;
}

CMenuSlides::CMenuSlides(std::string nodeName) : CMenuSlides()
{
    name = std::move(nodeName);
}

int CMenuSlides::Init()
{
    renderer = GetRenderer();
    stateIndex = 0;
    // Kept like every picture of a menu: the texture cache keeps the flags of a path's first load,
    // and a level's end must not free arrows the progress bars share.
    SetSprite(leftArrow, LoadMenuTexture("Resource\\Texture\\UI\\M_TEX_ArrowLeft.tga", true, true));
    SetSprite(rightArrow, LoadMenuTexture("Resource\\Texture\\UI\\M_TEX_ArrowRight.tga", true, true));
    arrowOffset = {0.0f, 0.0f, 0.0f};
    // With a duration of 0 a turn ends on the next frame that takes any time, so a row that should
    // glide needs its duration set after this.
    slideDuration = slideTimer = maxScaleY = 0.0f;
    currentSlide = currentTexture = middleSlot = slideDirection = 0;
    target = MenuDrawState();
    target.position[2] = 1.0f;
    fadeTimer = kFadeSeconds;
    horizontal = true;
    return 0;
}

// Adds a slot at the end of the row; calls beyond kMaxSlots are ignored. The target and rest lists
// are copied from the layout each time, since Update indexes them with the slot numbers of
// slotLooks and they must stay equally long.
void CMenuSlides::AddState(const MenuDrawState& state)
{
    if (slotLayout.size() >= kMaxSlots)
        return;
    maxScaleY = std::max(maxScaleY, state.scale[1]);
    slotLayout.push_back(state);
    // Three slots give middle slot 1, four give 2 and five give 2, so an even row has one more
    // slot before the middle than after it.
    middleSlot = Trunc(slotLayout.size() / 2);
    slotLooks.push_back(state);
    slotTarget = slotLayout;
    slotRest = slotLayout;
}

// Starts a turn by one slide, -1 for the previous and +1 for the next. A call during a turn is
// dropped, which lets a held key or button call it on each frame. The slide indices stay as they
// are until Update finishes the turn.
void CMenuSlides::StartSlide(int32_t direction)
{
    if (animating)
        return;
    slideTimer = slideDuration;
    animating = true;
    const size_t n = slotLayout.size();
    for (size_t i = 0; i < n; ++i)
    {
        // Right: each slot's content glides toward the next slot; left: toward the previous one.
        const size_t to = direction < 0 ? (i + 1 < n ? i + 1 : 0) : (i > 0 ? i - 1 : n - 1);
        // With three slots and a direction of -1, the content of slot 0 goes to 1, 1 to 2 and 2
        // back to 0; with +1, slot 0 goes to 2, 1 to 0 and 2 to 1.
        slotTarget[i] = slotLayout[to];
        slotRest[i] = slotLayout[i];
    }
    slideDirection = direction;
    // The handle is loaded by Update, so a turn started before the first Update is silent, as is
    // one of a row that cannot be selected.
    if (selectable && clickSound >= 0)
        CSoundManager::GetInstance()->Play(clickSound, 0.0, 0.0, 0.0);
}

// Keeps the medal text and title in step with the medal icons. Only the icon row passes the name
// test, so the calls made on the companions end here and do not go round in circles.
void CMenuSlides::PageMedalCompanions(bool right)
{
    if (name != "UserMedalsIconSlide" || !CMenuManager::Exists())
        return;
    CMenu* main = CMenuManager::GetInstance()->MenuOfType(MENU_MAIN);
    if (!main)
        return;
    for (const char* companion : {"UserMedalsTextSlide", "UserMedalsTitleSlide"})
        if (auto* s = dynamic_cast<CMenuSlides*>(main->GetNode(companion)))
            if (s != this)
                right ? s->SlideRight() : s->SlideLeft();
}

void CMenuSlides::SlideRight()
{
    StartSlide(-1);
    PageMedalCompanions(true);
}

void CMenuSlides::SlideLeft()
{
    StartSlide(+1);
    PageMedalCompanions(false);
}

int CMenuSlides::Update()
{
    clickSound = CSoundManager::GetInstance()->Load(kClickSoundPath, false, false, false, false, kSoundDistance, false);
    const float dt = CTimer::GetInstance()->deltaSeconds;
    if (animating)
    {
        slideTimer -= dt;
        if (slideTimer < 0.0f)
        {
            animating = false;
            // Looks and indices have to change in the same frame. With five texts, three slots and
            // text 2 current, the slots show 1, 2, 3; after a turn to the right text 1 has glided
            // into the middle, and with current 1 the reset slots show 0, 1, 2, so nothing jumps.
            slotLooks = slotRest;
            currentSlide += slideDirection;
            currentTexture += slideDirection;
            slideDirection = 0;
        }
        else
        {
            // A slide of no length ends on its next frame (the timer is then below 0).
            const float t = slideDuration > 0.0f ? slideTimer / slideDuration : 0.0f;
            for (size_t i = 0; i < slotLooks.size(); ++i)
            {
                // With a quarter of the time left t is 0.25, and the slot is three quarters of the
                // way to its target.
                Lerp(slotTarget[i].position, slotRest[i].position, t, slotLooks[i].position, 3);
                Lerp(slotTarget[i].colour, slotRest[i].colour, t, slotLooks[i].colour, 4);
                Lerp(slotTarget[i].scale, slotRest[i].scale, t, slotLooks[i].scale, 3);
            }
        }
    }
    // Texts and pictures wrap separately because the two lists can differ in length. This has to
    // come before UpdateBounds, which looks up the slide in the middle.
    const int32_t texts = GetSlideCount(), pictures = Trunc(slideTextures.size());
    if (currentSlide < 0)
        currentSlide = texts - 1;
    else if (currentSlide >= texts)
        currentSlide = 0;
    if (currentTexture < 0)
        currentTexture = pictures - 1;
    else if (currentTexture >= pictures)
        currentTexture = 0;
    // Texts and pictures are sized by slot scale divided by maxScaleY. Behind a background picture
    // the largest slot therefore has factor 1; without one the slot's own scale counts, so a scale
    // of 0.5 with a maximum of 2 gives 0.25 with the background and 0.5 without.
    if (sprite.textureId < 0)
        maxScaleY = 1.0f;
    if (fadeTimer > 0.0f)
        fadeTimer -= dt;
    if (!slotLayout.empty())
    {
        // The node as a whole takes the resting look of the middle slot, not the moving one, so
        // its position stays still while the slides turn.
        const MenuDrawState& m = slotLayout[size_t(middleSlot)];
        std::copy(m.position, m.position + 3, current.position);
        std::copy(m.colour, m.colour + 4, current.colour);
        std::copy(m.scale, m.scale + 3, current.scale);
    }
    UpdateBounds();
    return 0;
}

int32_t CMenuSlides::TextSlideInSlot(int32_t slot) const
{
    // With text 0 current, middle slot 1 and five texts, slot 0 shows text 4 and slot 2 shows text
    // 1.
    return Wrap(currentSlide - middleSlot + slot, GetSlideCount());
}

int32_t CMenuSlides::PictureSlideInSlot(int32_t slot) const
{
    return Wrap(currentTexture - middleSlot + slot, Trunc(slideTextures.size()));
}

// Tells whether a slot, given by its distance from the middle, shows a slide that a slot with
// precedence already shows, which happens when the ring is shorter than the row. With two slides
// in three slots, offset -1 repeats offset +1 and is hidden, leaving the middle and the right. The
// middle itself never counts as a repeat.
bool CMenuSlides::SlotRepeatsASlide(int32_t offset, int32_t count)
{
    if (offset == 0 || count <= 0)
        return false;
    const int32_t reach = offset < 0 ? -offset : offset;
    // Slots nearer the middle come first; at the same distance the right one comes first.
    for (int32_t nearer = -reach; nearer <= reach; ++nearer)
    {
        const int32_t distance = nearer < 0 ? -nearer : nearer;
        const bool before = distance < reach || (distance == reach && nearer > 0 && offset < 0);
        // Two slots show the same slide exactly when the distance between them is a multiple of
        // the slide count.
        if (before && Wrap(offset - nearer, count) == 0)
            return true;
    }
    return false;
}

bool CMenuSlides::SlotHidden(int32_t slot, int32_t count) const
{
    // While the row turns, a slot's content is judged by the slot it comes to rest in, so a slide
    // glides into the middle instead of sweeping across to a place where it will not show.
    const int32_t n = Trunc(slotLayout.size());
    int32_t rest = slot;
    // This is the same step to the neighbouring slot as in StartSlide, and the two must agree, or
    // a slide would be judged by a slot it does not glide to.
    if (animating && n > 0)
        rest = slideDirection < 0 ? (slot + 1 < n ? slot + 1 : 0) : (slot > 0 ? slot - 1 : n - 1);
    return SlotRepeatsASlide(rest - middleSlot, count);
}

// Draws from back to front: the background picture of each slot, the texts, the slide pictures and
// last the arrows. All of them share the fade, which rises from 0 to 1 while fadeTimer runs down.
int CMenuSlides::Render()
{
    CRenderer* r = Renderer();
    const float fade = fadeTimer > 0.0f ? 1.0f - fadeTimer / kFadeSeconds : 1.0f;
    const bool title = name == "UserMedalsTitleSlide";
    // Slots scaled to nothing (or a file without scale) draw their contents at the slot's own size.
    const float scaleY = maxScaleY > 0.0f ? maxScaleY : 1.0f;
    auto drawSprite = [&](const MenuDrawState& look) {
        const float *p = look.position, *c = look.colour, *s = look.scale;
        // Position and half size are cut to whole pixels separately, and UpdateBounds does it the
        // same way; joining them in one place only could set the box a pixel off the picture.
        r->DrawTexture(uint32_t(sprite.textureId), Trunc(p[0]) - Trunc(s[0] * sprite.halfWidth),
                       Trunc(p[1]) - Trunc(s[1] * sprite.halfHeight), s[0], s[1], nullptr, 0.0f, c[0], c[1], c[2],
                       c[3] * fade);
    };
    const int32_t slots = Trunc(slotLooks.size());
    // The row holds the text slides, or the pictures when it has no texts.
    const int32_t rowLength = GetSlideCount() > 0 ? GetSlideCount() : Trunc(slideTextures.size());
    if (sprite.textureId >= 0 && !title)
        for (int32_t i = 0; i < slots; ++i)
            if (!SlotHidden(i, rowLength))
                drawSprite(slotLooks[size_t(i)]);
    if (GetSlideCount() > 0)
        for (int32_t i = 0; i < slots; ++i)
        {
            // The check comes before the index is used. Inside this branch the count is above
            // zero, so TextSlideInSlot cannot return -1.
            if (SlotHidden(i, GetSlideCount()))
                continue;
            const MenuDrawState& look = slotLooks[size_t(i)];
            const int32_t k = TextSlideInSlot(i);
            const std::string& text = slideTexts[size_t(k)];
            const float w = float(r->MeasureText(text.c_str()));
            float f = look.scale[1] / scaleY;
            // A title measuring 400 pixels gets a factor of 0.625 and so ends up 250 wide. Shorter
            // titles keep the slot's factor.
            if (title && w > kTitleWidth)
                f = kTitleWidth / w;
            float alpha = look.colour[3] * fade;
            // slideAlphas may be shorter than the list of slides; a slide without an entry keeps
            // the slot's own alpha.
            if (size_t(k) < slideAlphas.size())
                alpha *= slideAlphas[size_t(k)];
            // The title row draws its background here, so it appears once for each text shown and
            // not at all when there are no texts.
            if (title && sprite.textureId >= 0)
                drawSprite(look);
            const float *p = look.position, *c = look.colour;
            // Both the line height and its half are cut to whole numbers: a default size of 17.5
            // gives 23.5, then 23, then 11.
            const float halfText = float(Trunc(float(Trunc(r->defaultTextSize + 6.0f)) * 0.5f));
            r->DrawText(text.c_str(), p[0] - float(Trunc(w * 0.5f)) * f, p[1] - halfText * f, kTextSize * f, c[0],
                        c[1], c[2], alpha, false, true);
        }
    if (!slideTextures.empty())
        for (int32_t i = 0; i < slots; ++i)
        {
            if (SlotHidden(i, Trunc(slideTextures.size())))
                continue;
            const MenuDrawState& look = slotLooks[size_t(i)];
            const int32_t k = PictureSlideInSlot(i);
            MenuSprite picture;
            SetSprite(picture, slideTextures[size_t(k)]);
            // A negative id marks a slide without a picture; its place in the ring stays, but
            // nothing is drawn.
            if (picture.textureId < 0)
                continue;
            const float f = look.scale[1] / scaleY;
            float alpha = look.colour[3] * fade;
            if (size_t(k) < slideAlphas.size())
                alpha *= slideAlphas[size_t(k)];
            const float *p = look.position, *c = look.colour, *s = look.scale;
            r->DrawTexture(uint32_t(picture.textureId),
                           Trunc(p[0] - f * float(Trunc(float(picture.width) * 0.5f))),
                           Trunc(p[1] - float(Trunc(float(picture.height) * 0.5f)) * f), s[0], s[1], nullptr, 0.0f,
                           c[0], c[1], c[2], alpha);
        }
    // The level names and the medal title and text are turned along with another row, so they show
    // no arrows. The test for an empty layout also guards the access to the middle slot below.
    if (name == "LevelSelectNames" || title || name == "UserMedalsTextSlide" || slotLayout.empty())
        return 0;
    const MenuDrawState& M = slotLayout[size_t(middleSlot)];
    const float *m = M.position, *ms = M.scale;
    // The arrows are how a row of slides shows it has the focus: bright while selected, dim else.
    const float shade = selected ? 1.0f : kIdleArrowShade;
    const float c[4] = {M.colour[0] * shade, M.colour[1] * shade, M.colour[2] * shade, M.colour[3]};
    const float a = c[3] * fade;
    if (horizontal)
    {
        // The arrow's centre lies arrowOffset.x from the middle of the row. With an offset of 100,
        // a half width of 16, scale 1 and the middle at 512, the left arrow starts at 396 and the
        // right one at 596, giving centres at 412 and 612. The slot's scale moves the arrows but
        // does not size them.
        if (leftArrow.textureId >= 0)
            r->DrawTexture(uint32_t(leftArrow.textureId),
                           Trunc(m[0]) - Trunc((arrowOffset.x + leftArrow.halfWidth) * ms[0]),
                           Trunc(m[1]) - Trunc(leftArrow.halfHeight), 1.0f, 1.0f, nullptr, 0.0f, c[0], c[1], c[2],
                           a);
        if (rightArrow.textureId >= 0)
            r->DrawTexture(uint32_t(rightArrow.textureId),
                           Trunc((arrowOffset.x - rightArrow.halfWidth) * ms[0]) + Trunc(m[0]),
                           Trunc(m[1]) - Trunc(rightArrow.halfHeight), 1.0f, 1.0f, nullptr, 0.0f, c[0], c[1], c[2],
                           a);
    }
    else
    {
        // Both pictures are turned by the same angle. For a positive arrowOffset.y the left arrow
        // lies below the middle and the right one above it, and here the slot's scale sizes them
        // too.
        constexpr float kUpright = 270.0f;
        if (leftArrow.textureId >= 0)
            r->DrawTexture(uint32_t(leftArrow.textureId),
                           Trunc(m[0] - float(Trunc((arrowOffset.x + leftArrow.halfWidth) * ms[0]))),
                           Trunc(m[1] - float(Trunc(arrowOffset.y + leftArrow.halfHeight)) * ms[1]), ms[0], ms[1],
                           nullptr, kUpright, c[0], c[1], c[2], a);
        if (rightArrow.textureId >= 0)
            r->DrawTexture(uint32_t(rightArrow.textureId),
                           Trunc(m[0] - float(Trunc((arrowOffset.x + rightArrow.halfWidth) * ms[0]))),
                           Trunc(float(Trunc(arrowOffset.y - rightArrow.halfHeight)) * ms[1] + m[1]), ms[0],
                           ms[1], nullptr, kUpright, c[0], c[1], c[2], a);
    }
    return 0;
}

int CMenuSlides::Exit()
{
    return CMenuNode::Exit();
}

namespace
{
// The screen box of a picture drawn as the texture draw does it: the scaled quad from (x, y),
// turned by `angle` degrees about the middle of the unscaled picture.
MenuBox DrawnQuad(int32_t x, int32_t y, const MenuSprite& s, float sx, float sy, float angle)
{
    // A 64 by 32 picture at (100, 100), unscaled and turned by 270 degrees, has its pivot at (132,
    // 116) and covers about 116 to 148 across and 84 to 148 upward. The four corners are turned
    // one by one, and the box is the smallest upright one around them.
    const float pivotX = float(x) + float(s.width) * 0.5f, pivotY = float(y) + float(s.height) * 0.5f;
    const float a = -angle * 3.14159265f / 180.0f, c = std::cos(a), n = std::sin(a);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (float u : {0.0f, float(s.width) * sx})
        for (float v : {0.0f, float(s.height) * sy})
        {
            const float dx = u - float(s.width) * 0.5f, dy = v - float(s.height) * 0.5f;
            const float px = pivotX + dx * c - dy * n, py = pivotY + dx * n + dy * c;
            lo[0] = std::min(lo[0], px), lo[1] = std::min(lo[1], py);
            hi[0] = std::max(hi[0], px), hi[1] = std::max(hi[1], py);
        }
    MenuBox b;
    // Rounded outward, so pixels that the picture covers only in part still belong to the box.
    b.left = Trunc(std::floor(lo[0]));
    b.bottom = Trunc(std::floor(lo[1]));
    b.right = Trunc(std::ceil(hi[0]));
    b.top = Trunc(std::ceil(hi[1]));
    return b;
}

// A box without width counts as empty and gives way to the other one, so it does not stretch the
// result towards its position.
MenuBox Union(const MenuBox& a, const MenuBox& b)
{
    if (a.right <= a.left)
        return b;
    if (b.right <= b.left)
        return a;
    MenuBox u;
    u.left = std::min(a.left, b.left);
    u.bottom = std::min(a.bottom, b.bottom);
    u.right = std::max(a.right, b.right);
    u.top = std::max(a.top, b.top);
    return u;
}
} // namespace

void CMenuSlides::UpdateBounds()
{
    if (slotLayout.empty())
        return;
    // The boxes are where Render draws the middle slot's content and the arrows, so the mouse
    // takes the slide and the arrows the player sees.
    CRenderer* r = Renderer();
    const MenuDrawState& M = slotLayout[size_t(middleSlot)];
    const float *m = M.position, *ms = M.scale;
    const float scaleY = maxScaleY > 0.0f ? maxScaleY : 1.0f;
    const float f = ms[1] / scaleY;
    MenuBox content;
    // Starts as an empty box at the middle of the slot, which Union replaces with the first real
    // content. A slide that draws nothing keeps it.
    content.left = content.right = Trunc(m[0]);
    content.bottom = content.top = Trunc(m[1]);
    if (sprite.textureId >= 0)
        content = Union(content, DrawnQuad(Trunc(m[0]) - Trunc(ms[0] * sprite.halfWidth),
                                           Trunc(m[1]) - Trunc(ms[1] * sprite.halfHeight), sprite, ms[0], ms[1], 0.0f));
    if (GetSlideCount() > 0)
    {
        const std::string& text = slideTexts[size_t(TextSlideInSlot(middleSlot))];
        const float w = float(r->MeasureText(text.c_str()));
        float g = f;
        if (name == "UserMedalsTitleSlide" && w > kTitleWidth)
            g = kTitleWidth / w;
        const float halfText = float(Trunc(float(Trunc(r->defaultTextSize + 6.0f)) * 0.5f));
        const float x = m[0] - float(Trunc(w * 0.5f)) * g, y = m[1] - halfText * g;
        // Asks for the area the letters really cover at the size Render uses, since the measured
        // width and line height can differ from it. The box is then widened by 3 pixels on each
        // side to make small text easier to hit.
        const std::array<float, 4> ink = r->TextInkBox(text.c_str(), x, y, kTextSize * g, false);
        MenuBox t;
        if (ink[2] > ink[0])
        {
            t.left = Trunc(std::floor(ink[0])) - 3;
            t.bottom = Trunc(std::floor(ink[1])) - 3;
            t.right = Trunc(std::ceil(ink[2])) + 3;
            t.top = Trunc(std::ceil(ink[3])) + 3;
        }
        else
        {
            // A text that leaves no ink, such as one of spaces, falls back to its measured width
            // and line height.
            t.left = Trunc(x);
            t.right = Trunc(x + w * g);
            t.bottom = Trunc(y);
            t.top = Trunc(y + 2.0f * halfText * g);
        }
        content = Union(content, t);
    }
    else if (!slideTextures.empty())
    {
        MenuSprite picture;
        SetSprite(picture, slideTextures[size_t(PictureSlideInSlot(middleSlot))]);
        if (picture.textureId >= 0)
            content = Union(content, DrawnQuad(Trunc(m[0] - f * float(Trunc(float(picture.width) * 0.5f))),
                                               Trunc(m[1] - float(Trunc(float(picture.height) * 0.5f)) * f),
                                               picture, ms[0], ms[1], 0.0f));
    }
    box = content;
    if (horizontal)
    {
        // Size and position repeat those in Render for each direction: unscaled and unturned for a
        // horizontal row, scaled and turned by 270 degrees for a vertical one.
        leftArrowBox = DrawnQuad(Trunc(m[0]) - Trunc((arrowOffset.x + leftArrow.halfWidth) * ms[0]),
                                 Trunc(m[1]) - Trunc(leftArrow.halfHeight), leftArrow, 1.0f, 1.0f, 0.0f);
        rightArrowBox = DrawnQuad(Trunc((arrowOffset.x - rightArrow.halfWidth) * ms[0]) + Trunc(m[0]),
                                  Trunc(m[1]) - Trunc(rightArrow.halfHeight), rightArrow, 1.0f, 1.0f, 0.0f);
    }
    else
    {
        constexpr float kUpright = 270.0f;
        leftArrowBox = DrawnQuad(Trunc(m[0] - float(Trunc((arrowOffset.x + leftArrow.halfWidth) * ms[0]))),
                                 Trunc(m[1] - float(Trunc(arrowOffset.y + leftArrow.halfHeight)) * ms[1]), leftArrow,
                                 ms[0], ms[1], kUpright);
        rightArrowBox = DrawnQuad(Trunc(m[0] - float(Trunc((arrowOffset.x + rightArrow.halfWidth) * ms[0]))),
                                  Trunc(float(Trunc(arrowOffset.y - rightArrow.halfHeight)) * ms[1] + m[1]),
                                  rightArrow, ms[0], ms[1], kUpright);
    }
}

void CMenuSlides::DrawBounds()
{
    CMenuNode::DrawBounds();
    DrawMenuBox(Renderer(), leftArrowBox);
    DrawMenuBox(Renderer(), rightArrowBox);
}

int CMenuSlides::SetShown(bool show)
{
    CMenuNode::SetShown(show);
    if (show)
    {
        // Showing the row starts it again at the first slide and fades it in from nothing. Hiding
        // it leaves the indices alone, so the last slide can still be read afterwards.
        currentSlide = 0;
        currentTexture = 0;
        fadeTimer = kFadeSeconds;
    }
    return 0;
}

// During a turn this is still the slide being left, because the index changes only at the end. An
// empty list gives an empty string.
std::string CMenuSlides::GetCurrentSlide() const
{
    if (currentSlide < 0 || currentSlide >= GetSlideCount())
        return std::string();
    return slideTexts[size_t(currentSlide)];
}

std::vector<std::string> CMenuSlides::GetProfileNames()
{
    std::vector<std::string> names;
    for (const ProfileEntry& entry : CProfileManager::GetInstance()->profiles)
        names.push_back(entry.name);
    return names;
}

// Rebuilds the list from the profiles, but only in a row that already holds the given name,
// regardless of case; other rows stay untouched.
void CMenuSlides::RefillProfileList(const std::string& profileName)
{
    // This must be tested before the texts are cleared, as they are what tells a profile list from
    // another row.
    const bool listed = std::any_of(slideTexts.begin(), slideTexts.end(),
                                    [&](const std::string& s) { return EqualIgnoringCase(s, profileName); });
    if (!listed)
        return;
    slideTexts.clear();
    // The manager rereads its profiles before GetProfileNames copies them, otherwise the row would
    // be filled from the old list.
    CProfileManager::GetInstance()->RefreshList();
    // The entry for a new profile comes first, so profile k stands at slide k + 1, and two
    // profiles give three slides. The row then starts again at this entry.
    slideTexts.push_back("New");
    for (std::string& n : GetProfileNames())
        slideTexts.push_back(std::move(n));
    currentSlide = 0;
}
