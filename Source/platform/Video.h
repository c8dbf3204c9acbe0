// Video clips decoded with the FFmpeg libraries into RGB pictures with their display times. The intro
// player asks for the clip's length and then takes the pictures in order. A missing or unplayable
// file fails at Open, and nothing else is then needed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat
{

struct VideoFrame
{
    int width = 0, height = 0;
    // Seconds from the start of the clip at which the picture is due.
    double time = 0.0;
    // width * height * 3 bytes, RGB, top row first, rows packed.
    std::vector<uint8_t> rgb;
};

class VideoDecoder
{
public:
    // Pictures larger than this in either direction are refused: no clip of ours needs more, and a
    // damaged header must not make us allocate gigabytes.
    static constexpr int kMaxSide = 4096;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens a clip (the path may use backslashes). False when the file is missing, is no video the
    // libraries can decode, or has no video stream.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;

    int Width() const;
    int Height() const;
    // The length the file declares, in seconds; 0 when it declares none.
    double Duration() const;
    // Seconds between pictures (from the stream's frame rate; 1/25 when it gives none).
    double FrameStep() const;
    // Decodes the next picture. False at the end of the clip or when the rest cannot be decoded.
    bool NextFrame(VideoFrame& frame);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace plat
