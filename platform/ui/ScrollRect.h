// ScrollRect: drags its content rectangle inside a viewport (itself unless set) along the
// enabled axes, keeps it within bounds (Clamped; Elastic behaves as Clamped) and lets it
// coast after release (inertia, decaying by decelerationRate per unscaled second).
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UIEvent.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    // Reference units per second.
    [[nodiscard]] Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2(0.0f); }
    // 0 shows the content's left / bottom edge, 1 its right / top edge.
    [[nodiscard]] Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);

    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    [[nodiscard]] RectTransform* view() const;
    // Content and view bounds in the view's local space; false without content.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    // Where the content would have to move (in view units) to be back within bounds.
    [[nodiscard]] Vector2 Offset(Vector2 delta) const;
    void MoveContent(Vector2 viewDelta);
    [[nodiscard]] float UnitsPerPixel() const;

    bool dragging_ = false;
    Vector2 velocity_ { 0, 0 };
    Vector2 lastPosition_ { 0, 0 };
};

} // namespace Engine
