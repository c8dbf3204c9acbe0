#include "engine/sound/SoundManager.h"

#include "engine/sound/SoundDeviceSeam.h"

#include "engine/app/GameConfig.h"
#include "platform/Files.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

static_assert(std::is_same_v<AudioName, ALuint>, "the header's name type must be the library's");

CSoundManager* CSoundManager::s_instance = nullptr;
int32_t CSoundManager::s_nextSoundId = 0;

namespace
{

// Process-wide, as the library's current context is: one output at a time.
ALCdevice* s_device = nullptr;
ALCcontext* s_audioContext = nullptr;
sound_device::DeviceOpener s_openDevice = nullptr;
const ALCint* s_contextAttributes = nullptr;

ALenum LibraryFormat(SampleFormat format)
{
    return format == SampleFormat::Mono16 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

constexpr int kDecodeChunk = 4096;
// A sound file is untrusted: decoding stops here (about twelve minutes of 44.1 kHz stereo) and
// keeps what it has, so no stream can exhaust memory. OpenAL takes the size as an int anyway.
constexpr size_t kMaxDecodedBytes = size_t(128) << 20;

bool SamePathIgnoringCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
        if (ca == 0)
            return true;
    }
}

struct DecodedSound
{
    std::vector<char> bytes;
    SampleFormat format = SampleFormat::Mono16;
    long rate = 0;
};

// Opens and decodes a whole Ogg Vorbis file to 16-bit little-endian signed PCM. False when the
// file does not open, is no Ogg Vorbis stream, or yields no sample at all.
bool DecodeFile(const char* path, DecodedSound& out)
{
    FILE* file = plat::OpenFile(path, "rb");
    if (!file)
        return false;
    OggVorbis_File stream;
    if (ov_open(file, &stream, nullptr, 0) != 0)
    {
        std::fclose(file); // on failure the decoder leaves the file to us
        return false;
    }
    // From here ov_clear closes the file.
    vorbis_info* info = ov_info(&stream, -1);
    if (!info || info->rate <= 0)
    {
        ov_clear(&stream);
        return false;
    }
    int frameBytes = info->channels == 1 ? 2 : 4;
    out.format = info->channels == 1 ? SampleFormat::Mono16 : SampleFormat::Stereo16;
    out.rate = info->rate;
    char chunk[kDecodeChunk];
    int section = 0;
    while (out.bytes.size() < kMaxDecodedBytes)
    {
        long got = ov_read(&stream, chunk, kDecodeChunk, 0, 2, 1, &section);
        // 0 is the end of the stream, below 0 a decoding fault: what came before is kept.
        if (got <= 0)
            break;
        out.bytes.insert(out.bytes.end(), chunk, chunk + got);
    }
    ov_clear(&stream);
    // A chained stream may change its channel count part way; OpenAL wants whole frames.
    out.bytes.resize(out.bytes.size() - out.bytes.size() % frameBytes);
    return !out.bytes.empty();
}

} // namespace

ALCdevice* sound_device::Device()
{
    return s_device;
}

ALCcontext* sound_device::Context()
{
    return s_audioContext;
}

void sound_device::SetDeviceOpener(DeviceOpener open, const ALCint* contextAttributes)
{
    s_openDevice = open;
    s_contextAttributes = contextAttributes;
}

bool CSoundManager::HasAudio()
{
    return s_audioContext != nullptr;
}

CSoundManager* CSoundManager::GetInstance()
{
    if (!s_instance)
        s_instance = new CSoundManager();
    return s_instance;
}

void CSoundManager::Destroy()
{
    // The context is process-wide: left open it would make the next manager's Init skip its sources.
    if (s_instance && s_audioContext)
        s_instance->Shutdown();
    delete s_instance;
    s_instance = nullptr;
}

bool CSoundManager::Init(float sfxPercent, float musicPercent)
{
    sfxVolume = sfxPercent / 100.0f;
    musicVolume = musicPercent / 100.0f;
    // Only the first call opens the output and makes the sources; a second one would leak them.
    if (s_audioContext)
        return true;
    // The platform's default output; the game runs silent when there is none.
    s_device = s_openDevice ? s_openDevice() : alcOpenDevice(nullptr);
    if (!s_device)
        return true;
    ALCcontext* context = alcCreateContext(s_device, s_contextAttributes);
    if (!context || !alcMakeContextCurrent(context))
    {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(s_device);
        s_device = nullptr;
        return true;
    }
    s_audioContext = context;
    for (SoundSlot& slot : slots)
    {
        slot.source = 0;
        alGenSources(1, &slot.source);
        alSourcef(slot.source, AL_ROLLOFF_FACTOR, 1.0f);
    }
    // An option file read before the output opened may already have muted the game.
    alListenerf(AL_GAIN, CGameConfig::GetInstance()->mute ? 0.0f : kListenerGain);
    return true;
}

