// The decoder thread of one playing clip. It decodes the first audio track whole (a
// question clip's sound is a few hundred KB of samples), then decodes pictures ahead of
// the player into a short queue of RGBA frames at the target size, waiting while the
// queue is full. The main thread only takes finished frames: it never waits for one.
// In a browser there is no thread: the page's own video element decodes the clip and
// plays its sound, and each frame takes the element's current picture (WebVideoStream.cpp).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/video/detail/AvInput.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::detail {

struct VideoFrame {
    std::vector<uint8_t> rgba; // width * height * 4 bytes, first row at the top
    double time = 0; // seconds from the start of the clip
    int pass = 0; // how many times the clip had looped when this frame was decoded
};

struct VideoStreamOptions {
    std::string name; // for log lines
    int width = 0; // the size frames are scaled to
    int height = 0;
    bool decodeAudio = true;
    bool loop = false;
    size_t queueFrames = 4;
    double length = 0; // the container's length: pictures stopping well short of it are an error
};

class VideoStream {
public:
    VideoStream(ClipBytes bytes, VideoStreamOptions options);
    // Stops the thread and waits for it (at most one frame's decoding).
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    // Main thread. Moves into `frame` the latest decoded frame due at `time` of loop pass
    // `pass`, dropping the older ones; the buffer `frame` held goes back to the decoder.
    // False when no new frame is due.
    bool TakeFrame(int pass, double time, VideoFrame& frame);
    [[nodiscard]] bool HasFrame() const;
    // The first audio track once decoded (null when the clip has none or it failed).
    // In a browser the page's element plays the sound itself: done at once, and Audio()
    // hands out no track.
    [[nodiscard]] bool AudioDone() const;
    [[nodiscard]] std::shared_ptr<AudioClip> Audio() const;
    // The decoder has produced its last frame (the end of a clip that does not loop, or an error).
    [[nodiscard]] bool Finished() const;
    // A decoding error, handed out once; empty when there is none (or it was taken).
    [[nodiscard]] std::string TakeError();
    void SetLoop(bool loop);

private:
#ifdef __EMSCRIPTEN__
    ClipBytes bytes_;
    VideoStreamOptions options_;
    int element_ = 0; // the page's video element of this stream
    std::string error_;
#else
    void Run();
    void DecodeAudio();
    void DecodeVideo();
    void Fail(const std::string& error);
    // Blocks until the queue has room or the stream stops; false when stopping.
    bool Push(VideoFrame frame);
    std::vector<uint8_t> SpareBuffer();

    ClipBytes bytes_;
    VideoStreamOptions options_;
    std::atomic<bool> loop_;
    std::atomic<bool> audioDone_ { false };
    std::atomic<bool> finished_ { false };

    mutable std::mutex mutex_;
    std::condition_variable room_;
    bool stopping_ = false;
    std::deque<VideoFrame> queue_;
    std::vector<std::vector<uint8_t>> spare_;
    std::shared_ptr<AudioClip> audio_;
    std::string error_;

    std::thread thread_; // last: starts once everything above exists
#endif
};

} // namespace Engine::detail
