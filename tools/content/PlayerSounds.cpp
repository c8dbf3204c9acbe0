// The player's and the weapons' sounds the tuning files name: four hurt grunts and a death groan
// (a voiced buzz through two vowel resonances), the jump's "hup", the landing, a breath, four kinds
// of footstep, the melee whooshes and impacts, the three guns' shots, the pistol's reload, the
// shotgun's shell, the empty click and the rocket's launch.
#include "Content.h"
#include "SoundFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content
{
namespace
{

constexpr float kTau = 6.28318530718f;
// Held as a float so that dividing a sample index by it gives fractional seconds.
constexpr float kRate = float(kSoundRate);

using Wave = std::vector<float>;

// The length fixed here is final: the layers below mix into the buffer and stop at its end, they
// don't extend it.
Wave Blank(float seconds)
{
    return Wave(size_t(seconds * kRate), 0.0f);
}

// A repeatable noise source (xorshift).
class Hiss
{
  public:
    // The mixing spreads neighbouring seeds such as 1 and 2 far apart, so layers with close seeds
    // don't begin alike. The same seed repeats the same noise, which keeps the generated sounds
    // the same from run to run.
    explicit Hiss(uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 16 bits, 0 to 65535, map onto -1 to 1 with both ends reachable.
        return float(state & 0xFFFF) / 32767.5f - 1.0f;
    }

  private:
    uint32_t state;
};

// A two-pole resonator: the formant of a voice, the body of a knock.
class Resonator
{
  public:
    Resonator(float freq, float bandwidth)
    {
        // The pole radius: a positive bandwidth keeps it below 1, so the ringing dies away. A
        // wider band makes it smaller and the ring shorter.
        const float r = std::exp(-kTau * bandwidth / kRate);
        a1 = 2.0f * r * std::cos(kTau * freq / kRate);
        a2 = -r * r;
        // The closer r is to 1 the longer energy builds up, so the input is turned down to match.
        gain = 1.0f - r;
    }
    float Step(float x)
    {
        const float y = gain * x + a1 * y1 + a2 * y2;
        // The older sample must be saved before y1 is overwritten, or both delays would hold the
        // same value.
        y2 = y1;
        y1 = y;
        return y;
    }

  private:
    float a1, a2, gain, y1 = 0.0f, y2 = 0.0f;
};

// Attack in a, decay to silence over the rest of the length.
float Envelope(float t, float length, float attack)
{
    // An attack of zero skips this branch for any t from 0 up, so it doesn't divide by zero.
    if (t < attack)
        return t / attack;
    // The floor covers a length no longer than the attack. The fall is squared: with length 0.38
    // and attack 0.02, t = 0.2 gives u = 0.5 and a level of 0.25.
    const float u = (t - attack) / std::max(1e-4f, length - attack);
    return u >= 1.0f ? 0.0f : (1.0f - u) * (1.0f - u);
}

// A grunt or groan: a buzz whose pitch glides from f0 to f1, through two vowel formants.
void Voice(Wave& w, float start, float length, float f0, float f1, float formant1, float formant2, float amp,
           uint32_t seed)
{
    Resonator r1(formant1, 90.0f), r2(formant2, 140.0f);
    Hiss breath(seed);
    float phase = 0.0f;
    // Start and length become sample counts; the loop also checks the buffer's end, so a layer
    // that runs over is cut off there.
    const size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n && s0 + i < w.size(); ++i)
    {
        const float t = i / kRate, u = float(i) / n;
        // The phase is summed in cycles rather than computed from t, so the gliding pitch leaves
        // no jumps in the wave. Wrapping it below keeps it within 0 to 1.
        phase += (f0 + (f1 - f0) * u) / kRate;
        phase -= std::floor(phase);
        // A sawtooth from -1 to 1 is rich in harmonics for the formants to pick from; the noise
        // adds some roughness.
        const float buzz = 2.0f * phase - 1.0f + 0.3f * breath.Next();
        const float v = r1.Step(buzz) * 3.0f + r2.Step(buzz) * 1.5f;
        // Added, not assigned, so that several layers can share one buffer. This holds for all the
        // layer functions here.
        w[s0 + i] += amp * Envelope(t, length, 0.02f) * v;
    }
}

// Band-limited noise sweeping from c0 to c1: whooshes, breath, sand, shots.
void Rush(Wave& w, float start, float length, float c0, float c1, float attack, float amp, uint32_t seed)
{
    Hiss hiss(seed);
    float lp = 0.0f, lp2 = 0.0f, hp = 0.0f;
    const size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n && s0 + i < w.size(); ++i)
    {
        const float t = i / kRate, u = float(i) / n;
        // The cutoff moves by equal ratios, which the ear hears as an even sweep: from 600 to 3500
        // it stands near 1449 halfway, not at 2050. Both ends must be above zero.
        const float cut = c0 * std::pow(c1 / c0, u);
        // The smoothing factor for this cutoff stays between 0 and 1, so the filter can't run
        // away. The second stage repeats the first for a steeper cut of the highs.
        const float k = 1.0f - std::exp(-kTau * cut / kRate);
        lp += k * (hiss.Next() - lp);
        lp2 += k * (lp - lp2);
        hp = lp2 - lp2 * 0.02f;
        w[s0 + i] += amp * Envelope(t, length, attack) * hp * 2.0f;
    }
}