SoundRecord* CSoundManager::Find(int id)
{
    if (id < 0)
        return nullptr;
    auto it = sounds.find(static_cast<uint32_t>(id));
    return it == sounds.end() ? nullptr : &it->second;
}

int CSoundManager::Load(const char* path, bool background, bool music, bool positional, bool addRef,
                        float referenceDistance, bool quarterVolumeLoop)
{
    if (!path)
        return -1;
    for (auto& entry : sounds)
    {
        SoundRecord& record = entry.second;
        if (SamePathIgnoringCase(record.path, path))
        {
            if (addRef)
                ++record.refCount;
            // Loaded before the output opened (the menus load before the sound manager starts):
            // its samples get their buffer now, or it would stay silent for as long as it is kept.
            if (s_audioContext && record.buffer == 0)
            {
                DecodedSound decoded;
                if (DecodeFile(record.path, decoded))
                {
                    alGenBuffers(1, &record.buffer);
                    alBufferData(record.buffer, LibraryFormat(decoded.format), decoded.bytes.data(),
                                 static_cast<ALsizei>(decoded.bytes.size()), static_cast<ALsizei>(decoded.rate));
                    record.format = decoded.format;
                }
            }
            return record.id;
        }
    }
    // The record keeps the path as its cache key; a longer one could not be told apart from others.
    size_t length = std::strlen(path);
    if (length >= size_t(SoundRecord::kPathSize))
        return -1;
    DecodedSound decoded;
    if (!DecodeFile(path, decoded))
        return -1;

    SoundRecord record;
    std::memcpy(record.path, path, length + 1);
    record.refCount = 1;
    record.id = s_nextSoundId;
    record.background = background;
    record.music = music;
    record.positional = positional;
    record.quarterVolumeLoop = quarterVolumeLoop;
    record.referenceDistance = referenceDistance;
    record.format = decoded.format;
    if (s_audioContext)
    {
        alGenBuffers(1, &record.buffer);
        alBufferData(record.buffer, LibraryFormat(decoded.format), decoded.bytes.data(), static_cast<ALsizei>(decoded.bytes.size()),
                     static_cast<ALsizei>(decoded.rate));
    }
    sounds.emplace(static_cast<uint32_t>(record.id), record);
    ++s_nextSoundId;
    return record.id;
}

void CSoundManager::RenewSource(int slot)
{
    SoundSlot& s = slots[slot];
    if (!s_audioContext)
        return;
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
    s.source = 0;
    alGenSources(1, &s.source);
}

void CSoundManager::Unload(int id)
{
    SoundRecord* record = Find(id);
    if (!record)
        return;
    if (--record->refCount > 0)
        return;
    for (int i = 0; i < kSlotCount; ++i)
        if (slots[i].soundId == id)
            RenewSource(i);
    if (s_audioContext && record->buffer)
        alDeleteBuffers(1, &record->buffer);
    sounds.erase(static_cast<uint32_t>(id));
}

void CSoundManager::UnloadAll()
{
    for (int i = 0; i < kSlotCount; ++i)
        RenewSource(i);
    if (s_audioContext)
        for (auto& entry : sounds)
            if (entry.second.buffer)
                alDeleteBuffers(1, &entry.second.buffer);
    sounds.clear();
}

