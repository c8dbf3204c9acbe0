/*
 * Turns a level's text script into waves, fog, light and spawn timing, and writes such a text for
 * the custom game. LoadSpawnScript reads the file, picks the endless or the wave layout by mode,
 * then hands fog and light to the renderer and the timings to the level. Values are found by their
 * place, since labels are dropped unchecked, so the readers and CustomSpawnScriptText must agree
 * line for line, blank lines and headings included. Reading ends at the first failure; what was
 * read before it is still used, except a colour short of its four parts.
 */
#include "gameplay/level/SpawnScript.h"

#include "engine/app/Random.h"
#include "engine/render/Renderer.h"
#include "gameplay/GameSession.h"
#include "gameplay/level/Level.h"
#include "gameplay/world/UnreadContent.h"
#include "platform/Files.h"
#include "engine/app/TextStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace
{

// One value line: the label up to the colon is thrown away, the rest of the line is the value.
bool ReadValue(CTextReader& in, std::string& value)
{
    std::string label;
    return in.ReadUntil(':', label, kMaxSpawnScriptField) && in.ReadLine(value, kMaxSpawnScriptField);
}

bool ReadSkippedLine(CTextReader& in)
{
    std::string ignored;
    return in.ReadLine(ignored, kMaxSpawnScriptField);
}

// A float from a value text; a value that is not a finite number reads as 0.
bool ReadFloat(CTextReader& in, float& out)
{
    std::string value;
    if (!ReadValue(in, value))
        return false;
    float f = ParseFloat(value);
    // A NaN compares false with <=, so as a spawnRate it would keep UpdateWaves from ever starting
    // a spawn event.
    out = std::isfinite(f) ? f : 0.0f;
    return true;
}

// A number out of range is pulled to the nearest bound and still counts as read: with a maximum of
// 100, -5 gives 0 and 250 gives 100. On failure out keeps its value.
bool ReadCount(CTextReader& in, int32_t& out, int32_t maxValue)
{
    std::string value;
    if (!ReadValue(in, value))
        return false;
    out = std::clamp(ParseInt32(value), 0, maxValue);
    return true;
}

// Music and Amb: the value without its leading white space; an empty one ends reading.
bool ReadPath(CTextReader& in, std::string& out)
{
    std::string value;
    if (!ReadValue(in, value))
        return false;
    size_t first = value.find_first_not_of("\t\r\n\v\f ");
    // Tested before the cut, because substr throws when its start lies past the end. White space
    // after the path stays in it.
    if (first == std::string::npos)
        return false;
    out = value.substr(first);
    return true;
}

// The text as the readers see it: at most one record's worth, and a last line that ends.
CTextReader ScriptReader(const std::string& text)
{
    std::string bounded = text.substr(0, kMaxSpawnScriptBytes);
    if (!bounded.empty() && bounded.back() != '\n')
        bounded.push_back('\n');
    return CTextReader(std::move(bounded));
}

// The chain stops at the first failure, so its order is the file's order and the fields behind the
// failure stay as they were. The two skipped lines are the blank one and the heading, such as
// Wave1.
bool ReadWave(CTextReader& in, CWave& w)
{
    return ReadSkippedLine(in) && ReadSkippedLine(in) && ReadCount(in, w.total, kMaxScriptCount) &&
           ReadCount(in, w.amountPerSpawn, kMaxAmountPerSpawn) && ReadFloat(in, w.spawnRate) &&
           ReadCount(in, w.zombies, kMaxScriptCount) && ReadCount(in, w.ghouls, kMaxScriptCount) &&
           ReadCount(in, w.abominations, kMaxScriptCount) && ReadCount(in, w.skeletons, kMaxScriptCount) &&
           ReadCount(in, w.necromancers, kMaxScriptCount);
}

} // namespace

bool ReadWaveScript(const std::string& text, SpawnScript& script, ScriptLighting& lighting)
{
    CTextReader in = ScriptReader(text);
    std::string value;
    if (!ReadValue(in, value))
        return false;
    script.level = value;
    if (!ReadPath(in, script.music) || !ReadPath(in, script.ambience))
        return false;
    // Collected apart so that a colour broken off after, say, three parts never reaches lighting.
    float fog[4];
    for (float& f : fog)
        if (!ReadFloat(in, f))
            return false;
    std::copy(fog, fog + 4, lighting.fogColour);
    lighting.hasFogColour = true;
    if (!ReadFloat(in, lighting.fogDensity))
        return false;
    lighting.hasFogDensity = true;
    if (!ReadFloat(in, lighting.lightDim))
        return false;
    lighting.hasLightDim = true;
    if (!ReadSkippedLine(in) || !ReadCount(in, script.totalEnemies, kMaxScriptCount * kMaxScriptWaves))
        return false;
    int32_t numWaves = 0;
    if (!ReadCount(in, numWaves, kMaxScriptWaves))
        return false;
    // The wave list is made before the waves are read, so a file that stops early still leaves
    // numWaves waves (the unread ones empty) for the wave update to walk.
    script.numWaves = std::max(numWaves, kMinScriptWaves);
    // This also drops the waves of an earlier script. A NumWaves of 0 has become 1 here, and that
    // wave is read like the others.
    script.waves.assign(static_cast<size_t>(script.numWaves), CWave{});
    if (!ReadFloat(in, script.waveDelay))
        return false;
    lighting.hasWaveDelay = true;
    for (CWave& w : script.waves)
        if (!ReadWave(in, w))
            return false;
    return true;
}

