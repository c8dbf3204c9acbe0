#include "screens/menus/MenuNode.h"

void CMenuProgressBar::SetValue(float v)
{
    if (!(v > 0.0f))
        v = 0.0f;
    else if (v > 1.0f)
        v = 1.0f;
    value = v;
    filledWidth = value * width;
}
