// Date and time stamps as the player records write them: "99/99/99" means two digits, a slash,
// and so on.
#pragma once

#include <cctype>
#include <string>

// True when text has the pattern's shape: each '9' a digit, every other character itself.
inline bool HasShape(const std::string& text, const std::string& pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (pattern[i] == '9' ? !digit : text[i] != pattern[i])
            return false;
    }
    return true;
}
