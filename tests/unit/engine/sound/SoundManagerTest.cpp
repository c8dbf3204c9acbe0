// The sound manager against real OpenAL Soft: its null backend (ALSOFT_DRIVERS=null, set here)
// for the books and the source settings, and a loopback device, which mixes only when asked, for
// what is heard and when a sound has ended. The sounds are the ones the content tool wrote.
#include "engine/app/GameConfig.h"
#include "engine/sound/SoundDeviceSeam.h"
#include "engine/sound/SoundManager.h"
#include "unit/TestFiles.h"

#include <AL/alext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A 1.6 s mono chime, a 0.08 s mono tick, a stereo music loop and a stereo ambience loop.
const char* const kChime = "Resource\\Sound\\UI\\H_SFX_Achievement.ogg";
// Short enough to finish within a fraction of a second of mixing, so it serves wherever a sound
// has to end by itself.
const char* const kTick = "Resource\\Sound\\UI\\button15.ogg";
const char* const kMusic = "Resource\\Sound\\Music\\Final\\M_Load1.ogg";
const char* const kAmbience = "Resource\\Sound\\Music\\Amb\\A_Lvl1.ogg";
// A second effect, for tests that need one beside the chime; several of them place it in the
// world.
const char* const kSlash = "Resource\\Sound\\Effect\\Game\\W_SFX_SwordSlash.ogg";

// Where the first page with a non-zero granule position starts: everything before it is headers.
size_t FirstAudioPage(const std::vector<char>& ogg)
{
    // 27 bytes is the fixed part of an Ogg page header, so all the offsets read below stay inside
    // the data. Adding to `at` instead of subtracting from size() also keeps a file shorter than
    // 27 bytes from wrapping around.
    for (size_t at = 0; at + 27 <= ogg.size(); ++at)
    {
        if (ogg[at] != 'O' || ogg[at + 1] != 'g' || ogg[at + 2] != 'g' || ogg[at + 3] != 'S')
            continue;
        // The granule position is eight bytes, little-endian, at offset 6 of the page. Going from
        // byte 7 down to byte 0 puts the highest byte first: bytes 00 10 followed by zeros give
        // 0x1000 = 4096. The cast to unsigned keeps a byte above 127 from being sign-extended over
        // the others.
        uint64_t granule = 0;
        for (int i = 7; i >= 0; --i)
            granule = (granule << 8) | static_cast<unsigned char>(ogg[at + 6 + i]);
        if (granule != 0)
            return at;
    }
    // No page carried samples. The caller asserts that the result is less than the file size, so
    // this counts as a failure there.
    return ogg.size();
}

// Starts from -1, so a query that OpenAL refuses shows up as an impossible value rather than as a
// random one.
ALint BufferInt(ALuint buffer, ALenum what)
{
    ALint v = -1;
    alGetBufferi(buffer, what, &v);
    return v;
}

class SoundTest : public ::testing::Test
{
protected:
    // The shared instance; the fixture does not own it through this pointer but ends it with
    // CSoundManager::Destroy. A test that destroys the manager itself has to fetch the pointer
    // again.
    CSoundManager* sound = nullptr;

    void SetUp() override
    {
        // OpenAL Soft reads its backend list once, at its first call; the null backend mixes into
        // nothing, so the tests need no sound card. An explicit choice in the environment stays.
        setenv("ALSOFT_DRIVERS", "null", 0);
        // Cleared before Init, because a game that is already muted starts with a silent listener.
        CGameConfig::GetInstance()->mute = false;
        sound = CSoundManager::GetInstance();
        ASSERT_TRUE(sound->Init(50.0f, 50.0f));
        ASSERT_TRUE(CSoundManager::HasAudio()) << "OpenAL's null backend should open";
    }
    // The manager goes first, while the opener and the configuration it worked with are still
    // there. Resetting the opener afterwards keeps a loopback device from leaking into the next
    // test.
    void TearDown() override
    {
        CSoundManager::Destroy();
        sound_device::SetDeviceOpener(nullptr, nullptr);
        CGameConfig::Destroy();
    }

    // Finds the first slot bound to the sound, whether or not it still plays: a slot keeps its id
    // after the sound has stopped. With several copies playing only the lowest slot is found, so
    // tests that need every copy walk the slots themselves.
    int SlotOf(int id) const
    {
        for (int i = 0; i < CSoundManager::kSlotCount; ++i)
            if (sound->slots[i].soundId == id)
                return i;
        return -1;
    }
    // Returns 0 when no slot has the sound. OpenAL never uses 0 as the name of a source, so later
    // calls on it fail instead of reaching some other source.
    ALuint SourceOf(int id) const
    {
        int slot = SlotOf(id);
        return slot < 0 ? 0 : sound->slots[slot].source;
    }
    // Gains are never negative, so -1 in a failed expectation means that the query itself failed.
    static float Gain(ALuint source)
    {
        float g = -1.0f;
        alGetSourcef(source, AL_GAIN, &g);
        return g;
    }
    static std::vector<float> Position(ALuint source)
    {
        float p[3] = {-99, -99, -99};
        alGetSourcefv(source, AL_POSITION, p);
        return {p[0], p[1], p[2]};
    }
    // 0 is none of OpenAL's source states and so stands for a failed query.
    static ALint State(ALuint source)
    {
        ALint s = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &s);
        return s;
    }
    // Loads a sound that plays once at the effects volume. The fourth flag is on, so every further
    // load of the same path adds a reference and needs its own Unload.
    int LoadEffect(const char* path, bool positional = false, float distance = 5.0f)
    {
        return sound->Load(path, false, false, positional, true, distance, false);
    }
};

// ---- The cache: ids, paths and reference counts -----------------------------------------------------

