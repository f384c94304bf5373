// Scroll view dragging, clamping and inertia.
#include "platform/ui/ScrollRect.h"

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Moves a content rectangle inside a view in response to drags, coasting and calls from code.
// Bounds measures both rectangles in the view's local space, and Offset and the normalized
// position methods work from its result. OnDrag, LateUpdate and SetNormalizedPosition all end in
// MoveContent, which drops disabled axes, applies Offset and converts to the content's parent
// space. OnDrag also feeds velocity_, which LateUpdate spends once OnEndDrag has cleared
// dragging_.
RectTransform* ScrollRect::view() const
{
    if (RectTransform* v = viewport.Get())
        return v;
    return ObjectCast<RectTransform>(transform());
}

float ScrollRect::UnitsPerPixel() const
{
    RectTransform* v = view();
    // The first column's length is the world length of one local x unit, with a world unit counted
    // as a pixel. At scale 2, a 10 pixel drag gives 5 view units.
    const float scale = v ? glm::length(Vector2(v->localToWorldMatrix()[0])) : 1.0f;
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const
{
    RectTransform* c = content.Get();
    RectTransform* v = view();
    if (!c || !v)
        return false;
    viewBounds = v->rect();
    const Matrix4 toView = v->worldToLocalMatrix() * c->localToWorldMatrix();
    const auto corners = c->GetLocalCorners();
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector3& corner : corners) {
        const Vector2 p(toView * Vector4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view is treated as view-sized around its pivot, so it
    // rests where its pivot puts it.
    const Vector2 pivot = c->pivot();
    // With a view 100 high, content 40 high and pivot y 1, the excess of 60 all goes below: lo
    // drops by 60 and hi stays. Offset then never has two opposite edges to correct at once.
    for (int i = 0; i < 2; ++i) {
        const float excess = viewBounds.size()[i] - (hi[i] - lo[i]);
        if (excess > 0.0f) {
            lo[i] -= excess * pivot[i];
            hi[i] += excess * (1.0f - pivot[i]);
        }
    }
    contentBounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const
{
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted)
        return offset;
    Rect cb, vb;
    if (!Bounds(cb, vb))
        return offset;
    const Vector2 lo = cb.position() + delta, hi = lo + cb.size();
    for (int i = 0; i < 2; ++i) {
        if ((i == 0 && !horizontal) || (i == 1 && !vertical))
            continue;
        const float vmin = i == 0 ? vb.xMin() : vb.yMin();
        const float vmax = i == 0 ? vb.xMax() : vb.yMax();
        // View 0..100, content -20..180, delta 30: lo becomes 10 and the offset -10, so
        // MoveContent moves by 20 and the edges meet.
        if (lo[i] > vmin)
            offset[i] = vmin - lo[i];
        else if (hi[i] < vmax)
            offset[i] = vmax - hi[i];
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 viewDelta)
{
    RectTransform* c = content.Get();
    RectTransform* v = view();
    if (!c || !v)
        return;
    if (!horizontal)
        viewDelta.x = 0.0f;
    if (!vertical)
        viewDelta.y = 0.0f;
    const Vector2 limited = viewDelta + Offset(viewDelta);
    if (limited == Vector2(0.0f))
        return;
    // View units to the content's parent units.
    Transform* parent = c->parent();
    const Matrix4 viewToParent
        = parent ? parent->worldToLocalMatrix() * v->localToWorldMatrix() : v->localToWorldMatrix();
    // w = 0 leaves out the matrix's translation, since this is a distance and not a point.
    const Vector2 d(viewToParent * Vector4(limited, 0.0f, 0.0f));
    c->SetAnchoredPosition(c->anchoredPosition() + d);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const
{
    Rect cb, vb;
    if (!Bounds(cb, vb))
        return Vector2(0.0f);
    Vector2 out(0.0f);
    for (int i = 0; i < 2; ++i) {
        const float room = cb.size()[i] - vb.size()[i];
        const float vmin = i == 0 ? vb.xMin() : vb.yMin();
        const float cmin = i == 0 ? cb.xMin() : cb.yMin();
        out[i] = room > 0.0f ? std::clamp((vmin - cmin) / room, 0.0f, 1.0f) : 0.0f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    Rect cb, vb;
    if (!Bounds(cb, vb))
        return;
    Vector2 delta(0.0f);
    for (int i = 0; i < 2; ++i) {
        const float room = cb.size()[i] - vb.size()[i];
        const float vmin = i == 0 ? vb.xMin() : vb.yMin();
        const float cmin = i == 0 ? cb.xMin() : cb.yMin();
        // View 0..100, content 300 wide starting at 0: room is 200, so 0.25 puts the content's
        // left edge at -50.
        if (room > 0.0f)
            delta[i] = (vmin - std::clamp(value[i], 0.0f, 1.0f) * room) - cmin;
    }
    MoveContent(delta);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    // Stops coasting even if no drag follows, because LateUpdate returns early on zero velocity.
    velocity_ = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    dragging_ = true;
    velocity_ = Vector2(0.0f);
    lastPosition_ = eventData.position;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    const Vector2 deltaPixels = eventData.position - lastPosition_;
    lastPosition_ = eventData.position;
    const Vector2 delta = deltaPixels * UnitsPerPixel();
    MoveContent(delta);
    const float dt = Time::unscaledDeltaTime();
    // Averages the old and new speed to smooth out jitter: from rest, 10 units in 0.02 s is 500
    // per second, stored as 250.
    if (dt > 0.0f)
        velocity_ = glm::mix(velocity_, delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    dragging_ = false;
    if (!inertia)
        velocity_ = Vector2(0.0f);
}

void ScrollRect::LateUpdate()
{
    if (dragging_ || !inertia || velocity_ == Vector2(0.0f))
        return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f)
        return;
    // Raising the rate to dt makes the decay independent of frame rate: at 0.135, 13.5% of the
    // speed is left after one second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < 1.0f) {
        velocity_ = Vector2(0.0f);
        return;
    }
    const Vector2 step = velocity_ * dt;
    // MoveContent applies the same limit again; this call only finds which axes must lose their
    // speed.
    const Vector2 offset = Offset(step);
    for (int i = 0; i < 2; ++i)
        if (offset[i] != 0.0f)
            velocity_[i] = 0.0f; // hit the edge
    MoveContent(step);
}

} // namespace Engine
