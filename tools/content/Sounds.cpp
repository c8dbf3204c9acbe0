// Every sound the game names by a fixed path, synthesised here and encoded as Ogg Vorbis: interface
// blips and sweeps, weapon swishes and clangs, looping ambience beds and short looping music pieces.
// Effects are mono (OpenAL places only mono sources); music and ambience are stereo.
#include "Content.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace content
{
namespace
{

// Each builder function adds its layers into a zero-filled Pcm buffer, so the amplitudes inside a
// builder only set the balance between its parts. MakeSounds walks three tables (effects, music,
// ambience), builds a buffer for each entry, scales it to a fixed peak and hands it to WriteOgg.
// Scaling has to come after the last layer and before encoding, because WriteOgg clips whatever
// lies outside -1..1. Noise comes from fixed seeds, so changing a seed or the order of draws
// changes the sound. WriteMonoOgg sends samples made elsewhere down the same scale and encode
// path.
constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

// Interleaved samples in -1..1.
struct Pcm
{
    int channels = 1;
    std::vector<float> samples;

    // The frame count is truncated before it is multiplied by the channels, so the vector holds
    // whole frames. The zeros matter, because Add accumulates.
    Pcm(int ch, float seconds) : channels(ch), samples(size_t(seconds * kRate) * ch, 0.0f) {}
    size_t Frames() const { return samples.size() / channels; }
    // Frames past the end are dropped, so a layer may run over the buffer's length. The channel is
    // not checked and must be below channels.
    void Add(size_t frame, int channel, float v)
    {
        if (frame < Frames())
            samples[frame * channels + channel] += v;
    }
    // Adds to both channels with a pan of -1 (left) .. 1 (right); mono ignores the pan.
    void AddPanned(size_t frame, float v, float pan)
    {
        if (channels == 1)
            return Add(frame, 0, v);
        // Equal-power pan: the squares of the two gains add up to 1, so loudness holds as a sound
        // moves across. Pan 0 gives about 0.707 on each side. A pan outside -1..1 would take the
        // root of a negative number.
        Add(frame, 0, v * std::sqrt(0.5f * (1.0f - pan)));
        Add(frame, 1, v * std::sqrt(0.5f * (1.0f + pan)));
    }
    // One factor serves all channels, which keeps the stereo balance. It raises quiet buffers as
    // well as lowering loud ones: with a largest sample of 1.6 and a peak of 0.8, everything is
    // halved. Silence is left alone, since dividing by its zero maximum would fill the buffer with
    // NaN.
    void Normalise(float peak)
    {
        float m = 0.0f;
        for (float s : samples)
            m = std::max(m, std::fabs(s));
        if (m > 0.0f)
            for (float& s : samples)
                s *= peak / m;
    }
};

// A small repeatable generator for the noise sources; the tool's output is the same on every build.
struct Noise
{
    uint32_t state;
    // The multiplier spreads neighbouring seeds far apart, and the wrap of unsigned arithmetic is
    // harmless. The + 1 stops seed 0 from giving state 0, which the shifts and xors in Next could
    // never leave.
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Only the low 24 bits are used, as many as a float holds exactly. 0 maps to -1 and
        // 0x7FFFFF to 0.
        return (state & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }
};

// Equal temperament: note 69 is 440 Hz and 12 notes double the frequency, so 57 gives 220 Hz.
float Midi(float note)
{
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// A struck tone: a few partials, fast attack, exponential decay.
void Bell(Pcm& pcm, float start, float freq, float length, float amp, float pan = 0.0f, float inharmonic = 0.0f)
{
    size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    // Each row is a frequency ratio and a level. The inharmonic amount pulls the upper partials
    // off whole multiples, which sounds metallic: 0.37 turns 2, 3 and 4.2 into 2.37, 3.74 and
    // 5.31.
    const float partials[4][2] = {{1.0f, 1.0f}, {2.0f + inharmonic, 0.45f}, {3.0f + 2 * inharmonic, 0.25f},
                                  {4.2f + 3 * inharmonic, 0.12f}};
    for (size_t i = 0; i < n; ++i)
    {
        float t = float(i) / kRate;
        // The attack reaches full level after 2.5 ms. The decay scales with length and is down to
        // e^-5, under 1 percent, at the end, so the tone can stop there without a click. Each
        // partial also has its own decay below, quicker for the higher ones.
        float env = std::min(1.0f, t * 400.0f) * std::exp(-t * 5.0f / length);
        float v = 0.0f;
        for (const auto& p : partials)
            v += p[1] * std::sin(2 * kPi * freq * p[0] * t) * std::exp(-t * p[0] * 1.5f / length);
        pcm.AddPanned(s0 + i, amp * env * v, pan);
    }
}

// A sine whose pitch glides from f0 to f1, with a short fade at both ends.
void Sweep(Pcm& pcm, float start, float length, float f0, float f1, float amp)
{
    size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    float phase = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        float u = float(i) / n;
        // The glide is geometric, covering equal musical intervals in equal times: halfway from
        // 900 to 260 Hz it is at about 484 Hz. Both frequencies must be above zero.
        float f = f0 * std::pow(f1 / f0, u);
        // The phase is summed step by step because the frequency changes. Computing sin(2 pi f t)
        // with a moving f would give the wrong pitch.
        phase += 2 * kPi * f / kRate;
        float env = std::min(1.0f, u * 30.0f) * std::min(1.0f, (1.0f - u) * 8.0f);
        pcm.AddPanned(s0 + i, amp * env * (std::sin(phase) + 0.3f * std::sin(2 * phase)), 0.0f);
    }
}

// Noise through a one-pole low pass whose cut-off moves along the sound (a swish, wind, a rumble).
void FilteredNoise(Pcm& pcm, float start, float length, float cutoff0, float cutoff1, float amp, uint32_t seed,
                   float attack, float pan = 0.0f)
{
    Noise noise(seed);
    size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    float lp = 0.0f, lp2 = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        float u = float(i) / n;
        float cutoff = cutoff0 + (cutoff1 - cutoff0) * u;
        // Turns the cut-off in Hz into the filter's step per sample; 300 Hz gives about 0.042. It
        // is worked out again for each sample because the cut-off moves.
        float k = 1.0f - std::exp(-2 * kPi * cutoff / kRate);
        lp += k * (noise.Next() - lp);
        // A second pole in series with the first makes the roll-off steeper than one pole would.
        lp2 += k * (lp - lp2);
        // The attack is a fraction of the sound's length, not seconds: 0.6 over 0.38 s peaks after
        // about 0.23 s. The lower limit avoids dividing by zero when it is 0. The fade-out takes
        // the last quarter.
        float env = std::min(1.0f, u / std::max(attack, 1e-4f)) * std::min(1.0f, (1.0f - u) * 4.0f);
        pcm.AddPanned(s0 + i, amp * env * lp2, pan);
    }
}

// ---- Effects ------------------------------------------------------------------------------------

Pcm Achievement()
{
    Pcm pcm(1, 1.6f);
    const float notes[] = {72, 76, 79, 84};
    // The four notes climb a major chord 0.09 s apart and ring over one another. The quieter note
    // 88 follows at 0.36 s and ends at 1.56 s, just inside the buffer.
    for (int i = 0; i < 4; ++i)
        Bell(pcm, 0.09f * i, Midi(notes[i]), 1.2f, 0.5f);
    Bell(pcm, 0.36f, Midi(88), 1.2f, 0.3f);
    return pcm;
}

Pcm HoverTick()
{
    Pcm pcm(1, 0.08f);
    Bell(pcm, 0.0f, 1400.0f, 0.07f, 0.6f);
    return pcm;
}

Pcm VolumeClick()
{
    Pcm pcm(1, 0.12f);
    Bell(pcm, 0.0f, 620.0f, 0.1f, 0.6f, 0.0f, 0.3f);
    FilteredNoise(pcm, 0.0f, 0.02f, 4000, 2000, 0.4f, 3, 0.05f);
    return pcm;
}

Pcm ChangeOption()
{
    Pcm pcm(1, 0.24f);
    Bell(pcm, 0.0f, Midi(81), 0.12f, 0.5f);
    Bell(pcm, 0.07f, Midi(88), 0.16f, 0.5f);
    return pcm;
}

Pcm DropDown()
{
    Pcm pcm(1, 0.3f);
    Sweep(pcm, 0.0f, 0.28f, 900.0f, 260.0f, 0.5f);
    return pcm;
}

Pcm PullUp()
{
    Pcm pcm(1, 0.3f);
    Sweep(pcm, 0.0f, 0.28f, 260.0f, 900.0f, 0.5f);
    return pcm;
}

Pcm SwordSlash()
{
    Pcm pcm(1, 0.4f);
    FilteredNoise(pcm, 0.0f, 0.38f, 600.0f, 5200.0f, 1.0f, 17, 0.6f);
    return pcm;
}

Pcm SwordImpact()
{
    Pcm pcm(1, 0.7f);
    FilteredNoise(pcm, 0.0f, 0.06f, 6000.0f, 1500.0f, 0.8f, 23, 0.02f);
    Bell(pcm, 0.0f, 523.0f, 0.65f, 0.5f, 0.0f, 0.37f);
    Bell(pcm, 0.0f, 1187.0f, 0.4f, 0.25f, 0.0f, 0.21f);
    return pcm;
}

Pcm StasisHit()
{
    Pcm pcm(1, 0.7f);
    size_t n = pcm.Frames();
    float phase = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        float t = float(i) / kRate;
        // The pitch falls from 2000 Hz towards 200 Hz and is at about 420 Hz when the buffer ends.
        float f = 1800.0f * std::exp(-t * 3.0f) + 200.0f;
        phase += 2 * kPi * f / kRate;
        // Frequency modulation: a second sine at 3.01 times the phase bends the first by up to 2.5
        // radians. As the ratio is not quite whole, the timbre keeps drifting instead of standing
        // still.
        float fm = std::sin(phase + 2.5f * std::sin(phase * 3.01f));
        float tremolo = 0.6f + 0.4f * std::sin(2 * kPi * 28.0f * t);
        float env = std::min(1.0f, t * 300.0f) * std::exp(-t * 4.0f);
        pcm.Add(i, 0, 0.5f * fm * tremolo * env);
    }
    return pcm;
}