TEST_F(SoundTest, ThePathCacheIgnoresCaseAndCountsReferencesOnlyWhenAsked)
{
    int first = sound->Load(kChime, false, false, false, false, 5.0f, false);
    ASSERT_GE(first, 0);
    // The same path in capitals has to hit the same cache entry. The cast is needed because
    // toupper accepts only values in the unsigned char range.
    std::string shouted = kChime;
    for (char& c : shouted)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(sound->Load(shouted.c_str(), false, false, false, false, 5.0f, false), first);
    // The fourth argument was false in both calls, so the second load returned the id without
    // adding a reference.
    EXPECT_EQ(sound->sounds.at(first).refCount, 1);
    sound->Unload(first); // one Unload frees it: the second load added nothing
    EXPECT_EQ(sound->sounds.count(first), 0u);

    int counted = LoadEffect(kChime);
    EXPECT_GT(counted, first) << "a sound loaded afresh gets a new, higher id";
    EXPECT_EQ(LoadEffect(kChime), counted);
    EXPECT_EQ(LoadEffect("resource\\sound\\ui\\h_sfx_achievement.OGG"), counted);
    // Three counted loads in two spellings all add to one record, so it takes three Unloads to
    // free it.
    EXPECT_EQ(sound->sounds.at(counted).refCount, 3);
    sound->Unload(counted);
    sound->Unload(counted);
    EXPECT_EQ(sound->sounds.at(counted).refCount, 1);
    sound->Unload(counted);
    EXPECT_TRUE(sound->sounds.empty());
}

// The menus load their sounds before the sound manager opens the output: such a sound gets its
// buffer at its next load once the output is open, and plays.
TEST_F(SoundTest, ASoundLoadedBeforeTheOutputOpenedSoundsOnceItHas)
{
    // Replaces the fixture's manager with one that was never initialised, which gives the state
    // before the output is open.
    sound->Shutdown();
    CSoundManager::Destroy();
    sound = CSoundManager::GetInstance();
    ASSERT_FALSE(CSoundManager::HasAudio());
    const int early = sound->Load(kChime, false, false, false, false, 5.0f, false);
    ASSERT_GE(early, 0);
    EXPECT_EQ(sound->sounds.at(early).buffer, 0u) << "no output, no buffer";
    ASSERT_TRUE(sound->Init(50.0f, 50.0f));
    ASSERT_TRUE(CSoundManager::HasAudio());
    // The path is already in the cache, so the id stays; what this load adds is the buffer that
    // could not be made earlier.
    EXPECT_EQ(sound->Load(kChime, false, false, false, false, 5.0f, false), early) << "still the same sound";
    const ALuint buffer = sound->sounds.at(early).buffer;
    ASSERT_NE(buffer, 0u);
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    EXPECT_GT(size, 0) << "the buffer holds the samples";
    ASSERT_TRUE(sound->Play(early, 0.0, 0.0, 0.0));
    // Asks the source itself which buffer it holds, so a source started without the new buffer
    // would be caught.
    ALint bound = 0;
    alGetSourcei(SourceOf(early), AL_BUFFER, &bound);
    EXPECT_EQ(ALuint(bound), buffer);
}

TEST_F(SoundTest, ASecondLoadKeepsTheFlagsAndDistanceOfTheFirst)
{
    int id = sound->Load(kSlash, false, false, true, true, 15.0f, false);
    ASSERT_GE(id, 0);
    // Every flag except the counting one is reversed and the distance is 1 instead of 15. The
    // record must still describe the first call: whoever loads a sound first decides how it plays
    // for everyone.
    EXPECT_EQ(sound->Load(kSlash, true, true, false, true, 1.0f, true), id);
    const SoundRecord& r = sound->sounds.at(id);
    EXPECT_FALSE(r.music);
    EXPECT_FALSE(r.background);
    EXPECT_TRUE(r.positional);
    EXPECT_FALSE(r.quarterVolumeLoop);
    EXPECT_EQ(r.referenceDistance, 15.0f);
    EXPECT_EQ(r.refCount, 2);
    EXPECT_STREQ(r.path, kSlash);
}

TEST_F(SoundTest, IdsRiseByOneForEveryDecodedSoundAndAreNeverReused)
{
    int a = LoadEffect(kChime), b = LoadEffect(kTick);
    ASSERT_GE(a, 0);
    EXPECT_EQ(b, a + 1);
    sound->UnloadAll();
    EXPECT_TRUE(sound->sounds.empty());
    int c = LoadEffect(kChime);
    // UnloadAll empties the cache but not the counter. If the first id is a, the chime comes back
    // as a + 2, so an id kept from before cannot name a different sound.
    EXPECT_EQ(c, b + 1);
    // Failed loads take no id.
    EXPECT_EQ(LoadEffect("Resource\\Sound\\UI\\NoSuchSound.ogg"), -1);
    // A load failed in between, yet this id directly follows c.
    EXPECT_EQ(LoadEffect(kTick), c + 1);
}

TEST_F(SoundTest, LoadsThatFindNoSoundReturnMinusOneAndRecordNothing)
{
    std::vector<char> chime = ReadBytes("Resource/Sound/UI/H_SFX_Achievement.ogg");
    ASSERT_GT(chime.size(), 1000u);
    size_t audio = FirstAudioPage(chime);
    ASSERT_LT(audio, chime.size());
    // Cutting just before the first page with samples leaves a stream whose headers are complete
    // but which decodes to nothing.
    const std::string headersOnly = WriteTemp("headers_only.ogg", std::vector<char>(chime.begin(), chime.begin() + audio));
    const std::string notOgg = WriteTemp("not_ogg.ogg", std::vector<char>(4000, 'x'));
    const std::string empty = WriteTemp("empty.ogg", {});
    // 15 + 250 + 4 = 269 characters.
    const std::string tooLong = "Resource\\Sound\\" + std::string(250, 'a') + ".ogg";
    // 259 characters and the terminator take 260 bytes. This path names no file, so it has to fail
    // as a missing one.
    const std::string justFits = std::string(259, 'b');

    struct Case
    {
        const char* what;
        const char* path;
    };
    const Case cases[] = {
        {"null path", nullptr},
        {"missing file", "Resource\\Sound\\UI\\NoSuchSound.ogg"},
        {"a picture, not a sound", "Resource\\Texture\\UI\\M_TEX_Title.tga"},
        {"bytes that are no Ogg stream", notOgg.c_str()},
        {"an empty file", empty.c_str()},
        {"headers but not one sample", headersOnly.c_str()},
        {"a path longer than a record holds", tooLong.c_str()},
        {"a 259-character path to nothing", justFits.c_str()},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LoadEffect(c.path), -1) << c.what;
        // Checked after each case, so a failed load that left a half-made record behind would be
        // pinned to its path.
        EXPECT_TRUE(sound->sounds.empty()) << c.what;
    }
    // Unloading nothing is harmless.
    sound->Unload(-1);
    sound->Unload(12345);
    EXPECT_TRUE(sound->sounds.empty());
}

