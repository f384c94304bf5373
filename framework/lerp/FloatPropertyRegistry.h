// Named float properties per component type, so data can name "the alpha of that canvas
// group" as a component and a string. Types register their properties once (the engine's
// common ones are built in); a look-up prefers the component's exact type, then the first
// registered base type it derives from.
#pragma once

#include "framework/core/Singleton.h"
#include "platform/engine/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Tern::Lerp {

// A bound property. The accessors check the component's type themselves, so a property bound
// for one component does nothing to a component of another type.
struct FloatProperty {
    std::string name;
    std::type_index type = typeid(void);
    std::function<bool(const Engine::Component&)> accepts;
    std::function<void(Engine::Component&, float)> set;
    std::function<float(const Engine::Component&)> get;
};

class FloatPropertyRegistry : public TernFramework::Core::Singleton<FloatPropertyRegistry> {
public:
    // Registers the built-in properties: CanvasGroup "alpha", Image "fillAmount", Camera
    // "fieldOfView" and "orthographicSize", TernLerpAnimation "TimeScale" and "time".
    FloatPropertyRegistry();

    // A plain float field. Registering a name twice for one type replaces the first.
    template <class T> void Register(std::string name, float T::*field)
    {
        Register<T>(
            std::move(name), [field](const T& c) { return c.*field; }, [field](T& c, float v) { c.*field = v; });
    }
    template <class T>
    void Register(std::string name, std::function<float(const T&)> get, std::function<void(T&, float)> set)
    {
        static_assert(std::is_base_of_v<Engine::Component, T>, "float properties belong to components");
        FloatProperty p;
        p.name = std::move(name);
        p.type = typeid(T);
        p.accepts = [](const Engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        p.set = [set = std::move(set)](Engine::Component& c, float v) {
            if (auto* t = dynamic_cast<T*>(&c))
                set(*t, v);
        };
        p.get = [get = std::move(get)](const Engine::Component& c) {
            const auto* t = dynamic_cast<const T*>(&c);
            return t ? get(*t) : 0.0f;
        };
        Add(std::move(p));
    }

    // The property `name` of the component's runtime type, or nothing.
    [[nodiscard]] std::optional<FloatProperty> Find(const Engine::Component& component, std::string_view name) const;

private:
    void Add(FloatProperty property);
    std::vector<FloatProperty> properties_;
};

} // namespace Tern::Lerp
