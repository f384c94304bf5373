// What a WebM (Matroska) file's header says about it, read without a decoder: the length,
// the first video track's picture size, codec and frame rate, and the first audio track's
// codec. The web build probes clips with it, since the page's video element decodes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::detail {

struct WebmHeader {
    double length = 0; // seconds; 0 when the header states none
    int width = 0;
    int height = 0;
    double frameRate = 0; // from the video track's frame duration; 0 when it states none
    std::string videoCodec; // "vp9", "vp8", "av1"; the Matroska codec id otherwise
    std::string audioCodec; // "opus", "vorbis"; empty without an audio track
};

// Null, with `error` set, when the bytes are not a WebM file with a video track.
std::optional<WebmHeader> ReadWebmHeader(const std::vector<uint8_t>& bytes, std::string& error);

} // namespace Engine::detail
