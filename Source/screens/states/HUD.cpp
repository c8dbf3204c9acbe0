/*
 * Turns the player's health, score and weapon state into pictures, read afresh each frame.
 * CHUD::Init loads the textures and builds one health bar and three carousels around weapons the
 * player already holds. Update then copies the score keeper's and player's values into the parts
 * and moves the carousels on, and Render draws what Update left there. A carousel change is a
 * blend between four fixed keyframes, with three slots each running from one keyframe to another.
 * Texture ids belong to the part that loaded them and go back through Release, which Shutdown sets
 * off before deleting the parts.
 */
#include "screens/states/HUD.h"

#include "engine/app/Timer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/traps/ExMineLayer.h"
#include "gameplay/traps/STMineLayer.h"
#include "gameplay/traps/SpikeLayer.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/weapons/Weapon.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/ScoreKeeper.h"

#include <cstdio>
#include <string>

namespace
{
const std::string kUi = "Resource\\Texture\\UI\\";
constexpr int32_t kBarCorner = 10; // every health-bar picture's lower-left corner, x and y
constexpr int32_t kFillStart = 78, kFillSpan = 232;
constexpr float kScoreSize = 14.875f;
constexpr int32_t kScoreRight = 251, kScoreStep = 14, kScoreY = 33;
constexpr int32_t kCrosshairX = 487, kCrosshairY = 359;
constexpr float kGaugeScale = 0.43448883f;
constexpr int32_t kGaugeDx = 52, kGaugeDy = 71;
constexpr float kNextScale = 0.21724442f, kCurrentScale = 0.3693155f;

uint32_t Load(const std::string& name, bool compress)
{
    return GetRenderer()->LoadTexture((kUi + name).c_str(), false, compress);
}

// Takes the id by reference and zeroes it, so a second call on the same variable does nothing and
// each load is given back once.
void Release(uint32_t& id)
{
    if (id)
        GetTextureManager()->Release(id);
    id = 0;
}

// A texture without a record counts as 0 by 0; the half sizes taken from it are then 0 too, and
// the picture is placed without a centring offset.
void Size(uint32_t id, int32_t& width, int32_t& height)
{
    const TextureRecord* record = GetTextureManager()->Find(id);
    width = record ? record->width : 0;
    height = record ? record->height : 0;
}

// Blends position, scale and colour but leaves out.time alone. t is not clamped here; StepSlot
// passes only values above 0 and up to 1.
void Lerp(const MenuDrawState& a, const MenuDrawState& b, float t, MenuDrawState& out)
{
    for (int i = 0; i < 3; ++i)
    {
        out.position[i] = a.position[i] + (b.position[i] - a.position[i]) * t;
        out.scale[i] = a.scale[i] + (b.scale[i] - a.scale[i]) * t;
    }
    for (int i = 0; i < 4; ++i)
        out.colour[i] = a.colour[i] + (b.colour[i] - a.colour[i]) * t;
}

// The fraction of a count left out of a maximum; a full gauge when nothing was used or there is
// no maximum.
float Remaining(int32_t count, int32_t maximum)
{
    if (count == 0 || maximum <= 0)
        return 1.0f;
    // The count is what has been used, not what is left: 2 of 8 gives 1 - 2/8 = 0.75. Both are
    // cast first because an integer division would drop the fraction.
    return 1.0f - float(count) / float(maximum);
}
} // namespace

// A running timer takes precedence over the kind's own rule: with 0.5 s left of a 2 s interval the
// gauge is 1 - 0.5/2 = 0.75. Otherwise weaponKind picks the class to cast to, unchecked, so each
// kind must be carried only by objects of its matching class.
float WeaponGaugeFill(const CWeapon& w, float previous)
{
    if (w.timer > 0.0f)
        return w.interval > 0.0f ? 1.0f - w.timer / w.interval : 1.0f;
    switch (w.weaponKind)
    {
    case WeaponKind::Knife:
    case WeaponKind::Bat:
    case WeaponKind::Sword: return 1.0f;
    case WeaponKind::Pistol: return Remaining(w.count, static_cast<const CPistol&>(w).clipSize);
    case WeaponKind::Shotgun: return Remaining(w.count, static_cast<const CShotgun&>(w).clipSize);
    case WeaponKind::RocketLauncher: return Remaining(w.count, static_cast<const CRocketLauncher&>(w).clipSize);
    case WeaponKind::SpikeLayer: return Remaining(w.count, static_cast<const CSpikeLayer&>(w).maxOut);
    case WeaponKind::STMineLayer: return Remaining(w.count, static_cast<const CSTMineLayer&>(w).maxOut);
    case WeaponKind::ExMineLayer: return Remaining(w.count, static_cast<const CExMineLayer&>(w).maxOut);
    default: return previous;
    }
}

