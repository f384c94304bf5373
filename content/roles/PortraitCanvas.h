// A tiny anti-aliased 2D painter over a Texture2D for the skin pictures: filled circles,
// ellipses, rounded boxes, polygons, thick lines and arcs, each optionally outlined.
// Pixel coordinates with the origin at the top-left and y down (the texture's row order).
#pragma once

#include "platform/graphics/Material.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace Content {

class PortraitCanvas {
public:
    explicit PortraitCanvas(Engine::Texture2D& target)
        : target_(target)
    {
    }

    // Every shape drawn while this is above 0 first gets a rim of this many pixels in
    // `outlineColor`, a sticker-like edge that keeps the pictures readable when small.
    float outline = 0.0f;
    Engine::Color outlineColor { 0.16f, 0.12f, 0.2f, 1.0f };

    // Radial blend from `centre` colour in the middle to `edge` in the corners, with
    // `rays` alternating lighter wedges (0 for none).
    void Background(const Engine::Color& centre, const Engine::Color& edge, int rays);

    void Circle(glm::vec2 c, float r, const Engine::Color& color);
    void Ellipse(glm::vec2 c, glm::vec2 radii, const Engine::Color& color, float degrees = 0);
    // Box with half extents `half` and corner radius `round`, turned by `degrees`.
    void Box(glm::vec2 c, glm::vec2 half, float round, const Engine::Color& color, float degrees = 0);
    void Polygon(const std::vector<glm::vec2>& points, const Engine::Color& color);
    void Line(glm::vec2 a, glm::vec2 b, float width, const Engine::Color& color);
    // Part of a ring of radius r from `fromDegrees` to `toDegrees` (0 = +x, 90 = down).
    void Arc(glm::vec2 c, float r, float width, float fromDegrees, float toDegrees, const Engine::Color& color);
    void Star(glm::vec2 c, float outer, float inner, int points, const Engine::Color& color, float degrees = 0);

    // Limits painting to where `inside` (a signed distance in pixels, negative inside)
    // is negative, until cleared with an empty function.
    void SetClip(std::function<float(glm::vec2)> inside) { clip_ = std::move(inside); }

private:
    using Sdf = std::function<float(glm::vec2)>;
    void Fill(glm::vec2 min, glm::vec2 max, const Sdf& sdf, const Engine::Color& color);
    void Blend(int x, int y, const Engine::Color& color, float coverage);

    Engine::Texture2D& target_;
    std::function<float(glm::vec2)> clip_;
};

// Signed distances (negative inside), exposed for clips.
[[nodiscard]] float CircleDistance(glm::vec2 p, glm::vec2 c, float r);
[[nodiscard]] float EllipseDistance(glm::vec2 p, glm::vec2 c, glm::vec2 radii);

} // namespace Content
