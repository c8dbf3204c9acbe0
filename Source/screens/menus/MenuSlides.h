// A carousel of text and picture slides, one per slot, the current one in the middle slot; the
// arrows move the row one slot with a short glide and the list wraps at both ends. The states of a
// "Slides" node in its file are the layout of the slots, not keyframes.
#pragma once

#include "engine/math/Math3D.h"
#include "screens/menus/MenuNode.h"

class CMenuSlides : public CMenuNode
{
  public:
    // The most slots a slides node takes from a file.
    static constexpr size_t kMaxSlots = 64;
    static constexpr float kFadeSeconds = 0.3f;

    CMenuSlides();
    explicit CMenuSlides(std::string nodeName);

    std::vector<MenuDrawState> slotLooks;
    std::vector<MenuDrawState> slotTarget;
    std::vector<MenuDrawState> slotRest;
    std::vector<MenuDrawState> slotLayout;
    std::vector<std::string> slideTexts;
    std::vector<int32_t> slideTextures;
    std::vector<float> slideAlphas; // per slide, a factor on its alpha (1 without an entry)
    int32_t currentSlide = 0;
    int32_t currentTexture = 0;
    int32_t middleSlot = 0;
    MenuSprite leftArrow, rightArrow;
    Vec3 arrowOffset{0.0f, 0.0f, 0.0f};
    float slideTimer = 0.0f;
    float slideDuration = 0.0f;
    bool horizontal = true;
    float maxScaleY = 0.0f;
    int32_t slideDirection = 0;
    float fadeTimer = kFadeSeconds;
    int32_t clickSound = -1;
    MenuBox leftArrowBox, rightArrowBox;

    int Init() override;
    int Update() override;
    int Render() override;
    int Exit() override;
    void UpdateBounds() override;
    void DrawBounds() override;
    int SetShown(bool show) override;

    // One slot from the file (beyond kMaxSlots slots are ignored).
    void AddState(const MenuDrawState& state);
    void SlideRight();
    void SlideLeft();
    bool HitLeftArrow(int x, int y) const { return leftArrowBox.Contains(x, y); }
    bool HitRightArrow(int x, int y) const { return rightArrowBox.Contains(x, y); }
    // The text of the current slide; empty when there are no text slides.
    std::string GetCurrentSlide() const;
    int32_t GetSlideCount() const { return int32_t(slideTexts.size()); }
    void AddSlide(std::string text) { slideTexts.push_back(std::move(text)); }
    void ClearSlides() { slideTexts.clear(); }
    void RefillProfileList(const std::string& profileName);
    static std::vector<std::string> GetProfileNames();

    // The text slide a slot shows (wrapped); -1 without text slides.
    int32_t TextSlideInSlot(int32_t slot) const;
    // Whether the slot `offset` places from the middle would show again a slide that a slot nearer
    // the middle already shows (the one to the right first), with `count` slides in the row: fewer
    // slides than slots show each once, not the same picture on both sides.
    static bool SlotRepeatsASlide(int32_t offset, int32_t count);
    // Whether slot `slot` is left out for a row of `count` slides: by where it is, or while the
    // row turns, by where its content comes to rest.
    bool SlotHidden(int32_t slot, int32_t count) const;
    int32_t PictureSlideInSlot(int32_t slot) const;

  private:
    void StartSlide(int32_t direction);
    // The medal pages turn together: the icon slide pages its text and title companions.
    void PageMedalCompanions(bool right);
};
