// VideoPlayer: a component that plays a VideoClip into a texture and its first audio
// track through an AudioSource. Time comes from the frame (scaled by default), never
// from a clock, so a clip of length L ends on the first frame whose summed frame times
// reach L, with or without pictures.
//
// Pictures are decoded ahead on a thread of the player's own; the main thread takes the
// newest frame that is due and swaps it into the texture, and never waits for one: a
// frame not decoded in time shows the previous picture. Where nobody sees pictures (the
// headless host, or when told so) the null path decodes nothing and only keeps time, so
// the length and the events are the same.
//
// Events run on the main thread from Update, one frame after their cause at the latest:
// prepareCompleted (the first picture and the sound are ready), started (Play began),
// loopPointReached (the clip reached its end; once per pass when looping). A player
// with no clip (a missing or unreadable one) that is told to play finishes at once: it
// reports loopPointReached on the next frame and is not playing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioSource;
class Runtime;
class Texture2D;
class VideoClip;

namespace detail {
class VideoStream;
struct VideoFrame;
} // namespace detail

enum class VideoDecoding {
    Auto, // pictures unless the scene is drawn by the null render device
    Frames, // always decode pictures and sound
    Null, // never decode: time and events only
};

// How the players of one runtime decode; read when a player prepares a clip.
class VideoSettings {
public:
    static void SetDecoding(Runtime& runtime, VideoDecoding decoding);
    [[nodiscard]] static VideoDecoding Decoding(Runtime& runtime);
    // Whether a player preparing now would decode pictures.
    [[nodiscard]] static bool DecodesFrames(Runtime& runtime);

private:
    VideoDecoding decoding_ = VideoDecoding::Auto;
};

class VideoPlayer : public Behaviour {
public:
    using Listener = std::function<void(VideoPlayer&)>;

    VideoPlayer();
    ~VideoPlayer() override;

    // Pictures go here. When null at Prepare, a texture of the clip's size is made; a
    // texture of another size gets the pictures scaled to its size. A RenderTexture that
    // no camera draws into works too (a raw image showing the clip panel).
    std::shared_ptr<Texture2D> targetTexture;
    // The first audio track plays through this source, at the source's own volume. When
    // it is null (or gone) at Play, the AudioSource of this object is used, or one added.
    Ref<AudioSource> audioOutput;
    bool playOnAwake = false;
    bool isLooping = false;
    bool unscaledTime = false;

    [[nodiscard]] const std::shared_ptr<VideoClip>& clip() const { return clip_; }
    // A different clip stops the current one.
    void SetClip(std::shared_ptr<VideoClip> clip);
    // Loads the clip at a resource path ("Level/Video/Clip_Animals"). A missing or
    // unreadable clip logs one line naming the path and leaves the player without a clip.
    bool SetClipPath(std::string_view path);

    // Starts decoding so that Play shows the first picture at once.
    void Prepare();
    // From the start, or on from a pause. Playing again while playing does nothing.
    void Play();
    void Pause();
    // Back to the start, decoder and sound stopped; the texture keeps its last picture.
    void Stop();

    [[nodiscard]] bool isPrepared() const { return prepared_; }
    [[nodiscard]] bool isPlaying() const { return playing_ && !paused_; }
    [[nodiscard]] bool isPaused() const { return playing_ && paused_; }
    // Seconds into the current pass.
    [[nodiscard]] double time() const { return time_; }
    // The clip's length in seconds; 0 without a clip.
    [[nodiscard]] double length() const;
    [[nodiscard]] int64_t frame() const;
    [[nodiscard]] uint64_t frameCount() const;
    // Whether the prepared clip decodes pictures (false on the null path or before Prepare).
    [[nodiscard]] bool decodesFrames() const { return stream_ != nullptr; }

    // Subscriptions return an id for RemoveListener; a listener bound to an owner that
    // has been destroyed is skipped.
    int AddPrepareCompleted(Listener l, const Object* owner = nullptr) { return Add(prepared_l_, std::move(l), owner); }
    int AddStarted(Listener l, const Object* owner = nullptr) { return Add(started_l_, std::move(l), owner); }
    int AddLoopPointReached(Listener l, const Object* owner = nullptr) { return Add(ended_l_, std::move(l), owner); }
    void RemoveListener(int id);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Entry {
        int id;
        Listener fn;
        bool bound;
        std::weak_ptr<const void> owner;
    };
    int Add(std::vector<Entry>& list, Listener l, const Object* owner);
    // False when a listener destroyed this player.
    bool Notify(std::vector<Entry>& list);

    void ResetStream();
    void ShowDueFrame();
    void StartAudio();
    void StopAudio();
    void ReportError();
    bool Finish(); // the end of a pass; false when a listener destroyed this player

    std::shared_ptr<VideoClip> clip_;
    std::unique_ptr<detail::VideoStream> stream_;
    std::unique_ptr<detail::VideoFrame> shown_;
    Ref<AudioSource> audioPlaying_;
    bool preparing_ = false; // Prepare was called for the current clip
    bool streamPlayed_ = false; // the decoder has served a play
    bool prepared_ = false;
    bool preparedReported_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false; // ran to its end (not stopped): late pictures still land
    bool startPending_ = false; // started is reported, time starts running on the next Update
    bool endPending_ = false; // a clip-less Play finishes on the next Update
    bool audioStarted_ = false;
    bool errorReported_ = false;
    bool autoPlayed_ = false;
    double time_ = 0;
    int pass_ = 0;
    std::vector<Entry> prepared_l_, started_l_, ended_l_;
    int nextId_ = 1;
};

// Prepares `clip` in a player of the current runtime as a question does (its decoder
// thread, the first picture into a texture of `width` x `height`, the sound) and shows the
// first picture, waiting real time up to `timeoutSeconds`. Empty when the picture came;
// else the reason: the player's own warning, or that it took too long. For checks of the
// packaged clips and of clip files from outside; a game never waits so.
[[nodiscard]] std::string FirstPictureProblem(
    std::shared_ptr<VideoClip> clip, double timeoutSeconds = 5.0, int width = 90, int height = 160);

} // namespace Engine
