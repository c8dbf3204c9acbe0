// The content tool's Ogg Vorbis writer, for the sound generators outside Sounds.cpp.
#pragma once

#include <string>
#include <vector>

namespace content
{

constexpr int kSoundRate = 44100;

// Scales the mono samples (-1..1, kSoundRate a second) to the given peak and encodes them.
bool WriteMonoOgg(const std::string& path, const std::vector<float>& samples, float peak, float quality);

} // namespace content
