// Writes a clip file: RGBA pictures at a fixed frame rate and interleaved float sound,
// encoded with the same libraries the player decodes with. A ".webm" file gets VP9 and
// Opus (VP8 and Vorbis when those encoders are missing); ".mp4" gets H.264 and AAC when
// present. For the clip authoring tool and for test fixtures.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Engine {

struct VideoWriterOptions {
    int width = 360;
    int height = 640;
    int frameRate = 30;
    int quality = 34; // constant-quality level of the video encoder (lower is better, bigger)
    int sampleRate = 48000;
    int channels = 1; // 0: no audio track
    int audioBitRate = 48000;
};

class VideoWriter {
public:
    // Null, with `error` set, when the file or the encoders cannot be opened.
    [[nodiscard]] static std::unique_ptr<VideoWriter> Open(
        const std::string& file, const VideoWriterOptions& options, std::string& error);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // One picture of width * height RGBA pixels, first row at the top.
    bool WriteFrame(const uint8_t* rgba);
    // Interleaved samples at the options' rate and channel count, any amount at a time.
    bool WriteAudio(std::span<const float> samples);
    // Flushes the encoders and completes the file; false when anything failed on the way.
    bool Finish();
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] const std::string& videoCodec() const { return videoCodec_; }
    [[nodiscard]] const std::string& audioCodec() const { return audioCodec_; }

private:
    VideoWriter() = default;
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
    bool SendAudio(int samples);
    bool Fail(const std::string& what, int code);

    VideoWriterOptions options_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* rgb_ = nullptr; // the caller's picture, copied into a padded buffer
    AVFrame* sound_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int64_t frames_ = 0;
    int64_t samplesSent_ = 0;
    int pendingSamples_ = 0; // samples waiting in sound_ for a full encoder frame
    bool headerWritten_ = false;
    bool finished_ = false;
    std::string error_;
    std::string videoCodec_;
    std::string audioCodec_;
};

} // namespace Engine
