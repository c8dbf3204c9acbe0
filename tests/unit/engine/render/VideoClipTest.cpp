// The intro playback loop on the real clips, with a scripted clock and a scripted user: keys go into
// the keyboard device, buttons into the pad's state, 10 ms pass between loop passes.
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/app/Timer.h"
#include "engine/render/VideoClip.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"

#include "unit/TestFiles.h"
#include "unit/engine/input/PadScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Ticks per second of the scripted counter: one tick is a microsecond, and a 10 ms pass is 10,000
// ticks.
constexpr int64_t kFrequency = 1000000;
// The single time source of these tests. Both the frame timer's counter and the video clock read
// it, so they cannot drift apart, and it moves only when a test or a clip pass advances it.
int64_t g_now = 0;
int64_t ScriptedNow()
{
    return g_now;
}
double ScriptedSeconds()
{
    return double(g_now) / kFrequency;
}
// Message sink that drops whatever it is given, so a test run shows no message.
void IgnoreMessage(const std::string&, const std::string&, plat::MessageIcon) {}

// The skip rule needs a clip longer than 6.8 s, longer than any the game plays: the content tool
// writes the logo at nine seconds for these tests.
const char* const kLogo = "TestClips\\LongLogo.avi";             // 9 s
const char* const kShippedLogo = "Resource\\Videos\\StudioLogo.avi"; // 1.48 s
const char* const kBlank = "Resource\\Videos\\Blank.avi";           // 0.2 s

// One scripted action. `at` is a position in the clip in seconds, `code` is a key code or a pad
// button mask depending on the kind, and `seconds` matters to Stall alone.
struct Step
{
    enum Kind
    {
        KeyDown,
        KeyUp,
        PadDown,
        PadUp,
        Stall, // the pass takes `seconds` longer than usual
    };
    double at;
    Kind kind;
    uint32_t code;
    double seconds;
};

// Presses without releasing: the key stays held until a KeyUp step or the clean-up after the case.
Step Key(double at, uint32_t code)
{
    return {at, Step::KeyDown, code, 0};
}
Step KeyUp(double at, uint32_t code)
{
    return {at, Step::KeyUp, code, 0};
}
// The button stays down until the fixture's pad state is reset for the next case.
Step Pad(double at, uint16_t mask)
{
    return {at, Step::PadDown, mask, 0};
}
Step Stall(double at, double seconds)
{
    return {at, Step::Stall, 0, seconds};
}

// A clip whose passes the test drives: after each picture update the user acts and time moves on.
class ScriptedClip : public CVideoClip
{
public:
    // Steps must be sorted by `at`, because Present stops at the first one that is not yet due.
    // The pad is the fixture's own, held by reference, so button changes reach whatever reads that
    // state.
    ScriptedClip(std::vector<Step> steps, PadGamepad& pad) : script(std::move(steps)), padState(pad) {}

    std::vector<Step> script;
    PadGamepad& padState;
    // Index of the first step not yet performed; it equals script.size() once the whole script has
    // run.
    size_t next = 0;
    std::vector<double> shown;
    double lastPosition = -1.0;

    // One pass of the loop: the real picture update, then the user's due actions, then the clock.
    // Input given here can therefore be noticed by the loop only after this picture was handled.
    void Present() override
    {
        CVideoClip::Present();
        lastPosition = Position();
        // A loop rather than a single test, since a stall can make several steps due in the same
        // pass.
        while (next < script.size() && script[next].at <= lastPosition)
        {
            const Step& s = script[next++];
            switch (s.kind)
            {
            case Step::KeyDown:
            case Step::KeyUp:
                plat::InjectKey(s.code, s.kind == Step::KeyDown);
                break;
            case Step::PadDown:
                padState.wButtons = uint16_t(padState.wButtons | s.code);
                break;
            case Step::PadUp:
                padState.wButtons = uint16_t(padState.wButtons & ~s.code);
                break;
            case Step::Stall:
                // Comes on top of the usual 10 ms, so a 3 s stall makes the pass last 3.01 s.
                g_now += int64_t(s.seconds * kFrequency);
                break;
            }
        }
        // The clock does not run by itself; without this step the position would stand still and
        // the clip would never end.
        g_now += kFrequency / 100;
    }

protected:
    // Records the picture's time stamp instead of drawing it, so no GL context is needed.
    void ShowFrame(const plat::VideoFrame& frame) override { shown.push_back(frame.time); }
};

