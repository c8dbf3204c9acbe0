// The one place the game makes sound: the OpenAL device and context, a pool of 64 sources, and the
// sounds, each an Ogg Vorbis file decoded whole into one buffer and shared by path. Created by
// GetInstance; CGame initialises it, shuts it down at exit and then destroys it.
// Without an output device every operation still keeps its books, but nothing is heard.
#pragma once

#include "engine/math/Math3D.h"

#include <cstdint>
#include <map>

// The name of a source or a buffer in the audio library; 0 names none. Its own type here so that no
// file outside the sound manager sees the library's headers.
using AudioName = unsigned int;

// How a decoded sound's samples are laid out: 16-bit signed, one or two channels.
enum class SampleFormat : uint8_t
{
    Mono16,
    Stereo16,
};

struct SoundSlot
{
    // The sound most recently bound; kept when it ends or is unloaded, -1 for a slot never used.
    int soundId = -1;
    AudioName source = 0;
};

struct SoundRecord
{
    static constexpr int kPathSize = 260;

    char path[kPathSize] = {};
    int refCount = 0;
    int id = -1;
    bool positional = false;
    // Recorded for the music and ambience tracks; nothing reads it.
    bool background = false;
    // Loops at the music volume, never placed, never follows the listener.
    bool music = false;
    // Loops at a quarter of the effects volume (level ambience).
    bool quarterVolumeLoop = false;
    AudioName buffer = 0;
    SampleFormat format = SampleFormat::Mono16;
    float referenceDistance = 5.0f;
};

class CSoundManager
{
public:
    static constexpr int kSlotCount = 64;
    static constexpr float kListenerGain = 1.75f;

    Vec3 listenerPosition = {0.0f, 0.0f, 0.0f};
    std::map<uint32_t, SoundRecord> sounds;
    SoundSlot slots[kSlotCount];
    float sfxVolume = 0.5f;
    float musicVolume = 0.5f;

    static CSoundManager* GetInstance();
    // Deletes the manager (after Shutdown); the next GetInstance makes a fresh, empty one.
    static void Destroy();

    // Volumes in percent. Opens the output device once; a second call only sets the volumes.
    bool Init(float sfxPercent, float musicPercent);
    int Load(const char* path, bool background, bool music, bool positional, bool addRef, float referenceDistance,
             bool quarterVolumeLoop);
    void Unload(int id);
    void UnloadAll();
    bool Play(int id, double x, double y, double z);
    bool PlayIfNotPlaying(int id, double x, double y, double z);
    bool PlayIfFewerThan(int id, int maxCount, double x, double y, double z);
    int CountPlaying(int id);
    void SetListener(float x, float y, float z, float atX, float atY, float atZ, float upX, float upY, float upZ);
    // Volumes as fractions (0 to 1), applied at once to the sources that play them.
    void SetSfxVolume(float volume);
    void SetMusicVolume(float volume);
    // The Mute option, applied at once: on, the listener hears nothing and the effects playing are
    // stopped; the music and ambience loops run on unheard, so turning it off brings them back
    // where they are. New sounds are refused while the option is set (see PlayChecked).
    void SetMute(bool on);
    // One step of a caller's fade-in: false once the gain has reached the music volume.
    bool FadeGain(int id, float gain);
    bool Shutdown();

    // True while a device and context are open, i.e. sound can be heard.
    // (The device and context themselves, and the seam that chooses how the device opens, are in
    // SoundDeviceSeam.h, for the tests that need the library's own calls.)
    static bool HasAudio();

private:
    int AcquireSource(int id);
    void SetSourcePosition(int slot, double x, double y, double z);
    // Stops a slot's source and gives the slot a fresh one; the slot keeps its sound id.
    void RenewSource(int slot);
    bool PlayChecked(int id, int maxCount, double x, double y, double z);
    void SetSlotsGain(int id, float gain);
    SoundRecord* Find(int id);

    static CSoundManager* s_instance;
    static int32_t s_nextSoundId;
};