// Half health gives 0.5 * 232 + 78 = 194; the cast drops any part of a pixel.
int32_t HealthFillRight(float healthFraction)
{
    return int32_t(healthFraction * float(kFillSpan) + float(kFillStart));
}

// Counts back from the last character, which stays at 251 whatever the length: "120" is placed at
// 223, 237 and 251. n must be at least 1 and i below n.
int32_t ScoreCharacterX(size_t n, size_t i)
{
    return kScoreRight - kScoreStep * int32_t(n - 1 - i);
}

// ---- Health bar ---------------------------------------------------------------------------------

void CHealthBar::Init()
{
    renderer = GetRenderer();
    for (HUDPicture* p : {&back, &front, &fill, &multBack, &multFront, &multNumbers})
    {
        p->x = p->y = kBarCorner;
        // Clearing only forgets the ids, so a bar that already holds textures needs
        // ReleaseTextures before another Init.
        p->textures.clear();
    }
    back.textures.push_back(Load("H_TEX_HealthBarBack.tga", false));
    front.textures.push_back(Load("H_TEX_HealthBarFront.tga", false));
    fill.textures.push_back(Load("H_TEX_HealthBar.tga", false));
    multBack.textures.push_back(Load("H_TEX_MultBack.tga", false));
    multFront.textures.push_back(Load("H_TEX_MultFront.tga", false));
    char name[32];
    // The pictures are stored from index 0, so the one for multiplier k sits at k - 1, the same
    // offset CHUD::Update uses.
    for (int k = 1; k <= 10; ++k)
    {
        std::snprintf(name, sizeof name, "H_TEX_%iMult.tga", k);
        multNumbers.textures.push_back(Load(name, false));
    }
    int32_t width = 0, height = 0;
    Size(fill.textures[0], width, height);
    fillRect[0] = 0;
    fillRect[1] = height;
    fillRect[2] = width;
    fillRect[3] = 0;
    fillWidth = width;
    progress = 0.0f;
    score = 0;
    multiplierIndex = 0;
}

void CHealthBar::Render()
{
    if (!renderer)
        return;
    // Health shortens the bar by cutting the picture's right side, not by scaling it, so only this
    // field changes from frame to frame.
    fillRect[2] = HealthFillRight(healthFraction);
    // The texture cache's rectangle counts rows from the picture's top, so the fill's top edge (its
    // height) is its bottom field.
    const SourceRect cut{fillRect[0], fillRect[1], fillRect[2], fillRect[3]};
    auto draw = [&](const HUDPicture& p, size_t k, const SourceRect* rect, const float* colour) {
        // An index past the loaded pictures draws nothing, so a multiplier above 10 leaves the
        // ring without a number.
        if (k < p.textures.size())
            renderer->DrawTexture(p.textures[k], p.x, p.y, 1.0f, 1.0f, rect, 0.0f, colour[0], colour[1], colour[2],
                                  colour[3]);
    };
    const float white[4] = {1, 1, 1, 1};
    // The order is the layering: the fill lies between the back and front pictures, and the ring's
    // wipe between its own back and front, with the number on top.
    draw(back, 0, nullptr, white);
    draw(fill, 0, &cut, fillColour);
    draw(front, 0, nullptr, white);
    draw(multBack, 0, nullptr, white);
    renderer->DrawRadialWipe(kRingX, kRingY, kRingScale, progress, ringColour[0], ringColour[1], ringColour[2],
                             ringColour[3]);
    draw(multFront, 0, nullptr, white);
    if (multiplierIndex >= 0)
        draw(multNumbers, size_t(multiplierIndex), nullptr, white);

    // Sixteen bytes hold the longest 32-bit value, 11 characters with its sign, and the
    // terminator. The characters are drawn one by one to keep the fixed 14-pixel step whatever the
    // glyph widths.
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%i", score);
    char glyph[2] = {0, 0};
    for (int i = 0; i < n; ++i)
    {
        glyph[0] = text[i];
        renderer->DrawText(glyph, float(ScoreCharacterX(size_t(n), size_t(i))), float(kScoreY), kScoreSize, 1.0f,
                           1.0f, 1.0f, 1.0f, false, false);
    }
}

