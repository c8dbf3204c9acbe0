// A value between 0 and 1 shown as the filled part of a picture, continuous or in segments with a
// mark between steps, with an arrow on each side. The options read it as volumes, gamma and
// sensitivities; the option file presets it; the upgrade menu shows levels with it.
#pragma once

#include "engine/math/Math3D.h"
#include "screens/menus/MenuNode.h"

struct SourceRect;

class CMenuProgressBar : public CMenuNode
{
  public:
    // The most segments a bar takes from a file.
    static constexpr int32_t kMaxSegments = 256;
    static constexpr int32_t kDefaultArrowOffset = 270;

    CMenuProgressBar();
    explicit CMenuProgressBar(std::string nodeName);
    // A bar whose fill is barWidth pixels wide without a picture (the option file's tests).
    CMenuProgressBar(std::string nodeName, float barWidthPixels);

    float value = 0.0f;
    int32_t segmentCount = 0; // 0: continuous
    int32_t segment = 0;
    MenuSprite fill;
    MenuSprite back;
    MenuSprite segmentSprite;
    std::vector<Vec3> marks; // relative to the fill's lower-left corner
    Vec3 labelOffset{0.0f, 0.0f, 0.0f};
    // The drawn part of the fill, in its pixels: right = trunc(barWidth x value).
    struct
    {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    } fillSource;
    int32_t barWidth = 0;
    MenuSprite leftArrow, rightArrow;
    int32_t arrowOffset = kDefaultArrowOffset;
    MenuBox leftArrowBox, rightArrowBox;

    int Init() override;
    int Update() override;
    int Render() override;
    int Exit() override;
    void UpdateBounds() override;
    void DrawBounds() override;

    void SetValue(float v);
    void Increase();
    void Decrease();
    void SetSegment(int i);
    void SetFillTexture(int32_t textureId);
    void BuildSegments();
    void SetFromMouseX(int x);
    bool HitLeftArrow(int x, int y) const { return leftArrowBox.Contains(x, y); }
    bool HitRightArrow(int x, int y) const { return rightArrowBox.Contains(x, y); }
    // The filled pixels of the fill picture.
    int32_t FilledPixels() const { return fillSource.right; }

  private:
    void UpdateFilled();
};