// ---- Music: short looping pieces in a minor key ---------------------------------------------------

struct Tune
{
    float root;    // MIDI note of the key
    float tempo;   // beats per minute
    uint32_t seed; // picks the arpeggio pattern
    // Also moves the arpeggio down, and sets the final low pass between 6000 Hz at 0 and 1500 Hz
    // at 1.
    float darkness; // 0 bright .. 1 low and muffled
};

// Four bars of 4/4 over i - VI - III - VII, with a bass on every beat and an arpeggio on eighths;
// everything decays inside the loop, so the end joins the start without a click.
Pcm Music(const Tune& tune)
{
    float beat = 60.0f / tune.tempo;
    int bars = 4;
    // Sixteen beats in all: at 100 beats per minute a beat is 0.6 s and the loop 9.6 s.
    float length = bars * 4 * beat;
    Pcm pcm(2, length);
    // Semitone offsets from the root, one row per bar. With root 57 (A) they spell A minor, F, C
    // and G major.
    const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
    Noise pick(tune.seed);
    for (int bar = 0; bar < bars; ++bar)
    {
        const int* chord = chords[bar];
        float barStart = bar * 4 * beat;
        // Pad: the chord held for the bar, softly, spread across the field.
        for (int k = 0; k < 3; ++k)
        {
            float f = Midi(tune.root + chord[k]);
            size_t s0 = size_t(barStart * kRate), n = size_t(4 * beat * kRate);
            for (size_t i = 0; i < n; ++i)
            {
                float u = float(i) / n;
                // The pad fades over the first and last sixth of each bar, so the chord change
                // falls where both chords are silent.
                float env = std::min(1.0f, u * 6.0f) * std::min(1.0f, (1.0f - u) * 6.0f);
                float t = float(s0 + i) / kRate;
                float v = std::sin(2 * kPi * f * t) + 0.2f * std::sin(2 * kPi * 2 * f * t);
                pcm.AddPanned(s0 + i, 0.08f * env * v, -0.6f + 0.6f * k);
            }
        }
        for (int b = 0; b < 4; ++b)
            Bell(pcm, barStart + b * beat, Midi(tune.root - 24 + chord[0]), beat * 0.9f, 0.35f, 0.0f, 0.0f);
        for (int e = 0; e < 8; ++e)
        {
            // Maps a draw to one of the three chord notes: 0.2 becomes 1.8 and so index 1. The
            // remainder brings a draw at the very top, which would give 3, back to 0. Each eighth
            // takes three draws in a fixed order, for note, octave and pan, so an added draw would
            // change the rest of the tune.
            int idx = int((pick.Next() + 1.0f) * 1.5f) % 3;
            float octave = (pick.Next() > 0.3f) ? 12.0f : 0.0f;
            float note = tune.root + chord[idx] + octave - 12.0f * tune.darkness;
            float pan = pick.Next() * 0.7f;
            Bell(pcm, barStart + e * beat * 0.5f, Midi(note), beat * 0.45f, 0.16f, pan);
        }
    }
    // Low passed to taste: the dark pieces lose their top.
    float k = 1.0f - std::exp(-2 * kPi * (6000.0f - 4500.0f * tune.darkness) / kRate);
    for (int c = 0; c < 2; ++c)
    {
        // Each channel starts its own filter state from zero; sharing it would leak one side into
        // the other. The filter works in place on the finished mix, so layers added later would
        // escape it.
        float lp = 0.0f;
        for (size_t i = 0; i < pcm.Frames(); ++i)
        {
            float& s = pcm.samples[i * 2 + c];
            lp += k * (s - lp);
            s = lp;
        }
    }
    return pcm;
}

