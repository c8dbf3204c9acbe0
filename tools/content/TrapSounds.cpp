// The sounds the trap and projectile tuning files name: the spike trap's clank as it lands, the
// stasis mine's rising hum, the explosive mine's arming beeps, and the two explosions (the mine's
// deeper, the rocket's sharper with a whoosh in front). Mono, as every positional effect.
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
constexpr float kRate = float(kSoundRate);

using Samples = std::vector<float>;

Samples Silence(float seconds)
{
    return Samples(size_t(seconds * kRate), 0.0f);
}

void Add(Samples& s, size_t at, float v)
{
    if (at < s.size())
        s[at] += v;
}

// Repeatable white noise in -1..1.
struct Noise
{
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }
};

// A metallic strike: inharmonic partials with a fast decay.
void Clank(Samples& s, float start, float freq, float decay, float amp)
{
    const float ratios[] = {1.0f, 2.76f, 5.4f, 8.93f};
    const float gains[] = {1.0f, 0.6f, 0.35f, 0.2f};
    size_t s0 = size_t(start * kRate), n = size_t(decay * 5.0f * kRate);
    for (size_t i = 0; i < n; ++i)
    {
        float t = i / kRate, v = 0.0f;
        for (int p = 0; p < 4; ++p)
            v += gains[p] * std::sin(2 * kPi * freq * ratios[p] * t) * std::exp(-t * (1.0f + p) / decay);
        Add(s, s0 + i, amp * std::min(1.0f, t * 2000.0f) * v);
    }
}

// Low-passed noise with an exponential decay and a moving cut-off: the body of a blast.
void Burst(Samples& s, float start, float length, float cutoff0, float cutoff1, float decay, float amp,
           uint32_t seed)
{
    Noise noise(seed);
    size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    float lp = 0.0f, lp2 = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        float u = float(i) / n, t = i / kRate;
        float cutoff = cutoff0 * std::pow(cutoff1 / cutoff0, u);
        float k = 1.0f - std::exp(-2 * kPi * cutoff / kRate);
        lp += k * (noise.Next() - lp);
        lp2 += k * (lp - lp2);
        float env = std::min(1.0f, t * 300.0f) * std::exp(-t / decay) * std::min(1.0f, (1.0f - u) * 10.0f);
        Add(s, s0 + i, amp * env * lp2);
    }
}

// A sine that falls from f0 to f1: the thump under an explosion.
void Thump(Samples& s, float start, float length, float f0, float f1, float amp)
{
    size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    float phase = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        float u = float(i) / n;
        phase += 2 * kPi * (f0 + (f1 - f0) * u) / kRate;
        Add(s, s0 + i, amp * std::min(1.0f, u * 200.0f) * (1.0f - u) * (1.0f - u) * std::sin(phase));
    }
}

// A short square-ish beep.
void Beep(Samples& s, float start, float length, float freq, float amp)
{
    size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n; ++i)
    {
        float u = float(i) / n, t = i / kRate;
        float v = std::tanh(3.0f * std::sin(2 * kPi * freq * t));
        Add(s, s0 + i, amp * std::min(1.0f, u * 40.0f) * std::min(1.0f, (1.0f - u) * 20.0f) * v);
    }
}

Samples SpikeDrop()
{
    Samples s = Silence(0.8f);
    Clank(s, 0.0f, 310.0f, 0.08f, 0.8f);
    // The spikes rattle as the plate settles.
    Clank(s, 0.09f, 620.0f, 0.04f, 0.4f);
    Clank(s, 0.15f, 540.0f, 0.03f, 0.3f);
    Burst(s, 0.0f, 0.1f, 4000.0f, 1500.0f, 0.03f, 0.6f, 5);
    return s;
}

Samples StasisArm()
{
    Samples s = Silence(0.9f);
    float phase = 0.0f, phase2 = 0.0f;
    for (size_t i = 0; i < s.size(); ++i)
    {
        float u = float(i) / s.size();
        float f = 180.0f * std::pow(4.0f, u);
        phase += 2 * kPi * f / kRate;
        phase2 += 2 * kPi * f * 1.5f / kRate;
        float tremolo = 0.7f + 0.3f * std::sin(2 * kPi * 18.0f * i / kRate);
        float env = std::min(1.0f, u * 10.0f) * std::min(1.0f, (1.0f - u) * 6.0f);
        s[i] += env * tremolo * (std::sin(phase) + 0.4f * std::sin(phase2));
    }
    return s;
}

Samples MineArm()
{
    Samples s = Silence(0.6f);
    Clank(s, 0.0f, 900.0f, 0.01f, 0.5f); // the catch
    Beep(s, 0.12f, 0.08f, 1760.0f, 0.6f);
    Beep(s, 0.3f, 0.08f, 1760.0f, 0.6f);
    return s;
}

Samples MineExplosion()
{
    Samples s = Silence(2.2f);
    Thump(s, 0.0f, 0.7f, 90.0f, 30.0f, 1.0f);
    Burst(s, 0.0f, 2.2f, 3000.0f, 200.0f, 0.45f, 1.4f, 11);
    Burst(s, 0.02f, 0.25f, 6000.0f, 2000.0f, 0.06f, 0.6f, 12); // the crack
    return s;
}

Samples RocketExplosion()
{
    Samples s = Silence(2.0f);
    // A short whoosh in front of the blast.
    Burst(s, 0.0f, 0.12f, 800.0f, 3000.0f, 0.5f, 0.4f, 21);
    Thump(s, 0.1f, 0.5f, 120.0f, 40.0f, 0.9f);
    Burst(s, 0.1f, 1.9f, 5000.0f, 300.0f, 0.35f, 1.3f, 22);
    Burst(s, 0.1f, 0.15f, 8000.0f, 3000.0f, 0.04f, 0.7f, 23);
    return s;
}

struct Entry
{
    const char* path;
    Samples (*make)();
};

const Entry kTrapSounds[] = {
    {"Resource\\Sound\\Effect\\Game\\W_SFX_SpikeDrop.ogg", SpikeDrop},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_StasisArm.ogg", StasisArm},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_MineArm.ogg", MineArm},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_MineExplode.ogg", MineExplosion},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_RocketExplode.ogg", RocketExplosion},
};

bool MakeTrapSounds(const std::string& root)
{
    bool ok = true;
    for (const Entry& e : kTrapSounds)
        ok = WriteMonoOgg(OutPath(root, e.path), e.make(), 0.85f, 0.4f) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("trap-sounds", MakeTrapSounds);

} // namespace content
