// One text to localize: which component to fill, the key, and the component's kind.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace Tern::Localization {

struct LocalizationItemNode {
    Engine::Ref<Engine::Component> script;
    std::string Id;
    // The kind of `script` by its simple type name ("Label", "WorldLabel", "TernTextNumber");
    // LocalizationItemTypes says what each kind does with the text.
    std::string type;
};

} // namespace Tern::Localization