// ---- Ambience: looping beds for the five rooms ------------------------------------------------------

enum class Bed
{
    Wind,      // the courtyard
    ColdHum,   // the refrigerator
    Fire,      // the furnace
    Machinery, // the test chamber
    Hall,      // the conference hall
};

Pcm Ambience(Bed bed, uint32_t seed)
{
    const float length = 12.0f;
    Pcm pcm(2, length);
    size_t n = pcm.Frames();
    switch (bed)
    {
    case Bed::Wind:
        FilteredNoise(pcm, 0, length, 300, 300, 0.7f, seed, 0.2f, -0.4f);
        FilteredNoise(pcm, 0, length, 500, 500, 0.5f, seed + 1, 0.3f, 0.4f);
        for (size_t i = 0; i < n; ++i)
        {
            float t = float(i) / kRate;
            // The gust swings between 0.2 and about 0.83, and the right channel gets 1.2 minus it,
            // so the wind wanders from side to side. At 3 s the left is at 0.2 and the right at
            // 1.0. This multiplies what is already in the buffer, so it must follow both noise
            // layers.
            float gust = 0.6f + 0.4f * std::sin(2 * kPi * t / length * 3) * std::sin(2 * kPi * t / length);
            pcm.samples[i * 2] *= gust;
            pcm.samples[i * 2 + 1] *= 1.2f - gust;
        }
        break;
    case Bed::ColdHum:
        for (size_t i = 0; i < n; ++i)
        {
            float t = float(i) / kRate;
            float v = 0.3f * std::sin(2 * kPi * 55 * t) + 0.15f * std::sin(2 * kPi * 110 * t) +
                      0.08f * std::sin(2 * kPi * 165 * t);
            pcm.AddPanned(i, v * (0.8f + 0.2f * std::sin(2 * kPi * t / 4)), 0.0f);
        }
        FilteredNoise(pcm, 0, length, 3000, 3000, 0.12f, seed, 0.2f, 0.3f);
        break;
    // The braces give the local generator its own scope; without them the later case labels would
    // jump past its initialisation, which C++ forbids.
    case Bed::Fire:
    {
        FilteredNoise(pcm, 0, length, 120, 120, 1.0f, seed, 0.2f);
        Noise crackle(seed + 7);
        for (int c = 0; c < 90; ++c)
        {
            // Moves the draw from -1..1 to 0..11.9 s, leaving room for the 0.02 s snap before the
            // end.
            float at = (crackle.Next() + 1.0f) * 0.5f * (length - 0.1f);
            FilteredNoise(pcm, at, 0.02f, 5000, 2000, 0.5f, seed + c, 0.05f, crackle.Next());
        }
        break;
    }
    case Bed::Machinery:
        for (size_t i = 0; i < n; ++i)
        {
            float t = float(i) / kRate;
            float buzz = std::sin(2 * kPi * 100 * t);
            // Taking only the sign of the sine makes a square wave, rich in harmonics, whose level
            // swells and dies once every two seconds.
            buzz = 0.15f * (buzz > 0 ? 1.0f : -1.0f) * (0.5f + 0.5f * std::sin(2 * kPi * 0.5f * t));
            pcm.AddPanned(i, buzz, -0.3f);
        }
        for (int b = 0; b < 6; ++b)
            Bell(pcm, 1.0f + b * 1.8f, b % 2 ? 1760.0f : 1320.0f, 0.2f, 0.2f, 0.5f);
        FilteredNoise(pcm, 0, length, 800, 800, 0.2f, seed, 0.2f, 0.3f);
        break;
    case Bed::Hall:
        for (size_t i = 0; i < n; ++i)
        {
            float t = float(i) / kRate;
            pcm.AddPanned(i, 0.12f * std::sin(2 * kPi * 73.4f * t) * (0.7f + 0.3f * std::sin(2 * kPi * t / 6)), 0.0f);
        }
        FilteredNoise(pcm, 0, length, 1500, 1500, 0.3f, seed, 0.2f);
        // Four knocks 2.7 s apart, each heard four times at 0.23 s intervals on alternating sides.
        // The levels fall as 0.5, 0.2, 0.125 and 0.09. The repeats share the seed of their knock,
        // so they are true copies of it, as echoes should be.
        for (int k = 0; k < 4; ++k)
            for (int echo = 0; echo < 4; ++echo)
                FilteredNoise(pcm, 1.5f + k * 2.7f + echo * 0.23f, 0.05f, 900, 400, 0.5f / (1 + echo * 1.5f), seed + k,
                              0.05f, echo % 2 ? 0.6f : -0.6f);
        break;
    }
    // Fades of a quarter second at the ends so that the loop point does not click.
    size_t fade = size_t(0.25f * kRate);
    // Index i counts in from both ends at once, so one pass makes both fades and the first and
    // last frames become exactly zero.
    for (size_t i = 0; i < fade && i < n; ++i)
    {
        float g = float(i) / fade;
        for (int c = 0; c < 2; ++c)
        {
            pcm.samples[i * 2 + c] *= g;
            pcm.samples[(n - 1 - i) * 2 + c] *= g;
        }
    }
    return pcm;
}

