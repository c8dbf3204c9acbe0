// The two intro clips: a short black lead-in, then our studio's logo (a lantern over the studio's
// name) fading in, its flame flickering, and fading out. MPEG-4 part 2 in AVI at 25 frames a second.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "Content.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content
{
namespace
{

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFps = 25;
constexpr float kPi = 3.14159265f;

using FrameFn = std::function<void(int frame, Image& picture)>;

bool EncodeFrame(AVCodecContext* codec, AVFrame* frame, AVStream* stream, AVFormatContext* format)
{
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return false;
    bool ok = true;
    for (;;)
    {
        int r = avcodec_receive_packet(codec, packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            break;
        if (r < 0)
        {
            ok = false;
            break;
        }
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(format, packet) < 0)
            ok = false;
    }
    av_packet_free(&packet);
    return ok;
}

// Writes frameCount pictures of kWidth x kHeight drawn by `draw` into an AVI file.
bool WriteAvi(const std::string& path, int frameCount, const FrameFn& draw)
{
    if (!MakeParentDirs(path))
        return false;
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0 || !format)
        return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = encoder ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* codec = stream ? avcodec_alloc_context3(encoder) : nullptr;
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGBA, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                        SWS_BICUBIC, nullptr, nullptr, nullptr);
    bool ok = codec && frame && scaler;
    if (ok)
    {
        codec->width = kWidth;
        codec->height = kHeight;
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->time_base = AVRational{1, kFps};
        codec->framerate = AVRational{kFps, 1};
        codec->gop_size = kFps;
        codec->max_b_frames = 0;
        // Constant quality: the pictures are mostly still, so the clips stay small.
        codec->flags |= AV_CODEC_FLAG_QSCALE;
        codec->global_quality = FF_QP2LAMBDA * 3;
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        stream->time_base = codec->time_base;
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, codec) >= 0 &&
             avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    }
    if (ok)
        ok = avformat_write_header(format, nullptr) >= 0;
    if (ok)
    {
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = kWidth;
        frame->height = kHeight;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    Image picture(kWidth, kHeight);
    for (int i = 0; ok && i < frameCount; ++i)
    {
        draw(i, picture);
        ok = av_frame_make_writable(frame) >= 0;
        const uint8_t* src[1] = {reinterpret_cast<const uint8_t*>(picture.pixels.data())};
        const int srcStride[1] = {kWidth * 4};
        sws_scale(scaler, src, srcStride, 0, kHeight, frame->data, frame->linesize);
        frame->pts = i;
        ok = ok && EncodeFrame(codec, frame, stream, format);
    }
    if (ok)
        ok = EncodeFrame(codec, nullptr, stream, format) && av_write_trailer(format) == 0;
    sws_freeContext(scaler);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format->pb)
        avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}

// ---- The studio logo ------------------------------------------------------------------------------

struct Logo
{
    Image art;
    float flameX = 0, flameY = 0;
};

void DrawLantern(Image& img, float cx, float top)
{
    const Rgba iron{150, 120, 80, 255};
    const Rgba ironDark{90, 70, 48, 255};
    // Ring, cap, cage and base.
    img.FillCircle(cx, top + 10, 14, iron);
    img.FillCircle(cx, top + 10, 8, {0, 0, 0, 255});
    img.FillRect(int(cx - 50), int(top + 24), int(cx + 50), int(top + 40), iron);
    img.FillRect(int(cx - 64), int(top + 40), int(cx + 64), int(top + 52), ironDark);
    img.FillRect(int(cx - 60), int(top + 222), int(cx + 60), int(top + 236), ironDark);
    img.FillRect(int(cx - 70), int(top + 236), int(cx + 70), int(top + 252), iron);
    // Glass panes, warm from the light inside.
    for (int y = int(top + 52); y < int(top + 222); ++y)
        for (int x = int(cx - 54); x < int(cx + 54); ++x)
        {
            float d = std::hypot(x - cx, (y - (top + 150)) * 0.8f) / 90.0f;
            float glow = std::clamp(1.0f - d, 0.0f, 1.0f);
            img.At(x, y) = Rgba{uint8_t(60 + 150 * glow), uint8_t(30 + 90 * glow), uint8_t(10 + 20 * glow), 255};
        }
    for (int bar : {-54, -18, 18, 54})
        img.FillRect(int(cx + bar - 4), int(top + 52), int(cx + bar + 4), int(top + 222), iron);
}

