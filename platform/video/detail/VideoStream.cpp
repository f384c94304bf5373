/*
 * Decodes a clip on a thread of its own: first the whole sound into one AudioClip, then the
 * pictures, scaled to RGBA, into a bounded queue. The consumer takes pictures by pass and time;
 * each take makes room for the decoder and returns a used pixel buffer for the next picture. The
 * queue, the spare buffers, the sound, the error text and the stop flag are shared under mutex_,
 * while the done and loop flags are atomic. Sound and pictures each open their own reader over the
 * same bytes. Destruction sets the stop flag, wakes the thread and joins it.
 */
#include "platform/video/detail/VideoStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Engine::detail {
namespace {

// Owners of the FFmpeg objects a decoding pass uses, so every early return frees them.
struct CodecDeleter {
    // FFmpeg's free functions take the pointer's address and null it; here that is the deleter's
    // own copy.
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct SwrDeleter {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, SwrDeleter>;

// Gives the first stream of the type, so further tracks are ignored, or -1 when there is none.
int FirstStream(AVFormatContext* format, AVMediaType type)
{
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (format->streams[i]->codecpar->codec_type == type)
            return static_cast<int>(i);
    return -1;
}

CodecPtr OpenDecoder(const AVStream* stream, int threads, std::string& error)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        error = std::string("no decoder for ") + avcodec_get_name(stream->codecpar->codec_id);
        return nullptr;
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context) {
        error = "out of memory";
        return nullptr;
    }
    if (int rc = avcodec_parameters_to_context(context.get(), stream->codecpar); rc < 0) {
        error = AvError(rc);
        return nullptr;
    }
    // Tells the decoder which units the packets' timestamps are in.
    context->pkt_timebase = stream->time_base;
    context->thread_count = threads;
    if (int rc = avcodec_open2(context.get(), codec, nullptr); rc < 0) {
        error = AvError(rc);
        return nullptr;
    }
    return context;
}
} // namespace

// Members are initialised in the order they are declared, not the order written here. options_
// must therefore come before loop_, and thread_ after whatever Run uses, since the thread starts
// at once.
VideoStream::VideoStream(ClipBytes bytes, VideoStreamOptions options)
    : bytes_(std::move(bytes))
    , options_(std::move(options))
    , loop_(options_.loop)
    , thread_([this] { Run(); })
{
}

