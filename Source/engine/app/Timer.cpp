#include "engine/app/Timer.h"

#include "platform/Platform.h"

CTimer* CTimer::s_instance = nullptr;

CTimer* CTimer::GetInstance()
{
    if (!s_instance)
        s_instance = new CTimer();
    return s_instance;
}

void CTimer::Destroy()
{
    if (!s_instance)
        return;
    delete s_instance->counters;
    delete s_instance;
    s_instance = nullptr;
}

void CTimer::Update()
{
    // No counters yet (before CGame::Initialize), or a counter without a frequency: no measurement.
    if (!counters || counters->frequency <= 0)
        return;
    int64_t now = plat::CounterNow();
    int64_t counts = now - counters->lastCount;
    deltaSeconds = static_cast<float>(static_cast<long double>(counts) / counters->frequency);
    elapsedSeconds = deltaSeconds;
    if (deltaSeconds > kMaxDelta)
        deltaSeconds = kMaxDelta;
    // A fresh reading, so the time this update itself took is not counted twice.
    counters->lastCount = plat::CounterNow();
}

void CTimer::Tick()
{
    GetInstance()->Update();
}