TEST_F(SoundTest, AStreamCutShortKeepsWhatDecodedBeforeTheCut)
{
    std::vector<char> music = ReadBytes("Resource/Sound/Music/Final/M_Load1.ogg");
    ASSERT_GT(music.size(), 20000u);
    int whole = LoadEffect(kMusic);
    ASSERT_GE(whole, 0);
    const std::string half = WriteTemp("half.ogg", std::vector<char>(music.begin(), music.begin() + music.size() / 2));
    int cut = LoadEffect(half.c_str());
    ASSERT_GE(cut, 0);
    ALint wholeSize = BufferInt(sound->sounds.at(whole).buffer, AL_SIZE);
    ALint cutSize = BufferInt(sound->sounds.at(cut).buffer, AL_SIZE);
    // Half of the compressed bytes decode to roughly half of the samples, but not exactly, as the
    // bit rate varies; hence the wide window from a quarter to three quarters.
    EXPECT_GT(cutSize, wholeSize / 4);
    EXPECT_LT(cutSize, wholeSize * 3 / 4);
    // Two channels of 16 bits make 4 bytes per frame. A remainder would mean that the decoder's
    // last partial result was stored unaligned.
    EXPECT_EQ(cutSize % 4, 0) << "whole stereo frames";
}

TEST_F(SoundTest, OneChannelMakesAMonoBufferTwoChannelsAStereoOne)
{
    struct Case
    {
        const char* path;
        SampleFormat format;
        ALint channels;
    };
    const Case cases[] = {{kChime, SampleFormat::Mono16, 1}, {kTick, SampleFormat::Mono16, 1},
                          {kMusic, SampleFormat::Stereo16, 2}, {kAmbience, SampleFormat::Stereo16, 2}};
    for (const Case& c : cases)
    {
        int id = LoadEffect(c.path);
        ASSERT_GE(id, 0) << c.path;
        const SoundRecord& r = sound->sounds.at(id);
        EXPECT_EQ(r.format, c.format) << c.path;
        ASSERT_NE(r.buffer, 0u) << c.path;
        EXPECT_EQ(BufferInt(r.buffer, AL_CHANNELS), c.channels) << c.path;
        EXPECT_EQ(BufferInt(r.buffer, AL_BITS), 16) << c.path;
        EXPECT_EQ(BufferInt(r.buffer, AL_FREQUENCY), 44100) << c.path;
        ALint size = BufferInt(r.buffer, AL_SIZE);
        // Bytes divided by rate, two bytes per sample and channels. The 0.08 s mono tick, for
        // example, is about 7,056 bytes, so the lower bound of 0.05 s lets it pass while still
        // catching a nearly empty buffer.
        double seconds = double(size) / (44100.0 * 2 * c.channels);
        EXPECT_GT(seconds, 0.05) << c.path;
        EXPECT_LT(seconds, 60.0) << c.path;
    }
}

// ---- Sources, kinds and volumes ----------------------------------------------------------------------

TEST_F(SoundTest, InitSetsVolumesListenerGainAndOneSetOfSources)
{
    float listenerGain = 0;
    alGetListenerf(AL_GAIN, &listenerGain);
    // Above OpenAL's neutral gain of 1. It applies to the listener, so it raises all sounds
    // together and does not appear in the source gains checked elsewhere.
    EXPECT_FLOAT_EQ(listenerGain, 1.75f);
    EXPECT_FLOAT_EQ(sound->sfxVolume, 0.5f);
    std::vector<ALuint> before;
    for (const SoundSlot& s : sound->slots)
    {
        EXPECT_TRUE(alIsSource(s.source)) << "every slot has a source";
        // -1 marks a slot that has not played anything yet.
        EXPECT_EQ(s.soundId, -1);
        before.push_back(s.source);
    }
    // Kept to show that a second Init changes the volumes only and goes on using the open context.
    ALCcontext* context = sound_device::Context();
    ASSERT_TRUE(sound->Init(80.0f, 30.0f));
    EXPECT_FLOAT_EQ(sound->sfxVolume, 0.8f);
    EXPECT_FLOAT_EQ(sound->musicVolume, 0.3f);
    EXPECT_EQ(sound_device::Context(), context);
    for (int i = 0; i < CSoundManager::kSlotCount; ++i)
        EXPECT_EQ(sound->slots[i].source, before[i]) << "a second Init makes no second set of sources";
}

TEST_F(SoundTest, PlayTakesTheFirstFreeSlotAndSetsTheSourceByKind)
{
    // The three kinds differ in their flags: music loops at the music volume, ambience loops at a
    // quarter of the effects volume, and the effect plays once and is placed.
    int music = sound->Load(kMusic, true, true, false, true, 5.0f, false);
    int ambience = sound->Load(kAmbience, true, false, false, true, 5.0f, true);
    int effect = LoadEffect(kChime, true, 15.0f);
    sound->SetSfxVolume(0.6f);
    sound->SetMusicVolume(0.4f);
    ASSERT_TRUE(sound->Play(music, 1, 2, 3));
    ASSERT_TRUE(sound->Play(ambience, 1, 2, 3));
    ASSERT_TRUE(sound->Play(effect, 7, 8, 9));
    EXPECT_EQ(SlotOf(music), 0);
    EXPECT_EQ(SlotOf(ambience), 1);
    EXPECT_EQ(SlotOf(effect), 2);

    struct Expect
    {
        int id;
        float gain;
        ALint looping;
        float distance;
        std::vector<float> position;
    };
    // The ambience gain is 0.6 / 4 = 0.15. Music and ambience are given (1, 2, 3) but stay at the
    // origin, since only a positional sound uses the coordinates passed to Play.
    const Expect expected[] = {
        {music, 0.4f, AL_TRUE, 5.0f, {0, 0, 0}},
        {ambience, 0.15f, AL_TRUE, 5.0f, {0, 0, 0}},
        {effect, 0.6f, AL_FALSE, 15.0f, {7, 8, 9}},
    };
    for (const Expect& e : expected)
    {
        ALuint src = SourceOf(e.id);
        EXPECT_EQ(State(src), AL_PLAYING) << e.id;
        EXPECT_FLOAT_EQ(Gain(src), e.gain) << e.id;
        ALint looping = -1, relative = -1, buffer = -1;
        alGetSourcei(src, AL_LOOPING, &looping);
        alGetSourcei(src, AL_SOURCE_RELATIVE, &relative);
        alGetSourcei(src, AL_BUFFER, &buffer);
        EXPECT_EQ(looping, e.looping) << e.id;
        // All sources use world coordinates. That is why an effect that is not placed has to be
        // moved whenever the listener moves.
        EXPECT_EQ(relative, AL_FALSE) << e.id;
        EXPECT_EQ(ALuint(buffer), sound->sounds.at(e.id).buffer) << e.id;
        float distance = 0, rolloff = 0;
        alGetSourcef(src, AL_REFERENCE_DISTANCE, &distance);
        alGetSourcef(src, AL_ROLLOFF_FACTOR, &rolloff);
        EXPECT_FLOAT_EQ(distance, e.distance) << e.id;
        EXPECT_FLOAT_EQ(rolloff, 1.0f) << e.id;
        EXPECT_EQ(Position(src), e.position) << e.id;
    }
}