// ---- Ogg Vorbis writer -------------------------------------------------------------------------------

bool WriteOgg(const std::string& path, const Pcm& pcm, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, pcm.channels, kRate, quality) != 0)
    {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "hkcontent");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x484B5344); // any serial number will do; this one spells HKSD

    std::vector<unsigned char> file;
    // The page only points into memory owned by the Ogg stream, which later calls reuse, so its
    // bytes are copied at once.
    auto append = [&file](const ogg_page& page) {
        file.insert(file.end(), page.header, page.header + page.header_len);
        file.insert(file.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // Vorbis requires the three headers in this order: identification, comment, codebooks.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The headers get pages of their own, so audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        append(page);

    const size_t chunk = 1024;
    size_t frames = pcm.Frames();
    // The loop has no condition because it needs one extra pass with a count of zero to end the
    // stream. 2500 frames go in as 1024, 1024, 452 and 0; an empty buffer makes just the last
    // pass.
    for (size_t at = 0;; at += chunk)
    {
        // The comparison comes first because frames - at is unsigned and would wrap once at has
        // passed the end.
        size_t count = at < frames ? std::min(chunk, frames - at) : 0;
        if (count > 0)
        {
            // The encoder wants one array per channel, so the interleaved samples are split here.
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < pcm.channels; ++c)
                    buffer[c][i] = std::clamp(pcm.samples[(at + i) * pcm.channels + c], -1.0f, 1.0f);
        }
        // Zero frames tells the encoder the stream has ended.
        vorbis_analysis_wrote(&dsp, int(count));
        // The encoder holds samples back until it has enough for a block, so a pass may yield no
        // block or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    append(page);
            }
        }
        // Leaving only now, after the drain above, keeps the blocks released by the end-of-stream
        // call.
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        append(page);

    // Torn down in reverse order of setup, since the block refers to the dsp state and that to the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return WriteFile(path, file.data(), file.size());
}