// A knock: a decaying sine that drops in pitch (footfalls, wood, the gun's body).
void Knock(Wave& w, float start, float length, float f0, float f1, float amp)
{
    float phase = 0.0f;
    const size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n && s0 + i < w.size(); ++i)
    {
        const float t = i / kRate, u = float(i) / n;
        // Summed in radians while the pitch glides in a straight line from f0 to f1, so the sine
        // stays continuous.
        phase += kTau * (f0 + (f1 - f0) * u) / kRate;
        // The ramp reaches full level after a third of a millisecond, which softens the onset. The
        // decay has fallen to about 0.7 percent at the end, so stopping there makes no audible
        // step.
        w[s0 + i] += amp * std::min(1.0f, t * 3000.0f) * std::exp(-5.0f * u) * std::sin(phase);
    }
}

// A click of metal: a few high partials that die within milliseconds.
void Tick(Wave& w, float start, float freq, float amp)
{
    // The ratios aren't whole numbers, so the partials clash as in struck metal instead of fusing
    // into one note. Dividing by the ratio makes the higher ones weaker.
    const float ratios[] = {1.0f, 1.7f, 2.9f};
    // 40 milliseconds are enough: by then exp(-7.2) has brought the level below a thousandth.
    const size_t s0 = size_t(start * kRate), n = size_t(0.04f * kRate);
    for (size_t i = 0; i < n && s0 + i < w.size(); ++i)
    {
        const float t = i / kRate;
        float v = 0.0f;
        for (float r : ratios)
            v += std::sin(kTau * freq * r * t) / r;
        w[s0 + i] += amp * std::exp(-t * 180.0f) * v;
    }
}

Wave Hurt(float pitch, float vowel, uint32_t seed)
{
    Wave w = Blank(0.45f);
    Voice(w, 0.0f, 0.38f, pitch * 1.25f, pitch * 0.85f, vowel, vowel * 2.1f, 0.9f, seed);
    Rush(w, 0.0f, 0.06f, 2500.0f, 900.0f, 0.005f, 0.2f, seed + 1);
    return w;
}

// Variants without arguments, since the table of sounds holds plain function pointers.
Wave Hurt1() { return Hurt(150.0f, 700.0f, 1); }
Wave Hurt2() { return Hurt(135.0f, 560.0f, 2); }
Wave Hurt3() { return Hurt(165.0f, 820.0f, 3); }
Wave Hurt4() { return Hurt(125.0f, 480.0f, 4); }

Wave Death()
{
    Wave w = Blank(1.6f);
    // A short cry, then a longer groan that starts 0.05 s before the cry ends, so the voice
    // doesn't break off between them.
    Voice(w, 0.0f, 0.3f, 190.0f, 170.0f, 750.0f, 1300.0f, 0.9f, 11);
    Voice(w, 0.25f, 1.3f, 150.0f, 70.0f, 600.0f, 1000.0f, 0.8f, 12);
    Knock(w, 1.1f, 0.35f, 70.0f, 40.0f, 0.7f); // the body meets the floor
    Rush(w, 1.1f, 0.3f, 900.0f, 200.0f, 0.005f, 0.4f, 13);
    return w;
}

