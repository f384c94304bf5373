#include "platform/video/VideoClip.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SafeJson.h"
#ifdef __EMSCRIPTEN__
#include "platform/video/detail/WebmHeader.h"
#else
#include "platform/video/detail/AvInput.h"
#include "platform/video/detail/VideoStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#endif

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <thread>

namespace Engine {

#ifdef __EMSCRIPTEN__
// In a browser the page's video element decodes; the header tells what a clip is.
std::shared_ptr<VideoClip> VideoClip::FromBytes(std::vector<uint8_t> bytes, std::string name)
{
    std::string error;
    const auto header = detail::ReadWebmHeader(bytes, error);
    if (!header) {
        Log::Warning("Video clip '" + name + "' cannot be read: " + error);
        return nullptr;
    }
    auto clip = std::shared_ptr<VideoClip>(new VideoClip());
    clip->name = std::move(name);
    clip->bytes_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    clip->width_ = header->width;
    clip->height_ = header->height;
    clip->videoCodec_ = header->videoCodec;
    clip->hasAudio_ = !header->audioCodec.empty();
    clip->audioCodec_ = header->audioCodec;
    clip->frameRate_ = header->frameRate > 0 ? header->frameRate : 30.0;
    clip->length_ = header->length;
    if (clip->length_ <= 0)
        Log::Warning("Video clip '" + clip->name + "' states no length; it plays as 0 s long");
    if (clip->length_ > kMaxLength) {
        Log::Warning(fmt::format("Video clip '{0}' is {1:.2f} s long, more than {2:.0f} s; it plays as {2:.0f} s",
            clip->name, clip->length_, kMaxLength));
        clip->length_ = kMaxLength;
    }
    return clip;
}
#else
namespace {

// Where the last packet of the video or audio track ends, in seconds from the start:
// what the tracks really hold, read from the packets without decoding them.
double HeldLength(AVFormatContext* format, const AVStream* video, const AVStream* audio, double frameRate)
{
    const double start
        = format->start_time != AV_NOPTS_VALUE ? static_cast<double>(format->start_time) / AV_TIME_BASE : 0;
    double held = 0;
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return 0;
    while (av_read_frame(format, packet) >= 0) {
        const AVStream* stream
            = packet->stream_index >= 0 && static_cast<unsigned>(packet->stream_index) < format->nb_streams
            ? format->streams[packet->stream_index]
            : nullptr;
        const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (stream && (stream == video || stream == audio) && at != AV_NOPTS_VALUE) {
            const double base = av_q2d(stream->time_base);
            // A picture lasts until the next; without a stated duration, one frame.
            double lasts = packet->duration > 0 ? static_cast<double>(packet->duration) * base : 0;
            if (lasts <= 0 && stream == video && frameRate > 0)
                lasts = 1.0 / frameRate;
            const double end = static_cast<double>(at) * base + lasts - start;
            if (std::isfinite(end))
                held = std::max(held, end);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return held;
}

} // namespace

std::shared_ptr<VideoClip> VideoClip::FromBytes(std::vector<uint8_t> bytes, std::string name)
{
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    std::string error;
    auto input = detail::AvInput::Open(shared, error);
    if (!input) {
        Log::Warning("Video clip '" + name + "' cannot be read: " + error);
        return nullptr;
    }
    AVFormatContext* format = input->format();
    const AVStream* video = nullptr;
    const AVStream* audio = nullptr;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        if (!video && s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            video = s;
        if (!audio && s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            audio = s;
    }
    if (!video || video->codecpar->width <= 0 || video->codecpar->height <= 0) {
        Log::Warning("Video clip '" + name + "' cannot be read: it has no video track");
        return nullptr;
    }
    if (video->codecpar->width > kMaxPictureSide || video->codecpar->height > kMaxPictureSide) {
        // Every picture of it would be held at this size: a damaged or hostile header.
        Log::Warning(fmt::format("Video clip '{0}' cannot be read: its pictures are {1} x {2}, more than {3} a side",
            name, video->codecpar->width, video->codecpar->height, kMaxPictureSide));
        return nullptr;
    }
    if (!avcodec_find_decoder(video->codecpar->codec_id)) {
        Log::Warning("Video clip '" + name + "' cannot be read: no decoder for its video track ("
            + avcodec_get_name(video->codecpar->codec_id) + ")");
        return nullptr;
    }

    auto clip = std::shared_ptr<VideoClip>(new VideoClip());
    clip->name = std::move(name);
    clip->bytes_ = std::move(shared);
    clip->width_ = video->codecpar->width;
    clip->height_ = video->codecpar->height;
    clip->videoCodec_ = avcodec_get_name(video->codecpar->codec_id);
    if (audio && avcodec_find_decoder(audio->codecpar->codec_id)) {
        clip->hasAudio_ = true;
        clip->audioCodec_ = avcodec_get_name(audio->codecpar->codec_id);
    }
    AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    clip->frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        clip->length_ = static_cast<double>(format->duration) / AV_TIME_BASE;
    else if (video->duration != AV_NOPTS_VALUE && video->duration > 0)
        clip->length_ = static_cast<double>(video->duration) * av_q2d(video->time_base);
    else
        Log::Warning("Video clip '" + clip->name + "' states no length; it plays as 0 s long");
    // The stated length is the container's word: a clip never plays longer than its
    // tracks last, nor longer than any question clip may.
    if (clip->length_ > 0) {
        const double held = HeldLength(format, video, audio, clip->frameRate_);
        if (clip->length_ > held + kLengthTolerance) {
            Log::Warning(
                fmt::format("Video clip '{0}' states {1:.2f} s but its tracks hold {2:.2f} s; it plays as {2:.2f} s",
                    clip->name, clip->length_, held));
            clip->length_ = held;
        }
        if (clip->length_ > kMaxLength) {
            Log::Warning(fmt::format("Video clip '{0}' is {1:.2f} s long, more than {2:.0f} s; it plays as {2:.0f} s",
                clip->name, clip->length_, kMaxLength));
            clip->length_ = kMaxLength;
        }
    }
    return clip;
}
#endif

std::shared_ptr<VideoClip> VideoClip::FromFile(const std::filesystem::path& file, std::string name)
{
    // Held whole in memory while it plays, so bounded; a FIFO or device is refused unread.
    std::string error;
    auto text = SafeJson::ReadFile(file.string(), error, kMaxFileBytes);
    if (!text) {
        Log::Warning("Video clip '" + name + "' cannot be read: " + error);
        return nullptr;
    }
    std::vector<uint8_t> bytes(text->begin(), text->end());
    text.reset();
    return FromBytes(std::move(bytes), std::move(name));
}

uint64_t VideoClip::frameCount() const
{
    return static_cast<uint64_t>(std::llround(length_ * frameRate_));
}

const std::vector<std::string>& VideoClipExtensions()
{
    static const std::vector<std::string> extensions { ".webm", ".mp4", ".mkv" };
    return extensions;
}

int RegisterVideoClips(ResourceRegistry& registry, std::string_view folder)
{
    namespace fs = std::filesystem;
    if (registry.root().empty() || !ResourceRegistry::IsSafePath(folder))
        return 0;
    const fs::path dir = fs::path(registry.root()) / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return 0;
    int count = 0;
    for (const auto& ext : VideoClipExtensions()) {
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file(ec) || entry.path().extension() != ext)
                continue;
            std::string path = std::string(folder) + "/" + entry.path().stem().string();
            // A clip is confined to the resource root like every other resource: neither
            // the file nor a folder on its way may be a link out of it.
            if (!ResourceRegistry::IsSafePath(path) || registry.Exists(path) || !registry.IsInsideRoot(entry.path()))
                continue;
            fs::path file = entry.path();
            // Questions share clips, and a clip read once is kept: the package's clips are
            // small, and reading each anew for every level it shows in made the heap churn
            // and grow over a long session. A file that failed is tried again next time; a
            // kept clip whose file has gone is dropped and the load fails as it would have.
            // The real path is checked again at every load: the folders may change meanwhile.
            auto kept = std::make_shared<std::shared_ptr<VideoClip>>();
            registry.Register(path, [&registry, file, path, kept]() -> std::shared_ptr<Asset> {
                if (!registry.IsInsideRoot(file.string())) {
                    kept->reset();
                    return nullptr;
                }
                std::error_code missing;
                if (*kept && fs::is_regular_file(file, missing))
                    return *kept;
                *kept = VideoClip::FromFile(file, path);
                return *kept;
            });
            ++count;
        }
    }
    return count;
}

std::shared_ptr<VideoClip> LoadVideoClip(std::string_view path)
{
    Runtime* runtime = Runtime::Current();
    if (!runtime || !runtime->resources().Exists(path)) {
        Log::Warning("Video clip '" + std::string(path) + "' is missing");
        return nullptr;
    }
    auto asset = runtime->resources().Load(path);
    auto clip = std::dynamic_pointer_cast<VideoClip>(asset);
    // A file that failed to probe has said so already; anything else has not.
    if (!clip && asset)
        Log::Warning("Video clip '" + std::string(path) + "' is not a video clip");
    return clip;
}

#ifndef __EMSCRIPTEN__
int DecodeEveryFrame(const VideoClip& clip)
{
    detail::VideoStreamOptions options;
    options.name = clip.name;
    options.width = clip.width();
    options.height = clip.height();
    detail::VideoStream stream(clip.bytes(), options);
    detail::VideoFrame frame;
    int decoded = 0;
    // One picture per take: ask for pictures up to the next one's time.
    while (!(stream.Finished() && !stream.HasFrame())) {
        if (stream.TakeFrame(0, static_cast<double>(decoded) / clip.frameRate(), frame))
            ++decoded;
        else
            std::this_thread::yield();
    }
    return decoded;
}
#endif

} // namespace Engine
