// The tuning-file reader from arbitrary text, read as a class with every kind of field: it never
// reads past the text, numbers are finite, texts keep within their bound, and once reading has
// stopped no later field changes.
#include "gameplay/world/TuningFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTuningFile f = CTuningFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
    std::string text = "unchanged";
    int32_t n = 7;
    float x = 3.0f;
    std::map<std::string, CAnimation*> aliases;
    for (int round = 0; round < 4; ++round)
    {
        const bool wasGood = f.Good();
        const std::string oldText = text;
        const int32_t oldN = n;
        const float oldX = x;
        f.ReadText(text);
        f.ReadInt(n);
        f.ReadFloat(x);
        if (!std::isfinite(x) || text.size() > CTuningFile::kMaxField)
            __builtin_trap();
        if (!wasGood && (text != oldText || n != oldN || x != oldX))
            __builtin_trap();
        f.SkipLine();
    }
    return 0;
}
