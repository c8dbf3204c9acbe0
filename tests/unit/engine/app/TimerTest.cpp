/*
 * Drives the frame timer from a scripted counter. The fixture routes the platform counter to a
 * global running at one million counts a second, so a test passes time by adding to that global,
 * calls Update and reads the deltas. Tear-down destroys the timer singleton before the counter
 * source is reset, so no counters carry over between tests.
 */
#include "engine/app/Timer.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace
{
int64_t g_now = 0;
int64_t ScriptedNow()
{
    return g_now;
}

class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_now = 1000;
        plat::SetCounterSource(ScriptedNow, 1000000);
    }
    void TearDown() override
    {
        CTimer::Destroy();
        plat::SetCounterSource(nullptr, 0);
    }
    // Counters as CGame::Initialize gives them.
    CTimer* StartedTimer()
    {
        CTimer* t = CTimer::GetInstance();
        // Reads the scripted source, so SetCounterSource has to come first. The reference count
        // starts at the current g_now, so the first Update measures just what the test adds after
        // this.
        t->counters = new TimerCounters{plat::CounterFrequency(), plat::CounterNow()};
        return t;
    }
};
} // namespace

TEST_F(TimerTest, WithoutCountersUpdateLeavesTheDeltaAtZero)
{
    CTimer* t = CTimer::GetInstance();
    EXPECT_EQ(t->counters, nullptr);
    g_now += 50000;
    t->Update();
    CTimer::Tick();
    EXPECT_EQ(t->deltaSeconds, 0.0f);
}

TEST_F(TimerTest, MeasuresFramesAndCapsLongOnesAtOneFifteenth)
{
    struct Case
    {
        int64_t counts;
        float expected;
    };
    // 1000000 / 15 is 66666 counts, or 0.066666 s, just below the cap of one fifteenth; one count
    // more passes it.
    const Case cases[] = {
        {16667, 0.016667f},      // an ordinary frame
        {1000000 / 15, 0.066666f}, // just under the cap: kept
        {66667, 0.06666667f},    // a hair over: capped
        {5000000, 0.06666667f},  // a five-second stall
        {0, 0.0f},
    };
    CTimer* t = StartedTimer();
    for (const Case& c : cases)
    {
        g_now += c.counts;
        t->Update();
        EXPECT_NEAR(t->deltaSeconds, c.expected, 1e-6f) << c.counts;
        EXPECT_LE(t->deltaSeconds, CTimer::kMaxDelta);
        // What really passed is kept beside the capped step.
        EXPECT_NEAR(t->elapsedSeconds, float(c.counts) / 1e6f, 1e-6f) << c.counts;
    }
}

TEST_F(TimerTest, TheNextReferenceIsAFreshReading)
{
    CTimer* t = StartedTimer();
    g_now += 10000;
    t->Update();
    EXPECT_EQ(t->counters->lastCount, g_now);
}

TEST_F(TimerTest, ACounterWithoutFrequencyMeasuresNothing)
{
    // Must precede StartedTimer, which copies the frequency into the counters. A zero frequency
    // would otherwise be a divisor.
    plat::SetCounterSource(ScriptedNow, 0);
    CTimer* t = StartedTimer();
    g_now += 10000;
    t->Update();
    EXPECT_EQ(t->deltaSeconds, 0.0f);
}
