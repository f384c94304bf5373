// JumpTween: moves a Vector3 (usually a position) to an end point in one or more hops.
// Created by Tweens::Jump.
#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Tweener.h"

#include <functional>
#include <memory>

namespace Engine {

class JumpTween final : public TweenSetters<JumpTween, Tweener> {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    // Prefer Tweens::Jump. The ground track runs straight from the start to endValue through the
    // ease; each of the `jumps` hops (at least 1) is a parabola `jumpPower` high above it, timed
    // by the clock alone, so the hops keep their shape whatever the ease.
    JumpTween(Getter getter, Setter setter, Vector3 endValue, float jumpPower, int jumps, float duration);

    [[nodiscard]] const Vector3& EndValue() const { return end_; }

private:
    void Startup() override;
    void Apply(float ratio, float eased, int increments, bool fire) override;
    void ReleaseClosures() override;

    Getter getter_;
    Setter setter_;
    Vector3 start_ { 0.0f };
    Vector3 end_;
    float jumpPower_;
    int jumps_;
    bool endResolved_ = false;
};

using JumpTweenHandle = std::shared_ptr<JumpTween>;

} // namespace Engine
