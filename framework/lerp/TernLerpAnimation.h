// TernLerpAnimation: a lerp group that drives its own progress over time (duration, counted or
// endless passes, ping-pong, reverse play, pause, a time factor and a speed curve) and fires
// its events as the progress passes them.
//
// Contract: Play(1) applies 0 to every member at once, then runs 0 -> 1 over `time` seconds
// (the last frame applies exactly 1), fires each event once and stops. PlayBack() runs one pass
// 1 -> 0. With loop <= 0 and pingPang it goes 0 -> 1 -> 0 ... for ever, re-arming events at
// every turn. Stop() freezes; a later Play resets the members to 0 but keeps `tick`.
#pragma once

#include "framework/lerp/TernLerpGroup.h"

#include <cstdint>
#include <functional>

namespace Tern::Lerp {

class TernLerpAnimation : public TernLerpGroup {
public:
    static constexpr int32_t kStopped = 0;
    static constexpr int32_t kPlaying = 1;
    static constexpr int32_t kPaused = 99;

    bool autoPlay = true;
    float time = 1.0f; // seconds per pass
    bool ignoreTimeScale = false;
    int32_t loop = -1; // passes still to play; 0 or less is endless
    bool pingPang = false;
    bool isSpeedCurve = false;
    Engine::AnimationCurve speedCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    float TimeScale = 1.0f;
    int32_t status = kStopped;
    float tick = 0.0f; // seconds into the current pass
    bool isForward = false;
    float speed = 1.0f; // speed factor of the next advance

    // The group's Init; with autoPlay, starts playing forwards from 0.
    void Init() override;
    // The group's application, then the speed of the next advance from speedCurve.
    void _Lerp(float _per) override;

    void Play(int32_t _loop);
    // A duration alone would silently become a loop count.
    void Play(float) = delete;
    void Play(double) = delete;
    void Play(float _time, int32_t _loop);
    // Starts _time seconds into the pass.
    void PlayWithTime(float _time, int32_t _loop);
    // One pass from 1 back to 0. Leaves pingPang set.
    void PlayBack();
    void Stop() { status = kStopped; }
    void Pause() { status = kPaused; }
    void Resume() { status = kPlaying; }

    // Every member's Lerp(_per, true, false): no node ranges, curves or events; members with
    // lockByGroup keep their state.
    void InitLerp(float _per);
    // One advance by deltaTime seconds; called every frame with the scaled frame time (the
    // unscaled one with ignoreTimeScale).
    void Logic(float deltaTime);
    // Lerp(_percent) mirrored on the backward passes of a ping-pong.
    void LerpPingPang(float _percent);

    void AddEventByTime(float _time, std::function<void()> _event);
    void AddEventByPercent(float _progress, std::function<void()> _event);

    void Update() override;
};

} // namespace Tern::Lerp
