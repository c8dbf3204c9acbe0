// The profile file reader from arbitrary bytes: header, upgrades block and statistics block
// through one reader. The requested name always names the profile and the level count stays
// within the campaign; the state it leaves can always be written out again.
#include "records/ProfileManager.h"
#include "engine/app/TextStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    profiles->current = ProfileEntry{};
    profiles->current.levelsUnlocked = 1;
    CTextReader in(std::string(reinterpret_cast<const char*>(data), size));
    profiles->ReadProfile(in, "Fuzz");
    if (std::strcmp(profiles->current.name, "Fuzz") != 0)
        __builtin_trap();
    if (profiles->current.levelsUnlocked < 1 || profiles->current.levelsUnlocked > 5)
        __builtin_trap();
    if (profiles->ProfileText().compare(0, 5, "Fuzz\n") != 0)
        __builtin_trap();
    return 0;
}
