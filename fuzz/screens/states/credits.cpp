// The credits reader from arbitrary bytes: every line it gives was ended by a line feed in the
// text, holds no line feed and keeps to the 511 characters the credits show.
#include "screens/states/CreditState.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const std::vector<std::string> lines = ReadCreditLines(in);
    if (lines.size() > size_t(std::count(text.begin(), text.end(), '\n')))
        __builtin_trap();
    for (const std::string& line : lines)
        if (line.size() > 511 || line.find('\n') != std::string::npos)
            __builtin_trap();
    return 0;
}
