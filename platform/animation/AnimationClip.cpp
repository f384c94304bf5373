/*
 * Turns keyframed tracks into local transforms on a hierarchy. SampleAnimation wraps the time,
 * finds the part of a track by name with FindPart, and writes just the channels that have keys, so
 * a part keeps its current value in the others. Keyframes::Sample interpolates between two
 * neighbouring keys and is instantiated here for Vector3 and Quaternion; another key type needs
 * its own instantiation to link.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
template <class T> T Blend(const T& a, const T& b, float t)
{
    return a + (b - a) * t;
}
template <> Quaternion Blend(const Quaternion& a, const Quaternion& b, float t)
{
    return QuaternionSlerp(a, b, t);
}
} // namespace

template <class T> T Keyframes<T>::Sample(float time) const
{
    if (times.empty())
        return T {};
    if (time <= times.front())
        return values.front();
    if (time >= times.back())
        return values.back();
    // The early returns above mean that keys i - 1 and i both exist. With times 0, 1, 3 and time
    // 2, i is 2 and t is (2 - 1) / (3 - 1) = 0.5.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    size_t i = static_cast<size_t>(it - times.begin());
    float t0 = times[i - 1], t1 = times[i];
    float t = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
    return Blend(values[i - 1], values[i], t);
}

template struct Keyframes<Vector3>;
template struct Keyframes<Quaternion>;

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping)
    : length(std::max(1e-4f, clipLength))
    , loop(looping)
{
    name = std::move(clipName);
}

PartTrack& AnimationClip::Track(const std::string& part)
{
    for (auto& t : tracks)
        if (t.part == part)
            return t;
    // May move the vector's storage, so a reference from an earlier Track call must not be kept
    // across this.
    tracks.push_back(PartTrack { part, {}, {}, {} });
    return tracks.back();
}

const PartTrack* AnimationClip::FindTrack(const std::string& part) const
{
    for (auto& t : tracks)
        if (t.part == part)
            return &t;
    return nullptr;
}

void AnimationClip::AddEvent(AnimationEvent e)
{
    events_.push_back(std::move(e));
    // A stable sort leaves events with equal times in the order they were added.
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

float AnimationClip::WrapTime(float time) const
{
    if (!loop)
        return std::clamp(time, 0.0f, length);
    // fmod keeps the sign of its first argument: with length 2, time -0.5 stays -0.5 and is then
    // shifted to 1.5.
    float t = std::fmod(time, length);
    return t < 0 ? t + length : t;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const
{
    float t = WrapTime(time);
    for (const auto& track : tracks) {
        Transform* part = FindPart(root.transform(), track.part);
        if (!part)
            continue;
        if (!track.position.empty())
            part->SetLocalPosition(track.position.Sample(t));
        if (!track.rotation.empty())
            part->SetLocalRotation(track.rotation.Sample(t));
        if (!track.scale.empty())
            part->SetLocalScale(track.scale.Sample(t));
    }
}

Transform* FindPart(Transform* root, const std::string& name)
{
    if (!root)
        return nullptr;
    if (name.empty())
        return root;
    for (size_t i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name)
            return child;
        if (Transform* deeper = FindPart(child, name))
            return deeper;
    }
    return nullptr;
}

} // namespace Engine