void DrawFlame(Image& img, float cx, float baseY, float flicker)
{
    // Layered teardrops: red outside, yellow, then a white core.
    const Rgba layers[3] = {{230, 80, 20, 255}, {255, 190, 60, 255}, {255, 245, 210, 255}};
    for (int l = 0; l < 3; ++l)
    {
        float scale = 1.0f - 0.3f * l;
        float height = (70.0f + 12.0f * flicker) * scale, width = 24.0f * scale;
        for (int step = 0; step < 40; ++step)
        {
            float u = step / 39.0f;
            float r = width * (1.0f - u) * (0.6f + 0.4f * std::sin(kPi * u));
            img.FillCircle(cx + flicker * 4.0f * u, baseY - height * u, std::max(1.0f, r), layers[l]);
        }
    }
}

Logo MakeLogo()
{
    Logo logo;
    logo.art = Image(kWidth, kHeight, {0, 0, 0, 255});
    Image& img = logo.art;
    float cx = kWidth / 2.0f, top = 170.0f;
    // A soft halo behind the lantern.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            float d = std::hypot(x - cx, y - (top + 150)) / 330.0f;
            float g = std::clamp(1.0f - d, 0.0f, 1.0f);
            g *= g;
            img.At(x, y) = Rgba{uint8_t(70 * g), uint8_t(34 * g), uint8_t(12 * g), 255};
        }
    DrawLantern(img, cx, top);
    logo.flameX = cx;
    logo.flameY = top + 200;
    const std::string name = "EMBERWAKE";
    int size = 84;
    img.DrawText(name, int(cx) - img.MeasureText(name, size) / 2, 560, size, {236, 200, 150, 255});
    const std::string sub = "G A M E S";
    img.DrawText(sub, int(cx) - img.MeasureText(sub, 30, false) / 2, 612, 30, {200, 120, 60, 255}, false);
    return logo;
}

bool MakeBlank(const std::string& root)
{
    // A fifth of a second of black before the logo.
    return WriteAvi(OutPath(root, "Resource\\Videos\\Blank.avi"), kFps / 5,
                    [](int, Image& picture) { std::fill(picture.pixels.begin(), picture.pixels.end(), Rgba{0, 0, 0, 255}); });
}

// The logo fading in, holding with its flame flickering, and fading out over `seconds`.
bool WriteLogoClip(const std::string& path, float seconds)
{
    Logo logo = MakeLogo();
    const float fade = std::min(0.8f, seconds / 4.0f);
    const int frames = int(seconds * kFps);
    return WriteAvi(path, frames, [&](int i, Image& picture) {
        float t = float(i) / kFps;
        float level = std::clamp(std::min(t / fade, (seconds - t) / fade), 0.0f, 1.0f);
        picture = logo.art;
        float flicker = std::sin(t * 11.0f) * 0.6f + std::sin(t * 23.0f + 1.0f) * 0.4f;
        DrawFlame(picture, logo.flameX, logo.flameY, flicker);
        for (Rgba& p : picture.pixels)
        {
            p.r = uint8_t(p.r * level);
            p.g = uint8_t(p.g * level);
            p.b = uint8_t(p.b * level);
        }
    });
}

bool MakeStudioLogo(const std::string& root)
{
    // A second and a half: after the clips the menu's loading fades its music in (up to five seconds
    // at full music volume, nothing drawn), so the clips get what is left of the six seconds from
    // launch to the menus.
    return WriteLogoClip(OutPath(root, "Resource\\Videos\\StudioLogo.avi"), 1.5f);
}

// Not game content: a nine-second clip for the tests of the skip rule, which only lets a key skip
// after 6.8 seconds and so needs a clip longer than any the game plays.
bool MakeLongTestClip(const std::string& root)
{
    return WriteLogoClip(OutPath(root, "TestClips\\LongLogo.avi"), 9.0f);
}

} // namespace

HK_CONTENT_GENERATOR("video-blank", MakeBlank);
HK_CONTENT_GENERATOR("video-studio-logo", MakeStudioLogo);
HK_CONTENT_GENERATOR("video-test-long-clip", MakeLongTestClip);

} // namespace content
