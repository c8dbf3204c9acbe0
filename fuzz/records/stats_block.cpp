// The statistics block reader from arbitrary bytes: an open reader always resets the store to the
// registered keys first, and whatever it read can be written out again.
#include "records/StatKeyRegistry.h"
#include "records/StatsManager.h"
#include "engine/app/TextStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStatsManager* stats = CStatsManager::GetInstance();
    CTextReader in(std::string(reinterpret_cast<const char*>(data), size));
    stats->LoadStats(in);
    if (stats->totals.size() < kStatKeyCount)
        __builtin_trap();
    CTextWriter out;
    stats->SaveStats(out);
    if (out.Text().empty() || out.Text()[0] != '\n')
        __builtin_trap();
    return 0;
}