Wave Jump()
{
    Wave w = Blank(0.35f);
    // The pitch rises here, where the hurt and death voices fall, which makes it sound like effort
    // and not pain.
    Voice(w, 0.0f, 0.16f, 160.0f, 200.0f, 650.0f, 1150.0f, 0.7f, 21);
    Rush(w, 0.02f, 0.3f, 500.0f, 2500.0f, 0.08f, 0.35f, 22); // cloth
    return w;
}

Wave Land()
{
    Wave w = Blank(0.35f);
    // The low knock carries the weight and the falling noise the scrape; both start at once so
    // they are heard as one impact.
    Knock(w, 0.0f, 0.25f, 90.0f, 45.0f, 0.9f);
    Rush(w, 0.0f, 0.2f, 1500.0f, 300.0f, 0.003f, 0.4f, 31);
    return w;
}

Wave Breath()
{
    Wave w = Blank(1.2f);
    // The first rush brightens and the second darkens, for breathing in and out, with a tenth of a
    // second of silence between them.
    Rush(w, 0.0f, 0.5f, 700.0f, 1400.0f, 0.2f, 0.5f, 41);
    Rush(w, 0.6f, 0.55f, 1200.0f, 500.0f, 0.1f, 0.45f, 42);
    return w;
}

Wave Footstep(float thud, float scuff, float crunch, float ring, uint32_t seed)
{
    Wave w = Blank(0.3f);
    Knock(w, 0.0f, 0.12f, thud, thud * 0.6f, 0.8f);
    Rush(w, 0.0f, 0.1f, scuff, scuff * 0.4f, 0.002f, 0.4f, seed);
    // Zero means the surface lacks this layer. The test is needed, not just a saving: Rush divides
    // by its starting cutoff.
    if (crunch > 0.0f)
        Rush(w, 0.02f, 0.22f, crunch, crunch * 0.7f, 0.03f, 0.55f, seed + 1);
    if (ring > 0.0f)
        Tick(w, 0.0f, ring, 0.35f);
    return w;
}

Wave StepDefault() { return Footstep(120.0f, 2500.0f, 0.0f, 0.0f, 51); }
Wave StepStone() { return Footstep(160.0f, 4000.0f, 0.0f, 0.0f, 52); }
Wave StepSand() { return Footstep(80.0f, 1200.0f, 3000.0f, 0.0f, 53); }
Wave StepMetal() { return Footstep(140.0f, 3000.0f, 0.0f, 1900.0f, 54); }

Wave Swish(float c0, float c1, float length, uint32_t seed)
{
    Wave w = Blank(length + 0.05f);
    // The attack takes 45 percent of the length, so the whoosh swells and fades almost evenly.
    // BatMiss, at 0.4 s, is loudest at 0.18 s.
    Rush(w, 0.0f, length, c0, c1, length * 0.45f, 0.9f, seed);
    return w;
}

Wave KnifeMiss() { return Swish(1800.0f, 5200.0f, 0.25f, 61); }
Wave BatMiss() { return Swish(350.0f, 1100.0f, 0.4f, 62); }

Wave KnifeHit()
{
    Wave w = Swish(1800.0f, 5200.0f, 0.15f, 63);
    Rush(w, 0.12f, 0.2f, 900.0f, 300.0f, 0.004f, 0.8f, 64); // wet
    Knock(w, 0.12f, 0.1f, 220.0f, 120.0f, 0.5f);
    return w;
}

Wave BatHit()
{
    Wave w = Blank(0.5f);
    Knock(w, 0.0f, 0.3f, 260.0f, 180.0f, 0.9f); // hollow wood
    // A second, weaker knock at an uneven ratio to the first, about 2.3 times, keeps the hit from
    // sounding like a clean note.
    Knock(w, 0.0f, 0.2f, 610.0f, 520.0f, 0.4f);
    Rush(w, 0.0f, 0.15f, 2500.0f, 600.0f, 0.002f, 0.5f, 65);
    return w;
}

// A bright crack with a one-millisecond attack darkens to 250 Hz over a falling thump. The thump
// lasts 60 percent of the length and drops to 40 percent of its pitch: the pistol's goes from 180
// to 72 Hz within 0.27 s.
Wave Shot(float crackCut, float bodyPitch, float length, float amp, uint32_t seed)
{
    Wave w = Blank(length);
    Rush(w, 0.0f, length, crackCut, 250.0f, 0.001f, amp, seed);
    Knock(w, 0.0f, length * 0.6f, bodyPitch, bodyPitch * 0.4f, amp * 0.8f);
    return w;
}

