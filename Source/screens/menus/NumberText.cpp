#include "screens/menus/NumberText.h"

#include <algorithm>
#include <cstdio>

std::string WholeText(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

std::string DecimalText(double value, int decimals)
{
    const int places = std::clamp(decimals, 0, 9);
    // Sized by a first pass: a double's whole part can run to 309 digits.
    const int length = std::snprintf(nullptr, 0, "%.*f", places, value);
    if (length <= 0)
        return std::string();
    std::string text(size_t(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.*f", places, value);
    text.resize(size_t(length));
    return text;
}