VideoStream::~VideoStream()
{
    {
        // Set under the lock so that Push cannot check its condition, miss the change and then
        // sleep through the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The decoder may be asleep in Push on a full queue, and without this the join would not
    // return.
    room_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void VideoStream::Run()
{
    if (options_.decodeAudio)
        DecodeAudio();
    // Stored whether the sound was decoded, absent or failed, so that whoever waits for it can go
    // on. finished_ below works the same way for the pictures.
    audioDone_.store(true);
    DecodeVideo();
    finished_.store(true);
}

// Keeps the first error until TakeError collects it, as later ones often follow from it. It locks
// mutex_ itself, so call it without holding the lock.
void VideoStream::Fail(const std::string& error)
{
    std::lock_guard lock(mutex_);
    if (error_.empty())
        error_ = error;
}

std::string VideoStream::TakeError()
{
    std::lock_guard lock(mutex_);
    std::string error = std::move(error_);
    // A moved-from string has an unspecified value, and Fail relies on empty meaning no error.
    error_.clear();
    return error;
}

std::shared_ptr<AudioClip> VideoStream::Audio() const
{
    std::lock_guard lock(mutex_);
    return audio_;
}

// Collects the track in a local buffer and publishes it at the end, so Audio gives either null or
// the finished sound. A clip without a sound track is not an error.
void VideoStream::DecodeAudio()
{
    std::string error;
    auto input = AvInput::Open(bytes_, error);
    if (!input)
        return Fail("sound: " + error);
    AVFormatContext* format = input->format();
    const int index = FirstStream(format, AVMEDIA_TYPE_AUDIO);
    if (index < 0)
        return;
    CodecPtr codec = OpenDecoder(format->streams[index], 1, error);
    if (!codec)
        return Fail("sound: " + error);

    const int rate = codec->sample_rate;
    // More than two channels are mixed down to stereo, so 6 become 2; the sample rate stays as it
    // is.
    const int channels = std::clamp(codec->ch_layout.nb_channels, 1, 2);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    SwrContext* rawSwr = nullptr;
    if (swr_alloc_set_opts2(
            &rawSwr, &outLayout, AV_SAMPLE_FMT_FLT, rate, &codec->ch_layout, codec->sample_fmt, rate, 0, nullptr)
            < 0
        || swr_init(rawSwr) < 0) {
        // SwrPtr does not own the context yet, so this path frees it by hand.
        swr_free(&rawSwr);
        return Fail("sound: cannot convert its samples");
    }
    SwrPtr swr(rawSwr);

    std::vector<float> samples;
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    auto convert = [&](const uint8_t** in, int inCount) {
        // This is an upper bound, so the buffer grows to it and is then cut to what was made: in
        // stereo, room for 1040 with 1024 made adds 2080 floats and keeps 2048. A failed
        // conversion keeps none.
        const int room = swr_get_out_samples(swr.get(), inCount);
        if (room <= 0)
            return;
        const size_t used = samples.size();
        samples.resize(used + static_cast<size_t>(room) * static_cast<size_t>(channels));
        auto* out = reinterpret_cast<uint8_t*>(samples.data() + used);
        const int made = swr_convert(swr.get(), &out, room, in, inCount);
        samples.resize(used + static_cast<size_t>(std::max(made, 0)) * static_cast<size_t>(channels));
    };
    auto receive = [&] {
        // A packet may yield no frame or several, so the decoder is drained after each one.
        while (avcodec_receive_frame(codec.get(), frame.get()) >= 0) {
            convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
        }
    };
    while (true) {
        {
            std::lock_guard lock(mutex_);
            // Checked before each packet, so closing the player does not wait for the rest of the
            // track.
            if (stopping_)
                return;
        }
        const int rc = av_read_frame(format, packet.get());
        if (rc < 0) {
            if (rc != AVERROR_EOF)
                Fail("sound: " + AvError(rc));
            // After a read error too, the sound decoded so far is flushed and kept.
            break;
        }
        if (packet->stream_index == index) {
            if (int sent = avcodec_send_packet(codec.get(), packet.get()); sent < 0 && sent != AVERROR(EAGAIN))
                Fail("sound: " + AvError(sent));
            receive();
        }
        av_packet_unref(packet.get());
    }
    // A null packet makes the decoder release the frames it holds back; convert with no input then
    // drains the resampler.
    avcodec_send_packet(codec.get(), nullptr);
    receive();
    convert(nullptr, 0);
    if (samples.empty())
        return;
    auto clip = AudioClip::FromFloat(options_.name, rate, channels, std::move(samples));
    // The clip is built before locking, so the consumer is held up just for the pointer's move.
    std::lock_guard lock(mutex_);
    audio_ = std::move(clip);
}

void VideoStream::DecodeVideo()
{
    std::string error;
    auto input = AvInput::Open(bytes_, error);
    if (!input)
        return Fail(error);
    AVFormatContext* format = input->format();
    const int index = FirstStream(format, AVMEDIA_TYPE_VIDEO);
    if (index < 0)
        return Fail("it has no video track");
    const AVStream* stream = format->streams[index];
    // One thread: a question clip decodes many times faster than it plays, and frame
    // threading would hold the first picture back by a frame per extra thread.
    CodecPtr codec = OpenDecoder(stream, 1, error);
    if (!codec)
        return Fail(error);
    const double timeBase = av_q2d(stream->time_base);
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    // The time of one picture, 1/30 s at 30 fps and also when the file gives no rate. It stands in
    // for missing timestamps and serves as the tolerance at the end of a pass.
    const double step = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30.0;
    const int width = options_.width, height = options_.height;

    FramePtr rgb(av_frame_alloc());
    rgb->format = AV_PIX_FMT_RGBA;
    rgb->width = width;
    rgb->height = height;
    // With alignment 0 FFmpeg picks the row padding, so linesize may be larger than width * 4.
    if (av_frame_get_buffer(rgb.get(), 0) < 0)
        return Fail("out of memory");
    SwsContext* sws = nullptr;
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    int pass = 0;
    int64_t first = AV_NOPTS_VALUE;
    // One step before zero, so a first picture without a timestamp lands at 0.
    double lastTime = -step;
    bool stop = false;
    auto receive = [&] {
        while (!stop && avcodec_receive_frame(codec.get(), frame.get()) >= 0) {
            // Reuses the scaler and rebuilds it if the pictures change size or format partway
            // through the stream.
            sws = sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!sws) {
                Fail("cannot convert its pictures");
                stop = true;
                break;
            }
            // swscale's vector code may write past the end of a line, so it fills FFmpeg's
            // own padded picture and the rows are copied out of it.
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, rgb->data, rgb->linesize);
            VideoFrame out;
            // May hold an old picture's pixels, which the row copies below overwrite. A recycled
            // buffer of the right size needs no allocation.
            out.rgba = SpareBuffer();
            out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
            const size_t row = static_cast<size_t>(width) * 4;
            // Copied row by row to drop the padding: a width of 90 gives rows of 360 bytes, even
            // where linesize is 384.
            for (int y = 0; y < height; ++y)
                std::memcpy(out.rgba.data() + static_cast<size_t>(y) * row,
                    rgb->data[0] + static_cast<ptrdiff_t>(y) * rgb->linesize[0], row);
            // Times count from the pass's first picture: muxers may start the pictures a
            // few milliseconds late to make room for the sound's encoder delay.
            const int64_t ts = frame->best_effort_timestamp;
            if (ts != AV_NOPTS_VALUE && first == AV_NOPTS_VALUE)
                first = ts;
            // In units of 1/1000 s, a first timestamp of 7 and a current one of 40 give 0.033 s.
            out.time = ts != AV_NOPTS_VALUE ? static_cast<double>(ts - first) * timeBase : lastTime + step;
            lastTime = out.time;
            out.pass = pass;
            av_frame_unref(frame.get());
            // Blocks while the queue is full, which keeps the decoder from running far ahead. On a
            // stop the loops end through the flag and not a return, so that sws is freed below.
            if (!Push(std::move(out)))
                stop = true;
        }
    };
    while (!stop) {
        const int rc = av_read_frame(format, packet.get());
        if (rc >= 0) {
            if (packet->stream_index == index) {
                if (int sent = avcodec_send_packet(codec.get(), packet.get()); sent < 0 && sent != AVERROR(EAGAIN))
                    Fail(AvError(sent));
                receive();
            }
            av_packet_unref(packet.get());
            continue;
        }
        if (rc != AVERROR_EOF)
            Fail(AvError(rc));
        // The decoder may still hold pictures back; they must be queued before the pass is judged
        // or rewound.
        avcodec_send_packet(codec.get(), nullptr);
        receive();
        // A file cut short still plays to its stated length, showing its last picture.
        if (!stop && options_.length > 0 && lastTime + 2 * step < options_.length) {
            char text[96];
            std::snprintf(text, sizeof text, "its pictures stop at %.2f s of %.2f s", std::max(0.0, lastTime + step),
                options_.length);
            Fail(text);
        }
        // loop_ is read at the end of each pass, so SetLoop takes effect up to that moment. A read
        // error ends the stream even when looping.
        if (stop || !loop_.load() || rc != AVERROR_EOF)
            break;
        // Around again: the next pass's frames queue behind this one's last.
        if (av_seek_frame(format, index, start, AVSEEK_FLAG_BACKWARD) < 0) {
            Fail("cannot rewind to loop");
            break;
        }
        // After the null packet the decoder takes no more input until it is flushed.
        avcodec_flush_buffers(codec.get());
        ++pass;
        // Each pass measures its times from its own first picture, as the consumer's clock also
        // starts over.
        first = AV_NOPTS_VALUE;
        lastTime = -step;
    }
    sws_freeContext(sws);
}

