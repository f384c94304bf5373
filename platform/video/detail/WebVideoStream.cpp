// The clip stream of the web build: the page's own <video> element plays the clip's bytes
// (WebM with VP9 and Opus plays in every current browser) with its sound, and each frame
// that a picture is due copies the element's current picture, scaled to the target size,
// into the frame. The player's time leads: the element is sought back to it when they
// drift apart, and an element nobody has asked for a picture for a moment (the player
// paused, the game in the background) pauses itself, sound and all.
#ifdef __EMSCRIPTEN__

#include "platform/video/detail/VideoStream.h"

#include <emscripten.h>

namespace Engine::detail {
namespace {

// clang-format off
EM_JS(int, qb_video_open, (const uint8_t* bytes, int size, int width, int height, int loop, int sound), {
    if (!Module.qbVideos) {
        Module.qbVideos = { next: 1, all: {} };
        // Elements not fed pictures for a quarter second pause (a paused player, a hidden page).
        setInterval(function() {
            var now = performance.now();
            for (var key in Module.qbVideos.all) {
                var v = Module.qbVideos.all[key];
                if (!v.element.paused && now - v.fed > 250) v.element.pause();
            }
        }, 100);
    }
    var element = document.createElement('video');
    var url = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'video/webm' }));
    element.src = url;
    element.loop = !!loop;
    element.muted = !sound;
    element.playsInline = true;
    element.preload = 'auto';
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var id = Module.qbVideos.next++;
    var stream = { element: element, url: url, canvas: canvas,
                   context: canvas.getContext('2d', { willReadFrequently: true }),
                   fed: 0, drawn: -1, error: "" };
    element.addEventListener('error', function() {
        var e = element.error;
        stream.error = 'the browser cannot play it' + (e && e.message ? ' (' + e.message + ')' : "");
    });
    Module.qbVideos.all[id] = stream;
    element.load();
    return id;
});

EM_JS(int, qb_video_ready, (int id), {
    var v = Module.qbVideos.all[id];
    return v && v.element.readyState >= 2 ? 1 : 0;
});

// Copies the picture due at `time` into `rgba` when there is a new one; 1 when copied.
EM_JS(int, qb_video_take, (int id, double time, int pass, uint8_t* rgba, int width, int height), {
    var v = Module.qbVideos.all[id];
    if (!v) return 0;
    var e = v.element;
    v.fed = performance.now();
    if (e.paused && !e.ended) {
        var started = e.play();
        // Without a gesture yet, a page may only play muted; the pictures go on regardless.
        if (started) started.catch(function() { if (!e.muted) { e.muted = true; e.play().catch(function() {}); } });
    }
    if (e.readyState >= 1 && isFinite(e.duration) && Math.abs(e.currentTime - time) > 0.25 && time < e.duration)
        e.currentTime = time;
    if (e.readyState < 2) return 0;
    var at = e.currentTime + pass * 1e6;
    if (at === v.drawn) return 0;
    v.drawn = at;
    v.context.drawImage(e, 0, 0, width, height);
    var pixels = v.context.getImageData(0, 0, width, height).data;
    HEAPU8.set(pixels, rgba);
    return 1;
});

EM_JS(int, qb_video_ended, (int id), {
    var v = Module.qbVideos.all[id];
    return !v || (v.element.ended && !v.element.loop) || v.error !== "" ? 1 : 0;
});

EM_JS(void, qb_video_loop, (int id, int loop), {
    var v = Module.qbVideos.all[id];
    if (v) v.element.loop = !!loop;
});

// The element's error, once; 0 when there is none.
EM_JS(char*, qb_video_error, (int id), {
    var v = Module.qbVideos.all[id];
    if (!v || v.error === "" || v.errorTaken) return 0;
    v.errorTaken = true;
    var size = lengthBytesUTF8(v.error) + 1;
    var text = _malloc(size);
    stringToUTF8(v.error, text, size);
    return text;
});

EM_JS(void, qb_video_close, (int id), {
    var v = Module.qbVideos.all[id];
    if (!v) return;
    v.element.pause();
    v.element.removeAttribute('src');
    v.element.load();
    URL.revokeObjectURL(v.url);
    delete Module.qbVideos.all[id];
});
// clang-format on

} // namespace

VideoStream::VideoStream(ClipBytes bytes, VideoStreamOptions options)
    : bytes_(std::move(bytes))
    , options_(std::move(options))
{
    if (!bytes_ || bytes_->empty() || options_.width <= 0 || options_.height <= 0) {
        error_ = "nothing to play";
        return;
    }
    element_ = qb_video_open(bytes_->data(), static_cast<int>(bytes_->size()), options_.width, options_.height,
        options_.loop ? 1 : 0, options_.decodeAudio ? 1 : 0);
}

VideoStream::~VideoStream()
{
    if (element_ != 0)
        qb_video_close(element_);
}

bool VideoStream::TakeFrame(int pass, double time, VideoFrame& frame)
{
    if (element_ == 0)
        return false;
    const size_t size = static_cast<size_t>(options_.width) * static_cast<size_t>(options_.height) * 4;
    if (frame.rgba.size() != size)
        frame.rgba.resize(size);
    if (!qb_video_take(element_, time, pass, frame.rgba.data(), options_.width, options_.height))
        return false;
    frame.time = time;
    frame.pass = pass;
    return true;
}

bool VideoStream::HasFrame() const
{
    return element_ != 0 && qb_video_ready(element_) != 0;
}

bool VideoStream::AudioDone() const
{
    return true;
}

std::shared_ptr<AudioClip> VideoStream::Audio() const
{
    return nullptr; // the element plays it
}

bool VideoStream::Finished() const
{
    return element_ == 0 || qb_video_ended(element_) != 0;
}

std::string VideoStream::TakeError()
{
    std::string error;
    if (!error_.empty()) {
        error.swap(error_);
    } else if (element_ != 0) {
        if (char* text = qb_video_error(element_)) {
            error = text;
            free(text);
        }
    }
    return error;
}

void VideoStream::SetLoop(bool loop)
{
    options_.loop = loop;
    if (element_ != 0)
        qb_video_loop(element_, loop ? 1 : 0);
}

} // namespace Engine::detail

#endif