TEST_F(SoundTest, AReacquiredSlotStartsFromAFreshSource)
{
    int placed = LoadEffect(kChime, true, 15.0f);
    int plain = LoadEffect(kSlash);
    ASSERT_TRUE(sound->Play(placed, 3, 4, 5));
    // Stops the source behind the manager's back. The next Play has to learn this from the
    // source's state, as nothing told the manager.
    alSourceStop(SourceOf(placed)); // the slot is free again
    ASSERT_TRUE(sound->Play(plain, 9, 9, 9));
    EXPECT_EQ(SlotOf(plain), 0);
    EXPECT_EQ(SlotOf(placed), -1) << "the slot now belongs to the new sound";
    ALuint src = sound->slots[0].source;
    EXPECT_EQ(Position(src), (std::vector<float>{0, 0, 0})) << "not placed, and nothing of the old source is left";
    float distance = 0;
    // The slot's previous sound had a distance of 15 and stood at (3, 4, 5); either value showing
    // up here would be a leftover.
    alGetSourcef(src, AL_REFERENCE_DISTANCE, &distance);
    EXPECT_FLOAT_EQ(distance, 5.0f);
}

TEST_F(SoundTest, MusicThatIsAlsoPositionalPlaysUnplacedAndLoopsAtTheMusicVolume)
{
    sound->SetMusicVolume(0.7f);
    // Both the music flags and the positional flag are set, and music wins: the coordinates given
    // to Play are ignored.
    int id = sound->Load(kMusic, true, true, true, true, 5.0f, false);
    ASSERT_TRUE(sound->Play(id, 10, 20, 30));
    ALuint src = SourceOf(id);
    EXPECT_EQ(Position(src), (std::vector<float>{0, 0, 0}));
    ALint looping = 0;
    alGetSourcei(src, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    EXPECT_FLOAT_EQ(Gain(src), 0.7f);
    // Moving the listener is what carries unplaced effects along, so this call would also shift
    // the music if it were treated like them.
    sound->SetListener(5, 5, 5, 0, 0, -1, 0, 1, 0);
    EXPECT_EQ(Position(src), (std::vector<float>{0, 0, 0})) << "music never follows the listener";
}

TEST_F(SoundTest, PlayRefusesMinusOneAndMutedPlaysWhileMusicGoesOn)
{
    int music = sound->Load(kMusic, true, true, false, true, 5.0f, false);
    int effect = LoadEffect(kChime);
    EXPECT_FALSE(sound->Play(-1, 0, 0, 0));
    EXPECT_FALSE(sound->PlayIfNotPlaying(-1, 0, 0, 0));
    ASSERT_TRUE(sound->Play(music, 0, 0, 0));
    // Only the configuration flag changes here, without a call to SetMute. That blocks new sounds
    // but leaves running ones alone.
    CGameConfig::GetInstance()->mute = true;
    EXPECT_FALSE(sound->Play(effect, 0, 0, 0));
    EXPECT_FALSE(sound->PlayIfFewerThan(effect, 5, 0, 0, 0));
    EXPECT_EQ(sound->CountPlaying(effect), 0);
    EXPECT_EQ(sound->CountPlaying(music), 1) << "what already plays goes on";
    CGameConfig::GetInstance()->mute = false;
    EXPECT_TRUE(sound->Play(effect, 0, 0, 0));
}

TEST_F(SoundTest, PlayIfNotPlayingAndPlayIfFewerThanCountPlayingCopies)
{
    int music = sound->Load(kMusic, true, true, false, true, 5.0f, false);
    EXPECT_TRUE(sound->PlayIfNotPlaying(music, 0, 0, 0));
    EXPECT_FALSE(sound->PlayIfNotPlaying(music, 0, 0, 0));
    EXPECT_EQ(sound->CountPlaying(music), 1);
    // The slot still holds the track's id, so the check has to look at whether the source plays
    // and not only at the id.
    alSourceStop(SourceOf(music));
    EXPECT_TRUE(sound->PlayIfNotPlaying(music, 0, 0, 0)) << "a stopped track is started again";

    // A looping sound cannot end during the test, which keeps the number of playing copies exact.
    int loop = sound->Load(kAmbience, true, false, false, true, 5.0f, true);
    // The second argument is the cap on playing copies: with none playing, 0 < 0 is false and
    // nothing starts.
    EXPECT_FALSE(sound->PlayIfFewerThan(loop, 0, 0, 0, 0)) << "a cap of 0 never plays";
    EXPECT_TRUE(sound->PlayIfFewerThan(loop, 2, 0, 0, 0));
    EXPECT_TRUE(sound->PlayIfFewerThan(loop, 2, 0, 0, 0));
    EXPECT_FALSE(sound->PlayIfFewerThan(loop, 2, 0, 0, 0));
    EXPECT_EQ(sound->CountPlaying(loop), 2);
    EXPECT_TRUE(sound->PlayIfFewerThan(loop, 3, 0, 0, 0));
    EXPECT_EQ(sound->CountPlaying(loop), 3);
}

TEST_F(SoundTest, WithAllSixtyFourSourcesPlayingNothingMoreStarts)
{
    int loop = sound->Load(kAmbience, true, false, false, true, 5.0f, true);
    int effect = LoadEffect(kChime);
    for (int i = 0; i < CSoundManager::kSlotCount; ++i)
        ASSERT_TRUE(sound->Play(loop, 0, 0, 0)) << i;
    EXPECT_EQ(sound->CountPlaying(loop), 64);
    EXPECT_FALSE(sound->Play(effect, 0, 0, 0));
    // The refused play must not have bound a slot to the sound either.
    EXPECT_EQ(SlotOf(effect), -1);
    // A slot in the middle shows that the search covers the whole table and takes the one free
    // entry wherever it is.
    alSourceStop(sound->slots[37].source);
    EXPECT_TRUE(sound->Play(effect, 0, 0, 0));
    EXPECT_EQ(SlotOf(effect), 37);
}

TEST_F(SoundTest, VolumeSettersReachThePlayingSourcesOfTheirKind)
{
    int music = sound->Load(kMusic, true, true, false, true, 5.0f, false);
    int ambience = sound->Load(kAmbience, true, false, false, true, 5.0f, true);
    int effect = LoadEffect(kChime);
    ASSERT_TRUE(sound->Play(music, 0, 0, 0));
    ASSERT_TRUE(sound->Play(ambience, 0, 0, 0));
    ASSERT_TRUE(sound->Play(effect, 0, 0, 0));
    // A second copy of the same effect, so the setter has to reach every slot of the sound and not
    // just the first.
    ASSERT_TRUE(sound->Play(effect, 0, 0, 0));
    sound->SetSfxVolume(0.8f);
    // 0.8 / 4 = 0.2: the quarter for this kind is applied again on every volume change. The music
    // keeps the 0.5 it got from Init.
    EXPECT_FLOAT_EQ(Gain(SourceOf(ambience)), 0.2f);
    EXPECT_FLOAT_EQ(Gain(SourceOf(music)), 0.5f);
    // SlotOf would find only one of the two copies, so the slots are walked and the matches
    // counted.
    int effects = 0;
    for (const SoundSlot& s : sound->slots)
    {
        if (s.soundId != effect)
            continue;
        EXPECT_FLOAT_EQ(Gain(s.source), 0.8f);
        ++effects;
    }
    EXPECT_EQ(effects, 2);
    sound->SetMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(Gain(SourceOf(music)), 0.3f);
    EXPECT_FLOAT_EQ(Gain(SourceOf(ambience)), 0.2f);
    EXPECT_FLOAT_EQ(Gain(SourceOf(effect)), 0.8f);
    EXPECT_FLOAT_EQ(sound->sfxVolume, 0.8f);
    EXPECT_FLOAT_EQ(sound->musicVolume, 0.3f);
}

TEST_F(SoundTest, FadeGainRaisesOnlyBelowTheMusicVolume)
{
    int music = sound->Load(kMusic, true, true, false, true, 5.0f, false);
    EXPECT_FALSE(sound->FadeGain(music, 0.1f)) << "no slot is bound to it yet";
    ASSERT_TRUE(sound->Play(music, 0, 0, 0));
    ALuint src = SourceOf(music);
    EXPECT_TRUE(sound->FadeGain(music, 0.1f));
    EXPECT_FLOAT_EQ(Gain(src), 0.1f);
    // The limit is exclusive: a gain equal to the music volume is refused and the source keeps
    // what it had. The caller reads false as the end of the fade.
    EXPECT_FALSE(sound->FadeGain(music, 0.5f)) << "equal to the music volume";
    EXPECT_FLOAT_EQ(Gain(src), 0.1f);
    EXPECT_FALSE(sound->FadeGain(music, 0.9f));
    EXPECT_FLOAT_EQ(Gain(src), 0.1f);
    // The loading screen's fade: raise a little each pass until the manager says stop.
    float gain = 0.0f;
    int passes = 0;
    // The cap of 1000 passes ends the test if FadeGain never says stop.
    while (sound->FadeGain(music, gain) && passes < 1000)
    {
        // 0.0032 per pass, so the music volume of 0.5 is passed after about 157 passes. The last
        // gain accepted is near 0.4992, which is why the source ends just under 0.5.
        gain += 0.016f / 5.0f;
        ++passes;
    }
    EXPECT_GT(passes, 100);
    EXPECT_LT(passes, 1000);
    EXPECT_LT(Gain(src), 0.5f);
    EXPECT_GT(Gain(src), 0.49f);
}

TEST_F(SoundTest, TheListenerCarriesTheEffectsThatAreNotPlaced)
{
    int plain = LoadEffect(kChime);
    int placed = LoadEffect(kSlash, true);
    int music = sound->Load(kMusic, true, true, false, true, 5.0f, false);
    int ambience = sound->Load(kAmbience, true, false, false, true, 5.0f, true);
    ASSERT_TRUE(sound->Play(plain, 1, 1, 1));
    ASSERT_TRUE(sound->Play(placed, 2, 3, 4));
    ASSERT_TRUE(sound->Play(music, 0, 0, 0));
    ASSERT_TRUE(sound->Play(ambience, 0, 0, 0));
    EXPECT_EQ(Position(SourceOf(plain)), (std::vector<float>{0, 0, 0})) << "heard at the origin until the listener is set";

    // The arguments are position, forward direction and up direction, three numbers each.
    sound->SetListener(10, 0, -4, 0, 0, -1, 0, 1, 0);
    EXPECT_EQ(Position(SourceOf(plain)), (std::vector<float>{10, 0, -4}));
    EXPECT_EQ(Position(SourceOf(ambience)), (std::vector<float>{10, 0, -4}));
    // A placed sound stays where Play put it and music stays at the origin; only the unplaced
    // effect and the ambience moved.
    EXPECT_EQ(Position(SourceOf(placed)), (std::vector<float>{2, 3, 4}));
    EXPECT_EQ(Position(SourceOf(music)), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(sound->listenerPosition.x, 10.0f);
    EXPECT_EQ(sound->listenerPosition.z, -4.0f);
    // OpenAL returns the orientation as six floats, the forward vector first and then the up
    // vector.
    float at[6] = {};
    alGetListenerfv(AL_ORIENTATION, at);
    EXPECT_EQ(std::vector<float>(at, at + 6), (std::vector<float>{0, 0, -1, 0, 1, 0}));
    float p[3] = {};
    alGetListenerfv(AL_POSITION, p);
    EXPECT_EQ(std::vector<float>(p, p + 3), (std::vector<float>{10, 0, -4}));

    // A slot keeps following its last sound even after that sound stopped.
    alSourceStop(SourceOf(plain));
    sound->SetListener(-1, -2, -3, 0, 0, -1, 0, 1, 0);
    EXPECT_EQ(Position(SourceOf(plain)), (std::vector<float>{-1, -2, -3}));
}

TEST_F(SoundTest, UnloadStopsItsSourcesAndUnloadAllEmptiesTheCache)
{
    int loop = sound->Load(kAmbience, true, false, false, true, 5.0f, true);
    int other = sound->Load(kMusic, true, true, false, true, 5.0f, false);
    // A second reference, so that the first Unload below must leave the sound playing.
    EXPECT_EQ(sound->Load(kAmbience, true, false, false, true, 5.0f, true), loop);
    ASSERT_TRUE(sound->Play(loop, 0, 0, 0));
    ASSERT_TRUE(sound->Play(other, 0, 0, 0));
    sound->Unload(loop);
    EXPECT_EQ(sound->CountPlaying(loop), 1) << "one reference is left";
    // Read before the last Unload, because the record that holds the buffer's name is gone after
    // it.
    ALuint buffer = sound->sounds.at(loop).buffer;
    sound->Unload(loop);
    EXPECT_EQ(sound->CountPlaying(loop), 0);
    EXPECT_EQ(SlotOf(loop), 0) << "the slot keeps the id";
    // OpenAL refuses to delete a buffer that is still attached to a source, so this also shows
    // that the source let go of it first.
    EXPECT_FALSE(alIsBuffer(buffer));
    EXPECT_EQ(sound->CountPlaying(other), 1);

    sound->UnloadAll();
    EXPECT_TRUE(sound->sounds.empty());
    EXPECT_EQ(sound->CountPlaying(other), 0);
    EXPECT_EQ(SlotOf(other), 1);
    // The sources belong to the slots and not to the sounds, so they survive for the next level's
    // sounds.
    for (const SoundSlot& s : sound->slots)
        EXPECT_TRUE(alIsSource(s.source));
}

TEST_F(SoundTest, ShutdownClosesTheDeviceAndLeavesHarmlessNoOps)
{
    int id = LoadEffect(kChime);
    ASSERT_TRUE(sound->Play(id, 0, 0, 0));
    EXPECT_TRUE(sound->Shutdown());
    EXPECT_FALSE(CSoundManager::HasAudio());
    EXPECT_EQ(sound_device::Device(), nullptr);
    EXPECT_TRUE(sound->sounds.empty());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    // The id was valid before the shutdown; using it afterwards has to fail quietly, as other code
    // may still hold it.
    EXPECT_FALSE(sound->Play(id, 0, 0, 0));
    // Shutting down twice is allowed. TearDown relies on this too when it destroys the manager
    // after a test has already closed it.
    EXPECT_TRUE(sound->Shutdown());
}

// ---- No output device: the game runs silent ---------------------------------------------------------

TEST(SoundWithoutDevice, EveryOperationIsAHarmlessNoOp)
{
    CGameConfig::GetInstance()->mute = false;
    // An opener that returns null stands for a machine without a sound output. It has to be in
    // place before Init, which is where the device is opened.
    sound_device::SetDeviceOpener([]() -> ALCdevice* { return nullptr; }, nullptr);
    CSoundManager* sound = CSoundManager::GetInstance();
    // Init reports success even so: a missing output is not an error that should stop the game.
    EXPECT_TRUE(sound->Init(50.0f, 50.0f));
    EXPECT_FALSE(CSoundManager::HasAudio());
    int id = sound->Load(kChime, false, false, false, true, 5.0f, false);
    EXPECT_GE(id, 0) << "the books are kept, so callers behave the same";
    EXPECT_EQ(sound->Load(kChime, false, false, false, true, 5.0f, false), id);
    EXPECT_EQ(sound->Load("Resource\\Sound\\UI\\NoSuchSound.ogg", false, false, false, true, 5.0f, false), -1);
    EXPECT_FALSE(sound->Play(id, 0, 0, 0));
    EXPECT_FALSE(sound->PlayIfNotPlaying(id, 0, 0, 0));
    EXPECT_FALSE(sound->PlayIfFewerThan(id, 3, 0, 0, 0));
    EXPECT_EQ(sound->CountPlaying(id), 0);
    EXPECT_FALSE(sound->FadeGain(id, 0.1f));
    sound->SetListener(1, 2, 3, 0, 0, -1, 0, 1, 0);
    sound->SetSfxVolume(0.3f);
    sound->SetMusicVolume(0.2f);
    // The listener's position is kept by the manager itself, so it can be read back without a
    // device.
    EXPECT_EQ(sound->listenerPosition.y, 2.0f);
    sound->Unload(id);
    // Two counted loads less one Unload leave 1, so reference counting works the same without
    // buffers.
    EXPECT_EQ(sound->sounds.at(id).refCount, 1);
    sound->UnloadAll();
    EXPECT_TRUE(sound->sounds.empty());
    EXPECT_TRUE(sound->Shutdown());
    // There is no fixture here, so the shared objects and the opener are put back by hand for the
    // tests that follow.
    CSoundManager::Destroy();
    sound_device::SetDeviceOpener(nullptr, nullptr);
    CGameConfig::Destroy();
}

// ---- Loopback: what is heard, and when sounds end ----------------------------------------------------

constexpr ALCint kMixRate = 44100;
// Key and value pairs ended by 0. A loopback device has no hardware format to take over, so rate,
// channels and sample type must be given, and they must match the interleaved 16-bit stereo that
// Mix reads.
const ALCint kLoopbackAttributes[] = {ALC_FREQUENCY, kMixRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                      ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, 0};

// The loopback call belongs to an OpenAL Soft extension and has to be looked up by name. If it is
// absent the result is null, the game runs silent, and the fixture's HasAudio assertion reports
// it.
ALCdevice* OpenLoopback()
{
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open ? open(nullptr) : nullptr;
}

class LoopbackSoundTest : public SoundTest
{
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, whose Init opens the device.
        sound_device::SetDeviceOpener(OpenLoopback, kLoopbackAttributes);
        SoundTest::SetUp();
        // Looked up after the base SetUp, because only then is there a device to ask.
        render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(sound_device::Device(), "alcRenderSamplesSOFT"));
        ASSERT_NE(render, nullptr);
    }
    // Mixes the given time and returns the loudest sample of it.
    int Mix(double seconds)
    {
        // Two samples per frame: 0.5 s is 22,050 frames and 44,100 values.
        std::vector<int16_t> out(size_t(seconds * kMixRate) * 2);
        // The count is in frames, hence the division by two. Playback advances only through this
        // call, so tests decide exactly how much sound time passes.
        render(sound_device::Device(), out.data(), ALCsizei(out.size() / 2));
        int peak = 0;
        // Widened to int before abs, since 32768, the magnitude of the lowest 16-bit value, does
        // not fit in 16 bits.
        for (int16_t s : out)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

TEST_F(LoopbackSoundTest, EverySoundOfTheGameIsHeard)
{
    const char* const paths[] = {
        "Resource\\Sound\\UI\\H_SFX_Achievement.ogg",
        "Resource\\Sound\\UI\\button15.ogg",
        "Resource\\Sound\\UI\\buttonclick.ogg",
        "Resource\\Sound\\Effect\\Menu\\M_SFX_ChangeOpt.ogg",
        "Resource\\Sound\\Effect\\Menu\\M_SFX_DropDown.ogg",
        "Resource\\Sound\\Effect\\Menu\\M_SFX_PullUp.ogg",
        "Resource\\Sound\\Effect\\Game\\W_SFX_SwordSlash.ogg",
        "Resource\\Sound\\Effect\\Game\\W_SFX_SwordSlash_Impact.ogg",
        "Resource\\Sound\\Effect\\Game\\W_SFX_StasisHit.ogg",
        "Resource\\Sound\\Music\\FinalMusic\\M_Lvl1.ogg",
        "Resource\\Sound\\Music\\FinalMusic\\M_Lvl2.ogg",
        "Resource\\Sound\\Music\\FinalMusic\\M_Lvl3.ogg",
        "Resource\\Sound\\Music\\FinalMusic\\M_Lvl4.ogg",
        "Resource\\Sound\\Music\\FinalMusic\\M_Lvl5.ogg",
        "Resource\\Sound\\Music\\Amb\\A_Lvl1.ogg",
        "Resource\\Sound\\Music\\Amb\\A_Lvl2.ogg",
        "Resource\\Sound\\Music\\Amb\\A_Lvl3.ogg",
        "Resource\\Sound\\Music\\Amb\\A_Lvl4.ogg",
        "Resource\\Sound\\Music\\Amb\\A_Lvl5.ogg",
        "Resource\\Sound\\Music\\Final\\M_AMB_03.ogg",
        "Resource\\Sound\\Music\\Final\\M_AMB_05.ogg",
        "Resource\\Sound\\Music\\Final\\M_Load1.ogg",
        "Resource\\Sound\\Music\\GingerSnaps.ogg",
    };
    // Full volume, so that even a quiet file clears the loudness threshold.
    sound->SetSfxVolume(1.0f);
    EXPECT_LT(Mix(0.1), 10) << "silence (the mixer's dither at most) before anything plays";
    std::vector<std::vector<char>> files;
    for (const char* path : paths)
    {
        // All flags are off, so even music and ambience play here as plain effects at the effects
        // volume.
        int id = sound->Load(path, false, false, false, false, 5.0f, false);
        ASSERT_GE(id, 0) << path;
        ASSERT_TRUE(sound->Play(id, 0, 0, 0)) << path;
        EXPECT_GT(Mix(0.5), 1000) << path << " should be heard";
        // Stops and frees the sound, so the next file's peak is not raised by the one before.
        sound->UnloadAll();
        std::string file = path;
        std::replace(file.begin(), file.end(), '\\', '/');
        files.push_back(ReadBytes(file));
    }
    // Distinct sounds, not one file written under many names.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(std::unique(files.begin(), files.end()), files.end());
}

TEST_F(LoopbackSoundTest, AFinishedSoundFreesItsSlotForTheNextPlay)
{
    int loop = sound->Load(kAmbience, true, false, false, true, 5.0f, true);
    int tick = LoadEffect(kTick);
    int chime = LoadEffect(kChime);
    // Five loops take slots 0 to 4, the tick gets slot 5 and 58 more loops fill slots 6 to 63.
    // That leaves 63 loops and makes slot 5 the only one that can come free.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(sound->Play(loop, 0, 0, 0));
    ASSERT_TRUE(sound->Play(tick, 0, 0, 0));
    for (int i = 6; i < CSoundManager::kSlotCount; ++i)
        ASSERT_TRUE(sound->Play(loop, 0, 0, 0));
    EXPECT_FALSE(sound->Play(chime, 0, 0, 0)) << "all 64 are playing";
    Mix(0.3); // the 0.08 s tick ends; the loops go on
    EXPECT_EQ(sound->CountPlaying(tick), 0);
    EXPECT_EQ(sound->CountPlaying(loop), 63);
    ASSERT_TRUE(sound->Play(chime, 0, 0, 0));
    // The chime lands in the slot the tick gave up, with no call made to release it.
    EXPECT_EQ(SlotOf(chime), 5);
}

TEST_F(LoopbackSoundTest, PlayIfFewerThanStartsAThirdCopyOnlyOnceOneHasEnded)
{
    int tick = LoadEffect(kTick);
    ASSERT_TRUE(sound->PlayIfFewerThan(tick, 2, 0, 0, 0));
    // Staggers the copies: after the next 0.06 s the first has had 0.10 s and is over, while the
    // second is 0.06 s into its 0.08 s.
    Mix(0.04);
    ASSERT_TRUE(sound->PlayIfFewerThan(tick, 2, 0, 0, 0));
    EXPECT_FALSE(sound->PlayIfFewerThan(tick, 2, 0, 0, 0));
    Mix(0.06); // the first copy is over, the second is not
    EXPECT_EQ(sound->CountPlaying(tick), 1);
    EXPECT_TRUE(sound->PlayIfFewerThan(tick, 2, 0, 0, 0));
    EXPECT_EQ(sound->CountPlaying(tick), 2);
}

TEST_F(LoopbackSoundTest, MusicLoopsAndMuteSilencesOnlyNewSounds)
{
    int music = sound->Load(kMusic, true, true, false, true, 5.0f, false);
    int chime = LoadEffect(kChime);
    ASSERT_TRUE(sound->Play(music, 0, 0, 0));
    ALint size = BufferInt(sound->sounds.at(music).buffer, AL_SIZE);
    // Two channels of 16 bits make 4 bytes per frame. Mixing half a second more than this length
    // takes the track past its end.
    double length = double(size) / (kMixRate * 4);
    Mix(length + 0.5);
    EXPECT_EQ(sound->CountPlaying(music), 1) << "music loops past its end";
    EXPECT_GT(Mix(0.5), 500);
    // Sets the flag alone, so running music is expected to stay audible; SetMute is what silences
    // it.
    CGameConfig::GetInstance()->mute = true;
    EXPECT_FALSE(sound->Play(chime, 0, 0, 0));
    EXPECT_GT(Mix(0.5), 500) << "the music already playing is still heard";
    sound->Unload(music);
    Mix(0.05); // the stop's own short fade
    EXPECT_LT(Mix(0.2), 10);
}

// The option itself: everything already playing falls silent at once, loops included; turned off,
// the loops are heard again where they are and new sounds play.
TEST_F(LoopbackSoundTest, MutingSilencesEverythingAtOnceAndUnmutingLetsSoundsPlay)
{
    int music = sound->Load(kMusic, true, true, false, true, 5.0f, false);
    int ambience = sound->Load(kAmbience, true, false, false, true, 5.0f, true);
    int chime = LoadEffect(kChime);
    int slash = LoadEffect(kSlash, true, 1.0f);
    ASSERT_TRUE(sound->Play(music, 0, 0, 0));
    ASSERT_TRUE(sound->Play(ambience, 0, 0, 0));
    ASSERT_TRUE(sound->Play(chime, 0, 0, 0));
    // Half a unit from the listener is inside the reference distance of 1, so the sound is not
    // weakened by distance.
    ASSERT_TRUE(sound->Play(slash, 0.5, 0, 0));
    EXPECT_GT(Mix(0.2), 500);

    CGameConfig::GetInstance()->mute = true;
    // The flag set above refuses new sounds, and this call deals with what is already playing.
    // Changing the option takes both.
    sound->SetMute(true);
    Mix(0.05); // the gain change's own short ramp
    EXPECT_LT(Mix(0.3), 10) << "nothing is heard the moment the option is set";
    EXPECT_EQ(sound->CountPlaying(chime), 0) << "the effects are stopped";
    EXPECT_EQ(sound->CountPlaying(slash), 0);
    EXPECT_FALSE(sound->Play(chime, 0, 0, 0));
    EXPECT_LT(Mix(0.3), 10);

    CGameConfig::GetInstance()->mute = false;
    sound->SetMute(false);
    Mix(0.05);
    EXPECT_GT(Mix(0.3), 500) << "the music and ambience loops come back";
    // The loops were kept running while silent, unlike the effects, which were stopped and do not
    // come back.
    EXPECT_EQ(sound->CountPlaying(music), 1);
    EXPECT_EQ(sound->CountPlaying(ambience), 1);
    // The loops go first, so that the loudness measured below can come only from the chime.
    sound->Unload(music);
    sound->Unload(ambience);
    Mix(0.05);
    ASSERT_TRUE(sound->Play(chime, 0, 0, 0));
    Mix(0.02);
    EXPECT_GT(Mix(0.2), 500) << "a new effect is heard";
}

// An option file that muted the game before the output opened keeps it silent from the start.
TEST_F(LoopbackSoundTest, AGameMutedBeforeTheOutputOpensStartsSilent)
{
    // The fixture has already opened the output unmuted, so the manager is replaced to get an Init
    // that finds the flag set.
    CSoundManager::Destroy();
    CGameConfig::GetInstance()->mute = true;
    sound = CSoundManager::GetInstance();
    ASSERT_TRUE(sound->Init(50.0f, 50.0f));
    float gain = -1.0f;
    alGetListenerf(AL_GAIN, &gain);
    // Silence comes from the listener's gain, so it covers every source without touching the
    // volumes.
    EXPECT_EQ(gain, 0.0f);
    CGameConfig::GetInstance()->mute = false;
    sound->SetMute(false);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, CSoundManager::kListenerGain);
}

TEST_F(LoopbackSoundTest, NonPlacedEffectsAreHeardFullyWhereverTheListenerIs)
{
    // Loudness over the same stretch of each sound: the mixer ramps gains over its first update
    // after a change, so the first 20 ms are left out.
    auto heard = [this](int id, float x, float listenerX) {
        // Starts each measurement with the listener at the origin, so it moves only after Play. A
        // plain effect then has to be carried along to stay loud.
        sound->SetListener(0, 0, 0, 0, 0, -1, 0, 1, 0);
        EXPECT_TRUE(sound->Play(id, x, 0, 0));
        sound->SetListener(listenerX, 0, 0, 0, 0, -1, 0, 1, 0);
        Mix(0.02);
        int peak = Mix(0.2);
        // Stopped so that the copy does not sound into the next measurement.
        alSourceStop(SourceOf(id));
        Mix(0.05); // the stop's own short fade
        return peak;
    };
    int plain = LoadEffect(kChime);
    int placed = LoadEffect(kSlash, true, 1.0f);
    int plainNear = heard(plain, 0, 0);
    int plainMoved = heard(plain, 0, 200);
    // Sound and listener are both at x = 200, so the distance is 0; in the next call the sound is
    // at 0 and 200 units away.
    int placedNear = heard(placed, 200, 200);
    int placedFar = heard(placed, 0, 200);
    EXPECT_GT(plainNear, 1000);
    EXPECT_GT(plainMoved, plainNear * 9 / 10) << "the listener took the effect along";
    EXPECT_GT(placedNear, 1000);
    // With a reference distance of 1, OpenAL's default inverse-distance model gives 1 / 200 of the
    // gain at 200 units, far below the twentieth allowed here.
    EXPECT_LT(placedFar, placedNear / 20) << "a placed sound fades with distance";
}

} // namespace
