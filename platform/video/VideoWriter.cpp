/*
 * Turns RGBA pictures and interleaved float sound into an encoded clip file through FFmpeg. Open
 * builds encoders, streams, output file and header in that order, and each later call relies on
 * what it set up. Pictures are converted to YUV and numbered by a frame counter; sound is gathered
 * in one frame buffer until the encoder's frame size is reached. Both kinds end in Encode, which
 * moves finished packets into the container. Finish must come last, as it drains the encoders and
 * writes the trailer. The first failure stays in the error text and decides what Finish returns.
 */
#include "platform/video/VideoWriter.h"

#include "platform/video/detail/AvInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace Engine {
namespace {
// The order of the names is the order of preference: the first encoder that the linked FFmpeg was
// built with wins, and null means it has none of them.
const AVCodec* FirstEncoder(std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (const AVCodec* c = avcodec_find_encoder_by_name(n))
            return c;
    return nullptr;
}
} // namespace

std::unique_ptr<VideoWriter> VideoWriter::Open(
    const std::string& file, const VideoWriterOptions& options, std::string& error)
{
    // The encoders' banners and notes are not ours to print; their errors come back as codes.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
    // From here on an early return destroys a half-built writer, so the destructor has to cope
    // with any member still being null.
    std::unique_ptr<VideoWriter> w(new VideoWriter());
    w->options_ = options;
    // YUV420P stores colour at half the width and half the height, hence the even sizes. The frame
    // rate becomes the denominator of the time base and so cannot be zero.
    if (options.width <= 0 || options.height <= 0 || options.width % 2 || options.height % 2
        || options.frameRate <= 0) {
        error = "the picture size must be even and positive, the frame rate positive";
        return nullptr;
    }
    // The container is guessed from the file name's extension; nothing is created on disk until
    // avio_open below.
    if (int rc = avformat_alloc_output_context2(&w->format_, nullptr, nullptr, file.c_str()); rc < 0 || !w->format_) {
        error = "no container for '" + file + "': " + detail::AvError(rc);
        return nullptr;
    }
    // The same pictures and sound make the same file: no random ids or version tags, so
    // authoring the clips again changes only the clips whose scenes changed.
    w->format_->flags |= AVFMT_FLAG_BITEXACT;
    // Any container without "mp4" in its name takes the WebM family of encoders below.
    const bool mp4 = std::string(w->format_->oformat->name).find("mp4") != std::string::npos;
    const AVCodec* videoCodec
        = mp4 ? FirstEncoder({ "libx264", "libopenh264", "mpeg4" }) : FirstEncoder({ "libvpx-vp9", "libvpx" });
    if (!videoCodec) {
        error = "no video encoder for this container";
        return nullptr;
    }
    w->videoCodec_ = videoCodec->name;
    w->video_ = avcodec_alloc_context3(videoCodec);
    w->video_->width = options.width;
    w->video_->height = options.height;
    // One tick is one picture, so the plain frame counter serves as the timestamp: at 30 frames
    // per second, picture 45 lies at 1.5 s.
    w->video_->time_base = AVRational { 1, options.frameRate };
    w->video_->framerate = AVRational { options.frameRate, 1 };
    w->video_->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame comes at least every two seconds, for example every 60 pictures at 30 per
    // second.
    w->video_->gop_size = options.frameRate * 2;
    // No target bit rate, so that the quality level set as "crf" below decides the size.
    w->video_->bit_rate = 0;
    w->video_->thread_count = 4;
    w->video_->flags |= AV_CODEC_FLAG_BITEXACT;
    // Containers with this flag keep the codec's setup data in the file header. The encoder must
    // know before it is opened, since opening produces that data.
    if (w->format_->oformat->flags & AVFMT_GLOBALHEADER)
        w->video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // These options are private to particular encoders. One that lacks an option refuses it and
    // the result is ignored, so the same lines serve each candidate.
    av_opt_set_int(w->video_->priv_data, "crf", options.quality, 0);
    av_opt_set(w->video_->priv_data, "deadline", "good", 0);
    av_opt_set_int(w->video_->priv_data, "cpu-used", 2, 0);
    av_opt_set_int(w->video_->priv_data, "row-mt", 1, 0);
    if (int rc = avcodec_open2(w->video_, videoCodec, nullptr); rc < 0) {
        error = std::string("cannot open the ") + videoCodec->name + " encoder: " + detail::AvError(rc);
        return nullptr;
    }
    w->videoStream_ = avformat_new_stream(w->format_, nullptr);
    // Copied only after avcodec_open2, because opening fills in the setup data that the header
    // needs.
    avcodec_parameters_from_context(w->videoStream_->codecpar, w->video_);
    w->videoStream_->time_base = w->video_->time_base;
    w->videoStream_->avg_frame_rate = w->video_->framerate;

    if (options.channels > 0) {
        const AVCodec* audioCodec = mp4 ? FirstEncoder({ "aac" }) : FirstEncoder({ "libopus", "libvorbis" });
        if (!audioCodec) {
            error = "no audio encoder for this container";
            return nullptr;
        }
        w->audioCodec_ = audioCodec->name;
        w->audio_ = avcodec_alloc_context3(audioCodec);
        w->audio_->sample_rate = options.sampleRate;
        av_channel_layout_default(&w->audio_->ch_layout, options.channels);
        w->audio_->sample_fmt = AV_SAMPLE_FMT_FLT;
        // WriteAudio copies interleaved floats straight into the encoder's frame, so an encoder
        // that lists its formats without that one is turned away here.
        if (audioCodec->sample_fmts) {
            bool hasFloat = false;
            for (const AVSampleFormat* f = audioCodec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
                hasFloat = hasFloat || *f == AV_SAMPLE_FMT_FLT;
            if (!hasFloat) {
                error = std::string("the ") + audioCodec->name + " encoder takes no interleaved float samples";
                return nullptr;
            }
        }
        w->audio_->bit_rate = options.audioBitRate;
        w->audio_->flags |= AV_CODEC_FLAG_BITEXACT;
        // One tick is one sample per channel, which lets SendAudio use its running sample count as
        // the timestamp.
        w->audio_->time_base = AVRational { 1, options.sampleRate };
        if (w->format_->oformat->flags & AVFMT_GLOBALHEADER)
            w->audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (int rc = avcodec_open2(w->audio_, audioCodec, nullptr); rc < 0) {
            error = std::string("cannot open the ") + audioCodec->name + " encoder: " + detail::AvError(rc);
            return nullptr;
        }
        w->audioStream_ = avformat_new_stream(w->format_, nullptr);
        avcodec_parameters_from_context(w->audioStream_->codecpar, w->audio_);
        w->audioStream_->time_base = w->audio_->time_base;
        w->sound_ = av_frame_alloc();
        w->sound_->format = AV_SAMPLE_FMT_FLT;
        w->sound_->sample_rate = options.sampleRate;
        av_channel_layout_copy(&w->sound_->ch_layout, &w->audio_->ch_layout);
        // A frame size of 0 means the encoder takes any amount, and 1024 is used instead.
        // WriteAudio repeats this choice and must agree with it, or it would write past the
        // buffer.
        w->sound_->nb_samples = w->audio_->frame_size > 0 ? w->audio_->frame_size : 1024;
        if (av_frame_get_buffer(w->sound_, 0) < 0) {
            error = "out of memory";
            return nullptr;
        }
    }

    if (!(w->format_->oformat->flags & AVFMT_NOFILE)) {
        if (int rc = avio_open(&w->format_->pb, file.c_str(), AVIO_FLAG_WRITE); rc < 0) {
            error = "cannot write '" + file + "': " + detail::AvError(rc);
            return nullptr;
        }
    }
    // All streams must exist by now. The muxer may replace their time bases here, which is why
    // Encode rescales each packet.
    if (int rc = avformat_write_header(w->format_, nullptr); rc < 0) {
        error = "cannot start '" + file + "': " + detail::AvError(rc);
        return nullptr;
    }
    // Tells the destructor that a trailer is allowed; writing one without a header is an error in
    // FFmpeg.
    w->headerWritten_ = true;
    w->picture_ = av_frame_alloc();
    w->picture_->format = AV_PIX_FMT_YUV420P;
    w->picture_->width = options.width;
    w->picture_->height = options.height;
    w->packet_ = av_packet_alloc();
    w->rgb_ = av_frame_alloc();
    w->rgb_->format = AV_PIX_FMT_RGBA;
    w->rgb_->width = options.width;
    w->rgb_->height = options.height;
    if (av_frame_get_buffer(w->picture_, 0) < 0 || av_frame_get_buffer(w->rgb_, 0) < 0) {
        error = "out of memory";
        return nullptr;
    }
    // Both sides have the same size, so this converts only the pixel format.
    w->sws_ = sws_getContext(options.width, options.height, AV_PIX_FMT_RGBA, options.width, options.height,
        AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!w->sws_) {
        error = "cannot convert pictures to YUV";
        return nullptr;
    }
    return w;
}

VideoWriter::~VideoWriter()
{
    // A writer dropped without Finish still gets its trailer, but pictures and sound held inside
    // the encoders are not flushed.
    if (headerWritten_ && !finished_)
        av_write_trailer(format_);
    sws_freeContext(sws_);
    av_packet_free(&packet_);
    av_frame_free(&picture_);
    av_frame_free(&rgb_);
    av_frame_free(&sound_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    // The format is null if Open failed at its first step. After Finish the file is already closed
    // and pb is null, which avio_closep accepts.
    if (format_) {
        if (!(format_->oformat->flags & AVFMT_NOFILE))
            avio_closep(&format_->pb);
        avformat_free_context(format_);
    }
}

bool VideoWriter::Fail(const std::string& what, int code)
{
    // Later errors are often results of the first, so only the first is kept. Returning false lets
    // callers write "return Fail(...)".
    if (error_.empty())
        error_ = what + ": " + detail::AvError(code);
    return false;
}

bool VideoWriter::Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame)
{
    // A null frame starts the flush: the encoder then hands out the packets it held back and ends
    // with AVERROR_EOF.
    if (int rc = avcodec_send_frame(codec, frame); rc < 0)
        return Fail("encoding", rc);
    while (true) {
        int rc = avcodec_receive_packet(codec, packet_);
        // EAGAIN means the encoder wants more input. Draining to this point each time keeps the
        // next avcodec_send_frame from being refused as full.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
            return Fail("encoding", rc);
        // Converts from encoder ticks to the stream's. With a stream in milliseconds, picture 3 at
        // 30 per second goes from 3 to 100.
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // Orders packets of both streams by time and takes over the packet's data, so the packet
        // comes back blank and needs no unref.
        if (int w = av_interleaved_write_frame(format_, packet_); w < 0)
            return Fail("writing", w);
    }
}

bool VideoWriter::WriteFrame(const uint8_t* rgba)
{
    if (finished_ || !rgba)
        return false;
    // The encoder may still hold a reference to the last picture; this gives the frame a buffer of
    // its own before it is overwritten.
    if (int rc = av_frame_make_writable(picture_); rc < 0)
        return Fail("picture buffer", rc);
    // swscale may read past the end of a line: it reads from FFmpeg's own padded picture.
    const size_t row = static_cast<size_t>(options_.width) * 4;
    for (int y = 0; y < options_.height; ++y)
        std::memcpy(
            rgb_->data[0] + static_cast<ptrdiff_t>(y) * rgb_->linesize[0], rgba + static_cast<size_t>(y) * row, row);
    sws_scale(sws_, rgb_->data, rgb_->linesize, 0, options_.height, picture_->data, picture_->linesize);
    picture_->pts = frames_++;
    return Encode(video_, videoStream_, picture_);
}

bool VideoWriter::SendAudio(int samples)
{
    sound_->nb_samples = samples;
    sound_->pts = samplesSent_;
    samplesSent_ += samples;
    // Cleared before encoding, so the buffer counts as empty even when Encode fails.
    pendingSamples_ = 0;
    return Encode(audio_, audioStream_, sound_);
}

bool VideoWriter::WriteAudio(std::span<const float> samples)
{
    if (finished_ || !audio_)
        return false;
    const int channels = options_.channels;
    const int frameSize = audio_->frame_size > 0 ? audio_->frame_size : 1024;
    size_t at = 0;
    // Counts samples per channel; a trailing incomplete group is dropped.
    const size_t total = samples.size() / static_cast<size_t>(channels);
    while (at < total) {
        // Needed only when a new frame begins, as the encoder may still refer to the one just
        // sent.
        if (pendingSamples_ == 0)
            if (int rc = av_frame_make_writable(sound_); rc < 0)
                return Fail("sound buffer", rc);
        // Fills up the current frame at most. With a frame size of 960, 1500 mono samples become
        // one frame sent and 540 left pending for the next call or Finish.
        const size_t take = std::min(total - at, static_cast<size_t>(frameSize - pendingSamples_));
        auto* out = reinterpret_cast<float*>(sound_->data[0]) + static_cast<size_t>(pendingSamples_) * channels;
        std::memcpy(out, samples.data() + at * channels, take * channels * sizeof(float));
        pendingSamples_ += static_cast<int>(take);
        at += take;
        if (pendingSamples_ == frameSize && !SendAudio(frameSize))
            return false;
    }
    return true;
}

bool VideoWriter::Finish()
{
    if (finished_)
        return error_.empty();
    bool ok = error_.empty();
    if (audio_) {
        if (pendingSamples_ > 0) {
            // The last encoder frame is padded with silence to its full size.
            const int frameSize = audio_->frame_size > 0 ? audio_->frame_size : pendingSamples_;
            auto* out = reinterpret_cast<float*>(sound_->data[0]);
            std::fill(out + static_cast<size_t>(pendingSamples_) * options_.channels,
                out + static_cast<size_t>(frameSize) * options_.channels, 0.0f);
            // The call stands before "&& ok" so that it runs even after an earlier failure; the
            // flushes below do the same. With 500 of 960 samples pending, 460 silent ones were
            // added.
            ok = SendAudio(frameSize) && ok;
        }
        ok = Encode(audio_, audioStream_, nullptr) && ok;
    }
    ok = Encode(video_, videoStream_, nullptr) && ok;
    // Set before the trailer is written so that the destructor does not write a second one,
    // whatever the result.
    finished_ = true;
    if (int rc = av_write_trailer(format_); rc < 0)
        ok = Fail("finishing the file", rc);
    if (!(format_->oformat->flags & AVFMT_NOFILE))
        avio_closep(&format_->pb);
    return ok;
}

} // namespace Engine
