// Color32: a colour of four bytes, as label outline colours are given.
#pragma once

#include "platform/math/Color.h"

#include <cstdint>

namespace Engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }
    [[nodiscard]] constexpr Color ToColor() const { return Color { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f }; }
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

} // namespace Engine
