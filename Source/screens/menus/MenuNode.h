// The widgets of a menu screen, found by node name: a label and the progress bar that shows a
// value between 0 and 1. Owned by their menu.
#pragma once

#include <string>

class CMenuNode
{
  public:
    CMenuNode() = default;
    explicit CMenuNode(std::string nodeName) : name(std::move(nodeName)) {}
    virtual ~CMenuNode() = default;

    std::string name; // the command and the lookup key
    std::string text; // the label shown

    void SetText(std::string label) { text = std::move(label); }
};

class CMenuProgressBar : public CMenuNode
{
  public:
    CMenuProgressBar(std::string nodeName, float barWidth) : CMenuNode(std::move(nodeName)), width(barWidth)
    {
    }

    float value = 0.0f;       // 0 to 1
    float width = 0.0f;       // the whole bar, in screen pixels
    float filledWidth = 0.0f; // value times width

    // Stores the value clamped to 0..1 (a value that is not a number counts as 0).
    void SetValue(float v);
};
