// RGBA colour with float channels in 0..1 (values outside are kept: HDR and arithmetic need them).
#pragma once

#include "platform/math/Vector.h"

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default-constructed Color equals black, not clear.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }

    // Only declared here, since Color is still incomplete inside its own body. The inline
    // constexpr definitions below the struct supply the values and let several sources include
    // this header.
    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    // Channel-wise; t clamped to 0..1.
    [[nodiscard]] static Color Lerp(const Color& from, const Color& to, float t);
    [[nodiscard]] static Color LerpUnclamped(const Color& from, const Color& to, float t);

    // Channels map in order, r, g, b, a to x, y, z, w, and FromVector4 reverses that, so a round
    // trip keeps the values.
    [[nodiscard]] Vector4 ToVector4() const { return Vector4 { r, g, b, a }; }
    [[nodiscard]] static Color FromVector4(const Vector4& v) { return Color { v.x, v.y, v.z, v.w }; }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return Color { r, g, b, alpha }; }
    // The weights add up to 1, so a grey returns its own level, while pure green gives 0.587.
    // Alpha plays no part.
    [[nodiscard]] float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // Alpha is summed like the other channels and nothing is clamped: white plus white has 2 in
    // all four.
    constexpr Color& operator+=(const Color& o)
    {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    constexpr Color& operator-=(const Color& o)
    {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    // Scales alpha too: opaque red times 0.5 is also half transparent. Use WithAlpha afterwards to
    // keep the opacity.
    constexpr Color& operator*=(float s)
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    // The left operand is taken by value and serves as the working copy, so the caller's colour
    // stays unchanged.
    friend constexpr Color operator+(Color x, const Color& y) { return x += y; }
    friend constexpr Color operator-(Color x, const Color& y) { return x -= y; }
    friend constexpr Color operator*(Color x, float s) { return x *= s; }
    friend constexpr Color operator*(float s, Color x) { return x *= s; }
    // Channel-wise product: a tint.
    friend constexpr Color operator*(const Color& x, const Color& y)
    {
        return Color { x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a };
    }
    friend constexpr Color operator/(const Color& x, float s) { return Color { x.r / s, x.g / s, x.b / s, x.a / s }; }
    // Exact comparison of all four channels, without tolerance: a computed colour that is off by
    // one rounding step is unequal.
    friend constexpr bool operator==(const Color& x, const Color& y) = default;
};

inline constexpr Color Color::white { 1.0f, 1.0f, 1.0f, 1.0f };
inline constexpr Color Color::black { 0.0f, 0.0f, 0.0f, 1.0f };
inline constexpr Color Color::clear { 0.0f, 0.0f, 0.0f, 0.0f };
inline constexpr Color Color::red { 1.0f, 0.0f, 0.0f, 1.0f };
inline constexpr Color Color::green { 0.0f, 1.0f, 0.0f, 1.0f };
inline constexpr Color Color::blue { 0.0f, 0.0f, 1.0f, 1.0f };
// Not the plain (1, 1, 0), so comparing it with Color { 1, 1, 0 } gives false.
inline constexpr Color Color::yellow { 1.0f, 0.92156863f, 0.015686275f, 1.0f };
inline constexpr Color Color::cyan { 0.0f, 1.0f, 1.0f, 1.0f };
inline constexpr Color Color::magenta { 1.0f, 0.0f, 1.0f, 1.0f };
inline constexpr Color Color::gray { 0.5f, 0.5f, 0.5f, 1.0f };
inline constexpr Color Color::grey { 0.5f, 0.5f, 0.5f, 1.0f };

} // namespace Engine
