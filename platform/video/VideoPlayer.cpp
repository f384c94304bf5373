/*
 * Turns frame time into video playback: Play starts or reuses a decoding stream, each Update adds
 * the frame's time to time_, and ShowDueFrame moves the picture due at pass_ and time_ into the
 * target texture. Sound joins through StartAudio as soon as the stream has decoded it. Without a
 * stream the same clock and events run with no pictures. Play, Finish and Prepare set flags or
 * times that Update acts on, so a player whose Update does not run reports nothing. Listeners may
 * destroy the player, so code after a Notify checks its result before touching a member.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/video/VideoClip.h"
#include "platform/video/detail/VideoStream.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace Engine {

void VideoSettings::SetDecoding(Runtime& runtime, VideoDecoding decoding)
{
    runtime.Service<VideoSettings>().decoding_ = decoding;
}

VideoDecoding VideoSettings::Decoding(Runtime& runtime)
{
    return runtime.Service<VideoSettings>().decoding_;
}

// Auto is worked out anew on each call, so the answer can change once a drawer exists. A player
// keeps the answer it got in Prepare until its stream is reset.
bool VideoSettings::DecodesFrames(Runtime& runtime)
{
    switch (Decoding(runtime)) {
    case VideoDecoding::Frames:
        return true;
    case VideoDecoding::Null:
        return false;
    case VideoDecoding::Auto:
        break;
    }
    // Before the first frame is drawn the device is not known yet; pictures then.
    const SceneDrawer* drawer = runtime.FindService<SceneDrawer>();
    return !drawer || !dynamic_cast<const NullRenderDevice*>(drawer->device());
}

VideoPlayer::VideoPlayer()
    : shown_(std::make_unique<detail::VideoFrame>())
{
}

// Defined here because the header only forward-declares VideoStream and VideoFrame, and unique_ptr
// needs the complete types to delete them.
VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::length() const
{
    return clip_ ? clip_->length() : 0.0;
}

uint64_t VideoPlayer::frameCount() const
{
    return clip_ ? clip_->frameCount() : 0;
}

int64_t VideoPlayer::frame() const
{
    if (!clip_ || !playing_)
        return -1;
    // The small nudge absorbs rounding: a product of 2.9999999 counts as frame 3, not frame 2.
    return static_cast<int64_t>(std::floor(time_ * clip_->frameRate() + 1e-6));
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip)
{
    // Setting the clip that is already there keeps its position and its decoder; it is not a
    // restart.
    if (clip == clip_)
        return;
    // The stream and the sound belong to the old clip, so they go before clip_ changes.
    Stop();
    clip_ = std::move(clip);
}

bool VideoPlayer::SetClipPath(std::string_view path)
{
    SetClip(LoadVideoClip(path));
    return clip_ != nullptr;
}

// Destroying the stream joins its thread, so this waits until the decoder has noticed the stop.
// Clearing the flags lets the next Prepare build a new stream and report prepareCompleted again.
void VideoPlayer::ResetStream()
{
    stream_.reset();
    streamPlayed_ = false;
    preparing_ = false;
    prepared_ = false;
    preparedReported_ = false;
    errorReported_ = false;
}

void VideoPlayer::Prepare()
{
    // preparing_ stays set until ResetStream, so a second Prepare does nothing, even if the
    // texture or the decoding setting has changed since.
    if (preparing_ || !clip_)
        return;
    preparing_ = true;
    Runtime* runtime = Runtime::Current();
    // The null path is prepared at once and leaves stream_ null; the event still waits for the
    // next Update.
    if (!runtime || !VideoSettings::DecodesFrames(*runtime)) {
        prepared_ = true;
        return;
    }
    if (!targetTexture || targetTexture->width() <= 0 || targetTexture->height() <= 0) {
        targetTexture = std::make_shared<Texture2D>(clip_->width(), clip_->height());
        targetTexture->name = clip_->name;
    }
    detail::VideoStreamOptions options;
    options.name = clip_->name;
    options.width = targetTexture->width();
    options.height = targetTexture->height();
    options.decodeAudio = clip_->hasAudio();
    options.loop = isLooping;
    options.length = clip_->length();
    // The stream's thread starts in its constructor, so the options must be complete by now.
    stream_ = std::make_unique<detail::VideoStream>(clip_->bytes(), options);
}

void VideoPlayer::Play()
{
    if (!clip_) {
        // Nothing to show: finish, so that whoever waits for the end does not wait forever.
        playing_ = false;
        paused_ = false;
        // Update reports the end, so the caller gets the event after Play has returned and not
        // from inside it.
        endPending_ = true;
        return;
    }
    if (playing_ && paused_) {
        paused_ = false;
        if (auto* source = audioPlaying_.Get())
            source->UnPause();
        return;
    }
    if (playing_)
        return;
    // A decoder that served a play is somewhere in the clip: a new play needs a new one.
    if (stream_ && streamPlayed_)
        ResetStream();
    // A stream that was prepared but not yet played is kept, with the pictures it has already
    // queued.
    Prepare();
    streamPlayed_ = true;
    // isLooping may have changed since Prepare copied it into the options.
    if (stream_)
        stream_->SetLoop(isLooping);
    playing_ = true;
    paused_ = false;
    ended_ = false;
    // The first Update reports started and adds no time, so the first picture stays due for that
    // whole frame.
    startPending_ = true;
    time_ = 0;
    pass_ = 0;
    audioStarted_ = false;
    // No picture of an earlier clip or pass may show before this one's first.
    if (targetTexture && !(stream_ && stream_->HasFrame())) {
        targetTexture->Fill(Color { 0, 0, 0, 0 });
        targetTexture->MarkDirty();
    }
    ShowDueFrame();
    StartAudio();
}

void VideoPlayer::Pause()
{
    if (!playing_ || paused_)
        return;
    paused_ = true;
    if (auto* source = audioPlaying_.Get())
        source->Pause();
}

// Ends playback without reporting loopPointReached, and cancels a clip-less finish that is still
// pending.
void VideoPlayer::Stop()
{
    ended_ = false;
    playing_ = false;
    paused_ = false;
    startPending_ = false;
    endPending_ = false;
    time_ = 0;
    pass_ = 0;
    StopAudio();
    ResetStream();
}

void VideoPlayer::OnEnable()
{
    // autoPlayed_ is not cleared by Stop, so enabling the component again does not start the clip
    // a second time.
    if (playOnAwake && !autoPlayed_) {
        autoPlayed_ = true;
        Play();
    }
}

void VideoPlayer::OnDisable()
{
    Stop();
}

void VideoPlayer::ShowDueFrame()
{
    if (!stream_ || !targetTexture)
        return;
    if (!stream_->TakeFrame(pass_, time_, *shown_))
        return;
    auto& pixels = targetTexture->pixels();
    if (shown_->rgba.size() != pixels.size())
        return; // the texture was replaced after Prepare; its size no longer matches
    // The swap avoids a copy and leaves the texture's former buffer in shown_, which the next
    // TakeFrame hands back to the decoder for reuse.
    pixels.swap(shown_->rgba);
    targetTexture->MarkDirty();
}

// Called from Play and then from each playing Update until the sound is decoded. audioStarted_ is
// set even when there turns out to be no sound, which ends the retries.
void VideoPlayer::StartAudio()
{
    if (audioStarted_ || !stream_ || !stream_->AudioDone())
        return;
    audioStarted_ = true;
    std::shared_ptr<AudioClip> sound = stream_->Audio();
    if (!sound)
        return;
    // Sound that arrives late starts where the pictures are, not at its beginning.
    if (time_ > 0) {
        // Whole sample frames are counted before multiplying by the channels, so the cut cannot
        // land between left and right: 0.5 s at 48000 Hz in stereo skips 24000 * 2 = 48000 floats.
        const size_t skip = static_cast<size_t>(time_ * sound->sampleRate()) * static_cast<size_t>(sound->channels());
        auto samples = sound->samples();
        // The pictures have already run past the end of the sound.
        if (skip >= samples.size())
            return;
        sound = AudioClip::FromFloat(sound->name(), sound->sampleRate(), sound->channels(),
            std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(skip), samples.end()));
    }
    AudioSource* source = audioOutput.Get();
    if (!source)
        source = GetComponent<AudioSource>();
    if (!source) {
        source = gameObject()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
    }
    source->SetClip(sound);
    // A trimmed sound would loop back to the cut and not to the clip's beginning, so just the full
    // one loops.
    source->SetLoop(isLooping && time_ <= 0);
    source->Play();
    // Pause, Stop and Update act on this source, even if audioOutput is pointed elsewhere during
    // the play.
    audioPlaying_ = source;
}

void VideoPlayer::StopAudio()
{
    if (auto* source = audioPlaying_.Get())
        source->Stop();
    audioPlaying_.Reset();
}

void VideoPlayer::ReportError()
{
    // One warning per stream; ResetStream clears the flag for the next one.
    if (!stream_ || errorReported_)
        return;
    const std::string error = stream_->TakeError();
    if (error.empty())
        return;
    errorReported_ = true;
    Log::Warning("Video clip '" + (clip_ ? clip_->name : std::string("?")) + "' does not decode: " + error);
}

bool VideoPlayer::Finish()
{
    Ref<VideoPlayer> self(this);
    // A clip without a stated length cannot loop on time: it ends once.
    if (isLooping && length() > 0) {
        ++pass_;
        // The overshoot carries into the next pass so that loops do not drift: with a length of 5
        // s, a time of 5.02 becomes 0.02. pass_ goes up with it to match the pass number the
        // decoder stamps on its pictures.
        time_ = std::max(0.0, time_ - length());
    } else {
        time_ = length();
        ShowDueFrame();
        // The stream is kept after the end, so Update can still show pictures that arrive late.
        ended_ = true;
        playing_ = false;
        paused_ = false;
        StopAudio();
    }
    return Notify(ended_l_) && self;
}

void VideoPlayer::Update()
{
    Ref<VideoPlayer> self(this);
    if (stream_) {
        ReportError();
        // Finished also counts as prepared, so a stream that fails or has no pictures does not
        // keep its waiters forever.
        if (!prepared_ && ((stream_->HasFrame() && stream_->AudioDone()) || stream_->Finished()))
            prepared_ = true;
    }
    if (prepared_ && !preparedReported_) {
        preparedReported_ = true;
        if (!Notify(prepared_l_))
            return;
    }
    if (endPending_) {
        endPending_ = false;
        if (!Notify(ended_l_))
            return;
    }
    if (ended_ && stream_) {
        // After the end the decoder may still be catching up (frames shorter than its
        // pictures): the last picture it makes is still the one to show.
        ShowDueFrame();
        return;
    }
    if (!playing_ || paused_)
        return;
    if (startPending_) {
        startPending_ = false;
        // A started listener may have called Stop, and then nothing below applies.
        if (!Notify(started_l_) || !playing_)
            return;
    } else {
        time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    }
    // The sound keeps its own clock: while scaled time stands still, so must it.
    if (AudioSource* source = audioPlaying_.Get(); source && !unscaledTime) {
        const bool frozen = Time::timeScale() <= 0;
        if (frozen && source->isPlaying())
            source->Pause();
        else if (!frozen && source->isPaused())
            source->UnPause();
    }
    StartAudio();
    const double end = length();
    // A clip that states no length ends when its pictures do.
    const bool over = end > 0 ? time_ >= end : (!stream_ || (stream_->Finished() && !stream_->HasFrame()));
    if (over) {
        if (!Finish())
            return;
        if (isLooping && end > 0) {
            while (time_ >= end && self)
                if (!Finish())
                    return;
        }
    }
    if (playing_)
        ShowDueFrame();
}

int VideoPlayer::Add(std::vector<Entry>& list, Listener l, const Object* owner)
{
    // bound is stored apart from the token because an empty weak_ptr also reads as expired, and a
    // listener without an owner must still be called.
    list.push_back(
        { nextId_, std::move(l), owner != nullptr, owner ? owner->LifeToken() : std::weak_ptr<const void>() });
    return nextId_++;
}

void VideoPlayer::RemoveListener(int id)
{
    // The three lists draw ids from one counter, so an id matches at most one entry among them.
    for (auto* list : { &prepared_l_, &started_l_, &ended_l_ })
        std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
}

bool VideoPlayer::Notify(std::vector<Entry>& list)
{
    // Iterating over a copy lets listeners add or remove entries. One removed during the round is
    // still called in it, and one added waits for the next event.
    auto snapshot = list;
    Ref<VideoPlayer> self(this);
    for (auto& e : snapshot) {
        if (!self)
            return false;
        if (e.bound && e.owner.expired())
            continue;
        if (e.fn)
            e.fn(*this);
    }
    return static_cast<bool>(self);
}

std::string FirstPictureProblem(std::shared_ptr<VideoClip> clip, double timeoutSeconds, int width, int height)
{
    Runtime* runtime = Runtime::Current();
    if (!runtime || !clip)
        return !runtime ? "no runtime" : "no clip";
    // Copied now because clip is moved into the player below, and the name is needed to find its
    // log lines.
    const std::string name = clip->name;
    const VideoDecoding decoding = VideoSettings::Decoding(*runtime);
    VideoSettings::SetDecoding(*runtime, VideoDecoding::Frames);
    LogCapture log;
    GameObject* holder = GameObject::Create("FirstPictureCheck");
    auto* player = holder->AddComponent<VideoPlayer>();
    player->targetTexture = std::make_shared<Texture2D>(width, height);
    player->SetClip(std::move(clip));
    player->Prepare();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!player->isPrepared() && std::chrono::steady_clock::now() < giveUp) {
        // Zero-length steps run Update, which is where the player notices that it is prepared,
        // without moving game time.
        runtime->Step(0);
        if (!player->isPrepared())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::string problem;
    if (!player->isPrepared()) {
        problem = "its first picture did not come within " + std::to_string(timeoutSeconds) + " s";
    } else {
        // Prepared does not mean decoded, as a failed stream counts too. This step gives
        // ReportError another chance to log an error that came after the last check, and the log
        // below decides.
        player->Play();
        runtime->Step(0);
    }
    for (const LogLine& line : log.Lines())
        if (problem.empty() && line.level >= LogLevel::Warning && line.text.find(name) != std::string::npos)
            problem = line.text;
    Destroy(holder);
    runtime->Step(0);
    // The setting is shared by the players of the runtime, so the caller's value is put back.
    VideoSettings::SetDecoding(*runtime, decoding);
    return problem;
}

} // namespace Engine
