// The in-game HUD: the health bar with the score and the multiplier ring at the top left, three
// weapon carousels (guns, melee weapons, trap layers) at the bottom right with a gauge each, and
// the crosshair. The game state creates one per level, updates and draws it while the level is
// played and shuts it down at the level's end.
#pragma once

#include "screens/menus/MenuNode.h"

#include <cstdint>
#include <vector>

class CPlayer;
class CRenderer;
class CScoreKeeper;
class CWeapon;

// A picture of the HUD at its lower-left corner, possibly one of several (the multiplier numbers).
struct HUDPicture
{
    int32_t x = 0, y = 0;
    std::vector<uint32_t> textures;
};

struct HUDSprite
{
    uint32_t textureId = 0;
    int32_t width = 0, height = 0;
    int32_t halfWidth = 0, halfHeight = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
};

struct HUDWeaponIcon
{
    int32_t x = 0, y = 0;
    uint32_t textureId = 0;
    int32_t width = 0, height = 0;
    int32_t halfWidth = 0, halfHeight = 0;
    CWeapon* weapon = nullptr; // not owned
    float fill = 0.0f;         // the gauge, 0 to 1
};

// The gauge of a weapon: the part of its cool-down, reload or refill done, else what is left of
// its clip or its traps. `previous` is kept for a kind with no gauge rule.
float WeaponGaugeFill(const CWeapon& weapon, float previous);
// The right edge of the health fill's source rectangle: 78 pixels at no health, 310 at full.
int32_t HealthFillRight(float healthFraction);
// The x of character i of an n-character score: right-aligned at 251, 14 pixels a character.
int32_t ScoreCharacterX(size_t n, size_t i);

class CHealthBar
{
  public:
    static constexpr float kRingX = 64.0f, kRingY = 56.0f;
    static constexpr float kRingScale = 0.43448883f;

    HUDPicture back, front, fill, multBack, multFront, multNumbers;
    float ringColour[4] = {1, 1, 1, 1};
    float fillColour[4] = {1, 1, 1, 1};
    float progress = 0.0f;
    int32_t multiplierIndex = 0;
    int32_t score = 0;
    float healthFraction = 1.0f;
    int32_t fillRect[4] = {0, 0, 0, 0}; // left, top, right, bottom in the fill picture's pixels
    int32_t fillWidth = 0;
    CRenderer* renderer = nullptr;

    void Init();
    void Render();
    void ReleaseTextures();
};

class CHUDWeaponBar
{
  public:
    // A look of the carousel with the keyframes it runs between.
    struct Slot
    {
        MenuDrawState look;
        int32_t target = 0, source = 0;
    };

    static constexpr float kChangeSeconds = 0.2f;

    virtual ~CHUDWeaponBar() = default;
    virtual void Update();

    std::vector<HUDWeaponIcon> icons;
    // Indices into icons, -1 when absent (the icons are kept by value, so no pointers into them).
    int32_t current = -1, next = -1, previous = -1;
    CRenderer* renderer = nullptr;
    int32_t x = 0, y = 0;
    HUDSprite back, front;
    float gaugeColour[4] = {1, 1, 1, 1};
    MenuDrawState keyframes[4];
    Slot currentSlot, nextSlot, previousSlot;
    bool animating = false;
    float timer = 0.0f;

    void Reset();
    void SetBackTexture(uint32_t id);
    void SetFrontTexture(uint32_t id);
    void InitKeyframes(int32_t barX);
    void AddIcon(const HUDWeaponIcon& icon);
    void SelectWeapon(CWeapon* weapon);
    // Steps the three slots by dt seconds (Update uses the frame time).
    void Advance(float dt);
    void Render();
    void ReleaseTextures();

  private:
    void StepSlot(Slot& slot, int32_t icon);
};

class CHUD
{
  public:
    CPlayer* player = nullptr;
    CHealthBar* healthBar = nullptr;
    CHUDWeaponBar* meleeBar = nullptr;
    CHUDWeaponBar* gunBar = nullptr;
    CHUDWeaponBar* trapBar = nullptr;
    uint32_t crosshairTexture = 0;
    CScoreKeeper* score = nullptr;
    CRenderer* renderer = nullptr;

    ~CHUD() { Shutdown(); }
    int Init();
    int Update();
    int Render();
    int Shutdown();
};
