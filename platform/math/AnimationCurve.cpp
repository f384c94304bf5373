// Curve evaluation: binary search for the segment, then the cubic Hermite basis scaled by the
// segment's length so tangents stay in value-per-second.
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Strict order on time alone. Sorting and both binary searches share it, so they agree on where a
// key belongs.
bool EarlierKey(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}

// Needs k1.time > k0.time, since it divides by the span; the sorted, duplicate-free key list
// provides that.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time)
{
    const float span = k1.time - k0.time;
    // Must come before the blend: an infinite tangent multiplied by a zero weight would give NaN.
    // A NaN tangent also makes a step.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Turns slopes per unit time into slopes per segment: an outTangent of 3 over a span of 2
    // becomes 6.
    const float m0 = k0.outTangent * span;
    const float m1 = k1.inTangent * span;
    // The four weights at s = 0.5 are 0.5, 0.125, 0.5 and -0.125, so values 0 and 10 with flat
    // tangents give 5.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 + (-2.0f * s3 + 3.0f * s2) * k1.value
        + (s3 - s2) * m1;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Avoids dividing by zero below; valueEnd is dropped.
    if (timeStart == timeEnd)
        return AnimationCurve({ Keyframe { timeStart, valueStart } });
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        { Keyframe { timeStart, valueStart, slope, slope }, Keyframe { timeEnd, valueEnd, slope, slope } });
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd)
        return AnimationCurve({ Keyframe { timeStart, valueStart } });
    return AnimationCurve({ Keyframe { timeStart, valueStart }, Keyframe { timeEnd, valueEnd } });
}

// Has to run after a change to keys_, because Evaluate trusts the flag without looking at the
// keys.
void AnimationCurve::Classify()
{
    // Only the tangents inside [0, 1] shape the line: the first key's out, the last key's in.
    unitLinear_ = keys_.size() == 2 && keys_[0].time == 0.0f && keys_[0].value == 0.0f && keys_[0].outTangent == 1.0f
        && keys_[1].time == 1.0f && keys_[1].value == 1.0f && keys_[1].inTangent == 1.0f;
}

float AnimationCurve::Evaluate(float time) const
{
    // std::clamp would pass NaN through, so it is mapped to 0 here, the first key's value.
    if (unitLinear_)
        return std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f);
    if (keys_.empty())
        return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // NaN has to be caught here: it fails both range checks, and upper_bound would then return
    // end().
    if (std::isnan(time) || time <= first.time)
        return first.value;
    if (time >= last.time)
        return last.value;
    // upper_bound finds the first key after time; the segment starts one before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe { time, 0.0f }, EarlierKey);
    // The checks above leave first.time < time < last.time, so next is neither begin() nor end().
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    if (std::isnan(key.time))
        return -1;
    // lower_bound stops on a key of equal time if there is one, so looking at this single position
    // finds a duplicate.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time)
        return -1;
    const auto inserted = keys_.insert(at, key);
    const int index = static_cast<int>(inserted - keys_.begin());
    Classify();
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    if (index < 0 || index >= length())
        return -1;
    // The old key is taken out before the new one goes in, so a key can change its value while
    // keeping its time. The copy allows the removal to be undone.
    const Keyframe previous = keys_[static_cast<std::size_t>(index)];
    keys_.erase(keys_.begin() + index);
    const int moved = AddKey(key);
    // A refused AddKey leaves the list as it was, so the old index is still the right place.
    if (moved < 0)
        keys_.insert(keys_.begin() + index, previous);
    Classify();
    return moved;
}

void AnimationCurve::RemoveKey(int index)
{
    if (index < 0 || index >= length())
        return;
    keys_.erase(keys_.begin() + index);
    Classify();
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    // NaN times go first because they break the ordering that the sort relies on. The sort is
    // stable so that unique keeps the earliest given duplicate: times 1, 0, 1 with values 5, 2, 9
    // become (0, 2), (1, 5).
    std::erase_if(keys, [](const Keyframe& k) { return std::isnan(k.time); });
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys.erase(
        std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
        keys.end());
    keys_ = std::move(keys);
    Classify();
}

} // namespace Engine
