// The one place the game makes sound: the OpenAL device and context, a pool of 64 sources, and the
// sounds, each an Ogg Vorbis file decoded whole into one buffer and shared by path. Created by
// GetInstance; CGame initialises it, shuts it down at exit and then destroys it.
// Without an output device every operation still keeps its books, but nothing is heard.
#pragma once

#include "engine/math/Math3D.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <map>

struct SoundSlot
{
    // The sound most recently bound; kept when it ends or is unloaded, -1 for a slot never used.
    int soundId = -1;
    ALuint source = 0;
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
    ALuint buffer = 0;
    ALenum format = AL_FORMAT_MONO16;
    float referenceDistance = 5.0f;
};

class CSoundManager
{
public:
    static constexpr int kSlotCount = 64;
    static constexpr float kListenerGain = 1.75f;

    ALCdevice* device = nullptr;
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
    static bool HasAudio() { return s_audioContext != nullptr; }
    static ALCcontext* AudioContext() { return s_audioContext; }

    // Test seam: how Init opens its device and with which context attributes (a loopback device
    // needs its format). Null `open` restores the platform's default output.
    using DeviceOpener = ALCdevice* (*)();
    static void SetDeviceOpener(DeviceOpener open, const ALCint* contextAttributes);

private:
    int AcquireSource(int id);
    void SetSourcePosition(int slot, double x, double y, double z);
    // Stops a slot's source and gives the slot a fresh one; the slot keeps its sound id.
    void RenewSource(int slot);
    bool PlayChecked(int id, int maxCount, double x, double y, double z);
    void SetSlotsGain(int id, float gain);
    SoundRecord* Find(int id);

    static CSoundManager* s_instance;
    static ALCcontext* s_audioContext;
    static int32_t s_nextSoundId;
    static DeviceOpener s_openDevice;
    static const ALCint* s_contextAttributes;
};
