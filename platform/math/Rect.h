// Axis-aligned rectangle by corner (x, y) and size; y grows upwards like screen space.
#pragma once

#include "platform/math/Vector.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float px, float py, float w, float h)
        : x(px)
        , y(py)
        , width(w)
        , height(h)
    {
    }

    [[nodiscard]] static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax)
    {
        return Rect { xMin, yMin, xMax - xMin, yMax - yMin };
    }

    // A negative width or height puts the corner at the max side; min/max stay ordered.
    [[nodiscard]] constexpr float xMin() const { return width < 0.0f ? x + width : x; }
    [[nodiscard]] constexpr float xMax() const { return width < 0.0f ? x : x + width; }
    [[nodiscard]] constexpr float yMin() const { return height < 0.0f ? y + height : y; }
    [[nodiscard]] constexpr float yMax() const { return height < 0.0f ? y : y + height; }
    [[nodiscard]] constexpr Vector2 position() const { return Vector2 { x, y }; }
    [[nodiscard]] constexpr Vector2 size() const { return Vector2 { width, height }; }
    [[nodiscard]] constexpr Vector2 center() const { return Vector2 { x + width * 0.5f, y + height * 0.5f }; }

    // Min edges inclusive, max edges exclusive, so tiled rects claim each point once.
    [[nodiscard]] constexpr bool Contains(const Vector2& p) const
    {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const
    {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

} // namespace Engine
