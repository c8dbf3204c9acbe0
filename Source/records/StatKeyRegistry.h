// The fixed table of registered stat keys with the unit text the statistics screens print
// after each value. Every reset of the statistics store enters exactly these keys.
#pragma once

#include <array>
#include <cstddef>

struct StatKeyEntry
{
    const char* key;
    const char* unitSuffix;
};

constexpr size_t kStatKeyCount = 398;

// In byte order of the keys, the order in which the store keeps them.
extern const std::array<StatKeyEntry, kStatKeyCount> kStatKeyRegistry;