class VideoLoopTest : public PadScriptTest
{
protected:
    void SetUp() override
    {
        PadScriptTest::SetUp();
        g_now = 5000;
        // Both clocks are replaced before the timer's counters are made, so the counters start
        // from the scripted time and not from the machine's.
        plat::SetCounterSource(ScriptedNow, kFrequency);
        SetVideoClock(ScriptedSeconds);
        CTimer::GetInstance()->counters = new TimerCounters{kFrequency, g_now};
        plat::SetMessageSink(IgnoreMessage);
        // Input-lost state and queued events are global; clearing them keeps earlier tests from
        // influencing the loop.
        plat::SetInputLost(false);
        plat::ClearEvents();
        ASSERT_TRUE(CKVR_DirectInput::GetInstance()->Initialize(nullptr, nullptr));
    }
    // Undoes SetUp and puts the null clock, counter source and sink back, so later tests do not
    // run on scripted time.
    void TearDown() override
    {
        CKVR_DirectInput::GetInstance()->Shutdown();
        plat::ClearEvents();
        plat::SetMessageSink(nullptr);
        SetVideoClock(nullptr);
        plat::SetCounterSource(nullptr, 0);
        CTimer::Destroy();
        PadScriptTest::TearDown();
    }
};
} // namespace

TEST_F(VideoLoopTest, TheSkipRule)
{
    struct Case
    {
        const char* what;
        const char* clip;
        std::vector<Step> script;
        VideoEnd end;
        double endsFrom, endsBy; // the position of the last pass
    };
    // Passes are 10 ms apart, so a window such as 7.0 to 7.03 allows a few passes between an
    // action and the end. In the stall case the frame timer falls about 2.9 s behind the clip, so
    // the key at 7.5 s comes at roughly 4.6 s of timer time and is still too early.
    const Case cases[] = {
        {"a key 2 s in does nothing, one at 7 s skips at once", kLogo,
         {Key(2.0, kKeySpace), KeyUp(2.1, kKeySpace), Key(7.0, kKeySpace)}, VideoEnd::Skipped, 7.0, 7.03},
        {"a key 2 s in only: the clip plays to its end", kLogo, {Key(2.0, kKeySpace), KeyUp(2.1, kKeySpace)},
         VideoEnd::Ended, 9.0, 9.03},
        {"keys that type no character never skip", kLogo,
         {Key(7.0, kKeyLeftShift), Key(7.2, kKeyUp), Key(7.4, kKeyF1), Key(7.6, kKeyLeftControl)}, VideoEnd::Ended, 9.0, 9.03},
        {"a key pressed before 6.8 s and held is not remembered", kLogo, {Key(6.0, kKeySpace)}, VideoEnd::Ended, 9.0,
         9.03},
        {"Return types a character and skips", kLogo, {Key(7.5, kKeyReturn)}, VideoEnd::Skipped, 7.5, 7.53},
        {"a pad A press after 6.8 s skips like a key", kLogo, {Pad(7.5, PAD_A)}, VideoEnd::Skipped, 7.5, 7.53},
        {"a button held from the start skips as 6.8 s are reached", kLogo, {Pad(0.0, PAD_A)}, VideoEnd::Skipped, 6.78,
         6.83},
        {"any button skips, bound or not", kLogo, {Pad(7.0, PAD_RIGHT_THUMB)}, VideoEnd::Skipped, 7.0, 7.03},
        {"the game's logo, shorter than 6.8 s, can only end by itself", kShippedLogo,
         {Pad(0.0, PAD_B), Key(1.0, kKeySpace), KeyUp(1.1, kKeySpace), Key(1.3, kKeyReturn)}, VideoEnd::Ended, 1.45, 1.53},
        {"the 6.8 s are frame-timer time: a stalled pass counts 1/15 s", kLogo,
         {Stall(1.0, 3.0), Key(7.5, kKeySpace), KeyUp(7.6, kKeySpace)}, VideoEnd::Ended, 9.0, 9.03},
    };
    for (const Case& c : cases)
    {
        // Buttons are only ever added by these scripts, so without a fresh state a button from one
        // case would still be held in the next.
        pad = PadGamepad{};
        ScriptedClip clip(c.script, pad);
        ASSERT_TRUE(clip.Open(c.clip)) << c.what;
        EXPECT_EQ(RunVideoLoop(clip), c.end) << c.what;
        EXPECT_GE(clip.lastPosition, c.endsFrom) << c.what;
        EXPECT_LE(clip.lastPosition, c.endsBy) << c.what;
        // Guards against a case that ends for the wrong reason before its last action was
        // performed.
        EXPECT_EQ(clip.next, c.script.size()) << c.what << ": the whole script ran";
        clip.Close();
        // Leave nothing held for the next case.
        for (const Step& s : c.script)
            if (s.kind == Step::KeyDown)
                plat::InjectKey(s.code, false);
        // Lets the keyboard device take in the releases just injected, so the next case starts
        // with nothing held.
        CKVR_DirectInput::GetInstance()->ReadDevices();
    }
}

