// Arc-length tables for straight and Catmull-Rom paths.
#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// closed_ tests the member points_, since the parameter has been moved from by then; this relies
// on points_ being declared first. A single point cannot close.
TweenPath::TweenPath(std::vector<Vector3> points, PathType type, bool closed, int resolution)
    : points_(std::move(points))
    , type_(type)
    , closed_(closed && points_.size() > 1)
    , resolution_(type == PathType::Linear ? 1 : std::max(1, resolution))
{
    // Repeating the first point makes the way back an ordinary segment, so the loop below needs no
    // special case.
    if (closed_)
        points_.push_back(points_.front());
    if (points_.empty())
        return;
    const int segments = static_cast<int>(points_.size()) - 1;
    // One entry per sample plus the leading 0: three points at resolution 10 give 21, and point i
    // sits at entry i * 10.
    lengths_.reserve(static_cast<size_t>(segments * resolution_ + 1));
    lengths_.push_back(0.0f);
    float total = 0.0f;
    for (int s = 0; s < segments; ++s) {
        Vector3 previous = points_[static_cast<size_t>(s)];
        for (int k = 1; k <= resolution_; ++k) {
            // A segment's last sample is the point itself, so rounding in the cubic cannot shift
            // it; the chords between samples add up to the length.
            const Vector3 next = k == resolution_ ? points_[static_cast<size_t>(s + 1)]
                                                  : SegmentPoint(s, static_cast<float>(k) / resolution_);
            total += glm::length(next - previous);
            lengths_.push_back(total);
            previous = next;
        }
    }
    length_ = total;
}

const Vector3& TweenPath::Control(int index) const
{
    const int last = static_cast<int>(points_.size()) - 1;
    if (closed_) {
        // The closing point repeats points_[0]; wrap over the distinct points only.
        const int n = last;
        // The second modulo lifts negative results: with n = 3, index -1 gives 2 and index 4 gives
        // 1.
        return points_[static_cast<size_t>(((index % n) + n) % n)];
    }
    return points_[static_cast<size_t>(std::clamp(index, 0, last))];
}

Vector3 TweenPath::SegmentPoint(int segment, float u) const
{
    const Vector3& p1 = points_[static_cast<size_t>(segment)];
    const Vector3& p2 = points_[static_cast<size_t>(segment + 1)];
    if (type_ == PathType::Linear)
        return p1 + (p2 - p1) * u;
    // Open ends mirror their neighbour, so the curve leaves and enters along its first and last
    // segments instead of stalling there.
    const int last = static_cast<int>(points_.size()) - 1;
    const Vector3 p0 = (!closed_ && segment == 0) ? p1 * 2.0f - p2 : Control(segment - 1);
    const Vector3 p3 = (!closed_ && segment + 1 == last) ? p2 * 2.0f - p1 : Control(segment + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f
        * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2
            + (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vector3 TweenPath::PointAt(float percent) const
{
    if (points_.empty())
        return Vector3 { 0.0f };
    // The negated test also sends NaN to the start. A lone point has length 0 and leaves here,
    // before the lookup that needs two entries.
    if (!(percent > 0.0f) || length_ <= 0.0f)
        return points_.front();
    if (percent >= 1.0f)
        return points_.back();
    const float distance = percent * length_;
    // Finds the last sample at or before distance. With lengths 0, 2, 6 (one segment, resolution
    // 2), percent 0.5 gives distance 3, sample 1, within 0.25 and u = 0.625.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const int sample
        = std::clamp(static_cast<int>(it - lengths_.begin()) - 1, 0, static_cast<int>(lengths_.size()) - 2);
    const float from = lengths_[static_cast<size_t>(sample)];
    const float span = lengths_[static_cast<size_t>(sample + 1)] - from;
    const float within = span > 0.0f ? (distance - from) / span : 0.0f;
    const int segment = sample / resolution_;
    const float u = (static_cast<float>(sample % resolution_) + within) / resolution_;
    return SegmentPoint(segment, u);
}

float TweenPath::PointPercent(int index) const
{
    if (length_ <= 0.0f || index <= 0)
        return 0.0f;
    if (index >= PointCount() - 1)
        return 1.0f;
    return lengths_[static_cast<size_t>(index * resolution_)] / length_;
}

int TweenPath::PointIndexAt(float percent) const
{
    const int count = PointCount();
    if (count == 0)
        return 0;
    if (percent >= 1.0f)
        return count - 1;
    int index = 0;
    // Points of a path tween are few (a handful); a linear scan beats a search here.
    for (int i = 1; i < count; ++i) {
        // Percents never decrease along the path, so the first one beyond ends the scan; of points
        // at the same percent the last wins.
        if (PointPercent(i) <= percent)
            index = i;
        else
            break;
    }
    return index;
}

} // namespace Engine