void CHealthBar::ReleaseTextures()
{
    for (HUDPicture* p : {&back, &front, &fill, &multBack, &multFront, &multNumbers})
    {
        for (uint32_t& id : p->textures)
            Release(id);
        p->textures.clear();
    }
}

// ---- Weapon carousels ---------------------------------------------------------------------------

void CHUDWeaponBar::Reset()
{
    renderer = GetRenderer();
    icons.clear();
    timer = 0.0f;
    animating = false;
    current = next = previous = -1;
    for (MenuDrawState& k : keyframes)
    {
        k = MenuDrawState{};
        k.time = kChangeSeconds;
    }
    // Keyframe 0 is the hidden start, 1 the small next icon, 2 the large current icon and 3 the
    // hidden end.
    const float scales[4] = {0.0f, kNextScale, kCurrentScale, 0.0f};
    for (int i = 0; i < 4; ++i)
        keyframes[i].scale[0] = keyframes[i].scale[1] = scales[i];
    // Each slot holds its look, target and source: the current icon grows from keyframe 1 to 2,
    // the next appears from 0 to 1 and the previous shrinks away from 2 to 3. The looks start at
    // their targets, so the bar is at rest.
    currentSlot = {keyframes[2], 2, 1};
    nextSlot = {keyframes[1], 1, 0};
    previousSlot = {keyframes[3], 3, 2};
}

void CHUDWeaponBar::SetBackTexture(uint32_t id)
{
    back = HUDSprite{};
    back.textureId = id;
    Size(id, back.width, back.height);
    back.halfWidth = back.width / 2;
    back.halfHeight = back.height / 2;
}

void CHUDWeaponBar::SetFrontTexture(uint32_t id)
{
    front = HUDSprite{};
    front.textureId = id;
    Size(id, front.width, front.height);
    front.halfWidth = front.width / 2;
    front.halfHeight = front.height / 2;
}

// Places the keyframes around the bar's x. For 760 the large icon is centred at 748, 58 and the
// small one at 788, 18. The hidden keyframes share these places, so icons appear and vanish on the
// spot.
void CHUDWeaponBar::InitKeyframes(int32_t barX)
{
    x = barX;
    y = 50;
    for (HUDWeaponIcon& icon : icons)
    {
        icon.x = x;
        icon.y = y;
    }
    const float small = float(x - 12) + 40.0f, large = float(x - 12);
    const float positions[4][2] = {{small, 18.0f}, {small, 18.0f}, {large, 58.0f}, {large, 58.0f}};
    for (int i = 0; i < 4; ++i)
    {
        keyframes[i].position[0] = positions[i][0];
        keyframes[i].position[1] = positions[i][1];
        keyframes[i].position[2] = 1.0f;
    }
    // The slots hold copies of the keyframes, so the looks made in Reset still lack positions and
    // have to be copied again.
    currentSlot.look = keyframes[2];
    nextSlot.look = keyframes[1];
    previousSlot.look = keyframes[3];
}

// The bar takes over the icon's texture id and releases it later. Each call makes the first icon
// current, and next stays -1 until there are two. The position comes from the bar, so
// InitKeyframes has to come first.
void CHUDWeaponBar::AddIcon(const HUDWeaponIcon& icon)
{
    icons.push_back(icon);
    current = 0;
    if (icons.size() >= 2)
        next = 1;
    for (HUDWeaponIcon& i : icons)
    {
        i.x = x;
        i.y = y;
    }
}

void CHUDWeaponBar::SelectWeapon(CWeapon* weapon)
{
    // CHUD::Update calls this every frame; without this return the timer would restart each time
    // and no change would ever finish.
    if (current >= 0 && icons[size_t(current)].weapon == weapon)
        return;
    timer = 0.0f;
    animating = true;
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i].weapon == weapon)
        {
            previous = current;
            // The icon after the last is the first. Going from icon 0 to icon 2 of three makes
            // icon 0 both previous and next, which works because the look is kept in the slot and
            // not in the icon.
            next = i + 1 < icons.size() ? int32_t(i + 1) : 0;
            current = int32_t(i);
            break;
        }
}

