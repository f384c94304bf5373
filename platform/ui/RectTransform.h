// RectTransform: the Transform of UI objects. A rectangle placed against its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of itself), an
// anchored position and a size delta; all in the canvas's reference units.
//
// Source of truth: the anchored position, size delta, anchors and pivot. The inherited
// localPosition is kept in step with them whenever a RectTransform is read or set, and
// once a frame for the whole canvas. A localPosition written through the plain Transform
// calls (SetPosition, tweens) is noticed at the next sync and turned back into an
// anchored position, so both ways of moving a UI object work.
#pragma once

#include <cstdint>

#include "platform/engine/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <array>
#include <string>

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    [[nodiscard]] Vector2 anchoredPosition() const;
    [[nodiscard]] Vector3 anchoredPosition3D() const;
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetAnchoredPosition3D(const Vector3& value);
    void SetSizeDelta(const Vector2& value);

    // Corner offsets from the anchor corners: offsetMin = lower-left, offsetMax = upper-right.
    [[nodiscard]] Vector2 offsetMin() const;
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    // In local space, relative to the pivot: x, y is the lower-left corner.
    [[nodiscard]] Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right (local / world). For objects under
    // a screen-space canvas the world is the screen in pixels, origin bottom-left.
    [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned pixel bounds of the world corners.
    [[nodiscard]] Rect WorldRect() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Screen (world) point -> point in this rectangle's local space (pivot at 0); false
    // when the rectangle is degenerate.
    [[nodiscard]] bool ScreenToLocal(const Vector2& screen, Vector2& local) const;
    [[nodiscard]] bool ContainsScreenPoint(const Vector2& screen) const;

    // Brings localPosition in line with the layout, then does the same down the tree.
    void SyncTree();

private:
    friend class Canvas;
    void Sync() const;
    void Changed();
    [[nodiscard]] Rect ParentRect() const;
    [[nodiscard]] Vector2 AnchorReference(const Rect& parent) const;

    Vector2 anchorMin_ { 0.5f, 0.5f };
    Vector2 anchorMax_ { 0.5f, 0.5f };
    Vector2 pivot_ { 0.5f, 0.5f };
    Vector2 sizeDelta_ { 100.0f, 100.0f };
    mutable Vector2 anchoredPosition_ { 0.0f, 0.0f };
    mutable Vector2 syncedLocal_ { 0.0f, 0.0f }; // the localPosition xy this object last wrote
    // Within one layout pass (SyncTree) each rectangle syncs once, top down, and keeps its
    // rect for the children below it; outside a pass every read syncs as before.
    mutable uint64_t syncPass_ = 0;
    mutable Rect passRect_ {};
    [[nodiscard]] Rect ComputeRect() const;
};

// A new UI object (with a RectTransform) under parent; parent may be null.
RectTransform* CreateUIObject(std::string name, Transform* parent);

} // namespace Engine
