// Registration and look-up of named float properties.
#include "framework/lerp/FloatPropertyRegistry.h"

#include "framework/lerp/TernLerpAnimation.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace Tern::Lerp {

// Keeps a flat list of named float accessors, keyed by component type and name. Both Register
// overloads end in Add, which replaces an entry with the same type and name or appends a new one.
// Find returns a copy, so a caller's property does not depend on the list staying in place.
FloatPropertyRegistry::FloatPropertyRegistry()
{
    Register<Engine::CanvasGroup>("alpha", &Engine::CanvasGroup::alpha);
    Register<Engine::Image>(
        "fillAmount", [](const Engine::Image& i) { return i.fillAmount(); },
        [](Engine::Image& i, float v) { i.SetFillAmount(v); });
    Register<Engine::Camera>("fieldOfView", &Engine::Camera::fieldOfView);
    Register<Engine::Camera>("orthographicSize", &Engine::Camera::orthographicSize);
    Register<TernLerpAnimation>("TimeScale", &TernLerpAnimation::TimeScale);
    Register<TernLerpAnimation>("time", &TernLerpAnimation::time);
}

void FloatPropertyRegistry::Add(FloatProperty property)
{
    auto same = std::find_if(properties_.begin(), properties_.end(),
        [&](const FloatProperty& p) { return p.type == property.type && p.name == property.name; });
    if (same != properties_.end())
        *same = std::move(property);
    else
        properties_.push_back(std::move(property));
}

std::optional<FloatProperty> FloatPropertyRegistry::Find(
    const Engine::Component& component, std::string_view name) const
{
    // typeid on a polymorphic reference gives the runtime type, so a component passed as its base
    // class still matches its own entries.
    const std::type_index exact = typeid(component);
    const FloatProperty* base = nullptr;
    for (const auto& p : properties_) {
        if (p.name != name)
            continue;
        if (p.type == exact)
            return p;
        // A base match is only remembered, because an exact entry may still follow later in the
        // list.
        if (!base && p.accepts(component))
            base = &p;
    }
    if (base)
        return *base;
    return std::nullopt;
}

} // namespace Tern::Lerp