void CHUDWeaponBar::StepSlot(Slot& slot, int32_t icon)
{
    if (icon < 0)
        return;
    const MenuDrawState& target = keyframes[slot.target];
    const MenuDrawState& source = keyframes[slot.source];
    // Past the end the slot takes the target exactly, so a long frame cannot overshoot. Clearing
    // the flag here is sound only because all keyframes share one time: Advance tests it once on
    // entry, so the other slots still finish in the same call.
    if (target.time < timer)
    {
        animating = false;
        slot.look = target;
    }
    else if (timer > 0.0f)
    {
        // At 0.05 s of 0.2 s, t is 0.25: the current icon of the bar at 760 has moved from 788, 18
        // to 778, 28.
        const float t = target.time > 0.0f ? timer / target.time : 1.0f;
        Lerp(source, target, t, slot.look);
    }
}

void CHUDWeaponBar::Advance(float dt)
{
    if (!animating)
        return;
    timer += dt;
    StepSlot(currentSlot, current);
    StepSlot(nextSlot, next);
    StepSlot(previousSlot, previous);
}

void CHUDWeaponBar::Update()
{
    Advance(CTimer::GetInstance()->deltaSeconds);
}

void CHUDWeaponBar::Render()
{
    if (!renderer || current < 0)
        return;
    HUDWeaponIcon& shown = icons[size_t(current)];
    if (back.textureId)
    {
        // The old fill is passed in and the result stored back, so a kind without a gauge rule
        // keeps its last value.
        if (shown.weapon)
            shown.fill = WeaponGaugeFill(*shown.weapon, shown.fill);
        // x and y are the centre of the backing picture; taking off half its size gives the corner
        // to draw from, and the gauge's offsets count from that corner.
        const int32_t dx = int32_t(float(back.halfWidth) * back.scaleX);
        const int32_t dy = int32_t(float(back.halfHeight) * back.scaleY);
        renderer->DrawTexture(back.textureId, x - dx, y - dy, 1.0f, 1.0f, nullptr, 0.0f, 1, 1, 1, 1);
        renderer->DrawRadialWipe(float(x + kGaugeDx - dx), float(y + kGaugeDy - dy), kGaugeScale, shown.fill,
                                 gaugeColour[0], gaugeColour[1], gaugeColour[2], gaugeColour[3]);
        renderer->DrawTexture(front.textureId, x - dx, y - dy, 1.0f, 1.0f, nullptr, 0.0f, 1, 1, 1, 1);
    }
    // Drawn from back to front, so the current icon covers the other two where they overlap during
    // a change.
    const std::pair<int32_t, const Slot*> order[3] = {{previous, &previousSlot}, {next, &nextSlot},
                                                      {current, &currentSlot}};
    for (const auto& [index, slot] : order)
    {
        if (index < 0 || !icons[size_t(index)].textureId)
            continue;
        const HUDWeaponIcon& icon = icons[size_t(index)];
        const MenuDrawState& look = slot->look;
        // The half size is scaled as well, so an icon grows and shrinks about its centre instead
        // of its corner.
        const int32_t ix = int32_t(look.position[0]) - int32_t(float(icon.halfWidth) * look.scale[0]);
        const int32_t iy = int32_t(look.position[1]) - int32_t(float(icon.halfHeight) * look.scale[1]);
        renderer->DrawTexture(icon.textureId, ix, iy, look.scale[0], look.scale[1], nullptr, 0.0f, 1, 1, 1, 1);
    }
}

void CHUDWeaponBar::ReleaseTextures()
{
    Release(back.textureId);
    Release(front.textureId);
    for (HUDWeaponIcon& icon : icons)
        Release(icon.textureId);
}

// ---- The HUD ------------------------------------------------------------------------------------

