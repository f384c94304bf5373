/*
 * Turns the bytes of a video file into a VideoClip that knows its size, frame rate, length and
 * codecs, and makes such clips loadable by resource path. FromBytes exists in two forms chosen at
 * compile time: the browser build reads only the WebM header, the others open the bytes through
 * libavformat and insist on a video decoder. FromFile reads a whole file and passes it on to
 * FromBytes. RegisterVideoClips only stores a loader per file, so a clip is read when
 * LoadVideoClip or another caller loads its path. Unreadable clips are logged and come back null.
 */
#include "platform/video/VideoClip.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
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

#include <cmath>
#include <fstream>
#include <iterator>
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
    // Moved only after the header has been read from them; from here on the clip shares ownership
    // of the bytes.
    clip->bytes_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    clip->width_ = header->width;
    clip->height_ = header->height;
    clip->videoCodec_ = header->videoCodec;
    clip->hasAudio_ = !header->audioCodec.empty();
    clip->audioCodec_ = header->audioCodec;
    // A header without a frame rate falls back to 30, which keeps frameCount and divisions by the
    // rate meaningful.
    clip->frameRate_ = header->frameRate > 0 ? header->frameRate : 30.0;
    clip->length_ = header->length;
    if (clip->length_ <= 0)
        Log::Warning("Video clip '" + clip->name + "' states no length; it plays as 0 s long");
    return clip;
}
#else
std::shared_ptr<VideoClip> VideoClip::FromBytes(std::vector<uint8_t> bytes, std::string name)
{
    // Shared from the start, so that the input and the finished clip use one buffer instead of two
    // copies.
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
    // The first track of each kind wins; further video or audio tracks are ignored.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        if (!video && s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            video = s;
        if (!audio && s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            audio = s;
    }
    // A video track without a positive size is treated like no track at all.
    if (!video || video->codecpar->width <= 0 || video->codecpar->height <= 0) {
        Log::Warning("Video clip '" + name + "' cannot be read: it has no video track");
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
    // Unlike the picture, sound is optional: an audio track without a decoder leaves the clip
    // marked as silent instead of rejecting it.
    if (audio && avcodec_find_decoder(audio->codecpar->codec_id)) {
        clip->hasAudio_ = true;
        clip->audioCodec_ = avcodec_get_name(audio->codecpar->codec_id);
    }
    // The average rate is preferred, then the stream's base rate, then 30. A rate of 30000/1001
    // becomes about 29.97.
    AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    clip->frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    // The container's duration counts in AV_TIME_BASE units, so 2500000 is 2.5 s. The track's own
    // duration is the second choice and counts in its time base: 225000 ticks of 1/90000 s are
    // also 2.5 s.
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        clip->length_ = static_cast<double>(format->duration) / AV_TIME_BASE;
    else if (video->duration != AV_NOPTS_VALUE && video->duration > 0)
        clip->length_ = static_cast<double>(video->duration) * av_q2d(video->time_base);
    else
        Log::Warning("Video clip '" + clip->name + "' states no length; it plays as 0 s long");
    return clip;
}
#endif

std::shared_ptr<VideoClip> VideoClip::FromFile(const std::filesystem::path& file, std::string name)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Video clip '" + name + "' cannot be read: the file cannot be opened");
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), std::move(name));
}

uint64_t VideoClip::frameCount() const
{
    // Rounded, not cut off: 10 s at 29.97 frames per second is 299.7 and counts as 300. A clip
    // without a stated length has 0 frames.
    return static_cast<uint64_t>(std::llround(length_ * frameRate_));
}

const std::vector<std::string>& VideoClipExtensions()
{
    // The order is a ranking: RegisterVideoClips goes through it from the front, so a .webm is
    // taken before an .mp4 of the same name. The comparison there is exact, so ".MP4" does not
    // match.
    static const std::vector<std::string> extensions { ".webm", ".mp4", ".mkv" };
    return extensions;
}

// Returns how many paths were newly registered. Subfolders are not searched.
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
        // The error code makes a folder that cannot be opened yield no entries instead of
        // throwing.
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            // Symbolic links are not followed: a clip must be a file of the package.
            if (!entry.is_regular_file(ec) || entry.is_symlink(ec) || entry.path().extension() != ext)
                continue;
            // The extension is dropped: intro.webm in folder "clips" becomes "clips/intro". An
            // intro.mp4 beside it then finds the path taken and is skipped.
            std::string path = std::string(folder) + "/" + entry.path().stem().string();
            if (!ResourceRegistry::IsSafePath(path) || registry.Exists(path))
                continue;
            fs::path file = entry.path();
            // Questions share clips: while one load of a path is alive, later loads get it.
            auto alive = std::make_shared<std::weak_ptr<VideoClip>>();
            // The weak pointer sits behind a shared one so that copies of this loader see the same
            // clip. Being weak, it does not keep the clip in memory: after the last user lets go,
            // the next load reads the file again. A failed load stores null and is therefore
            // retried too.
            registry.Register(path, [file, path, alive]() -> std::shared_ptr<Asset> {
                if (auto clip = alive->lock())
                    return clip;
                auto clip = VideoClip::FromFile(file, path);
                *alive = clip;
                return clip;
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
    // Null for a failed load as well as for an asset of another type.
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
        // The time asked for moves on only when a picture was taken: at 30 frames per second the
        // third is requested at 2/30 s. A miss yields the processor and asks again for the same
        // time.
        if (stream.TakeFrame(0, static_cast<double>(decoded) / clip.frameRate(), frame))
            ++decoded;
        else
            std::this_thread::yield();
    }
    return decoded;
}
#endif

} // namespace Engine
