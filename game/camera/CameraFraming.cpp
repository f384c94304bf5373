#include "game/camera/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CameraFraming {

namespace {

struct Basis {
    Engine::Vector3 right, up, forward;
};

Basis BasisOf(const Engine::Quaternion& rotation)
{
    return { rotation * Engine::Vector3(1, 0, 0), rotation * Engine::Vector3(0, 1, 0),
        rotation * Engine::Vector3(0, 0, 1) };
}

// The range of the camera's offset along one screen axis that keeps every point between
// the slopes lo and hi (tangents of the view angle) at the camera depth w.
struct Range {
    float low = -std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::max();
    [[nodiscard]] bool ok() const { return low <= high; }
};

Range Along(const std::vector<Engine::Vector2>& sideDepth, float w, float lo, float hi)
{
    Range r;
    for (const Engine::Vector2& p : sideDepth) {
        const float depth = p.y - w;
        r.low = std::max(r.low, p.x - hi * depth);
        r.high = std::min(r.high, p.x - lo * depth);
    }
    return r;
}

} // namespace

Engine::Vector3 Fit(const std::vector<Engine::Vector3>& points, const Engine::Quaternion& rotation, float fieldOfView,
    float aspect, const Engine::Rect& area, float nearest)
{
    if (points.empty())
        return Engine::Vector3(0.0f);
    const Basis b = BasisOf(rotation);
    const float ty = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float tx = ty * std::max(aspect, 0.01f);
    const float x0 = (2 * std::clamp(area.x, 0.0f, 1.0f) - 1) * tx;
    const float x1 = (2 * std::clamp(area.x + area.width, 0.0f, 1.0f) - 1) * tx;
    const float y0 = (2 * std::clamp(area.y, 0.0f, 1.0f) - 1) * ty;
    const float y1 = (2 * std::clamp(area.y + area.height, 0.0f, 1.0f) - 1) * ty;
    std::vector<Engine::Vector2> across, upDown;
    float front = std::numeric_limits<float>::max();
    for (const Engine::Vector3& p : points) {
        const float depth = glm::dot(p, b.forward);
        across.emplace_back(glm::dot(p, b.right), depth);
        upDown.emplace_back(glm::dot(p, b.up), depth);
        front = std::min(front, depth);
    }
    const auto fits
        = [&](float w) { return x1 > x0 && y1 > y0 && Along(across, w, x0, x1).ok() && Along(upDown, w, y0, y1).ok(); };
    // The nearest depth that fits: backing away only ever widens both ranges.
    float nearW = front - nearest;
    float farW = nearW - 1.0f;
    for (int i = 0; i < 40 && !fits(farW); ++i)
        farW = nearW - (nearW - farW) * 2.0f;
    if (fits(nearW))
        farW = nearW;
    for (int i = 0; i < 60 && nearW - farW > 1e-4f; ++i) {
        const float mid = (nearW + farW) * 0.5f;
        if (fits(mid))
            farW = mid;
        else
            nearW = mid;
    }
    const Range h = Along(across, farW, x0, x1);
    const Range v = Along(upDown, farW, y0, y1);
    const float u = h.ok() ? (h.low + h.high) * 0.5f : 0.0f;
    const float s = v.ok() ? (v.low + v.high) * 0.5f : 0.0f;
    return b.right * u + b.up * s + b.forward * farW;
}

Engine::Vector3 Project(const Engine::Vector3& world, const Engine::Vector3& position,
    const Engine::Quaternion& rotation, float fieldOfView, float aspect)
{
    const Basis b = BasisOf(rotation);
    const Engine::Vector3 d = world - position;
    const float depth = glm::dot(d, b.forward);
    const float ty = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float tx = ty * aspect;
    if (depth <= 0)
        return { 0.5f, 0.5f, depth };
    return { (glm::dot(d, b.right) / (depth * tx) + 1) * 0.5f, (glm::dot(d, b.up) / (depth * ty) + 1) * 0.5f, depth };
}

} // namespace CameraFraming