TEST_F(VideoLoopTest, EveryPictureIsShownOnceInOrderAndLatePicturesAreSkippedOver)
{
    ScriptedClip whole({}, pad);
    ASSERT_TRUE(whole.Open(kLogo));
    EXPECT_EQ(RunVideoLoop(whole), VideoEnd::Ended);
    // 9 s at 25 pictures per second.
    ASSERT_EQ(whole.shown.size(), 225u);
    EXPECT_EQ(whole.FramesShown(), 225);
    // Strictly rising times rule out both a repeated picture and one out of order.
    for (size_t i = 1; i < whole.shown.size(); ++i)
        EXPECT_GT(whole.shown[i], whole.shown[i - 1]);
    EXPECT_EQ(whole.shown.front(), 0.0);

    ScriptedClip stalled({Stall(1.0, 3.0)}, pad);
    ASSERT_TRUE(stalled.Open(kLogo));
    EXPECT_EQ(RunVideoLoop(stalled), VideoEnd::Ended);
    double longestGap = 0.0;
    for (size_t i = 1; i < stalled.shown.size(); ++i)
        longestGap = std::max(longestGap, stalled.shown[i] - stalled.shown[i - 1]);
    EXPECT_NEAR(longestGap, 3.0, 0.05) << "after the stall the picture of the present time comes next";
    // 3 s at 25 pictures per second passes over about 75 pictures; requiring 70 leaves a little
    // slack.
    EXPECT_LT(stalled.shown.size(), 225u - 70u);
}

TEST_F(VideoLoopTest, WindowEventsWaitForTheShellInTheirOrder)
{
    plat::PostEvent({plat::EventType::Deactivated, 0, 0});
    plat::PostEvent({plat::EventType::Quit, 0, 0});
    plat::PostEvent({plat::EventType::Size, 800, 600});
    ScriptedClip clip({}, pad);
    ASSERT_TRUE(clip.Open(kBlank));
    // The queued Quit does not cut the clip short: the loop plays on to the end and leaves all
    // three events in the queue.
    EXPECT_EQ(RunVideoLoop(clip), VideoEnd::Ended);
    plat::WindowEvent e;
    ASSERT_TRUE(plat::PeekEvent(e));
    EXPECT_EQ(e.type, plat::EventType::Deactivated);
    ASSERT_TRUE(plat::PeekEvent(e));
    EXPECT_EQ(e.type, plat::EventType::Quit);
    ASSERT_TRUE(plat::PeekEvent(e));
    EXPECT_EQ(e.type, plat::EventType::Size);
    EXPECT_EQ(e.width, 800);
    EXPECT_FALSE(plat::PeekEvent(e));
}

TEST_F(VideoLoopTest, TwoClipsInARowEachStartTheirOwnTime)
{
    ScriptedClip first({}, pad);
    ASSERT_TRUE(first.Open(kBlank));
    EXPECT_EQ(RunVideoLoop(first), VideoEnd::Ended);
    // Seven seconds into the program, but only one into the second clip: a key does not skip.
    g_now += 5 * kFrequency;
    ScriptedClip second({Key(1.0, kKeySpace), KeyUp(1.1, kKeySpace)}, pad);
    ASSERT_TRUE(second.Open(kLogo));
    EXPECT_EQ(RunVideoLoop(second), VideoEnd::Ended);
    // The second clip covers its whole nine seconds, so the key pressed one second in ended
    // nothing.
    EXPECT_GE(second.lastPosition, 9.0);
}

TEST(VideoClip, OpenFailsAtOnceForAPathThatIsNoClip)
{
    // 16 + 250 + 4 = 270 characters.
    const std::string tooLong = "Resource\\Videos\\" + std::string(250, 'v') + ".avi";
    // The fourth path is a directory: it exists, yet it is no clip.
    const char* const paths[] = {nullptr, "", "Resource\\Videos\\NoSuchClip.avi", "Resource\\Videos",
                                 tooLong.c_str()};
    for (const char* path : paths)
    {
        CVideoClip clip;
        EXPECT_FALSE(clip.Open(path)) << (path ? path : "null");
    }
    // The renderer's playback gives up before it touches GL, so no context is needed here.
    GetRenderer()->PlayVideo("Resource\\Videos\\NoSuchClip.avi");
    GetRenderer()->PlayVideo(nullptr);
    // GetRenderer made a shared renderer, and this plain TEST has no fixture to remove it.
    DestroyRenderer();
}

TEST_F(VideoLoopTest, AClipCutShortEndsWithItsLastPictureNotItsDeclaredLength)
{
    std::vector<char> bytes = ReadBytes("Resource/Videos/StudioLogo.avi");
    ASSERT_GT(bytes.size(), 10000u);
    // An AVI file has its headers at the front, so the first half still declares the full length
    // while the later pictures are gone.
    bytes.resize(bytes.size() / 2);
    const std::string half = WriteTemp("half_logo.avi", bytes);

    ScriptedClip clip({}, pad);
    ASSERT_TRUE(clip.Open(half.c_str()));
    EXPECT_EQ(RunVideoLoop(clip), VideoEnd::Ended);
    ASSERT_FALSE(clip.shown.empty());
    EXPECT_LT(clip.lastPosition, 8.0);
    // The loop ends one picture length (0.04 s at 25 per second) after the last picture it showed,
    // give or take two passes.
    EXPECT_NEAR(clip.lastPosition, clip.shown.back() + 0.04, 0.02);
}
