// The 66 achievements: each a title, a description, an icon and conditions on statistics. Their
// unlock states are never saved: they are derived from the profile's statistics after every
// profile load, and during play each locked one is tested about once a second against the
// all-time total plus the current run. An unlock during play is announced by a pop-up that slides
// in under a header bar in the upper right of the screen, with a sound.
// A process-wide singleton: CGame builds the table at start-up and destroys it at exit; the game
// state runs the checks and draws the pop-ups every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

class CStatsManager;

// True when threshold <= value: the test of every condition of the table.
bool IsAtLeast(float value, float threshold);

struct AchievementCondition
{
    std::string statKey;
    bool (*test)(float value, float threshold) = IsAtLeast;
    float threshold = 0.0f;
    // Compares the larger of the all-time total and the current run instead of their sum.
    bool useMax = false;
};

struct Achievement
{
    std::string title; // unique; the key of the manager's map
    std::string description;
    std::vector<AchievementCondition> conditions; // all must hold; none means never unlocked
    bool unlocked = false;
    std::string unlockDate; // MM/DD/YY of an unlock during play, empty otherwise; never saved
    std::string unlockTime; // HH:MM:SS of that unlock
    uint32_t iconTexture = 0;
    int32_t points = 0;
};

struct AchievementPopup
{
    std::string title;
    float time = 0.0f; // seconds shown; advances only while the header is fully shown
};

// One picture or text the pop-up display draws in a frame, in screen space (1024 by 768, y up).
struct PopupDraw
{
    enum class Kind
    {
        Texture,
        Text,
    };
    Kind kind = Kind::Texture;
    uint32_t texture = 0;
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
    float scale = 1.0f; // a texture's scale in x and y
    float size = 0.0f;  // a text's size
    float alpha = 1.0f;
};

class CAchievementManager
{
  public:
    static constexpr const char* kIconFolder = "Resource\\Texture\\UI\\AchievementIcons\\";
    static constexpr const char* kElementPath = "Resource\\Texture\\UI\\H_TEX_AchievementElement.tga";
    static constexpr const char* kHeaderPath = "Resource\\Texture\\UI\\H_TEX_AchievementHeader.tga";
    static constexpr const char* kUnlockSoundPath = "Resource\\Sound\\UI\\H_SFX_Achievement.ogg";
    static constexpr int32_t kHeaderHidden = 100;

    static CAchievementManager* GetInstance();
    static bool Exists();
    ~CAchievementManager();
    CAchievementManager(const CAchievementManager&) = delete;
    CAchievementManager& operator=(const CAchievementManager&) = delete;

    // Defines the table (and creates the statistics store): once, at start-up.
    void BuildTable();
    // Enters an achievement, replacing one of the same title.
    void Add(Achievement achievement);
    // The checks during play: once per game frame, after the world update.
    void Update();
    // The unlock states from the statistics just loaded: silent, no pop-up, dates untouched.
    void RecomputeUnlocked();
    // Gives back every texture BuildTable loaded (at exit, before the manager is destroyed).
    void ReleaseTextures();

    // Pop-ups.
    void OnUnlock(std::string title);
    // Draws the pop-ups and the header: once per frame in the 2D pass.
    void Render();
    // Hides the header at once and drops every pop-up.
    void ClearPopups();
    // One frame of the pop-up display: advances it by dt seconds and returns what to draw, in
    // drawing order. measure gives a title's width at the renderer's default text size.
    std::vector<PopupDraw> LayoutPopups(float dt, const std::function<int32_t(const char*)>& measure);

    // How the table's textures are loaded and released: by default through the renderer (keep and
    // compress set). Tests without a GL context install their own; null restores the default.
    using TextureLoader = uint32_t (*)(const char* path);
    using TextureReleaser = void (*)(uint32_t id);
    static void SetTextureHooks(TextureLoader load, TextureReleaser release);

    std::map<std::string, Achievement> byTitle; // the order of the checks
    std::vector<std::string> titlesInOrder;     // the table's order, for the medal screen
    CStatsManager* stats = nullptr;             // not owned

    int32_t headerOffset = kHeaderHidden; // pixels the header is pushed up: 0 shown, 100 hidden
    float headerShowTime = 0.0f;
    float headerHideTime = 0.0f;
    std::list<AchievementPopup> popups; // newest first
    uint32_t elementTexture = 0;
    uint32_t headerTexture = 0;
    int unlockSound = -1;

  private:
    CAchievementManager() = default;
    // Through the texture hooks (AchievementDisplay.cpp); a released id becomes 0.
    static uint32_t LoadTableTexture(const std::string& path);
    static void ReleaseTableTexture(uint32_t& id);
    // Every condition holds (and there is one); useMax is honoured only when honourMax is set.
    bool ConditionsHold(const Achievement& achievement, bool honourMax);

    // The checks' running budget of tests and their place in byTitle, kept between frames.
    float checkBudget = 0.0f;
    std::map<std::string, Achievement>::iterator cursor;
    bool cursorValid = false;

    static CAchievementManager* s_instance;
};
