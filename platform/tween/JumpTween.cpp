// Jump tweens: ground track through the ease, hop heights through the clock.
#include "platform/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

namespace Engine {

JumpTween::JumpTween(Getter getter, Setter setter, Vector3 endValue, float jumpPower, int jumps, float duration)
    : TweenSetters(duration)
    , getter_(std::move(getter))
    , setter_(std::move(setter))
    , end_(endValue)
    , jumpPower_(jumpPower)
    , jumps_(std::max(1, jumps))
{
}

// A relative end is an offset until the start is known. endResolved_ keeps a repeated Startup from
// adding the start twice.
void JumpTween::Startup()
{
    start_ = getter_();
    if (IsRelative() && !endResolved_)
        end_ += start_;
    endResolved_ = true;
}

void JumpTween::Apply(float ratio, float eased, int increments, bool)
{
    Vector3 position = start_ * (1.0f - eased) + end_ * eased;
    // Each increment shifts the track by the whole distance: from 2 to 5, two increments add 6.
    if (increments != 0)
        position += (end_ - start_) * static_cast<float>(increments);
    // With 2 jumps, ratio 0.25 gives hop 0.5 and 4 * 0.5 * 0.5 = 1, the full jumpPower_; at whole
    // phases the height is 0.
    const float phase = ratio * static_cast<float>(jumps_);
    const float hop = phase - std::floor(phase);
    position.y += jumpPower_ * 4.0f * hop * (1.0f - hop);
    setter_(position);
}

void JumpTween::ReleaseClosures()
{
    Tweener::ReleaseClosures();
    getter_ = nullptr;
    setter_ = nullptr;
}

} // namespace Engine
