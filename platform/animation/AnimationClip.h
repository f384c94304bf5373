// Animation clips: keyframed position / rotation / scale tracks addressed by part name
// (a child found anywhere under the animated object; "" is the object itself), a length,
// a loop flag and clip events (a function name sent as a message when playback passes
// a time).
#pragma once

#include "platform/engine/Resources.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

template <class T> struct Keyframes {
    std::vector<float> times; // seconds, increasing
    std::vector<T> values;

    void Add(float time, const T& value)
    {
        times.push_back(time);
        values.push_back(value);
    }
    [[nodiscard]] bool empty() const { return times.empty(); }
    // Linear between keys (spherical for rotations), held before the first and after the last.
    [[nodiscard]] T Sample(float time) const;
};

struct PartTrack {
    std::string part;
    Keyframes<Vector3> position;
    Keyframes<Quaternion> rotation;
    Keyframes<Vector3> scale;
};

struct PartPose {
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
};

// An engine clip event: at `time` seconds, SendMessage(functionName, parameter) to the
// animated object. The parameter is the int when `hasInt`, else the string.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
    std::string stringParameter;
    bool hasInt = false;
};

class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping);

    float length = 1.0f;
    bool loop = false;
    std::vector<PartTrack> tracks;

    PartTrack& Track(const std::string& part); // finds or adds
    [[nodiscard]] const PartTrack* FindTrack(const std::string& part) const;

    void AddEvent(AnimationEvent e);
    [[nodiscard]] const std::vector<AnimationEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    // Poses the parts of `root` at `time` seconds (wrapped for looping clips).
    void SampleAnimation(GameObject& root, float time) const;
    [[nodiscard]] float WrapTime(float time) const;

private:
    std::vector<AnimationEvent> events_;
};

// Finds a part by name anywhere below root (root itself for ""); depth first.
Transform* FindPart(Transform* root, const std::string& name);

} // namespace Engine