void ReadEndlessScript(const std::string& text, EndlessScript& out)
{
    CTextReader in = ScriptReader(text);
    // The table lists the values in file order, and count marks how far the text got: 5 means
    // colour and density are there and lightDim is not.
    float* floats[] = {&out.fogColour[0], &out.fogColour[1], &out.fogColour[2], &out.fogColour[3],
                       &out.fogDensity,   &out.lightDim,     &out.firstInterval, &out.intervalStep};
    out.count = 0;
    for (float* f : floats)
    {
        if (!ReadFloat(in, *f))
            return;
        ++out.count;
    }
    if (!ReadCount(in, out.perSpawn, kMaxAmountPerSpawn))
        return;
    ++out.count;
    if (!ReadFloat(in, out.minInterval))
        return;
    ++out.count;
}

// Disabled kinds give their weight to the first enabled one, then running sums split 0 to 1 among
// the kinds. With only ghouls and skeletons on, ghouls get 0.23 + 0.43 + 0.215 + 0.025 = 0.9 and
// skeletons 0.1, so the bounds are 0, 0.9, 0.9, 1, 1: a roll of 0.5 is a ghoul, 0.95 a skeleton.
CWave CustomWaveKinds(int32_t enemies, const bool* enabled)
{
    static constexpr float kBaseWeight[5] = {0.43f, 0.23f, 0.215f, 0.1f, 0.025f};
    bool on[5] = {false, false, false, false, false};
    if (enabled)
        std::copy(enabled, enabled + 5, on);
    if (std::none_of(on, on + 5, [](bool b) { return b; }))
        on[0] = true;

    float weight[5];
    // The fallback above makes sure a flag is set; with none, first would be 5, past the end of
    // weight.
    int first = static_cast<int>(std::find(on, on + 5, true) - on);
    for (int k = 0; k < 5; ++k)
        weight[k] = on[k] ? kBaseWeight[k] : 0.0f;
    for (int k = 0; k < 5; ++k)
        if (!on[k])
            weight[first] += kBaseWeight[k];
    float bound[5];
    bound[0] = weight[0];
    for (int k = 1; k < 5; ++k)
        bound[k] = bound[k - 1] + weight[k];
    bound[4] = 1.0f; // the weights sum to 1; no rounding may leave the top roll uncounted

    int32_t counts[5] = {0, 0, 0, 0, 0};
    for (int32_t i = 0; i < enemies; ++i)
    {
        float roll = static_cast<float>(GameRand()) / 32767.0f;
        // The first enabled kind whose bound reaches the roll wins. The on test is needed because
        // a disabled first kind has bound 0, which a roll of exactly 0 would meet.
        for (int k = 0; k < 5; ++k)
            if (on[k] && roll <= bound[k])
            {
                ++counts[k];
                break;
            }
    }
    CWave w;
    w.zombies = counts[0];
    w.ghouls = counts[1];
    w.abominations = counts[2];
    w.skeletons = counts[3];
    w.necromancers = counts[4];
    return w;
}

