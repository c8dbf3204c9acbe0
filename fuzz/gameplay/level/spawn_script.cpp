// The spawn-script readers (wave and Endless layouts) from arbitrary bytes: whatever the text, the
// record stays within its bounds.
#include "gameplay/level/SpawnScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Gives the same text to both readers in turn, each filling its own fresh record, and traps on the
// first count or string length out of range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    SpawnScript script;
    ScriptLighting lighting;
    ReadWaveScript(text, script, lighting);
    // The wave count is held twice, so numWaves must equal the list's size exactly, even when no
    // wave was read.
    if (script.waves.size() > size_t(kMaxScriptWaves) || script.numWaves != int32_t(script.waves.size()))
        __builtin_trap();
    for (const CWave& w : script.waves)
        if (w.total < 0 || w.total > kMaxScriptCount || w.amountPerSpawn < 0 || w.amountPerSpawn > kMaxAmountPerSpawn)
            __builtin_trap();
    if (script.level.size() > kMaxSpawnScriptField || script.music.size() > kMaxSpawnScriptField)
        __builtin_trap();
    EndlessScript endless;
    ReadEndlessScript(text, endless);
    // Both ends are allowed: a count of 10 passes, 11 traps.
    if (endless.count < 0 || endless.count > 10 || endless.perSpawn < 0 || endless.perSpawn > kMaxAmountPerSpawn)
        __builtin_trap();
    return 0;
}