// Waits for room and gives false just when the stream is being destroyed; the picture is then
// dropped.
bool VideoStream::Push(VideoFrame frame)
{
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return stopping_ || queue_.size() < options_.queueFrames; });
    if (stopping_)
        return false;
    queue_.push_back(std::move(frame));
    return true;
}

std::vector<uint8_t> VideoStream::SpareBuffer()
{
    std::lock_guard lock(mutex_);
    if (spare_.empty())
        return {};
    std::vector<uint8_t> buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

bool VideoStream::HasFrame() const
{
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

// Takes the newest due picture and skips older ones: at time 0.1, with pictures at 0.033, 0.067,
// 0.1 and 0.133 queued, three leave the queue and the one at 0.1 is returned. Leftovers of earlier
// passes count as due, and later passes wait. When nothing is due, frame is left as it was.
bool VideoStream::TakeFrame(int pass, double time, VideoFrame& frame)
{
    bool taken = false;
    {
        std::lock_guard lock(mutex_);
        // Half a millisecond of slack: a frame stamped at t is due on the frame whose
        // summed frame times land a rounding error short of t.
        while (!queue_.empty()
            && (queue_.front().pass < pass || (queue_.front().pass == pass && queue_.front().time <= time + 5e-4))) {
            // The buffer of the replaced picture goes back to the decoder; the limit keeps the
            // pool from growing without end.
            if (!frame.rgba.empty() && spare_.size() < options_.queueFrames + 2)
                spare_.push_back(std::move(frame.rgba));
            frame = std::move(queue_.front());
            queue_.pop_front();
            taken = true;
        }
    }
    // One wake-up is enough however many pictures were taken, since the decoder thread is the one
    // waiter.
    if (taken)
        room_.notify_one();
    return taken;
}

bool VideoStream::AudioDone() const
{
    return audioDone_.load();
}

bool VideoStream::Finished() const
{
    return finished_.load();
}

void VideoStream::SetLoop(bool loop)
{
    loop_.store(loop);
}

} // namespace Engine::detail
