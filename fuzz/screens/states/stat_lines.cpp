// The statistics screens' formatting, from arbitrary keys, values and units: any float a profile
// file can hold (huge, negative, NaN, infinite) and any key give either no line (and leave the
// line as it was) or a line within the screen's buffer; a float beyond int's range is never
// converted to int (the sanitizer stops on that).
#include "records/StatsManager.h"
#include "screens/states/StatsScreens.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    float value;
    std::memcpy(&value, data, sizeof value);
    const unsigned groups = data[4];
    const std::string rest(reinterpret_cast<const char*>(data + 5), size - 5);
    // The key, then after a line feed the unit text ("" when there is none).
    const size_t cut = rest.find('\n');
    const std::string key = rest.substr(0, cut);
    const std::string unit = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    std::string line = "unchanged", category;
    if (!FormatStatLine(key, StatValue{value, unit}, groups, line, category))
    {
        if (line != "unchanged")
            __builtin_trap();
        return 0;
    }
    if (line.size() >= 128)
        __builtin_trap();
    return 0;
}