Wave PistolFire() { return Shot(7000.0f, 180.0f, 0.45f, 1.0f, 71); }
Wave ShotgunFire()
{
    // The shot's length must leave room for the rumble added next, which ends at 0.85 s of 0.9.
    Wave w = Shot(4500.0f, 95.0f, 0.9f, 1.0f, 72);
    Rush(w, 0.05f, 0.8f, 1200.0f, 150.0f, 0.01f, 0.5f, 73); // the roll of the blast
    return w;
}

Wave PistolReload()
{
    Wave w = Blank(0.9f);
    Tick(w, 0.0f, 1400.0f, 0.7f);                      // magazine out
    Rush(w, 0.05f, 0.15f, 2000.0f, 900.0f, 0.02f, 0.3f, 74);
    Tick(w, 0.45f, 1100.0f, 0.9f);                     // magazine in
    Rush(w, 0.65f, 0.12f, 3500.0f, 1500.0f, 0.01f, 0.5f, 75); // slide
    // Timed to the end of the slide's rush, 0.65 + 0.12 s, so that the sliding ends in the click;
    // move the two together.
    Tick(w, 0.77f, 1700.0f, 0.9f);
    return w;
}

Wave GunClick()
{
    // Three times as long as the tick itself, so the click ends in silence.
    Wave w = Blank(0.12f);
    Tick(w, 0.0f, 2300.0f, 0.8f);
    return w;
}

Wave ShotgunShell()
{
    Wave w = Blank(0.35f);
    Tick(w, 0.0f, 900.0f, 0.6f);
    // Ends at 0.12 s, just as the seating click and its knock begin.
    Rush(w, 0.02f, 0.1f, 1800.0f, 700.0f, 0.01f, 0.35f, 76);
    Tick(w, 0.12f, 1300.0f, 0.8f); // the shell seats
    Knock(w, 0.12f, 0.08f, 300.0f, 200.0f, 0.3f);
    return w;
}

Wave RocketFire()
{
    Wave w = Blank(1.3f);
    // A low thump for the launch, under the long roar and the brief bright hiss below, all
    // starting together.
    Knock(w, 0.0f, 0.3f, 110.0f, 50.0f, 0.9f);
    Rush(w, 0.0f, 1.25f, 600.0f, 3500.0f, 0.05f, 0.8f, 77); // the motor's roar rising away
    Rush(w, 0.0f, 0.08f, 6000.0f, 2000.0f, 0.001f, 0.5f, 78);
    return w;
}

struct Entry
{
    const char* path;
    Wave (*make)();
};

// Each path is joined to the output root when written. A new sound needs a function without
// arguments and a row here.
const Entry kSounds[] = {
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PlayerHurt1.ogg", Hurt1},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PlayerHurt2.ogg", Hurt2},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PlayerHurt3.ogg", Hurt3},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PlayerHurt4.ogg", Hurt4},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PlayerDeath.ogg", Death},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PlayerJump.ogg", Jump},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PlayerLand.ogg", Land},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PlayerBreath.ogg", Breath},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_Footstep.ogg", StepDefault},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_FootstepStone.ogg", StepStone},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_FootstepSand.ogg", StepSand},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_FootstepMetal.ogg", StepMetal},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_KnifeMiss.ogg", KnifeMiss},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_KnifeHit.ogg", KnifeHit},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_BatMiss.ogg", BatMiss},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_BatHit.ogg", BatHit},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PistolFire.ogg", PistolFire},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_PistolReload.ogg", PistolReload},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_GunClick.ogg", GunClick},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_ShotgunFire.ogg", ShotgunFire},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_ShotgunShell.ogg", ShotgunShell},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_RocketFire.ogg", RocketFire},
};

bool MakePlayerSounds(const std::string& root)
{
    bool ok = true;
    // The write stands before && ok, so the remaining sounds are still written after one fails;
    // the other way round, the first failure would skip the rest. The result is true if all of
    // them succeeded.
    for (const Entry& e : kSounds)
        ok = WriteMonoOgg(OutPath(root, e.path), e.make(), 0.85f, 0.4f) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("player-sounds", MakePlayerSounds);

} // namespace content
