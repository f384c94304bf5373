// Playback state machine of lerp animations.
#include "framework/lerp/TernLerpAnimation.h"

#include "platform/engine/Time.h"

namespace Tern::Lerp {

// Turns elapsed time into group progress. Update passes a frame delta to Logic, which advances
// tick and applies the resulting progress through Lerp; that reaches _Lerp, which drives the
// members and sets the speed for the next advance. When a pass ends, the direction flips and the
// loop count decides whether playback stops.
void TernLerpAnimation::Init()
{
    TernLerpGroup::Init();
    if (autoPlay) {
        status = kPlaying;
        isForward = true;
        InitLerp(0.0f);
    }
}

void TernLerpAnimation::_Lerp(float _per)
{
    TernLerpGroup::_Lerp(_per);
    speed = isSpeedCurve ? speedCurve.Evaluate(_per) : 1.0f;
}

void TernLerpAnimation::Play(int32_t _loop)
{
    loop = _loop;
    status = kPlaying;
    isForward = true;
    InitLerp(0.0f);
}

void TernLerpAnimation::Play(float _time, int32_t _loop)
{
    time = _time;
    Play(_loop);
}

void TernLerpAnimation::PlayWithTime(float _time, int32_t _loop)
{
    // Play leaves tick alone, so this offset survives; the members still get progress 0 until the
    // next Logic call.
    tick = _time;
    Play(_loop);
}

void TernLerpAnimation::PlayBack()
{
    isForward = false;
    // Logic mirrors the progress only when pingPang is set and isForward is not, so both are
    // needed for a reverse pass.
    pingPang = true;
    loop = 1;
    status = kPlaying;
    InitLerp(0.0f);
}

void TernLerpAnimation::InitLerp(float _per)
{
    for (size_t i = 0; i < groupNode.size(); ++i)
        if (TernLerpBase* member = groupNode[i].lerp.Get())
            member->Lerp(_per, true, false);
}

void TernLerpAnimation::Logic(float deltaTime)
{
    if (status != kPlaying)
        return;
    tick += TimeScale * deltaTime * speed;
    // Overshoot is dropped, not carried into the next pass, so the last step lands exactly on the
    // end.
    if (tick > time)
        tick = time;
    // A pass of no length ends at once, at its far end.
    float p = time > 0.0f ? tick / time : 1.0f;
    if (!isForward && pingPang)
        p = 1.0f - p;
    Lerp(p, false, true);
    if (tick >= time) {
        tick = 0.0f;
        if (loop > 0) {
            --loop;
            if (loop == 0)
                status = kStopped;
        }
        // The direction flips even without pingPang, where it has no effect on the progress.
        isForward = !isForward;
        CleanExec(false);
    }
}

void TernLerpAnimation::LerpPingPang(float _percent)
{
    Lerp(!isForward && pingPang ? 1.0f - _percent : _percent, false, true);
}

void TernLerpAnimation::AddEventByTime(float _time, std::function<void()> _event)
{
    // The time is converted using the current duration: 0.5 s of a 2 s pass becomes 0.25. Changing
    // time later keeps that fraction, not the seconds.
    AddEventByPercent(time > 0.0f ? _time / time : 0.0f, std::move(_event));
}

void TernLerpAnimation::AddEventByPercent(float _progress, std::function<void()> _event)
{
    eventData.emplace_back(_progress, std::move(_event));
}

void TernLerpAnimation::Update()
{
    Logic(ignoreTimeScale ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime());
}

} // namespace Tern::Lerp
