// How each tweenable value type interpolates, offsets and repeats. Additive types use + and -;
// quaternions compose rotations instead (an offset is a rotation applied after the start).
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

#include <glm/ext/quaternion_exponential.hpp>

#include <cmath>
#include <type_traits>

namespace Engine::detail {

// Types without a specialisation are not tweenable (IsTweenable below).
template <class T> struct ValueTraits {
};

// float, Vector2, Vector3, Vector4: a * (1 - t) + b * t lands exactly on a at 0 and b at 1.
template <class T> struct AdditiveTraits {
    static T Lerp(const T& a, const T& b, float t) { return a * (1.0f - t) + b * t; }
    static T Offset(const T& from, const T& to) { return to - from; }
    static T Apply(const T& value, const T& offset) { return value + offset; }
    static T Repeat(const T& offset, int times) { return offset * static_cast<float>(times); }
};

template <> struct ValueTraits<float> : AdditiveTraits<float> {
};
template <> struct ValueTraits<Vector2> : AdditiveTraits<Vector2> {
};
template <> struct ValueTraits<Vector3> : AdditiveTraits<Vector3> {
};
template <> struct ValueTraits<Vector4> : AdditiveTraits<Vector4> {
};

template <> struct ValueTraits<int> {
    static int Lerp(int a, int b, float t)
    {
        return static_cast<int>(std::lround(static_cast<double>(a) * (1.0 - t) + static_cast<double>(b) * t));
    }
    static int Offset(int from, int to) { return to - from; }
    static int Apply(int value, int offset) { return value + offset; }
    static int Repeat(int offset, int times) { return offset * times; }
};

template <> struct ValueTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t)
    {
        const Vector4 v = AdditiveTraits<Vector4>::Lerp(a.ToVector4(), b.ToVector4(), t);
        return Color::FromVector4(v);
    }
    static Color Offset(const Color& from, const Color& to)
    {
        return Color::FromVector4(to.ToVector4() - from.ToVector4());
    }
    static Color Apply(const Color& value, const Color& offset)
    {
        return Color::FromVector4(value.ToVector4() + offset.ToVector4());
    }
    static Color Repeat(const Color& offset, int times)
    {
        return Color::FromVector4(offset.ToVector4() * static_cast<float>(times));
    }
};

// Spherical interpolation along the shorter arc; overshooting eases extrapolate the turn.
template <> struct ValueTraits<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t)
    {
        if (t == 0.0f)
            return a;
        if (t == 1.0f)
            return b;
        return QuaternionSlerpUnclamped(a, b, t);
    }
    static Quaternion Offset(const Quaternion& from, const Quaternion& to) { return QuaternionInverse(from) * to; }
    static Quaternion Apply(const Quaternion& value, const Quaternion& offset) { return value * offset; }
    static Quaternion Repeat(const Quaternion& offset, int times)
    {
        return times == 1 ? offset : glm::pow(offset, static_cast<float>(times));
    }
};

template <class T, class = void> struct IsTweenable : std::false_type {
};
template <class T> struct IsTweenable<T, std::void_t<decltype(ValueTraits<T>::Lerp)>> : std::true_type {
};

} // namespace Engine::detail
