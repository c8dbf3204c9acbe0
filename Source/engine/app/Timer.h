// The frame timer: seconds between frames from the performance counter, capped so that a stall
// (loading, a paused window, a video) never becomes one huge simulation step. Owned by CGame.
#pragma once

#include <cstdint>

struct TimerCounters
{
    int64_t frequency = 0;
    int64_t lastCount = 0;
};

class CTimer
{
public:
    // The longest step the simulation ever takes: 1/15 s.
    static constexpr float kMaxDelta = 0.06666667f;

    TimerCounters* counters = nullptr;
    float deltaSeconds = 0.0f;
    // The same interval as it really was, not capped: what a frame rate is counted over.
    float elapsedSeconds = 0.0f;
    // The frame rate the frame loop last measured over these intervals (CGame writes it with its
    // own `fps`); below 0 while no frame loop runs, as in a level stepped by a test or a tool.
    float frameRate = -1.0f;

    static CTimer* GetInstance();
    // Deletes the timer and its counters (CGame's shutdown).
    static void Destroy();
    static bool Exists() { return s_instance != nullptr; }

    void Update();
    static void Tick();

private:
    static CTimer* s_instance;
};
