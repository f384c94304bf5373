// Easing equations: map a linear progress 0..1 onto the shaped progress a tween applies.
// Every named ease returns exactly 0 at t = 0 and exactly 1 at t = 1, so a finished tween
// lands on its end value without rounding drift.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of every tween that is not given one: a quick start that settles into its end.
// Sequences are the exception and run their own timeline linearly (see Sequence.h).
inline constexpr Ease DefaultEase = Ease::OutQuad;

// A caller-supplied ease, e.g. an AnimationCurve evaluated over 0..1. It may overshoot.
using EaseFunction = std::function<float(float)>;

// t is the linear progress; values outside 0..1 are clamped. Back and Elastic overshoot
// (the result leaves 0..1 in between), the others stay inside it.
[[nodiscard]] float EaseEvaluate(Ease ease, float t);

// "OutQuad" and so on; "Unknown" for a value outside the enum.
[[nodiscard]] std::string_view EaseName(Ease ease);

} // namespace Engine