std::string CustomSpawnScriptText(int32_t level, const CustomGameSettings& settings)
{
    struct LevelFog
    {
        float r, g, b, a, density, lightDim;
    };
    static constexpr LevelFog kFog[5] = {{0.6f, 0.6f, 0.6f, 1.0f, 0.022f, 0.15f},
                                         {0.6f, 0.6f, 0.9f, 1.0f, 0.022f, 0.8f},
                                         {0.6f, 0.6f, 0.6f, 1.0f, 0.022f, 0.25f},
                                         {0.6f, 0.6f, 0.6f, 1.0f, 0.022f, 0.9f},
                                         {0.6f, 0.6f, 0.6f, 1.0f, 0.022f, 0.01f}};
    const LevelFog& fog = kFog[(level >= 1 && level <= 5) ? level - 1 : 0];
    // The same limits as the readers', so these counts come back unchanged when the text is
    // loaded. The total written below is a product: 3 waves of 20 give 60.
    int32_t numWaves = std::clamp(settings.numWaves, kMinScriptWaves, kMaxScriptWaves);
    int32_t perWave = std::clamp(settings.enemiesPerWave, 0, kMaxScriptCount);
    int32_t perSpawn = std::clamp(settings.amountPerSpawn, 0, kMaxAmountPerSpawn);

    std::ostringstream out; // the stream's default float form: 0.6, 1, 0.022
    out << "Level\t: Resource\\Data\\Levels\\Level" << level << ".hklvl\n";
    out << "Music\t: Resource\\Sound\\Music\\GingerSnaps.ogg\n";
    out << "Amb\t: Resource\\Sound\\Music\\Amb\\A_Lvl1.ogg\n";
    out << "FogRed\t: " << fog.r << "\n";
    out << "FogGreen\t: " << fog.g << "\n";
    out << "FogBlue\t: " << fog.b << "\n";
    out << "FogAlpha\t: " << fog.a << "\n";
    out << "FogDensity\t: " << fog.density << "\n";
    // The second newline makes the blank line that ReadWaveScript skips; without it the skip would
    // swallow TotalEnemies itself.
    out << "LightDim\t: " << fog.lightDim << "\n\n";
    out << "TotalEnemies\t: " << numWaves * perWave << "\n";
    out << "NumWaves\t: " << numWaves << "\n";
    out << "WaveDelay\t: " << settings.waveDelay << "\n\n";
    for (int32_t i = 1; i <= numWaves; ++i)
    {
        CWave w = CustomWaveKinds(perWave, settings.enabled);
        out << "Wave" << i << "\n";
        out << "TotalEnemies\t: " << perWave << "\n";
        out << "AmountPerSpawn\t: " << perSpawn << "\n";
        out << "SpawnRate\t: " << settings.spawnDelay << "\n";
        out << "Zombie\t: " << w.zombies << "\n";
        out << "Ghoul\t: " << w.ghouls << "\n";
        out << "Abom\t: " << w.abominations << "\n";
        out << "Skele\t: " << w.skeletons << "\n";
        out << "Necro\t: " << w.necromancers << "\n\n";
    }
    return out.str();
}

// ---- CLevel's side: the file, the renderer and the level's fields -------------------------------

namespace
{

// The whole file, at most one record's worth; false when it does not open.
bool ReadScriptFile(const std::string& path, std::string& text)
{
    FILE* f = plat::OpenFile(path, "rb");
    if (!f)
        return false;
    // Sized to the limit so fread has room, then cut to the bytes that came. An empty file still
    // returns true, and the readers then fail at their first value.
    text.resize(kMaxSpawnScriptBytes);
    size_t got = std::fread(text.data(), 1, text.size(), f);
    std::fclose(f);
    text.resize(got);
    return true;
}

void ApplyFog(CRenderer* renderer, const float* colour, bool hasColour, float density, bool hasDensity,
              float lightDim, bool hasLightDim)
{
    if (!renderer)
        return;
    if (hasColour)
        renderer->SetFogColour(colour[0], colour[1], colour[2], colour[3]);
    if (hasDensity)
        renderer->SetFogDensity(density);
    if (hasLightDim)
        renderer->toonDim = lightDim;
}

} // namespace

// A file that does not open leaves the level's fields as they were. The kind chances are not
// computed here, so ComputeWaveChances, which reads script.waves, has to come later.
void CLevel::LoadSpawnScript(std::string path)
{
    std::string text;
    if (!ReadScriptFile(path, text))
    {
        unread::Note(path);
        return;
    }
    CRenderer* r = GetRenderer();
    if (mode == static_cast<int32_t>(GameMode::EndlessSlaughter))
    {
        EndlessScript e;
        ReadEndlessScript(text, e);
        if (e.count < kEndlessScriptValues)
            unread::Note(path);
        ApplyFog(r, e.fogColour, e.count >= 4, e.fogDensity, e.count >= 5, e.lightDim, e.count >= 6);
        // In this mode spawnTimer is the interval between spawns, which UpdateEndless shortens; in
        // the wave modes UpdateWaves uses it as the time since the last event.
        if (e.count >= 7)
            spawnTimer = e.firstInterval;
        if (e.count >= 8)
            endlessIntervalStep = e.intervalStep;
        if (e.count >= 9)
            endlessPerSpawn = e.perSpawn;
        if (e.count >= 10)
            endlessMinInterval = e.minInterval;
        return;
    }
    ScriptLighting lighting;
    if (!ReadWaveScript(text, script, lighting))
        unread::Note(path);
    ApplyFog(r, lighting.fogColour, lighting.hasFogColour, lighting.fogDensity, lighting.hasFogDensity,
             lighting.lightDim, lighting.hasLightDim);
    if (lighting.hasWaveDelay)
        waveDelayTimer = script.waveDelay; // the first wave waits that long too
}

void CLevel::WriteCustomSpawnScript(int level)
{
    const CustomGameSettings& settings = CGameSession::GetInstance().custom;
    // The folder comes first, since opening a file for writing does not by itself create its
    // folders.
    plat::MakeDirectories(kCustomSpawnScriptFolder);
    CTextWriter out = CTextWriter::OpenFile(kCustomSpawnScriptPath);
    if (!out.IsOpen())
        return;
    out.Write(CustomSpawnScriptText(level, settings));
    out.Close();
}
