// The enemies' sounds, synthesised: the zombies' groans, grunts and blows, the ghoul's hisses,
// screech and snapping bites, the skeleton's rattles and the whoosh of its bone, the abomination's
// gurgling moans, roar and blast, and the Surgeon's entrance, its rising raise-the-dead tone, its
// scream and the slash of its scalpel. Mono Ogg Vorbis, as positional sounds must be.
#include "Content.h"
#include "SoundFormat.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace content
{
namespace
{
constexpr float kTau = 6.28318530718f;

struct Clip
{
    std::vector<float> s;
    explicit Clip(float seconds) : s(size_t(seconds * kSoundRate), 0.0f) {}
};

// A repeatable noise source.
struct Hiss
{
    uint32_t x;
    explicit Hiss(uint32_t seed) : x(seed * 747796405u + 2891336453u) {}
    float Next()
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return float(x & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }
};

// A two-pole band-pass at a centre frequency: the vowel colour of a throat.
struct Resonator
{
    float a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
    Resonator(float freq, float width)
    {
        const float r = std::exp(-kTau * width / kSoundRate);
        a1 = 2.0f * r * std::cos(kTau * freq / kSoundRate);
        a2 = -r * r;
        gain = 1.0f - r;
    }
    float Run(float in)
    {
        const float y = gain * in + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

float Envelope(float t, float length, float attack, float release)
{
    if (t < attack)
        return t / attack;
    if (t > length - release)
        return std::fmax(0.0f, (length - t) / release);
    return 1.0f;
}

// A voice: a buzzing source gliding from f0 to f1 with a wobble, breath mixed in, through two
// formants. Throats of the dead: low, rough and wet.
void Voice(Clip& c, float start, float length, float f0, float f1, float formant1, float formant2, float amp,
           float rough, uint32_t seed)
{
    Resonator r1(formant1, 90.0f), r2(formant2, 140.0f);
    Hiss noise(seed);
    float phase = 0.0f;
    const size_t s0 = size_t(start * kSoundRate), n = size_t(length * kSoundRate);
    for (size_t i = 0; i < n && s0 + i < c.s.size(); ++i)
    {
        const float t = float(i) / kSoundRate, k = t / length;
        const float wobble = 1.0f + 0.06f * std::sin(kTau * 5.5f * t) + rough * 0.08f * noise.Next();
        const float f = (f0 + (f1 - f0) * k) * wobble;
        phase += f / kSoundRate;
        phase -= std::floor(phase);
        const float buzz = 2.0f * phase - 1.0f;
        const float src = buzz + rough * noise.Next();
        const float out = r1.Run(src) * 3.0f + r2.Run(src) * 2.0f;
        c.s[s0 + i] += amp * out * Envelope(t, length, 0.04f, length * 0.3f);
    }
}

// A band of noise: hisses, whooshes, the roar of a blast.
void Noise(Clip& c, float start, float length, float freq0, float freq1, float width, float amp, float attack,
           uint32_t seed)
{
    Hiss noise(seed);
    const size_t s0 = size_t(start * kSoundRate), n = size_t(length * kSoundRate);
    Resonator r(freq0, width);
    for (size_t i = 0; i < n && s0 + i < c.s.size(); ++i)
    {
        const float t = float(i) / kSoundRate, k = t / length;
        if (i % 64 == 0)
        {
            Resonator next(freq0 + (freq1 - freq0) * k, width);
            r.a1 = next.a1;
            r.a2 = next.a2;
            r.gain = next.gain;
        }
        c.s[s0 + i] += amp * 4.0f * r.Run(noise.Next()) * Envelope(t, length, attack, length * 0.6f);
    }
}

// A low thump falling in pitch: a blow landing, a body hitting the floor.
void Thump(Clip& c, float start, float freq, float length, float amp)
{
    const size_t s0 = size_t(start * kSoundRate), n = size_t(length * kSoundRate);
    float phase = 0.0f;
    for (size_t i = 0; i < n && s0 + i < c.s.size(); ++i)
    {
        const float t = float(i) / kSoundRate;
        phase += freq * (1.0f - 0.5f * t / length) / kSoundRate;
        c.s[s0 + i] += amp * std::sin(kTau * phase) * std::exp(-t * 9.0f / length);
    }
}

// Dry clicks: bones knocking together.
void Clicks(Clip& c, float start, float length, int count, float amp, uint32_t seed)
{
    Hiss noise(seed);
    for (int k = 0; k < count; ++k)
    {
        const float at = start + length * (float(k) + 0.5f * (noise.Next() + 1.0f)) / float(count);
        const float pitch = 1800.0f + 900.0f * noise.Next();
        // A hollow knock: a short burst ringing in a narrow band, with a lower body under it.
        Resonator r(pitch, 120.0f), body(pitch * 0.45f, 200.0f);
        const size_t s0 = size_t(at * kSoundRate);
        for (size_t i = 0; i < size_t(0.06f * kSoundRate) && s0 + i < c.s.size(); ++i)
        {
            const float kick = i < 120 ? noise.Next() : 0.0f;
            c.s[s0 + i] += amp * (8.0f * r.Run(kick) + 5.0f * body.Run(kick));
        }
    }
}

// A pure tone gliding with a slow shimmer: the Surgeon's unnatural arts.
void Tone(Clip& c, float start, float length, float f0, float f1, float amp)
{
    const size_t s0 = size_t(start * kSoundRate), n = size_t(length * kSoundRate);
    float phase = 0.0f, phase2 = 0.0f;
    for (size_t i = 0; i < n && s0 + i < c.s.size(); ++i)
    {
        const float t = float(i) / kSoundRate, k = t / length;
        const float f = f0 + (f1 - f0) * k;
        phase += f / kSoundRate;
        phase2 += f * 1.503f / kSoundRate;
        c.s[s0 + i] += amp * (std::sin(kTau * phase) + 0.5f * std::sin(kTau * phase2)) *
                       (0.7f + 0.3f * std::sin(kTau * 7.0f * t)) * Envelope(t, length, 0.15f, length * 0.4f);
    }
}

struct EnemySound
{
    const char* path;
    float peak;
    Clip (*make)();
};

Clip ZombieMoan(float f, uint32_t seed)
{
    Clip c(2.2f);
    Voice(c, 0.0f, 2.1f, f, f * 0.7f, 420.0f, 900.0f, 0.6f, 0.7f, seed);
    Voice(c, 0.5f, 1.2f, f * 1.5f, f * 1.1f, 500.0f, 1100.0f, 0.25f, 0.9f, seed + 1);
    return c;
}

Clip Grunt(float f, float formant, uint32_t seed)
{
    Clip c(0.45f);
    Voice(c, 0.0f, 0.4f, f * 1.3f, f, formant, formant * 2.4f, 0.8f, 0.8f, seed);
    return c;
}

Clip Death(float f, uint32_t seed)
{
    Clip c(1.6f);
    Voice(c, 0.0f, 1.1f, f * 1.4f, f * 0.5f, 520.0f, 1000.0f, 0.8f, 0.8f, seed);
    Thump(c, 1.05f, 70.0f, 0.45f, 0.8f);
    Noise(c, 1.05f, 0.3f, 400.0f, 200.0f, 300.0f, 0.3f, 0.005f, seed + 5);
    return c;
}

const EnemySound kSounds[] = {
    // Zombies: two groans, two hurt grunts, a death, a swing and a blow that lands.
    {"Resource\\Sound\\Effect\\Enemy\\Zombie\\Z_SFX_Moan1.ogg", 0.8f, [] { return ZombieMoan(95.0f, 11); }},
    {"Resource\\Sound\\Effect\\Enemy\\Zombie\\Z_SFX_Moan2.ogg", 0.8f, [] { return ZombieMoan(80.0f, 12); }},
    {"Resource\\Sound\\Effect\\Enemy\\Zombie\\Z_SFX_Hurt1.ogg", 0.8f, [] { return Grunt(130.0f, 600.0f, 13); }},
    {"Resource\\Sound\\Effect\\Enemy\\Zombie\\Z_SFX_Hurt2.ogg", 0.8f, [] { return Grunt(110.0f, 520.0f, 14); }},
    {"Resource\\Sound\\Effect\\Enemy\\Zombie\\Z_SFX_Death.ogg", 0.85f, [] { return Death(100.0f, 15); }},
    {"Resource\\Sound\\Effect\\Enemy\\Zombie\\Z_SFX_Attack.ogg", 0.8f,
     [] {
         Clip c(0.6f);
         Voice(c, 0.0f, 0.45f, 120.0f, 150.0f, 650.0f, 1300.0f, 0.6f, 0.9f, 16);
         Noise(c, 0.15f, 0.35f, 600.0f, 1500.0f, 800.0f, 0.4f, 0.1f, 17);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Zombie\\Z_SFX_Hit.ogg", 0.9f,
     [] {
         Clip c(0.4f);
         Thump(c, 0.0f, 90.0f, 0.35f, 1.0f);
         Noise(c, 0.0f, 0.15f, 900.0f, 400.0f, 700.0f, 0.5f, 0.002f, 18);
         return c;
     }},
    // Ghoul: hissing breaths, shrieks, a screech as it leaps, two bites.
    {"Resource\\Sound\\Effect\\Enemy\\Ghoul\\G_SFX_Moan1.ogg", 0.7f,
     [] {
         Clip c(1.4f);
         Noise(c, 0.0f, 1.3f, 2500.0f, 3500.0f, 900.0f, 0.6f, 0.3f, 21);
         Voice(c, 0.2f, 0.9f, 300.0f, 260.0f, 900.0f, 2600.0f, 0.2f, 1.0f, 22);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Ghoul\\G_SFX_Moan2.ogg", 0.7f,
     [] {
         Clip c(1.2f);
         Noise(c, 0.0f, 1.1f, 3200.0f, 2200.0f, 700.0f, 0.6f, 0.2f, 23);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Ghoul\\G_SFX_Hurt1.ogg", 0.8f, [] { return Grunt(340.0f, 1200.0f, 24); }},
    {"Resource\\Sound\\Effect\\Enemy\\Ghoul\\G_SFX_Hurt2.ogg", 0.8f, [] { return Grunt(300.0f, 1000.0f, 25); }},
    {"Resource\\Sound\\Effect\\Enemy\\Ghoul\\G_SFX_Death1.ogg", 0.85f, [] { return Death(320.0f, 26); }},
    {"Resource\\Sound\\Effect\\Enemy\\Ghoul\\G_SFX_Death2.ogg", 0.85f, [] { return Death(280.0f, 27); }},
    {"Resource\\Sound\\Effect\\Enemy\\Ghoul\\G_SFX_AttackA.ogg", 0.85f,
     [] {
         Clip c(0.5f);
         Voice(c, 0.0f, 0.3f, 500.0f, 700.0f, 1400.0f, 3000.0f, 0.5f, 1.0f, 28);
         Clicks(c, 0.28f, 0.1f, 2, 0.9f, 29);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Ghoul\\G_SFX_Leap.ogg", 0.85f,
     [] {
         Clip c(0.9f);
         Voice(c, 0.0f, 0.8f, 600.0f, 900.0f, 1600.0f, 3200.0f, 0.6f, 1.0f, 30);
         Noise(c, 0.0f, 0.8f, 2000.0f, 4000.0f, 1200.0f, 0.3f, 0.1f, 31);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Ghoul\\G_SFX_AttackB.ogg", 0.85f,
     [] {
         Clip c(0.35f);
         Noise(c, 0.0f, 0.12f, 2500.0f, 3000.0f, 900.0f, 0.5f, 0.01f, 32);
         Clicks(c, 0.1f, 0.12f, 3, 0.9f, 33);
         return c;
     }},
    // Skeleton: a clatter when hit, a collapse of bones, the whoosh of a thrown bone.
    {"Resource\\Sound\\Effect\\Enemy\\Skeleton\\S_SFX_Hurt.ogg", 0.85f,
     [] {
         Clip c(0.5f);
         Clicks(c, 0.0f, 0.45f, 14, 0.8f, 41);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Skeleton\\S_SFX_Death.ogg", 0.85f,
     [] {
         Clip c(1.3f);
         Clicks(c, 0.0f, 1.1f, 40, 0.8f, 42);
         Thump(c, 0.5f, 120.0f, 0.3f, 0.4f);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Skeleton\\S_SFX_Throw.ogg", 0.8f,
     [] {
         Clip c(0.6f);
         Noise(c, 0.0f, 0.55f, 500.0f, 1800.0f, 500.0f, 0.7f, 0.2f, 43);
         Clicks(c, 0.0f, 0.12f, 3, 0.6f, 44);
         return c;
     }},
    // Abomination: four wet hurt bellows, four gurgling moans, the blast, the charging roar.
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Hurt1.ogg", 0.85f, [] { return Grunt(70.0f, 380.0f, 51); }},
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Hurt2.ogg", 0.85f, [] { return Grunt(62.0f, 340.0f, 52); }},
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Hurt3.ogg", 0.85f, [] { return Grunt(78.0f, 420.0f, 53); }},
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Hurt4.ogg", 0.85f, [] { return Grunt(56.0f, 300.0f, 54); }},
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Moan1.ogg", 0.8f,
     [] {
         Clip c(2.4f);
         Voice(c, 0.0f, 2.3f, 60.0f, 48.0f, 300.0f, 700.0f, 0.7f, 1.0f, 55);
         Noise(c, 0.3f, 1.8f, 250.0f, 180.0f, 120.0f, 0.3f, 0.3f, 56);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Moan2.ogg", 0.8f,
     [] {
         Clip c(2.0f);
         Voice(c, 0.0f, 1.9f, 52.0f, 64.0f, 280.0f, 650.0f, 0.7f, 1.0f, 57);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Moan3.ogg", 0.8f,
     [] {
         Clip c(2.2f);
         Voice(c, 0.0f, 1.0f, 66.0f, 50.0f, 320.0f, 720.0f, 0.7f, 1.0f, 58);
         Voice(c, 1.0f, 1.1f, 58.0f, 44.0f, 300.0f, 680.0f, 0.7f, 1.0f, 59);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Moan4.ogg", 0.8f,
     [] {
         Clip c(1.8f);
         Noise(c, 0.0f, 1.7f, 220.0f, 160.0f, 100.0f, 0.6f, 0.2f, 60);
         Voice(c, 0.4f, 1.2f, 48.0f, 40.0f, 260.0f, 600.0f, 0.5f, 1.0f, 61);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Explode.ogg", 0.95f,
     [] {
         Clip c(2.2f);
         Thump(c, 0.0f, 55.0f, 1.4f, 1.0f);
         Noise(c, 0.0f, 2.0f, 600.0f, 120.0f, 900.0f, 1.0f, 0.003f, 62);
         Noise(c, 0.05f, 0.8f, 1500.0f, 400.0f, 1200.0f, 0.4f, 0.01f, 63);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Charge.ogg", 0.9f,
     [] {
         Clip c(1.5f);
         Voice(c, 0.0f, 1.4f, 70.0f, 110.0f, 420.0f, 950.0f, 0.9f, 1.0f, 64);
         Noise(c, 0.0f, 1.4f, 300.0f, 500.0f, 250.0f, 0.4f, 0.2f, 65);
         return c;
     }},
    // The lit fuse: a bright spitting hiss that sputters as it burns down, about as long as the
    // fuse (1 s, 0.8 s for the living) so that it ends under the blast.
    {"Resource\\Sound\\Effect\\Enemy\\Abomination\\A_SFX_Fuse.ogg", 0.7f,
     [] {
         Clip c(0.95f);
         Noise(c, 0.0f, 0.9f, 5200.0f, 4200.0f, 2600.0f, 0.5f, 0.01f, 81);
         Noise(c, 0.0f, 0.9f, 2400.0f, 2000.0f, 1400.0f, 0.2f, 0.02f, 82);
         Clicks(c, 0.0f, 0.85f, 16, 0.2f, 83);
         return c;
     }},
    // Surgeon: its scream of rage, an eerie chime as it appears, the rising tone of a raising and
    // the slash of its blade.
    {"Resource\\Sound\\Effect\\Enemy\\Surgeon\\N_SFX_Enrage.ogg", 0.9f,
     [] {
         Clip c(1.6f);
         Voice(c, 0.0f, 1.5f, 180.0f, 420.0f, 800.0f, 2200.0f, 0.8f, 0.6f, 71);
         Voice(c, 0.0f, 1.5f, 90.0f, 200.0f, 500.0f, 1100.0f, 0.5f, 0.6f, 72);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Surgeon\\N_SFX_Appear.ogg", 0.75f,
     [] {
         Clip c(2.0f);
         Tone(c, 0.0f, 1.9f, 880.0f, 620.0f, 0.5f);
         Tone(c, 0.3f, 1.6f, 1320.0f, 930.0f, 0.3f);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Surgeon\\N_SFX_Resurrect.ogg", 0.8f,
     [] {
         Clip c(2.2f);
         Tone(c, 0.0f, 2.1f, 220.0f, 880.0f, 0.6f);
         Noise(c, 0.0f, 2.1f, 400.0f, 2400.0f, 600.0f, 0.25f, 1.0f, 73);
         return c;
     }},
    {"Resource\\Sound\\Effect\\Enemy\\Surgeon\\N_SFX_Hit.ogg", 0.9f,
     [] {
         Clip c(0.5f);
         Noise(c, 0.0f, 0.2f, 3500.0f, 6000.0f, 1500.0f, 0.7f, 0.01f, 74);
         Thump(c, 0.05f, 100.0f, 0.3f, 0.8f);
         return c;
     }},
};

bool MakeEnemySounds(const std::string& root)
{
    bool ok = true;
    for (const EnemySound& s : kSounds)
    {
        const std::string path = OutPath(root, s.path);
        ok = MakeParentDirs(path) && WriteMonoOgg(path, s.make().s, s.peak, 0.3f) && ok;
    }
    return ok;
}
} // namespace

HK_CONTENT_GENERATOR("enemy sounds", MakeEnemySounds);

} // namespace content
