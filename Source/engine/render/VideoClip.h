// An intro clip being played, and the loop that plays it: the clip's own clock, the frame timer, the
// input devices and the skip rule. The clip decodes its pictures in order and hands each one that
// falls due to ShowFrame; CVideoScreen draws them in the game window, tests record them.
#pragma once

#include "platform/Video.h"

#include <string>

class CVideoClip
{
public:
    // The longest path the game passes for a clip.
    static constexpr size_t kMaxPathLength = 255;

    CVideoClip() = default;
    virtual ~CVideoClip() = default;
    CVideoClip(const CVideoClip&) = delete;
    CVideoClip& operator=(const CVideoClip&) = delete;

    // False for a null or too long path and for a file that is missing or cannot be decoded.
    bool Open(const char* path);
    virtual void Close();
    // Sets the clip's clock to 0 (the clip starts running).
    virtual void Start();
    // Seconds: the length the file declares, cut to the end of the last picture once it is known.
    double Duration() const;
    // Seconds since Start on the clip's clock.
    double Position() const;
    // Brings the picture up to the current position; ShowFrame gets the newest picture due.
    virtual void Present();
    int FramesShown() const { return m_framesShown; }

protected:
    virtual void ShowFrame(const plat::VideoFrame& frame) { (void)frame; }
    // Seconds until the next picture is due, 0 when one is due or none follows.
    double TimeToNextFrame() const;

private:
    void ReadAhead();

    plat::VideoDecoder m_decoder;
    plat::VideoFrame m_current;
    plat::VideoFrame m_next;
    bool m_haveNext = false;
    // The end of the last picture, once the decoder has run out; negative before that.
    double m_lastPictureEnd = -1.0;
    double m_startTime = 0.0;
    int m_framesShown = 0;
};

enum class VideoEnd
{
    Ended,
    Skipped,
};

// Seconds of play before a typed key or a pad button may skip a clip.
constexpr float kVideoSkipAfter = 6.8f;

// Starts the clip and runs until it ends or the user skips it. Each pass takes the frame timer's
// delta, the clip's position, the window events (kept for the shell) and the input devices.
VideoEnd RunVideoLoop(CVideoClip& clip);

// The clip's clock in seconds: real time by default, so a clip plays at its own pace whatever the
// frame counter does. Tests that script the frame counter install their own; null restores it.
using VideoClock = double (*)();
void SetVideoClock(VideoClock clock);
double VideoClockNow();
