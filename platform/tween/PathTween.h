// PathTween: moves a Vector3 (usually a position) through waypoints, starting from its value at
// start. Created by Tweens::Path.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/Tweener.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// How SetLookAt turns the target along the path.
enum class PathMode {
    Full3D, // face the direction of travel, pitch included
    TopDown2D, // turn about the vertical only (the travel direction flattened onto x-z)
};

class PathTween final : public TweenSetters<PathTween, Tweener> {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;
    using RotationSetter = std::function<void(Quaternion)>;
    using WaypointCallback = std::function<void(int)>;

    // Prefer Tweens::Path. The path runs from the value at start through the waypoints (offsets
    // from that value when relative). The speed along the path is even; the ease shapes it.
    PathTween(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration, PathType type,
        PathMode mode, int resolution);

    // Back to the start point after the last waypoint.
    Handle SetClosed(bool closed = true);
    // Called with the index of the path point that becomes the current one (the last point at or
    // behind the playhead): 0 is the start, i is waypoint i - 1, and a closed path's return to the
    // start reports 0. Points passed in one frame are all reported, in order. A path begins on
    // point 0 without a report; a Restart loop goes back to it without one either.
    Handle OnWaypointChange(WaypointCallback callback);
    // Turns the target to look `lookAhead` (a fraction of the path) ahead of its position on
    // every step; without it the rotation is left alone.
    Handle SetLookAt(RotationSetter rotationSetter, float lookAhead = 0.01f, Vector3 up = Vector3 { 0.0f, 1.0f, 0.0f });

    // The path as built at start (empty before).
    [[nodiscard]] const TweenPath& Path() const { return path_; }
    [[nodiscard]] int CurrentWaypoint() const { return waypoint_; }

private:
    void Startup() override;
    void Apply(float ratio, float eased, int increments, bool fire) override;
    void OnLoopAdvanced() override;
    void ReleaseClosures() override;
    void Orient(float percent, const Vector3& position, const Vector3& offset);
    [[nodiscard]] int WrapIndex(int pathIndex) const;

    Getter getter_;
    Setter setter_;
    RotationSetter rotationSetter_;
    WaypointCallback onWaypointChange_;
    std::vector<Vector3> waypoints_;
    TweenPath path_;
    PathType type_;
    PathMode mode_;
    int resolution_;
    bool closed_ = false;
    float lookAhead_ = 0.01f;
    Vector3 up_ { 0.0f, 1.0f, 0.0f };
    int pathIndex_ = 0;
    int waypoint_ = 0;
};

using PathTweenHandle = std::shared_ptr<PathTween>;

} // namespace Engine