struct SoundEntry
{
    const char* path;
    Pcm (*make)();
};

// The effects, by the path the game loads them from.
const SoundEntry kEffects[] = {
    {"Resource\\Sound\\UI\\H_SFX_Achievement.ogg", Achievement},
    {"Resource\\Sound\\UI\\button15.ogg", HoverTick},
    {"Resource\\Sound\\UI\\buttonclick.ogg", VolumeClick},
    {"Resource\\Sound\\Effect\\Menu\\M_SFX_ChangeOpt.ogg", ChangeOption},
    {"Resource\\Sound\\Effect\\Menu\\M_SFX_DropDown.ogg", DropDown},
    {"Resource\\Sound\\Effect\\Menu\\M_SFX_PullUp.ogg", PullUp},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_SwordSlash.ogg", SwordSlash},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_SwordSlash_Impact.ogg", SwordImpact},
    {"Resource\\Sound\\Effect\\Game\\W_SFX_StasisHit.ogg", StasisHit},
};

struct MusicEntry
{
    const char* path;
    Tune tune;
};

const MusicEntry kMusic[] = {
    {"Resource\\Sound\\Music\\FinalMusic\\M_Lvl1.ogg", {57, 100, 1, 0.3f}},
    {"Resource\\Sound\\Music\\FinalMusic\\M_Lvl2.ogg", {52, 110, 2, 0.1f}},
    {"Resource\\Sound\\Music\\FinalMusic\\M_Lvl3.ogg", {50, 120, 3, 0.6f}},
    {"Resource\\Sound\\Music\\FinalMusic\\M_Lvl4.ogg", {55, 128, 4, 0.2f}},
    {"Resource\\Sound\\Music\\FinalMusic\\M_Lvl5.ogg", {48, 136, 5, 0.8f}},
    {"Resource\\Sound\\Music\\Final\\M_AMB_03.ogg", {60, 80, 6, 0.0f}},
    {"Resource\\Sound\\Music\\Final\\M_AMB_05.ogg", {53, 72, 7, 0.5f}},
    {"Resource\\Sound\\Music\\Final\\M_Load1.ogg", {58, 90, 8, 0.4f}},
    {"Resource\\Sound\\Music\\GingerSnaps.ogg", {62, 140, 9, 0.0f}},
};