int CHUD::Init()
{
    // Frees what an earlier Init built, so calling Init again does not leak the bars or their
    // textures.
    Shutdown();
    // The player and the weapons must exist by now: without a player the carousels stay empty and
    // Update does nothing.
    player = CObjectManager::GetInstance()->player;
    healthBar = new CHealthBar();
    healthBar->Init();
    score = CScoreKeeper::GetInstance();
    renderer = GetRenderer();
    crosshairTexture = Load("H_TEX_Crosshair.tga", true);

    struct BarLayout
    {
        // The address of the CHUD member, so the loop below can store each new bar in its own
        // field.
        CHUDWeaponBar** bar;
        int32_t x;
        WeaponKind kinds[3];
        const char* icons[3];
    } bars[] = {
        {&gunBar, 760, {WeaponKind::Pistol, WeaponKind::Shotgun, WeaponKind::RocketLauncher},
         {"H_TEX_PistolIcon.tga", "H_TEX_ShotgunIcon.tga", "H_TEX_RocketLauncherIcon.tga"}},
        {&meleeBar, 860, {WeaponKind::Knife, WeaponKind::Bat, WeaponKind::Sword},
         {"H_TEX_KnifeIcon.tga", "H_TEX_BatIcon.tga", "H_TEX_SwordIcon.tga"}},
        {&trapBar, 960, {WeaponKind::SpikeLayer, WeaponKind::STMineLayer, WeaponKind::ExMineLayer},
         {"H_TEX_SpikeIcon.tga", "H_TEX_StasisMineIcon.tga", "H_TEX_ExplosiveMineIcon.tga"}},
    };
    for (const BarLayout& layout : bars)
    {
        CHUDWeaponBar* bar = new CHUDWeaponBar();
        *layout.bar = bar;
        bar->Reset();
        bar->SetBackTexture(Load("H_TEX_WeaponBack.tga", false));
        bar->SetFrontTexture(Load("H_TEX_WeaponFront.tga", false));
        bar->InitKeyframes(layout.x);
        for (int k = 0; k < 3 && player; ++k)
        {
            CWeapon* weapon = player->GetWeapon(layout.kinds[k]);
            // A weapon the player does not have takes up no place, so an icon's index need not
            // match its position in kinds.
            if (!weapon)
                continue;
            HUDWeaponIcon icon;
            icon.textureId = Load(layout.icons[k], true);
            Size(icon.textureId, icon.width, icon.height);
            icon.halfWidth = icon.width / 2;
            icon.halfHeight = icon.height / 2;
            icon.weapon = weapon;
            bar->AddIcon(icon);
        }
    }
    return 0;
}

namespace
{
// An index outside the list, such as -1, gives null instead of a read past the list.
CWeapon* CurrentOf(const std::vector<CWeapon*>& list, int32_t index)
{
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : nullptr;
}
} // namespace

int CHUD::Update()
{
    if (!healthBar || !player)
        return 0;
    // Multiplier 1 becomes index 0, the first number picture; multiplier 0 becomes -1, for which
    // no number is drawn.
    healthBar->multiplierIndex = score->multiplier - 1;
    healthBar->progress = score->progress;
    healthBar->score = score->total;
    healthBar->healthFraction = player->maxHealth > 0 ? float(player->health) / float(player->maxHealth) : 0.0f;
    // Selection comes before the step: a newly chosen icon takes over a slot still showing its
    // resting look, and would flash at full size for a frame if the slots were not moved in the
    // same update.
    meleeBar->SelectWeapon(CurrentOf(player->melee, player->meleeIndex));
    gunBar->SelectWeapon(CurrentOf(player->guns, player->gunIndex));
    trapBar->SelectWeapon(CurrentOf(player->traps, player->trapIndex));
    meleeBar->Update();
    gunBar->Update();
    trapBar->Update();
    return 0;
}

int CHUD::Render()
{
    // The health bar stands for the whole HUD: Init creates it together with the renderer pointer
    // and the carousels, and Shutdown removes it with them.
    if (!healthBar)
        return 0;
    healthBar->Render();
    renderer->DrawTexture(crosshairTexture, kCrosshairX, kCrosshairY, 1.0f, 1.0f, nullptr, 0.0f, 1, 1, 1, 1);
    meleeBar->Render();
    gunBar->Render();
    trapBar->Render();
    return 0;
}

// Runs from Init and the destructor as well as directly, so every pointer and id is cleared for
// the next call. Textures must be released before each delete, since the parts have no destructor
// that does it. The player, score keeper and renderer are not owned and stay untouched.
int CHUD::Shutdown()
{
    if (healthBar)
        healthBar->ReleaseTextures();
    delete healthBar;
    healthBar = nullptr;
    for (CHUDWeaponBar** bar : {&meleeBar, &gunBar, &trapBar})
    {
        if (*bar)
            (*bar)->ReleaseTextures();
        delete *bar;
        *bar = nullptr;
    }
    Release(crosshairTexture);
    return 0;
}
