// The upgrade table's info file and its profile block, from arbitrary bytes.
#include "engine/app/TextStream.h"
#include "records/Upgrades.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    CTextReader info(text);
    CUpgrades table(info);
    CTextReader block(text);
    table.Load(block);
    table.RefundAll();
    return 0;
}