struct AmbienceEntry
{
    const char* path;
    Bed bed;
};

const AmbienceEntry kAmbience[] = {
    {"Resource\\Sound\\Music\\Amb\\A_Lvl1.ogg", Bed::Wind},
    {"Resource\\Sound\\Music\\Amb\\A_Lvl2.ogg", Bed::ColdHum},
    {"Resource\\Sound\\Music\\Amb\\A_Lvl3.ogg", Bed::Fire},
    {"Resource\\Sound\\Music\\Amb\\A_Lvl4.ogg", Bed::Machinery},
    {"Resource\\Sound\\Music\\Amb\\A_Lvl5.ogg", Bed::Hall},
};

bool MakeSounds(const std::string& root)
{
    bool ok = true;
    for (const SoundEntry& e : kEffects)
    {
        Pcm pcm = e.make();
        pcm.Normalise(0.8f);
        // The write stands before && ok, so one failure does not stop the remaining files from
        // being made, yet still shows in the result. The loops below do the same.
        ok = WriteOgg(OutPath(root, e.path), pcm, 0.4f) && ok;
    }
    for (const MusicEntry& e : kMusic)
    {
        Pcm pcm = Music(e.tune);
        pcm.Normalise(0.7f);
        ok = WriteOgg(OutPath(root, e.path), pcm, 0.2f) && ok;
    }
    // Seeds follow the table's order, so inserting a bed in the middle changes the noise of those
    // after it.
    uint32_t seed = 100;
    for (const AmbienceEntry& e : kAmbience)
    {
        Pcm pcm = Ambience(e.bed, seed++);
        pcm.Normalise(0.6f);
        ok = WriteOgg(OutPath(root, e.path), pcm, 0.1f) && ok;
    }
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("sounds", MakeSounds);

} // namespace content

// ---- For the generators in other files ------------------------------------------------------------
namespace content
{
// Works on a copy, so the caller's samples keep their level. The rate written to the file is
// kRate, which must stay equal to the kSoundRate that callers generate at, or their sounds would
// play at the wrong speed and pitch.
bool WriteMonoOgg(const std::string& path, const std::vector<float>& samples, float peak, float quality)
{
    Pcm pcm(1, 0.0f);
    pcm.samples = samples;
    pcm.Normalise(peak);
    return WriteOgg(path, pcm, quality);
}
} // namespace content
