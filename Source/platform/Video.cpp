#include "platform/Video.h"

#include "platform/Files.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace plat
{
namespace
{
// A damaged file could hand us packet after packet that never makes a picture; past this many in a
// row the rest of the clip is given up.
constexpr int kMaxPacketsWithoutPicture = 4096;
} // namespace

struct VideoDecoder::State
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    int64_t startPts = 0;
    double frameStep = 1.0 / 25.0;
    double lastTime = -1.0;
    bool flushed = false;
    bool finished = false;

    ~State()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() = default;

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path)
{
    Close();
    // The libraries would print every complaint about a damaged file; the game has no console.
    av_log_set_level(AV_LOG_QUIET);
    auto state = std::make_unique<State>();
    std::string file = NormalisePath(path);
    if (avformat_open_input(&state->format, file.c_str(), nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(state->format, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state->stream < 0 || !decoder)
        return false;
    AVStream* stream = state->format->streams[state->stream];
    state->codec = avcodec_alloc_context3(decoder);
    if (!state->codec || avcodec_parameters_to_context(state->codec, stream->codecpar) < 0)
        return false;
    // One thread: the game's own code runs on one, and the clips are small.
    state->codec->thread_count = 1;
    if (avcodec_open2(state->codec, decoder, nullptr) < 0)
        return false;
    if (state->codec->width <= 0 || state->codec->height <= 0 || state->codec->width > kMaxSide ||
        state->codec->height > kMaxSide)
        return false;
    state->frame = av_frame_alloc();
    state->packet = av_packet_alloc();
    if (!state->frame || !state->packet)
        return false;
    state->timeBase = av_q2d(stream->time_base);
    state->startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    AVRational rate = av_guess_frame_rate(state->format, stream, nullptr);
    // A frame rate beyond reason in a damaged header would make the step useless.
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1.0 && av_q2d(rate) <= 1000.0)
        state->frameStep = 1.0 / av_q2d(rate);
    m_state = std::move(state);
    return true;
}

void VideoDecoder::Close()
{
    m_state.reset();
}

bool VideoDecoder::IsOpen() const
{
    return m_state != nullptr;
}

int VideoDecoder::Width() const
{
    return m_state ? m_state->codec->width : 0;
}

int VideoDecoder::Height() const
{
    return m_state ? m_state->codec->height : 0;
}

double VideoDecoder::Duration() const
{
    if (!m_state)
        return 0.0;
    if (m_state->format->duration != AV_NOPTS_VALUE && m_state->format->duration > 0)
        return double(m_state->format->duration) / AV_TIME_BASE;
    const AVStream* stream = m_state->format->streams[m_state->stream];
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return double(stream->duration) * m_state->timeBase;
    return 0.0;
}

double VideoDecoder::FrameStep() const
{
    return m_state ? m_state->frameStep : 1.0 / 25.0;
}

bool VideoDecoder::NextFrame(VideoFrame& out)
{
    if (!m_state || m_state->finished)
        return false;
    State& s = *m_state;
    int idlePackets = 0;
    for (;;)
    {
        int r = avcodec_receive_frame(s.codec, s.frame);
        if (r == 0)
            break;
        if (r != AVERROR(EAGAIN) || ++idlePackets > kMaxPacketsWithoutPicture)
        {
            // The end of the clip, or a decoder that cannot go on.
            s.finished = true;
            return false;
        }
        if (s.flushed)
        {
            s.finished = true;
            return false;
        }
        r = av_read_frame(s.format, s.packet);
        if (r < 0)
        {
            // End of file: let the decoder hand out what it still holds.
            avcodec_send_packet(s.codec, nullptr);
            s.flushed = true;
            continue;
        }
        if (s.packet->stream_index == s.stream)
            avcodec_send_packet(s.codec, s.packet); // a damaged packet is skipped, not fatal
        av_packet_unref(s.packet);
    }

    const AVFrame* f = s.frame;
    if (f->width <= 0 || f->height <= 0 || f->width > kMaxSide || f->height > kMaxSide)
    {
        s.finished = true;
        av_frame_unref(s.frame);
        return false;
    }
    int64_t pts = f->best_effort_timestamp;
    double time = pts != AV_NOPTS_VALUE ? double(pts - s.startPts) * s.timeBase : s.lastTime + s.frameStep;
    // Pictures come out in display order; a timestamp that goes back is a damaged one.
    if (s.lastTime >= 0.0 && time <= s.lastTime)
        time = s.lastTime + s.frameStep;
    if (time < 0.0)
        time = 0.0;
    s.lastTime = time;

    s.scaler = sws_getCachedContext(s.scaler, f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                    AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler)
    {
        s.finished = true;
        av_frame_unref(s.frame);
        return false;
    }
    out.width = f->width;
    out.height = f->height;
    out.time = time;
    out.rgb.resize(size_t(f->width) * f->height * 3);
    uint8_t* dst[1] = {out.rgb.data()};
    const int dstStride[1] = {f->width * 3};
    sws_scale(s.scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
    av_frame_unref(s.frame);
    return true;
}

} // namespace plat
