// A video clip as a resource: the container's bytes and what its header says (length,
// picture size, frame rate, whether it has sound). Nothing is decoded to make one: the
// length comes from the container's metadata, so a headless run knows when a clip ends
// without decoding a frame. Clips are immutable and shared between the players using them.
#pragma once

#include "platform/engine/Resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class VideoClip : public Asset {
public:
    // Null, with one warning naming `name` and the reason, when the bytes are not a clip
    // with a video track.
    [[nodiscard]] static std::shared_ptr<VideoClip> FromBytes(std::vector<uint8_t> bytes, std::string name);
    [[nodiscard]] static std::shared_ptr<VideoClip> FromFile(const std::filesystem::path& file, std::string name);

    // Seconds, from the container's duration.
    [[nodiscard]] double length() const { return length_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] double frameRate() const { return frameRate_; }
    [[nodiscard]] uint64_t frameCount() const;
    [[nodiscard]] bool hasAudio() const { return hasAudio_; }
    [[nodiscard]] const std::string& videoCodec() const { return videoCodec_; }
    [[nodiscard]] const std::string& audioCodec() const { return audioCodec_; }
    [[nodiscard]] const std::shared_ptr<const std::vector<uint8_t>>& bytes() const { return bytes_; }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    double length_ = 0;
    int width_ = 0;
    int height_ = 0;
    double frameRate_ = 0;
    bool hasAudio_ = false;
    std::string videoCodec_;
    std::string audioCodec_;
};

// The file extensions a clip may have, in the order they are looked for.
[[nodiscard]] const std::vector<std::string>& VideoClipExtensions();

// Registers every clip file under <resource root>/<folder> as "<folder>/<file stem>", so
// that "Level/Video/Clip_Animals" loads as a VideoClip. The file is read and its header
// probed when the path is loaded (about a millisecond for a question clip), once for as
// long as a loaded clip of that path is alive. Returns the number of clips registered.
int RegisterVideoClips(ResourceRegistry& registry, std::string_view folder = "Level/Video");

// Decodes every picture of the clip on a decoder thread as fast as it goes, each taken as
// soon as it is ready, and returns how many there were: the decoder's throughput alone,
// for measuring tools. Blocks until the stream ends. Desktop only: in a browser the page's
// video element decodes, on the page's own time.
#ifndef __EMSCRIPTEN__
int DecodeEveryFrame(const VideoClip& clip);
#endif

// Loads a clip by resource path at once. A missing path, or one that is not a clip, logs
// one warning naming it and gives null.
[[nodiscard]] std::shared_ptr<VideoClip> LoadVideoClip(std::string_view path);

} // namespace Engine
