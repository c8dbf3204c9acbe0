// The health orb's pickup sound: a soft bright chime that rises, two bell-like partials over a
// quick swell and a long fade, so a pickup reads as healing and never as a hit.
#include "Content.h"
#include "SoundFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content
{
namespace
{
constexpr float kPi = 3.14159265358979f;

bool MakeWorldSounds(const std::string& root)
{
    const float seconds = 0.7f;
    std::vector<float> s(size_t(seconds * kSoundRate), 0.0f);
    for (size_t i = 0; i < s.size(); ++i)
    {
        const float t = float(i) / kSoundRate;
        const float swell = std::min(1.0f, t / 0.02f);
        const float fade = std::exp(-t * 5.0f);
        // The pitch climbs a fifth over the first quarter second.
        const float rise = 1.0f + 0.5f * std::min(1.0f, t / 0.25f);
        const float f = 660.0f * rise;
        const float phase = 2.0f * kPi * f * t;
        s[i] = swell * fade * (0.6f * std::sin(phase) + 0.3f * std::sin(2.01f * phase) + 0.1f * std::sin(3.0f * phase));
    }
    return WriteMonoOgg(OutPath(root, "Resource\\Sound\\Effect\\Game\\H_SFX_HealthPickup.ogg"), s, 0.6f, 0.4f);
}
} // namespace

HK_CONTENT_GENERATOR("world-sounds", MakeWorldSounds);

} // namespace content
