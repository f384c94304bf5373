// TweenPath: the geometry of a path tween, straight segments or a Catmull-Rom curve through
// its points, measured by arc length so that a path is travelled at an even speed.
#pragma once

#include "platform/math/Vector.h"

#include <vector>

namespace Engine {

enum class PathType {
    Linear, // straight segments between the points
    CatmullRom, // a smooth curve through every point
};

class TweenPath {
public:
    TweenPath() = default;
    // points[0] is where the path starts. A closed path runs on from the last point back to the
    // first. resolution: samples per curved segment for the length table (at least 1; straight
    // segments are exact with 1).
    TweenPath(std::vector<Vector3> points, PathType type, bool closed, int resolution);

    // The point at `percent` of the length (clamped to 0..1). An empty path gives zero.
    [[nodiscard]] Vector3 PointAt(float percent) const;
    [[nodiscard]] float Length() const { return length_; }
    // Points the path passes through, the closing return to the start included.
    [[nodiscard]] int PointCount() const { return static_cast<int>(points_.size()); }
    [[nodiscard]] const Vector3& Point(int index) const { return points_[static_cast<size_t>(index)]; }
    // Fraction of the length at which Point(index) lies (0 for a path of no length).
    [[nodiscard]] float PointPercent(int index) const;
    // The last point lying at or before `percent` of the length.
    [[nodiscard]] int PointIndexAt(float percent) const;

private:
    [[nodiscard]] Vector3 SegmentPoint(int segment, float u) const;
    [[nodiscard]] const Vector3& Control(int index) const;

    std::vector<Vector3> points_;
    // Cumulative length at every sample; segment s spans samples s*resolution_ .. (s+1)*resolution_.
    std::vector<float> lengths_;
    PathType type_ = PathType::Linear;
    bool closed_ = false;
    int resolution_ = 1;
    float length_ = 0.0f;
};

} // namespace Engine
