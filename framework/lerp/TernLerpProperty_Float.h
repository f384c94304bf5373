// Property target: writes the progress into a float property, named by a string, of any
// component whose type has registered it with FloatPropertyRegistry.
#pragma once

#include "framework/lerp/FloatPropertyRegistry.h"
#include "framework/lerp/TernLerpBase.h"

#include <optional>
#include <string>

namespace Tern::Lerp {

class TernLerpProperty_Float : public TernLerpBase {
public:
    Engine::Ref<Engine::Component> component;
    std::string Property;
    // Bound once, by Init; empty when the component has no such property (nothing is written).
    std::optional<FloatProperty> _propertyInfo;

    // Re-arms events; binds `Property` on the runtime type of `component` unless already bound.
    void Init() override;
    void _Lerp(float _per) override;
};

} // namespace Tern::Lerp
