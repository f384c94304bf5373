// ShakeTween: shakes a Vector3 (usually a position) around its value at start and returns it
// there exactly at the end. Created by Tweens::Shake.
#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Tweener.h"

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace Engine {

struct ShakeSettings {
    Vector3 strength { 1.0f, 1.0f, 1.0f }; // largest offset on each axis
    int vibrato = 10; // direction changes per second
    float randomness = 90.0f; // degrees: 0 swings back and forth on one line, 180 anywhere
    bool snapping = false; // offsets rounded to whole units
    bool fadeOut = true; // the swings shrink to nothing by the end
};

class ShakeTween final : public TweenSetters<ShakeTween, Tweener> {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    // Prefer Tweens::Shake. The swings are drawn here, from `random`, so a seeded generator gives
    // the same shake every time; the generator is not kept. A shake eases linearly unless told.
    ShakeTween(Getter getter, Setter setter, float duration, const ShakeSettings& settings, std::mt19937& random);

    // Offsets from the start value at each swing, the first and last being zero.
    [[nodiscard]] const std::vector<Vector3>& Swings() const { return swings_; }

private:
    void Startup() override;
    void Apply(float ratio, float eased, int increments, bool fire) override;
    void ReleaseClosures() override;

    Getter getter_;
    Setter setter_;
    std::vector<Vector3> swings_;
    Vector3 origin_ { 0.0f };
};

using ShakeTweenHandle = std::shared_ptr<ShakeTween>;

} // namespace Engine
