// Keyframed float curve, evaluated with cubic Hermite segments between keys and held at the
// first/last value outside them. Used for progress shaping, speed curves and tween eases.
#pragma once

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit time) arriving at and leaving the key. An infinite tangent on
    // either side of a segment makes that segment a step: it holds the earlier key's value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v)
        : time(t)
        , value(v)
    {
    }
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t)
        , value(v)
        , inTangent(in)
        , outTangent(out)
    {
    }

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of several keys at one time only the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Two keys with zero tangents at value; a zero-length range gives a single key.
    [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Straight line: both tangents are the slope between the keys.
    [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // S-curve: zero tangents at both ends.
    [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // No keys evaluates to 0; before the first key gives its value, after the last key the last
    // key's value. NaN reads as the first key.
    [[nodiscard]] float Evaluate(float time) const;

    // Inserts in time order and returns the key's index, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe { time, value }); }
    // Replaces key index (re-sorting); returns its new index, or -1 for a bad index or a time
    // already taken by another key (the curve is then unchanged).
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);

    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
    // Number of keys.
    [[nodiscard]] int length() const { return static_cast<int>(keys_.size()); }
    [[nodiscard]] const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

    // The straight line from (0, 0) to (1, 1), the default progress curve: evaluated as a
    // clamp, without a key search.
    [[nodiscard]] bool isUnitLinear() const { return unitLinear_; }

private:
    void Classify();
    std::vector<Keyframe> keys_;
    bool unitLinear_ = false;
};

} // namespace Engine