int CSoundManager::AcquireSource(int id)
{
    if (!s_audioContext)
        return -1;
    int slot = -1;
    for (int i = 0; i < kSlotCount && slot < 0; ++i)
    {
        ALint state = AL_INITIAL;
        alGetSourcei(slots[i].source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            slot = i;
    }
    if (slot < 0)
        return -1;
    // A fresh source: nothing set for the sound played before survives.
    RenewSource(slot);
    SoundSlot& s = slots[slot];
    const SoundRecord* record = Find(id);
    alSourcei(s.source, AL_BUFFER, record ? static_cast<ALint>(record->buffer) : 0);
    s.soundId = id;
    alSourcef(s.source, AL_REFERENCE_DISTANCE, record ? record->referenceDistance : 1.0f);
    bool music = record && record->music;
    bool ambience = record && !music && record->quarterVolumeLoop;
    alSourcei(s.source, AL_LOOPING, (music || ambience) ? AL_TRUE : AL_FALSE);
    alSourcef(s.source, AL_GAIN, music ? musicVolume : ambience ? sfxVolume * 0.25f : sfxVolume);
    alSourcef(s.source, AL_ROLLOFF_FACTOR, 1.0f);
    alSourcei(s.source, AL_SOURCE_RELATIVE, AL_FALSE);
    return slot;
}

void CSoundManager::SetSourcePosition(int slot, double x, double y, double z)
{
    if (slot < 0 || slot >= kSlotCount || !s_audioContext)
        return;
    alSource3f(slots[slot].source, AL_POSITION, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

bool CSoundManager::PlayChecked(int id, int maxCount, double x, double y, double z)
{
    if (CGameConfig::GetInstance()->mute)
        return false;
    if (id == -1)
        return false;
    if (maxCount >= 0 && CountPlaying(id) >= maxCount)
        return false;
    int slot = AcquireSource(id);
    if (slot < 0)
        return false;
    const SoundRecord* record = Find(id);
    if (record && !record->music && record->positional)
        SetSourcePosition(slot, x, y, z);
    alSourcePlay(slots[slot].source);
    return true;
}

bool CSoundManager::Play(int id, double x, double y, double z)
{
    return PlayChecked(id, -1, x, y, z);
}

bool CSoundManager::PlayIfNotPlaying(int id, double x, double y, double z)
{
    return PlayChecked(id, 1, x, y, z);
}

bool CSoundManager::PlayIfFewerThan(int id, int maxCount, double x, double y, double z)
{
    // A negative cap is as full as a cap of 0: nothing may play.
    return PlayChecked(id, maxCount < 0 ? 0 : maxCount, x, y, z);
}

int CSoundManager::CountPlaying(int id)
{
    if (!s_audioContext)
        return 0;
    int count = 0;
    for (const SoundSlot& slot : slots)
    {
        if (slot.soundId != id)
            continue;
        ALint state = AL_INITIAL;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            ++count;
    }
    return count;
}

void CSoundManager::SetListener(float x, float y, float z, float atX, float atY, float atZ, float upX, float upY,
                                float upZ)
{
    listenerPosition = {x, y, z};
    if (!s_audioContext)
        return;
    alListener3f(AL_POSITION, x, y, z);
    const ALfloat orientation[6] = {atX, atY, atZ, upX, upY, upZ};
    alListenerfv(AL_ORIENTATION, orientation);
    // Effects that are not placed are heard at the listener, so distance never softens them.
    for (const auto& entry : sounds)
    {
        const SoundRecord& record = entry.second;
        if (record.music || record.positional)
            continue;
        for (const SoundSlot& slot : slots)
            if (slot.soundId == record.id)
                alSource3f(slot.source, AL_POSITION, x, y, z);
    }
}

void CSoundManager::SetSlotsGain(int id, float gain)
{
    for (const SoundSlot& slot : slots)
        if (slot.soundId == id)
            alSourcef(slot.source, AL_GAIN, gain);
}

void CSoundManager::SetSfxVolume(float volume)
{
    sfxVolume = volume;
    if (!s_audioContext)
        return;
    for (const auto& entry : sounds)
        if (!entry.second.music && !entry.second.quarterVolumeLoop)
            SetSlotsGain(entry.second.id, volume);
    for (const auto& entry : sounds)
        if (entry.second.quarterVolumeLoop)
            SetSlotsGain(entry.second.id, volume * 0.25f);
}

void CSoundManager::SetMusicVolume(float volume)
{
    musicVolume = volume;
    if (!s_audioContext)
        return;
    for (const auto& entry : sounds)
        if (entry.second.music)
            SetSlotsGain(entry.second.id, volume);
}

void CSoundManager::SetMute(bool on)
{
    if (!s_audioContext)
        return;
    alListenerf(AL_GAIN, on ? 0.0f : kListenerGain);
    if (!on)
        return;
    for (const SoundSlot& slot : slots)
    {
        ALint looping = AL_FALSE;
        alGetSourcei(slot.source, AL_LOOPING, &looping);
        if (looping != AL_TRUE)
            alSourceStop(slot.source);
    }
}

bool CSoundManager::FadeGain(int id, float gain)
{
    for (const SoundSlot& slot : slots)
    {
        if (slot.soundId != id)
            continue;
        if (!(musicVolume > gain))
            return false;
        if (s_audioContext)
            alSourcef(slot.source, AL_GAIN, gain);
        return true;
    }
    return false;
}

bool CSoundManager::Shutdown()
{
    UnloadAll();
    if (!s_audioContext)
        return true;
    for (SoundSlot& slot : slots)
    {
        alDeleteSources(1, &slot.source);
        slot.source = 0;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s_audioContext);
    s_audioContext = nullptr;
    if (s_device)
        alcCloseDevice(s_device);
    s_device = nullptr;
    return true;
}
