#include "engine/render/VideoClip.h"

#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/app/Timer.h"
#include "platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace
{
VideoClock g_clock = nullptr;

double RealSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Takes the window events so that the system queue keeps moving and the window stays responsive;
// every event goes back in order for the shell, which acts on them once the clip is over.
void PumpWindowEvents()
{
    std::vector<plat::WindowEvent> kept;
    plat::WindowEvent event;
    while (plat::PeekEvent(event))
        kept.push_back(event);
    for (const plat::WindowEvent& e : kept)
        plat::PostEvent(e);
}

void ReadInput(CKVR_DirectInput* input)
{
    PumpWindowEvents();
    input->ReadDevices();
    CGamepad::GetInstance()->BeginFrame();
}
} // namespace

void SetVideoClock(VideoClock clock)
{
    g_clock = clock;
}

double VideoClockNow()
{
    return g_clock ? g_clock() : RealSeconds();
}

bool CVideoClip::Open(const char* path)
{
    Close();
    if (!path || std::strlen(path) > kMaxPathLength)
        return false;
    if (!m_decoder.Open(path))
        return false;
    ReadAhead();
    return true;
}

void CVideoClip::Close()
{
    m_decoder.Close();
    m_current = plat::VideoFrame();
    m_next = plat::VideoFrame();
    m_haveNext = false;
    m_lastPictureEnd = -1.0;
    m_framesShown = 0;
}

void CVideoClip::Start()
{
    m_startTime = VideoClockNow();
}

void CVideoClip::ReadAhead()
{
    const bool hadPicture = m_framesShown > 0 || m_haveNext;
    m_haveNext = m_decoder.NextFrame(m_next);
    if (m_haveNext)
        return;
    // Out of pictures: the clip ends when the last one has had its time on screen.
    double lastTime = m_framesShown > 0 ? m_current.time : 0.0;
    m_lastPictureEnd = hadPicture ? lastTime + m_decoder.FrameStep() : 0.0;
}

double CVideoClip::Duration() const
{
    double declared = m_decoder.Duration();
    if (declared <= 0.0)
        declared = std::numeric_limits<double>::infinity();
    return m_lastPictureEnd >= 0.0 ? std::min(declared, m_lastPictureEnd) : declared;
}

double CVideoClip::Position() const
{
    return VideoClockNow() - m_startTime;
}

double CVideoClip::TimeToNextFrame() const
{
    if (!m_haveNext)
        return 0.0;
    return std::max(0.0, m_next.time - Position());
}

void CVideoClip::Present()
{
    double position = Position();
    bool changed = false;
    // Pictures whose time has passed while we were busy are skipped over: only the newest is shown.
    while (m_haveNext && m_next.time <= position)
    {
        std::swap(m_current, m_next);
        changed = true;
        ++m_framesShown;
        ReadAhead();
    }
    if (changed)
        ShowFrame(m_current);
}

VideoEnd RunVideoLoop(CVideoClip& clip)
{
    CTimer* timer = CTimer::GetInstance();
    CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
    clip.Start();
    timer->Update();
    float elapsed = timer->deltaSeconds;
    double position = clip.Position();
    clip.Present();
    ReadInput(input);
    for (;;)
    {
        if (position >= clip.Duration())
            return VideoEnd::Ended;
        // A key counts in the pass that reads its press; a pad button for as long as it is held.
        bool typed = input->GetTypedChar() != 0;
        bool button = CGamepad::GetInstance()->FirstPressedButton() != 0;
        if ((typed || button) && elapsed >= kVideoSkipAfter)
            return VideoEnd::Skipped;
        timer->Update();
        elapsed += timer->deltaSeconds;
        position = clip.Position();
        clip.Present();
        ReadInput(input);
    }
}
