// Path tweens: the path is built at start from the current value; waypoint reports and the
// optional look-ahead turn happen on every step.
#include "platform/tween/PathTween.h"

#include <algorithm>

namespace Engine {

PathTween::PathTween(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration, PathType type,
    PathMode mode, int resolution)
    : TweenSetters(duration)
    , getter_(std::move(getter))
    , setter_(std::move(setter))
    , waypoints_(std::move(waypoints))
    , type_(type)
    , mode_(mode)
    , resolution_(std::max(1, resolution))
{
}

PathTween::Handle PathTween::SetClosed(bool closed)
{
    // Startup builds the path from this flag, so a later change is ignored to keep closed_ in step
    // with path_.
    if (!started())
        closed_ = closed;
    return Typed();
}

PathTween::Handle PathTween::OnWaypointChange(WaypointCallback callback)
{
    if (IsActive())
        onWaypointChange_ = std::move(callback);
    return Typed();
}

PathTween::Handle PathTween::SetLookAt(RotationSetter rotationSetter, float lookAhead, Vector3 up)
{
    if (IsActive()) {
        rotationSetter_ = std::move(rotationSetter);
        // The lower bound keeps the aim point apart from the position; the upper one limits it to
        // one path length.
        lookAhead_ = std::clamp(lookAhead, 0.0001f, 1.0f);
        up_ = up;
    }
    return Typed();
}

// The current value becomes point 0. Relative waypoints are all measured from it, not from each
// other: start 10 with offsets 2 and 5 gives 10, 12, 15.
void PathTween::Startup()
{
    const Vector3 start = getter_();
    std::vector<Vector3> points;
    points.reserve(waypoints_.size() + 2);
    points.push_back(start);
    for (const Vector3& w : waypoints_)
        points.push_back(IsRelative() ? start + w : w);
    path_ = TweenPath(std::move(points), type_, closed_, resolution_);
    pathIndex_ = 0;
    waypoint_ = 0;
}

int PathTween::WrapIndex(int pathIndex) const
{
    // The closing point of a closed path is the start again.
    return (closed_ && pathIndex == path_.PointCount() - 1) ? 0 : pathIndex;
}

void PathTween::Apply(float, float eased, int increments, bool fire)
{
    Vector3 offset { 0.0f };
    // Each increment continues from the last point of the previous run; where the path ends on its
    // start, the offset is zero.
    if (increments != 0 && path_.PointCount() > 0)
        offset = (path_.Point(path_.PointCount() - 1) - path_.Point(0)) * static_cast<float>(increments);
    const Vector3 position = path_.PointAt(eased) + offset;
    setter_(position);
    if (rotationSetter_)
        Orient(eased, position, offset);

    // An overshooting ease leaves 0..1, so only the index lookup is clamped.
    const int target = path_.PointIndexAt(std::clamp(eased, 0.0f, 1.0f));
    // Moves one point at a time, in either direction: from 1 to 3 it reports 2, then 3. IsActive
    // is tested again because a callback may end the tween.
    while (pathIndex_ != target && IsActive()) {
        pathIndex_ += pathIndex_ < target ? 1 : -1;
        waypoint_ = WrapIndex(pathIndex_);
        if (fire && onWaypointChange_) {
            // The copy stays valid if the callback replaces or releases onWaypointChange_ while
            // running.
            WaypointCallback copy = onWaypointChange_;
            copy(waypoint_);
        }
    }
}

// Near the end of an open path the direction is taken from behind: with look-ahead 0.01, percent
// 0.995 uses 0.985. A closed path wraps and looks at 0.005.
void PathTween::Orient(float percent, const Vector3& position, const Vector3& offset)
{
    Vector3 direction;
    if (percent + lookAhead_ <= 1.0f)
        direction = path_.PointAt(percent + lookAhead_) + offset - position;
    else if (closed_)
        direction = path_.PointAt(percent + lookAhead_ - 1.0f) + offset - position;
    else
        direction = position - (path_.PointAt(percent - lookAhead_) + offset);
    if (mode_ == PathMode::TopDown2D)
        direction.y = 0.0f;
    // Points less than about 1e-6 apart give no usable direction, so the last rotation stays.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    rotationSetter_(LookRotation(direction, up_));
}

// A Yoyo loop turns round at its current point and keeps the index. Other loops begin at point 0,
// and resetting here keeps Apply from reporting the points on the way back.
void PathTween::OnLoopAdvanced()
{
    if (loopType() != LoopType::Yoyo) {
        pathIndex_ = 0;
        waypoint_ = 0;
    }
}

void PathTween::ReleaseClosures()
{
    Tweener::ReleaseClosures();
    getter_ = nullptr;
    setter_ = nullptr;
    rotationSetter_ = nullptr;
    onWaypointChange_ = nullptr;
}

} // namespace Engine
