// The slider's value, visuals and pointer tracking.
#include "platform/ui/Slider.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Keeps a value within two bounds and mirrors it in the anchors of the fill and handle. Every
// change goes through Set, which limits and rounds the value, refreshes the visuals and then
// notifies. Pointer input takes the same path: UpdateDrag turns a screen position into a fraction
// of the track and hands it to SetNormalizedValue.
void Slider::SetMinValue(float value)
{
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value)
{
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetValue(float value)
{
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::normalizedValue() const
{
    // Avoids dividing by zero. Swapped bounds still work: min 10, max 0 and value 2 give 0.8.
    if (minValue_ == maxValue_)
        return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value)
{
    Set(minValue_ + (maxValue_ - minValue_) * value, true);
}

void Slider::Set(float value, bool notify)
{
    // std::clamp needs its low bound first, so the bounds are sorted in case min exceeds max.
    float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers)
        v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Needed even for an unchanged value, as a bound may have moved: 5 in 0..10 sits at 0.5, in
    // 0..20 at 0.25.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Applies the limits and places the visuals without calling listeners.
    Set(value_, false);
}

void Slider::UpdateVisuals()
{
    const float t = normalizedValue();
    const int i = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min(0.0f), max(1.0f);
        if (reversed())
            min[i] = 1.0f - t;
        else
            max[i] = t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min(0.0f), max(1.0f);
        // Equal anchors pin the handle to a point along the axis, while across it the anchors span
        // the whole track.
        min[i] = max[i] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData)
{
    RectTransform* track = nullptr;
    if (RectTransform* handle = handleRect.Get())
        track = ObjectCast<RectTransform>(handle->parent());
    if (!track)
        if (RectTransform* fill = fillRect.Get())
            track = ObjectCast<RectTransform>(fill->parent());
    if (!track)
        return;
    Vector2 local;
    if (!track->ScreenToLocal(eventData.position, local))
        return;
    const Rect r = track->rect();
    const int i = axis();
    const float size = i == 0 ? r.width : r.height;
    if (size <= 0.0f)
        return;
    // Subtracting the minimum allows for a track whose origin is not at its edge: local 50 in
    // -100..100 gives 0.75, or 0.25 when reversed.
    float t = std::clamp((local[i] - (i == 0 ? r.xMin() : r.yMin())) / size, 0.0f, 1.0f);
    if (reversed())
        t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (IsInteractable())
        UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (IsInteractable())
        UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData)
{
    eventData.useDragThreshold = false;
}

} // namespace Engine
